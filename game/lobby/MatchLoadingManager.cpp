/*
 * Takes the matchmaking screen through one showing: show, wait, hide. The screen is created on
 * demand, and both the show and the wait are posted to it with a handle in place of a pointer, so
 * a screen that has gone in between is noticed. The flags showing_ and waited_ let one show and
 * one wait through until HideMatchLoading clears them. If the wait finds no screen, it picks the
 * opponents itself.
 */
#include "game/lobby/MatchLoadingManager.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LoadingComponent.h"
#include "game/lobby/MatchBehaviour.h"
#include "game/lobby/RobotProfileManager.h"

namespace quillo {

MatchLoadingManager& MatchLoadingManager::Instance() {
    static MatchLoadingManager instance;
    return instance;
}

void MatchLoadingManager::Initialize() {
    // The handle reads as empty once its screen is gone, so the next show creates a new one.
    if (screen_) return;
    WindowManager* window = WindowManager::Instance();
    engine::Node* parent = window ? window->loadingParent.Get() : nullptr;
    if (!parent) {
        engine::LogError("MatchLoadingManager: no loading parent to create the screen under");
        return;
    }
    // A screen that went without a hide (its host torn down) leaves its handles behind.
    assetGroup_.ReleaseAll();
    auto tree = assetGroup_.LoadAssetSync<engine::Template>(kAddress);
    engine::Node* root = tree.Result() ? tree.InstantiateSync(parent) : nullptr;
    if (!root) {
        engine::LogError("MatchLoadingManager: \"{}\" could not be created{}{}", kAddress,
                         tree.Error().empty() ? "" : ": ", tree.Error());
        assetGroup_.ReleaseAll();
        return;
    }
    engine::RectTransform& rect = root->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localEulerAngles = {0, 0, 0};
    rect.localScale = engine::Vector3::One();
    screen_ = root->AddComponent<MatchBehaviour>();
    // Hidden before anything is drawn; ShowMatchLoading brings it up.
    root->SetActive(false);
}

void MatchLoadingManager::ShowMatchLoading(int playerNumber) {
    // A second show would run a second search and reveal, and switch scenes twice.
    if (showing_) {
        engine::LogWarning("MatchLoadingManager: the screen is already showing; show ignored");
        return;
    }
    showing_ = true;
    waited_ = false;
    // Kept for the pick made without a screen: 7 seats become 5 here, which gives 4 opponents, and
    // 0 becomes 2, which gives 1.
    playerNumber_ = std::clamp(playerNumber, 2, 5);
    if (LoadingComponent* loading = LoadingComponent::Instance()) loading->BlockLoading();
    Initialize();
    // Both calls reach the screen a frame later, in the order they were made.
    MainThreadDispatcher::PostAfterNextFrame(
        [screen = screen_, playerNumber] {
            if (MatchBehaviour* s = screen.Get()) s->ShowMatchLoading(playerNumber);
        },
        {});
}

void MatchLoadingManager::WaitMatchComplete(MatchCompleteCallback callback) {
    if (!showing_) {
        engine::LogError("MatchLoadingManager: a wait without a showing is dropped");
        return;
    }
    if (waited_) {
        engine::LogWarning("MatchLoadingManager: already waited on this showing; wait ignored");
        return;
    }
    waited_ = true;
    // The handle is copied at the time of the call: if HideMatchLoading removes this screen before
    // the post runs, the lambda finds null and not a screen created since.
    MainThreadDispatcher::PostAfterNextFrame(
        [screen = screen_, callback = std::move(callback)]() mutable {
            if (MatchBehaviour* s = screen.Get()) {
                s->WaitMatchComplete(std::move(callback));
                return;
            }
            MatchLoadingManager& self = Instance();
            // The showing was ended by a hide before this ran, so the callback is dropped.
            if (!self.showing_) return;
            // Without a screen the caller still gets its opponents and reaches the table.
            engine::LogError("MatchLoadingManager: no screen; opponents picked without it");
            auto profiles = RobotProfileManager::Instance().PickRobotProfiles(
                UserCacheData::Instance().GetAvatarCache().current_name(), self.playerNumber_ - 1);
            if (callback) callback(profiles);
        },
        {});
}

void MatchLoadingManager::HideMatchLoading() {
    MatchBehaviour* screen = screen_.Get();
    // A screen can exist without a showing, after a bare Initialize, and a showing without a
    // screen, after a failed one. Either is reason enough to go on.
    if (!screen && !showing_) return;
    showing_ = false;
    waited_ = false;
    if (LoadingComponent* loading = LoadingComponent::Instance()) loading->UnBlockLoading();
    if (screen) {
        screen->GetNode().SetActive(false);
        screen->GetNode().Destroy();
    }
    // The assets go last, once the tree built from them has been hidden and told to destroy
    // itself.
    screen_ = nullptr;
    assetGroup_.ReleaseAll();
    LumoEventBus::DispatchDeferred<EventID::OnUnloadUnusedAssets>();
}

}  // namespace quillo

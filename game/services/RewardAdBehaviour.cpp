/*
 * Keeps three actions per placement and runs them when the ads service reports back. ShowRewardAd
 * registers them, then either shows a ready video or starts a load and opens the loading dialog,
 * which receives the unavailable action. The earned and closed actions run from bus events that
 * Start subscribes to.
 */
#include "game/services/RewardAdBehaviour.h"

#include "engine/core/Log.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {
namespace {

// Copied out first: an action may replace or remove the placement's actions while it runs.
void RunCopy(const std::map<RewardedScene, RewardAdBehaviour::Action>& actions,
             RewardedScene scene) {
    auto found = actions.find(scene);
    // A placement with no action, or an empty one, is skipped; calling an empty std::function
    // would throw.
    if (found == actions.end() || !found->second) return;
    RewardAdBehaviour::Action action = found->second;
    action();
}

}  // namespace

void RewardAdBehaviour::Awake() {
    instance_ = this;
}

void RewardAdBehaviour::Start() {
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(
        bus.AddListener<EventID::OnRewardedAdEarned>(this, &RewardAdBehaviour::OnRewardedAdEarned));
    listeners_.push_back(
        bus.AddListener<EventID::OnRewardedAdClosed>(this, &RewardAdBehaviour::OnRewardedAdClosed));
}

void RewardAdBehaviour::OnDestroy() {
    // The listeners point at this object, so they are unregistered before it goes away.
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
}

void RewardAdBehaviour::ShowRewardAd(RewardedScene scene, Action onEarned, Action onUnavailable,
                                     Action onClosed) {
    // All three are replaced, even by empty actions, so nothing from the placement's previous
    // request lingers.
    earned_[scene] = std::move(onEarned);
    unavailable_[scene] = std::move(onUnavailable);
    closed_[scene] = std::move(onClosed);
    // The closed event names no placement, so the latest request is remembered here to find its
    // action.
    current_ = scene;
    AnalyticsLogger::LogEvent("RewardAdPreShow", {{"scene", RewardedSceneName(scene)}});
    AdsManager& manager = AdsManager::Instance();
    if (manager.IsRewardedReady(RewardedUnit::Default)) {
        manager.ShowRewarded(RewardedUnit::Default, scene);
        return;
    }
    manager.LoadRewarded(RewardedUnit::Default, RewardedLoadScene::None);
    // The action may run long after this call, hence a handle instead of a bare pointer.
    engine::Handle<RewardAdBehaviour> self(this);
    auto unavailable = [self, scene] {
        if (self) self->RunUnavailable(scene);
    };
    if (!AdsServices::Environment().OpenRewardAdLoading({scene, unavailable})) {
        // Without the dialog the player could never give up, so the video is unavailable now.
        engine::LogError("RewardAdBehaviour: the loading dialog could not be opened");
        MainThreadDispatcher::Post(unavailable);
    }
}

void RewardAdBehaviour::RunUnavailable(RewardedScene scene) {
    RunCopy(unavailable_, scene);
}

// Leaves current_ as it is; a closed event arriving afterwards finds no action and does nothing.
void RewardAdBehaviour::RemoveCallbacks(RewardedScene scene) {
    earned_.erase(scene);
    unavailable_.erase(scene);
    closed_.erase(scene);
}

bool RewardAdBehaviour::IsRewardAdReady() {
    return AdsManager::Instance().IsRewardedReady(RewardedUnit::Default);
}

void RewardAdBehaviour::LoadRewardedAd() {
    AdsManager::Instance().LoadRewarded(RewardedUnit::Default, RewardedLoadScene::None);
}

void RewardAdBehaviour::OnRewardedAdEarned(RewardedScene scene) {
    RunCopy(earned_, scene);
}

void RewardAdBehaviour::OnRewardedAdClosed() {
    // Uses the placement requested last, even if that request has not led to a video yet.
    RunCopy(closed_, current_);
}

}  // namespace quillo

/*
 * Runs the opponent search screen: avatars roll for a random time, then the opponents are revealed
 * one after another. A showing starts with ShowMatchLoading, and the caller then hands its
 * callback to WaitMatchComplete. The reveal needs both that call and the end of the search delay,
 * in either order; Rendezvous joins them. Each slot reports back when its animation ends, and the
 * last report leads to Complete, which passes the chosen profiles to the callback.
 */
#include "game/lobby/MatchBehaviour.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/data/UserCacheData.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/RobotProfileManager.h"

namespace quillo {
namespace {

// Read afresh at each use, so the avatar shown and the one given to the profile picker follow the
// current choice.
std::string PlayerAvatarName() {
    return UserCacheData::Instance().GetAvatarCache().current_name();
}

}  // namespace

void MatchBehaviour::Awake() {
    // Cameras stack before sorting layers, so the screen goes through the loading overlay's
    // camera: through the scenes' camera it would lie under any dialog still open.
    WindowManager* window = WindowManager::Instance();
    engine::Camera* camera = nullptr;
    // Falls back to the UI camera when there is no top camera; without a window manager the
    // canvases are bound with null.
    if (window) camera = window->topCamera ? window->topCamera.Get() : window->uiCamera.Get();
    BindCanvases(GetNode(), camera, kSortingLayer);

    auto node = [&](std::string_view key) {
        return FindRequired(GetNode(), key, "MatchBehaviour");
    };
    if (engine::Node* avatar = node("Player0Avatar"))
        player0Avatar_ = avatar->GetOrAddComponent<engine::Image>();
    if (engine::Node* bg = node("LumoSceneBg")) sceneBg_ = bg->GetOrAddComponent<LumoSceneBg>();
    if (engine::Node* matching = node("AudioMatching"))
        audioMatching_ = matching->GetOrAddComponent<LumoSoundAudioSource>();
    if (engine::Node* matched = node("AudioMatched"))
        audioMatched_ = matched->GetOrAddComponent<LumoSoundAudioSource>();
    // Slots hold only opponents: slot 0 is "MatchPlayer1", while the player has the separate
    // "Player0Avatar" image.
    for (int i = 0; i < kSlotCount; ++i) {
        if (engine::Node* slot = node("MatchPlayer" + std::to_string(i + 1)))
            slots_[static_cast<std::size_t>(i)] = slot->GetOrAddComponent<MatchPlayer>();
    }
    // Set up hidden at once (its owner hides the screen itself): waiting for the first frame
    // would let it cover the lobby for one drawn frame.
    state_ = MatchLoadingState::Showing;
    LoadPlayerAvatar();
    for (const auto& slot : slots_)
        if (MatchPlayer* s = slot.Get()) s->GetNode().SetActive(false);
}

void MatchBehaviour::OnDestroy() {
    searchDelay_.Kill();
    // Gives back the avatar sprites that LoadPlayerAvatar loaded through this group.
    assetGroup_.ReleaseAll();
}

// An index out of range gives null just as a missing slot node does, so callers need a single
// check.
MatchPlayer* MatchBehaviour::Slot(int index) const {
    return index >= 0 && index < kSlotCount ? slots_[static_cast<std::size_t>(index)].Get()
                                            : nullptr;
}

void MatchBehaviour::LoadPlayerAvatar() {
    engine::Image* image = player0Avatar_.Get();
    if (!image) return;
    const std::string address = "Avatar_" + PlayerAvatarName();
    auto sprite = assetGroup_.LoadAssetSync<engine::Sprite>(address);
    // If the load fails, the image keeps the sprite it had.
    if (std::shared_ptr<engine::Sprite> loaded = sprite.Result()) {
        image->sprite = loaded;
    } else {
        engine::LogError("MatchBehaviour: no avatar sprite \"{}\"", address);
    }
}

void MatchBehaviour::ShowMatchLoading(int playerNumber) {
    // At least one opponent is shown, and never more than there are slots: a request for 1 player
    // becomes 2. Later code relies on this when it indexes the slots by opponent.
    playerNumber_ = std::clamp(playerNumber, 2, kSlotCount + 1);
    if (playerNumber_ != playerNumber)
        engine::LogError("MatchBehaviour: {} players asked for; {} shown", playerNumber,
                         playerNumber_);
    LoadPlayerAvatar();
    // Everything left from an earlier showing is reset here, before the new delay is armed. A
    // leftover WaitEndShowing would let the first arrival start the reveal alone. The callback is
    // cleared too, so WaitMatchComplete must come after this call.
    state_ = MatchLoadingState::Showing;
    revealStarted_ = false;
    completed_ = false;
    waited_ = false;
    callback_ = nullptr;
    profiles_.clear();
    pending_ = 0;

    GetNode().SetActive(true);
    const int opponents = playerNumber_ - 1;
    for (int i = 0; i < kSlotCount; ++i) {
        MatchPlayer* slot = Slot(i);
        if (!slot) continue;
        slot->GetNode().Rect().SetUniformScale(1);
        // With 3 players there are 2 opponents, so slots 0 and 1 are shown and the rest are
        // hidden.
        slot->GetNode().SetActive(i < opponents);
    }
    for (int i = 0; i < opponents; ++i)
        if (MatchPlayer* slot = Slot(i)) slot->DoAvatarRollAnimation();
    if (LumoSoundAudioSource* matching = audioMatching_.Get()) matching->Play();

    engine::Host* host = engine::Host::Current();
    searchSeconds_ =
        host ? host->Rand().Range(kMinSearchSeconds, kMaxSearchSeconds) : kMinSearchSeconds;
    // A delay still running from an earlier showing would count as the end of this search and
    // bring the reveal too early.
    searchDelay_.Kill();
    engine::Handle<MatchBehaviour> self(this);
    searchDelay_ = engine::DelayedCall(
        searchSeconds_,
        [self] {
            if (MatchBehaviour* screen = self.Get()) screen->OnSearchDelayDone();
        },
        true);
    searchDelay_.SetLink(GetNode());
}

void MatchBehaviour::OnSearchDelayDone() {
    Rendezvous();
}

void MatchBehaviour::WaitMatchComplete(MatchCompleteCallback callback) {
    // One reveal per showing: a second wait would start it again and switch scenes twice.
    if (waited_) {
        engine::LogWarning(
            "MatchBehaviour: already waited on this showing; a second wait is ignored");
        return;
    }
    waited_ = true;
    callback_ = std::move(callback);
    Rendezvous();
}

// Called once by the delay and once by the caller's wait. The first arrival only moves the state
// to WaitEndShowing; the second finds it there and starts the reveal. If the wait comes first, the
// reveal starts when the delay ends; if the delay ends first, it starts inside WaitMatchComplete.
void MatchBehaviour::Rendezvous() {
    if (revealStarted_) return;
    if (state_ == MatchLoadingState::WaitEndShowing) {
        Reveal();
    } else {
        state_ = MatchLoadingState::WaitEndShowing;
    }
}

void MatchBehaviour::Reveal() {
    // Set before anything else, so a further arrival at Rendezvous returns at once.
    revealStarted_ = true;
    if (LumoSoundAudioSource* matching = audioMatching_.Get()) matching->Stop();
    if (LumoSoundAudioSource* matched = audioMatched_.Get()) matched->Play();

    const int wanted = playerNumber_ - 1;
    const std::string avatar = PlayerAvatarName();
    // A picker that has been set replaces the robot manager; both get the player's avatar name and
    // the number wanted.
    profiles_ = picker_ ? picker_(avatar, wanted)
                        : RobotProfileManager::Instance().PickRobotProfiles(avatar, wanted);
    // Surplus profiles are cut from the end: 5 returned for 3 wanted keeps the first 3. This keeps
    // found within the slot count.
    if (static_cast<int>(profiles_.size()) > wanted)
        profiles_.erase(profiles_.begin() + wanted, profiles_.end());
    const int found = static_cast<int>(profiles_.size());
    // The table copes with fewer opponents; the slots nobody fills leave the screen.
    if (found < wanted)
        engine::LogWarning("MatchBehaviour: {} of {} opponents found", found, wanted);
    // With 3 wanted and 2 found, this starts at slot 2, whose roll was already running and has to
    // be stopped.
    for (int i = found; i < kSlotCount; ++i) {
        if (MatchPlayer* slot = Slot(i)) {
            slot->StopRoll();
            slot->GetNode().SetActive(false);
        }
    }

    // Set to the full number before any animation starts, so an early report cannot bring the
    // count to zero while others are still to be started.
    pending_ = found;
    engine::Host* host = engine::Host::Current();
    engine::Handle<MatchBehaviour> self(this);
    float delay = 0;
    for (int i = 0; i < found; ++i) {
        if (MatchPlayer* slot = Slot(i)) {
            slot->OnEndShowAnimation(profiles_[static_cast<std::size_t>(i)], delay, [self] {
                if (MatchBehaviour* screen = self.Get()) screen->OnSlotRevealed();
            });
        } else {
            // A missing slot will never report, so it is taken off the count here; otherwise the
            // callback would never run.
            --pending_;
        }
        // The delays add up: slot 0 starts at once, slot 1 after one random gap, slot 2 after two.
        delay += host ? host->Rand().Range(kMinRevealGap, kMaxRevealGap) : kMinRevealGap;
    }
    // Covers the case with nothing to wait for, such as no profiles found; the callback then gets
    // an empty list.
    if (pending_ <= 0) Complete();
}

void MatchBehaviour::OnSlotRevealed() {
    if (--pending_ == 0) Complete();
}

void MatchBehaviour::Complete() {
    // Both the check at the end of Reveal and the last slot's report can lead here, and the
    // callback must run only once.
    if (completed_) return;
    completed_ = true;
    MatchCompleteCallback callback = std::move(callback_);
    callback_ = nullptr;
    // The callback is moved out and the profiles copied before the call, because a callback that
    // shows the screen again would clear both members while they are in use.
    const std::vector<RobotProfileRow> profiles = profiles_;
    if (callback) callback(profiles);
}

}  // namespace quillo

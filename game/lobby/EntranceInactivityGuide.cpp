/*
 * Adds one listener to the base idle hint, which restarts its count when a banner appears or goes,
 * and drops it before the base is torn down.
 */
#include "game/lobby/EntranceInactivityGuide.h"

#include "game/frame/events/LumoEventBus.h"

namespace quillo {

void EntranceInactivityGuide::Start() {
    IdleFingerHint::Start();
    bannerListener_ = LumoEventBus::Instance().AddListener<EventID::OnBannerAdShownHidden>(
        this, &EntranceInactivityGuide::RestartCount);
}

void EntranceInactivityGuide::OnDestroy() {
    if (bannerListener_) bannerListener_->Unregister();
    bannerListener_.reset();
    IdleFingerHint::OnDestroy();
}

}  // namespace quillo

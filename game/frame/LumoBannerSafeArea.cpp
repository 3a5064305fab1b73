/*
 * Turns the banner's state into a bottom inset, at start and on each banner event.
 */
#include "game/frame/LumoBannerSafeArea.h"

#include "engine/core/Node.h"
#include "game/frame/BannerQuery.h"
#include "game/frame/LumoEventBus.h"

namespace quillo {

void LumoBannerSafeArea::Start() {
    listener_ = LumoEventBus::Instance().AddListener<EventID::OnBannerAdShownHidden>(
        this, &LumoBannerSafeArea::Refresh);
    // Covers a banner that was already showing before the listener was added.
    Refresh();
}

void LumoBannerSafeArea::OnDestroy() {
    if (listener_) listener_->Unregister();
}

void LumoBannerSafeArea::Refresh() {
    // Scales with the canvas: at twice the default width, a height of 100 gives 200.
    float inset = BannerQuery::IsBannerShowing()
                      ? BannerQuery::BannerHeight() * designWidth_ / kDefaultDesignWidth
                      : 0;
    Rect().SetOffsetMin({0, inset});
    LumoEventBus::DispatchDeferred<EventID::OnBannerSafeAreaChanged>();
}

}  // namespace quillo

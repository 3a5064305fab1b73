/*
 * Lifts the rectangle's bottom edge by the banner height in canvas units, or to zero without a
 * banner, then queues the change event.
 */
#include "game/frame/ui/LumoBannerSafeArea.h"

#include "engine/core/Node.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/BannerQuery.h"

namespace quillo {

void LumoBannerSafeArea::Refresh() {
    float inset = BannerQuery::IsBannerShowing() ? InCanvasUnits(BannerQuery::BannerHeight()) : 0;
    Rect().SetOffsetMin({0, inset});
    LumoEventBus::DispatchDeferred<EventID::OnBannerSafeAreaChanged>();
}

}  // namespace quillo

/*
 * Each refresh sets the rect's lower offset to the banner's height converted to canvas units.
 */
#include "game/rummy/FixedBannerSafeArea.h"

#include "engine/core/Node.h"
#include "game/services/AdsManager.h"

namespace quillo {

void FixedBannerSafeArea::Refresh() {
    GetNode().Rect().SetOffsetMin({0, InCanvasUnits(AdsManager::BannerHeight)});
}

}  // namespace quillo

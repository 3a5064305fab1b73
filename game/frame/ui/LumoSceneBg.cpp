/*
 * Scales the background for tall screens, then pads its mask above the banner. The scaling comes
 * before the base Start because Refresh reads the scale.
 */
#include "game/frame/ui/LumoSceneBg.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/ui/BannerQuery.h"

namespace quillo {

void LumoSceneBg::Start() {
    float aspect =
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    if (aspect > kMaxAspect) Rect().SetUniformScale(aspect / kMaxAspect);
    BannerAwareComponent::Start();
}

void LumoSceneBg::Refresh() {
    auto* mask = GetComponent<engine::RectMask2D>();
    if (!mask) return;
    float bottom = 0;
    if (BannerQuery::IsBannerShowing()) {
        float screenWidth = static_cast<float>(engine::Screen::Width());
        float screenHeight = static_cast<float>(engine::Screen::Height());
        // The first term is half the height gained by scaling: a 1080 x 2640 screen gives scale
        // 1.1 and, at design width 1080, 132 units below the screen.
        bottom = (Rect().localScale.y - 1) * screenHeight * 0.5f * (DesignWidth() / screenWidth) +
                 InCanvasUnits(BannerQuery::BannerHeight());
    }
    mask->padding = {0, bottom, 0, 0};
}

}  // namespace quillo

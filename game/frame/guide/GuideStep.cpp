#include "game/frame/guide/GuideStep.h"

#include <algorithm>

namespace quillo {

std::string_view GuideStepName(GuideStep step) {
    switch (step) {
        case GuideStep::Multiple2:
            return "Multiple2";
        case GuideStep::Multiple4:
            return "Multiple4";
        case GuideStep::DrawClosedCard:
            return "DrawClosedCard";
        case GuideStep::BestSort:
            return "BestSort";
        case GuideStep::ClickCard:
            return "ClickCard";
        case GuideStep::ClickDiscard:
            return "ClickDiscard";
        case GuideStep::DrawDiscardCard:
            return "DrawDiscardCard";
        case GuideStep::Declare:
            return "Declare";
    }
    return "Unknown";
}

GuideTipPlacement PlaceGuideTip(engine::Vector2 holePosition, engine::Vector2 holeSize,
                                float tipWidth, GuideTipAlignX alignX, GuideTipAlignY alignY) {
    constexpr float kGap = 30;
    constexpr float kHalfLayout = 360;
    const float hx = holePosition.x;
    const float hy = holePosition.y;
    GuideTipPlacement p;
    // Each bound keeps the whole bubble on the layout for the pivot it is placed with.
    switch (alignX) {
        case GuideTipAlignX::Left:
            p.position.x = std::max(hx - holeSize.x / 2 - kGap, tipWidth - kHalfLayout);
            p.pivot.x = 1;
            break;
        case GuideTipAlignX::Right:
            p.position.x = std::min(hx + holeSize.x / 2 + kGap, kHalfLayout - tipWidth);
            p.pivot.x = 0;
            break;
        case GuideTipAlignX::Center: {
            const float leftmost = tipWidth / 2 - kHalfLayout;
            const float rightmost = kHalfLayout - tipWidth / 2;
            p.position.x =
                std::clamp(hx, std::min(leftmost, rightmost), std::max(leftmost, rightmost));
            p.pivot.x = 0.5f;
            break;
        }
    }
    switch (alignY) {
        case GuideTipAlignY::Top:
            p.position.y = hy + holeSize.y / 2 + kGap;
            p.pivot.y = 0;
            break;
        case GuideTipAlignY::Bottom:
            p.position.y = hy - holeSize.y / 2 - kGap;
            p.pivot.y = 1;
            break;
        case GuideTipAlignY::Center:
            p.position.y = hy;
            p.pivot.y = 0.5f;
            break;
    }
    return p;
}

}  // namespace quillo

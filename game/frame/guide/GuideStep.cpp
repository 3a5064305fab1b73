/*
 * Names the tutorial steps and works out where the tip bubble goes, as plain arithmetic without
 * any state. PlaceGuideTip puts the bubble beside the hole as asked, and ClearGuideTip then takes
 * that placement and moves it if it covers something or leaves the screen. A placement is a
 * position with its pivot, and GuideTipRect turns the pair into the rectangle that is tested.
 */
#include "game/frame/guide/GuideStep.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quillo {

std::string_view GuideStepName(GuideStep step) {
    // No default case, so a compiler can warn when a new step has no name; a value outside the
    // enum falls through to "Unknown".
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
            // With the hole at x -100 and 100 wide and a tip 300 wide, the wish is -180 but the
            // bound is -60, so the bubble spans -360 to -60. It then overlaps the hole, which
            // ClearGuideTip resolves.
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
            // A tip wider than the layout swaps the bounds: 800 wide gives leftmost 40 and
            // rightmost -40. std::clamp needs them in order, hence the min and max.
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

GuideRect GuideTipRect(const GuideTipPlacement& placement, engine::Vector2 tipSize) {
    const engine::Vector2 min{placement.position.x - placement.pivot.x * tipSize.x,
                              placement.position.y - placement.pivot.y * tipSize.y};
    return {min, {min.x + tipSize.x, min.y + tipSize.y}};
}

GuideTipPlacement ClearGuideTip(GuideTipPlacement placed, engine::Vector2 tipSize,
                                const GuideRect& hole, const GuideRect& finger,
                                std::span<const GuideRect> keepClear, engine::Vector2 layoutHalf,
                                bool preferBelow) {
    constexpr float kGap = 16;
    // Filled completely before use, since covered returns pointers into it that a later insertion
    // could invalidate.
    std::vector<GuideRect> avoid{hole, finger};
    avoid.insert(avoid.end(), keepClear.begin(), keepClear.end());
    auto onScreen = [&](const GuideRect& r) {
        return r.min.x >= -layoutHalf.x && r.max.x <= layoutHalf.x && r.min.y >= -layoutHalf.y &&
               r.max.y <= layoutHalf.y;
    };
    auto covered = [&](const GuideRect& r) -> const GuideRect* {
        for (const GuideRect& a : avoid)
            if (r.Overlaps(a)) return &a;
        return nullptr;
    };
    if (onScreen(GuideTipRect(placed, tipSize)) && !covered(GuideTipRect(placed, tipSize)))
        return placed;
    const float centreX = (hole.min.x + hole.max.x) / 2;
    // Half-width 360 and a tip 300 wide leave 210, so a hole centred at 300 gets a bubble from 60
    // to 360. A tip wider than the canvas gives 0, which keeps the clamp's bounds in order.
    const float sideRoom = std::max(0.0f, layoutHalf.x - tipSize.x / 2);
    const float x = std::clamp(centreX, -sideRoom, sideRoom);
    // Steps past whatever it still covers, until it is clear or off the screen.
    auto slide = [&](bool up) -> std::optional<GuideTipPlacement> {
        GuideTipPlacement p{{x, up ? std::max(hole.max.y, finger.max.y) + kGap
                                   : std::min(hole.min.y, finger.min.y) - kGap},
                            {0.5f, up ? 0.0f : 1.0f}};
        // Each hit moves the bubble fully past that rectangle and never back, so no rectangle is
        // hit twice; the extra round checks the last move.
        for (std::size_t i = 0; i <= avoid.size(); ++i) {
            const GuideRect r = GuideTipRect(p, tipSize);
            if (!onScreen(r)) return std::nullopt;
            const GuideRect* hit = covered(r);
            if (!hit) return p;
            // Going up from 116, a bubble 80 high meets a label from 120 to 150 and moves to 166.
            p.position.y = up ? hit->max.y + kGap : hit->min.y - kGap;
        }
        return std::nullopt;
    };
    if (auto first = slide(!preferBelow)) return *first;
    if (auto second = slide(preferBelow)) return *second;
    return placed;
}

}  // namespace quillo

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace quillo {

// The tutorial steps; the name goes into the analytics event "Guide_<name>".
enum class GuideStep : std::int32_t {
    Multiple2 = 0,
    Multiple4 = 1,
    DrawClosedCard = 2,
    BestSort = 3,
    ClickCard = 4,
    ClickDiscard = 5,
    DrawDiscardCard = 6,
    Declare = 7,
};

std::string_view GuideStepName(GuideStep step);

// Where the tip bubble sits beside the hole.
enum class GuideTipAlignX : std::int32_t { Left = 0, Right = 1, Center = 2 };
enum class GuideTipAlignY : std::int32_t { Top = 0, Bottom = 1, Center = 2 };

struct GuideTipPlacement {
    engine::Vector2 position;  // local, in the overlay's canvas
    engine::Vector2 pivot;
};

// The tip bubble of width tipWidth beside a hole at holePosition (local) of holeSize, 30 units
// off the hole and kept on a layout 720 wide centred on 0.
GuideTipPlacement PlaceGuideTip(engine::Vector2 holePosition, engine::Vector2 holeSize,
                                float tipWidth, GuideTipAlignX alignX, GuideTipAlignY alignY);

// An axis-aligned rectangle in the overlay's canvas.
struct GuideRect {
    engine::Vector2 min;
    engine::Vector2 max;

    bool Overlaps(const GuideRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    static GuideRect Around(engine::Vector2 centre, engine::Vector2 size) {
        return {{centre.x - size.x / 2, centre.y - size.y / 2},
                {centre.x + size.x / 2, centre.y + size.y / 2}};
    }
};

// Where a bubble of tipSize placed so lies.
GuideRect GuideTipRect(const GuideTipPlacement& placement, engine::Vector2 tipSize);

// A bubble that would cover its hole, the finger or another rectangle to keep clear, or leave the
// screen (layoutHalf: half the canvas's width and height), moves above or below all of them,
// whichever fits, the preferred side first; otherwise it stays where it was placed.
GuideTipPlacement ClearGuideTip(GuideTipPlacement placed, engine::Vector2 tipSize,
                                const GuideRect& hole, const GuideRect& finger,
                                std::span<const GuideRect> keepClear, engine::Vector2 layoutHalf,
                                bool preferBelow);

}  // namespace quillo

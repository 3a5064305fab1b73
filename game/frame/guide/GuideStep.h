#pragma once

#include <cstdint>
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

}  // namespace quillo

#pragma once

#include "engine/core/Math.h"

namespace quillo {

// What an idle finger points at: a page or a seat that knows where the player should act.
class IGuideFingerTarget {
public:
    virtual ~IGuideFingerTarget() = default;
    // A world position.
    virtual engine::Vector2 GetGuideFingerPosition() const = 0;
};

}  // namespace quillo

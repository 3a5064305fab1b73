#pragma once

#include "engine/core/Math.h"

namespace engine {

// What tweens can drive without knowing the widget behind it; the UI layer implements these.
// A target that is also a node or component is checked for life before every step.

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine

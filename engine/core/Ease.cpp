/*
 * Maps linear progress to eased progress, one formula per curve. Input outside 0 to 1 is cut to
 * the end values first, so the formulas see only what lies between.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float kHalfPi = 1.57079632679489661923f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::OutQuint: {
            float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            float u = t - 1;
            // At t = 0.5, u is -0.5 and the result 0.25 * (2.70158 * -0.5 + 1.70158) + 1, about
            // 1.088, already past the target.
            return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
        }
        case Ease::Default:
        case Ease::OutQuad:
            break;
    }
    // OutQuad, also used for Default: t = 0.5 gives 0.75.
    return -t * (t - 2);
}

}  // namespace engine

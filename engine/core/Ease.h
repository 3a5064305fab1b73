#pragma once

#include <cstdint>

namespace engine {

// Easing curves. Default stands for the tween manager's default curve (OutQuad unless changed).
enum class Ease : std::uint8_t {
    Default,
    Linear,
    InSine,
    OutSine,
    InCubic,
    OutCubic,
    OutQuad,
    OutQuart,
    OutQuint,
    OutBack,
};

// t in [0, 1]; the result runs from 0 to 1 (OutBack overshoots on the way).
float Evaluate(Ease ease, float t);

}  // namespace engine

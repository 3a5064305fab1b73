#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Keys by their character (letters lower case) or by these names. Escape also stands for the
// Android back key: both are "the back key".
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    F1 = 0x4000003A,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Polled input of the current host, as of this frame's input phase.
namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// 0 left, 1 right, 2 middle; a touch counts as the left button.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// The pointer's screen position (pixels from the bottom-left corner).
Vector2 MousePosition();
int TouchCount();
// Released the back key (Escape or Android back) this frame.
bool BackKeyReleased();
}  // namespace Input

}  // namespace engine

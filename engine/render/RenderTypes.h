#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// 8-bit straight-alpha colour, the form vertices and pixels carry.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// Integer pixel rectangle; y grows downwards (image rows).
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int XMax() const { return x + width; }
    int YMax() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < XMax() && py < YMax(); }
    RectInt Intersect(const RectInt& o) const {
        int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        int x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

// Texture coordinates of a region: u to the right, v upwards from the texture's bottom row.
struct UvRect {
    float uMin = 0;
    float vMin = 0;
    float uMax = 0;
    float vMax = 0;

    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// Slicing border of a sprite in texture pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// One mesh vertex in screen pixels (x right, y down) with texture point and tint.
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color32 color{255, 255, 255, 255};
};

enum class ColorEffect {
    None,
    Negative,  // each channel moves towards its inverse by the effect factor
};

}  // namespace engine

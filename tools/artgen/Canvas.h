#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

// Straight RGBA in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// How a shape is coloured: flat, a vertical linear gradient, or a radial one from the centre.
struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Rgba from;
    Rgba to;
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// A sprite-sized drawing surface. Shapes are anti-aliased by 4x4 supersampling, so the same
// recipe always gives the same pixels.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void RoundRect(Box box, float radius, const Paint& fill);
    // A ring of the given width inside the rounded rectangle's edge.
    void RoundRectStroke(Box box, float radius, float width, const Rgba& color);
    void Ellipse(Box box, const Paint& fill);
    void EllipseStroke(Box box, float width, const Rgba& color);
    void Polygon(const std::vector<std::array<float, 2>>& points, Box bounds, const Paint& fill);
    // Blends a coverage mask (one byte a pixel) tinted with colour, its top-left at (x, y).
    void Mask(int x, int y, int w, int h, const std::vector<std::uint8_t>& coverage,
              const Rgba& color);

    // 8-bit straight RGBA, rows top first.
    std::vector<std::uint8_t> Pixels() const;

private:
    using Inside = std::function<bool(float, float)>;
    void Fill(Box bounds, const Inside& inside, const Paint& paint, Box paintBox);
    void Blend(int x, int y, const Rgba& c, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace artgen

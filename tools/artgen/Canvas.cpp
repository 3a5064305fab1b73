/*
 * Draws shapes into a buffer of float colours. Each shape hands Fill a box and a test for whether
 * a point is inside; Fill turns the test into a coverage for each pixel, takes the colour from the
 * paint, and passes both to Blend. Mask brings its own coverage and goes straight to Blend. New
 * drawing lies over what is there, so the order of calls is the order of layers, and Pixels
 * converts the result to bytes.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Sample points along one side of a pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Sample(const Paint& paint, Box box, float x, float y) {
    switch (paint.kind) {
        case Paint::Kind::Solid:
            return paint.from;
        case Paint::Kind::Linear: {
            // The gradient follows the paint box, not the canvas: in a box with y 10 and height
            // 100, a pixel at y 35 gets 0.25. A box without height uses the first colour.
            float t = box.h > 0 ? std::clamp((y - box.y) / box.h, 0.0f, 1.0f) : 0.0f;
            return Mix(paint.from, paint.to, t);
        }
        case Paint::Kind::Radial: {
            // Distance is measured in half-widths and half-heights, so the second colour is
            // reached on the ellipse that touches the box's sides, and the corners beyond it are
            // clamped to that colour.
            float dx = box.w > 0 ? (x - box.x - box.w / 2) / (box.w / 2) : 0.0f;
            float dy = box.h > 0 ? (y - box.y - box.h / 2) / (box.h / 2) : 0.0f;
            float t = std::clamp(std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            return Mix(paint.from, paint.to, t);
        }
    }
    return paint.from;
}

bool InRoundRect(Box b, float r, float x, float y) {
    if (x < b.x || y < b.y || x > b.x + b.w || y > b.y + b.h) return false;
    // A radius above half the shorter side would turn the clamp ranges below upside down. A 100x20
    // box with radius 50 gets radius 10 and becomes a pill.
    r = std::min({r, b.w / 2, b.h / 2});
    if (r <= 0) return true;
    // The nearest point of the inner rectangle joining the corner centres. Along the straight
    // sides the distance to it is at most the radius, so only the corners are cut.
    float cx = std::clamp(x, b.x + r, b.x + b.w - r);
    float cy = std::clamp(y, b.y + r, b.y + b.h - r);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

bool InEllipse(Box b, float x, float y) {
    if (b.w <= 0 || b.h <= 0) return false;
    float dx = (x - b.x - b.w / 2) / (b.w / 2);
    float dy = (y - b.y - b.h / 2) / (b.h / 2);
    return dx * dx + dy * dy <= 1.0f;
}

// A large inset may give a negative size. Both inside tests then reject every point, so a stroke
// wider than half the shape fills it completely.
Box Inset(Box b, float d) {
    return {b.x + d, b.y + d, b.w - 2 * d, b.h - 2 * d};
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float sa = c.a * coverage;
    float outA = sa + d.a * (1 - sa);
    // Nothing visible is left, and the divisions below would be by zero.
    if (outA <= 0) {
        d = {};
        return;
    }
    // Colours are weighted by their alpha and divided by the result, since they are stored
    // straight. Opaque white at half coverage over an empty pixel gives 1 * 0.5 / 0.5 = 1, so the
    // edge stays white and only its alpha is 0.5.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
    d.a = outA;
}

void Canvas::Fill(Box bounds, const Inside& inside, const Paint& paint, Box paintBox) {
    // Rounding outwards takes in pixels that are only partly covered; the limits keep the loop on
    // the canvas.
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.w)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel.
                    float px = x + (sx + 0.5f) / kSamples;
                    float py = y + (sy + 0.5f) / kSamples;
                    if (inside(px, py)) ++hits;
                }
            }
            if (hits == 0) continue;
            Blend(x, y, Sample(paint, paintBox, x + 0.5f, y + 0.5f),
                  static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void Canvas::RoundRect(Box box, float radius, const Paint& fill) {
    Fill(
        box, [&](float x, float y) { return InRoundRect(box, radius, x, y); }, fill, box);
}

void Canvas::RoundRectStroke(Box box, float radius, float width, const Rgba& color) {
    Box inner = Inset(box, width);
    // Reducing the radius by the stroke width keeps the ring equally thick around the corners.
    float innerRadius = std::max(0.0f, radius - width);
    Fill(
        box,
        [&](float x, float y) {
            return InRoundRect(box, radius, x, y) && !InRoundRect(inner, innerRadius, x, y);
        },
        Paint{Paint::Kind::Solid, color, color}, box);
}

void Canvas::Ellipse(Box box, const Paint& fill) {
    Fill(
        box, [&](float x, float y) { return InEllipse(box, x, y); }, fill, box);
}

void Canvas::EllipseStroke(Box box, float width, const Rgba& color) {
    Box inner = Inset(box, width);
    Fill(
        box, [&](float x, float y) { return InEllipse(box, x, y) && !InEllipse(inner, x, y); },
        Paint{Paint::Kind::Solid, color, color}, box);
}

void Canvas::Polygon(const std::vector<std::array<float, 2>>& points, Box bounds,
                     const Paint& fill) {
    // Counts the edges crossed to the right of the point; an odd number means inside. Comparing
    // with > on both ends counts a shared corner once and skips level edges, which would divide by
    // zero.
    auto inside = [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    // The bounds must enclose the points, since Fill looks nowhere else, and they also set the
    // extent of the gradient.
    if (points.size() >= 3) Fill(bounds, inside, fill, bounds);
}

// The mask holds w * h bytes, row by row. Parts that fall outside the canvas are dropped by Blend.
void Canvas::Mask(int x, int y, int w, int h, const std::vector<std::uint8_t>& coverage,
                  const Rgba& color) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            Blend(x + i, y + j, color, coverage[static_cast<size_t>(j) * w + i] / 255.0f);
        }
    }
}

std::vector<std::uint8_t> Canvas::Pixels() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    // Rounds to the nearest step, so 0.5 becomes 128.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        out[i * 4 + 0] = byte(p.r);
        out[i * 4 + 1] = byte(p.g);
        out[i * 4 + 2] = byte(p.b);
        out[i * 4 + 3] = byte(p.a);
    }
    return out;
}

}  // namespace artgen

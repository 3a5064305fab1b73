/*
 * Small value types for 2D layout and drawing: vectors, colours, rectangles and an affine
 * transform. Affine2 turns translation, rotation and scale into a matrix, and products of such
 * matrices take points from a child's space to its parent's.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares floats exactly, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product, as anchors and pivots need.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 converts silently to a Vector3 with z = 0.
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Straight RGBA in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Rotation about z and per-axis scale, then translation: the 2D part of a node's transform.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0;
    float tz = 0;

    // Scale applies first, then rotation, then translation. With 90 degrees and scale (2, 3), the
    // point (1, 0) goes to about (0, 2) before t is added. s.z is unused, as z is only shifted.
    static Affine2 FromTRS(Vector3 t, float rotationZDeg, Vector3 s) {
        float rad = rotationZDeg * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
    }
    // The right operand applies first: (A * B).Apply(p) equals A.Apply(B.Apply(p)) up to rounding,
    // so a parent goes on the left.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty,
                tz + o.tz};
    }
    Vector3 Apply(Vector3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A zero scale on either axis cannot be undone. The zero matrix avoids dividing by zero
        // and sends every point to (-tx, -ty).
        if (det == 0) return {0, 0, 0, 0, -tx, -ty, -tz};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is passed through the inverted matrix. With scale 2 and tx = 10, ia is
        // 0.5 and the new tx is -5, so x = 10 maps back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on an edge shared by two rectangles is in
        // both. A negative width or height contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

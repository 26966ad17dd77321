#pragma once
// Plain value types of the engine layer: points, sizes, rectangles and 2D affine transforms.
// World space is window pixels with the origin at the bottom left, y upwards.
#include <optional>

namespace vx {

struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after `inner`: (this * inner)(p) == this(inner(p)).
    Affine operator*(const Affine& inner) const;
    // None when the transform collapses the plane (a scale of 0).
    std::optional<Affine> inverse() const;

    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise by `degrees` in a y-up space.
    static Affine rotation_clockwise(float degrees);
};

// Sine and cosine of an angle in degrees; whole quarter turns are exact, so a picture turned by
// 90 degrees lands on whole pixels.
struct SinCos {
    float sin = 0;
    float cos = 1;
    static SinCos of_degrees(float degrees);
};

} // namespace vx

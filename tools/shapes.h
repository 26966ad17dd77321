#pragma once
// Signed-distance shapes in pixel units (y grows downward): distance(x, y) is negative inside.
#include "tools/canvas.h"

#include <array>
#include <numbers>
#include <vector>

namespace tools {

struct Point {
    float x = 0, y = 0;
};

struct Circle {
    Point c;
    float r;
    float distance(float x, float y) const { return std::hypot(x - c.x, y - c.y) - r; }
    Bounds bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

// An axis-aligned ellipse; the distance is approximate but exact enough for a one-pixel rim.
struct Ellipse {
    Point c;
    float rx, ry;
    float distance(float x, float y) const
    {
        const float nx = (x - c.x) / rx;
        const float ny = (y - c.y) / ry;
        const float k = std::hypot(nx, ny);
        const float gradient = std::hypot(nx / rx, ny / ry);
        return gradient > 0 ? (k - 1) * k / gradient : -std::min(rx, ry);
    }
    Bounds bounds() const { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
};

// A rectangle of centre c and half sides hw, hh with corners rounded by r.
struct RoundedBox {
    Point c;
    float hw, hh, r = 0;
    float distance(float x, float y) const
    {
        const float qx = std::fabs(x - c.x) - hw + r;
        const float qy = std::fabs(y - c.y) - hh + r;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    Bounds bounds() const { return {c.x - hw, c.y - hh, c.x + hw, c.y + hh}; }
};

// A line from a to b of half width r with round ends.
struct Capsule {
    Point a, b;
    float r;
    float distance(float x, float y) const
    {
        const float bx = b.x - a.x, by = b.y - a.y;
        const float px = x - a.x, py = y - a.y;
        const float len2 = bx * bx + by * by;
        const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - bx * t, py - by * t) - r;
    }
    Bounds bounds() const
    {
        return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
    }
};

// Any simple polygon, convex or not.
struct Polygon {
    std::vector<Point> v;
    float distance(float x, float y) const;
    Bounds bounds() const;
};

// The circular arc of centre c and radius radius from angle a0 to a1 (degrees, clockwise on
// screen from the +x axis), drawn with half width r and round ends.
struct Arc {
    Point c;
    float radius, a0, a1, r;
    float distance(float x, float y) const;
    Bounds bounds() const { return {c.x - radius - r, c.y - radius - r, c.x + radius + r, c.y + radius + r}; }
};

// The band of half width `half_width` around the edge of a shape.
template <class Shape>
struct Outline {
    Shape shape;
    float half_width;
    float distance(float x, float y) const { return std::fabs(shape.distance(x, y)) - half_width; }
    Bounds bounds() const
    {
        const Bounds b = shape.bounds();
        return {b.x0 - half_width, b.y0 - half_width, b.x1 + half_width, b.y1 + half_width};
    }
};
template <class Shape>
Outline<Shape> outline(const Shape& shape, float half_width)
{
    return {shape, half_width};
}

// The shape grown (positive) or shrunk (negative) by `amount` pixels.
template <class Shape>
struct Grown {
    Shape shape;
    float amount;
    float distance(float x, float y) const { return shape.distance(x, y) - amount; }
    Bounds bounds() const
    {
        const Bounds b = shape.bounds();
        return {b.x0 - amount, b.y0 - amount, b.x1 + amount, b.y1 + amount};
    }
};
template <class Shape>
Grown<Shape> grown(const Shape& shape, float amount)
{
    return {shape, amount};
}

// The part of `a` outside `b`.
template <class A, class B>
struct Cut {
    A a;
    B b;
    float distance(float x, float y) const { return std::max(a.distance(x, y), -b.distance(x, y)); }
    Bounds bounds() const { return a.bounds(); }
};
template <class A, class B>
Cut<A, B> cut(const A& a, const B& b)
{
    return {a, b};
}

// The part of `a` inside `b`.
template <class A, class B>
struct Intersection {
    A a;
    B b;
    float distance(float x, float y) const { return std::max(a.distance(x, y), b.distance(x, y)); }
    Bounds bounds() const { return a.bounds(); }
};
template <class A, class B>
Intersection<A, B> intersection(const A& a, const B& b)
{
    return {a, b};
}

// The hexagon of a map cell with pointed top and bottom: `width` across the flat sides.
Polygon pointy_hex(Point centre, float width);
// The same hexagon turned by 90 degrees (flat top and bottom): `width` across the points.
Polygon flat_hex(Point centre, float height);
// The six corners of pointy_hex, clockwise from the top.
std::array<Point, 6> pointy_hex_corners(Point centre, float width);
// A regular polygon or star: `points` outer corners of radius r, inner radius r * inner (1: none).
Polygon star(Point centre, float r, int points, float inner, float turn_degrees = -90);
Polygon triangle(Point a, Point b, Point c);

} // namespace tools

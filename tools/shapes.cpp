/*
 * Measures signed distances and bounds for polygons and arcs, and builds the vertex lists of
 * hexagons, stars and triangles. The builders return a Polygon whose last vertex joins its first,
 * so the closing vertex is not stored twice. Polygon::distance borrows Capsule with zero half
 * width to measure each edge.
 */
#include "tools/shapes.h"

#include <limits>

namespace tools {

float Polygon::distance(float x, float y) const
{
    // Distance to the nearest edge, signed by the even-odd crossing rule.
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Point& a = v[j];
        const Point& b = v[i];
        best = std::min(best, Capsule{a, b, 0}.distance(x, y));
        // An edge counts only when its ends lie on different sides of y, so a horizontal edge
        // never reaches the division by a.y - b.y.
        if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

Bounds Polygon::bounds() const
{
    // Starts from the first vertex, so the polygon must have at least one.
    Bounds b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (const Point& p : v) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

float Arc::distance(float x, float y) const
{
    constexpr float to_radians = std::numbers::pi_v<float> / 180.0f;
    float angle = std::atan2(y - c.y, x - c.x) / to_radians;
    // Bring the angle into [a0, a0 + 360) to test whether it lies on the arc.
    while (angle < a0)
        angle += 360;
    while (angle >= a0 + 360)
        angle -= 360;
    // An arc may run past 360: with a0 = 300 and a1 = 420 a point at 30 degrees becomes 390 and
    // lies on it.
    if (angle <= a1)
        return std::fabs(std::hypot(x - c.x, y - c.y) - radius) - r;
    const Point start{c.x + radius * std::cos(a0 * to_radians), c.y + radius * std::sin(a0 * to_radians)};
    const Point end{c.x + radius * std::cos(a1 * to_radians), c.y + radius * std::sin(a1 * to_radians)};
    return std::min(std::hypot(x - start.x, y - start.y), std::hypot(x - end.x, y - end.y)) - r;
}

std::array<Point, 6> pointy_hex_corners(Point centre, float width)
{
    const float half = width / 2;
    const float r = width / std::sqrt(3.0f);
    return {{{centre.x, centre.y - r},
             {centre.x + half, centre.y - r / 2},
             {centre.x + half, centre.y + r / 2},
             {centre.x, centre.y + r},
             {centre.x - half, centre.y + r / 2},
             {centre.x - half, centre.y - r / 2}}};
}

Polygon pointy_hex(Point centre, float width)
{
    const auto corners = pointy_hex_corners(centre, width);
    return {{corners.begin(), corners.end()}};
}

Polygon flat_hex(Point centre, float height)
{
    // Built round the origin because the swap of coordinates turns about (0, 0); the centre is
    // added afterwards. The top corner (0, -r) lands at (r, 0).
    Polygon hex = pointy_hex({0, 0}, height);
    for (Point& p : hex.v)
        p = {centre.x - p.y, centre.y + p.x};
    return hex;
}

Polygon star(Point centre, float r, int points, float inner, float turn_degrees)
{
    constexpr float to_radians = std::numbers::pi_v<float> / 180.0f;
    Polygon p;
    // With points = 5 and inner = 0.5 there are 10 corners, 36 degrees apart, the odd ones at r /
    // 2; with inner = 1 only 5, 72 degrees apart.
    const int corners = inner < 1.0f ? points * 2 : points;
    for (int i = 0; i < corners; ++i) {
        const float radius = (inner < 1.0f && i % 2 == 1) ? r * inner : r;
        const float angle = (turn_degrees + 360.0f * i / corners) * to_radians;
        p.v.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return p;
}

Polygon triangle(Point a, Point b, Point c)
{
    return {{a, b, c}};
}

} // namespace tools

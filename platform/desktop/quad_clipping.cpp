/*
 * Cuts textured quads to a pixel rectangle in three ways, for a caller to choose from.
 * clip_polygon() trims any convex quad side by side and interpolates the texture coordinates at
 * the new corners. clip_copy() trims a window-aligned copy to whole texels and may reach a little
 * past the bounds. for_each_visible_texel() splits a strongly magnified quad into one piece for
 * each texel and sends the pieces through clip_polygon(). The functions share no state, and an
 * empty polygon or an empty target means nothing is visible.
 */
#include "platform/desktop/quad_clipping.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace vx {
namespace {

// One side of the bounds: the points with sign * (coordinate - limit) >= 0 are inside.
struct Side {
    bool vertical; // a limit on x
    float limit;
    float sign;

    // With limit 100 and sign -1 (a right side), x = 120 gives -20, outside, and x = 70 gives 30,
    // inside.
    float distance(const QuadVertex& v) const { return sign * ((vertical ? v.position.x : v.position.y) - limit); }
};

QuadVertex between(const QuadVertex& a, const QuadVertex& b, float t)
{
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)}, {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)}};
}

bool same_point(const QuadVertex& a, const QuadVertex& b)
{
    // Within a thousandth of a pixel on both axes counts as one point.
    return std::abs(a.position.x - b.position.x) < 1e-3f && std::abs(a.position.y - b.position.y) < 1e-3f;
}

// Walks the edges a to b in order, keeping each inside corner and adding a point where an edge
// crosses the side. The corner order is preserved, so the result can go straight into the next
// cut.
ClippedPolygon cut(const ClippedPolygon& polygon, const Side& side)
{
    ClippedPolygon kept;
    // A corner on the side's line comes out twice: once kept, once as a crossing.
    auto keep = [&kept](const QuadVertex& v) {
        if (kept.count > 0 && same_point(kept.vertices[kept.count - 1], v))
            return;
        // Rounding must not push a polygon past the array's eight corners.
        if (kept.count < static_cast<int>(kept.vertices.size()))
            kept.vertices[kept.count++] = v;
    };
    for (int i = 0; i < polygon.count; ++i) {
        const QuadVertex& a = polygon.vertices[i];
        const QuadVertex& b = polygon.vertices[(i + 1) % polygon.count];
        const float da = side.distance(a);
        const float db = side.distance(b);
        if (da >= 0)
            keep(a);
        // The distances have opposite signs here, or one is zero, so the divisor is not zero. With
        // da = 30 and db = -10, t is 0.75: the crossing lies three quarters of the way to b.
        if ((da >= 0) != (db >= 0))
            keep(between(a, b, da / (da - db)));
    }
    // keep() compares neighbours only, so the last corner is checked against the first here.
    if (kept.count > 1 && same_point(kept.vertices[0], kept.vertices[kept.count - 1]))
        --kept.count;
    return kept;
}

// One axis of a cut copy: the texels [first, last) of the source and the pixels they cover.
struct AxisCut {
    int first;
    int last;
    float from;
    float to;
};

// Works on one axis, x or y alike. Ten texels on pixels 0 to 100 with 25 to 100 visible: a texel
// is 10 pixels, lo is 2.5 and hi is 10, so texels 2 to 10 are kept and cover pixels 20 to 100.
AxisCut cut_axis(float target_from, float target_to, float visible_from, float visible_to, int source_from, int source_size,
                 bool flipped)
{
    const float per_texel = (target_to - target_from) / static_cast<float>(source_size);
    // Texel offsets from the source's start of the visible pixels' two ends.
    float lo = (visible_from - target_from) / per_texel;
    float hi = (visible_to - target_from) / per_texel;
    if (flipped) {
        const float size = static_cast<float>(source_size);
        // Mirrored, the target's start shows the source's end. In the example above lo and hi
        // become 0 and 7.5, which keeps texels 0 to 8.
        std::tie(lo, hi) = std::pair{size - hi, size - lo};
    }
    constexpr float kSlack = 1e-3f; // rounding noise must not add a texel
    // Stopping at the last texel leaves room for first + 1 below, so at least one texel is kept
    // and the second clamp's limits stay in order.
    const int first = std::clamp(static_cast<int>(std::floor(lo + kSlack)), 0, source_size - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(hi - kSlack)), first + 1, source_size);
    // Back to offsets along the target: keeping texels 0 to 8 of ten mirrored ones covers texel
    // widths 2 to 10, again pixels 20 to 100.
    const int pixels_from = flipped ? source_size - last : first;
    const int pixels_to = flipped ? source_size - first : last;
    return {source_from + first, source_from + last, target_from + static_cast<float>(pixels_from) * per_texel,
            target_from + static_cast<float>(pixels_to) * per_texel};
}

} // namespace

ClippedPolygon clip_polygon(const std::array<QuadVertex, 4>& corners, const SDL_FRect& bounds)
{
    ClippedPolygon polygon;
    for (const QuadVertex& corner : corners) {
        // One NaN or infinite corner would spread through the interpolation, so the whole quad is
        // dropped.
        if (!std::isfinite(corner.position.x) || !std::isfinite(corner.position.y))
            return {};
        polygon.vertices[polygon.count++] = corner;
    }
    // A cut adds at most one corner to a convex polygon, so four corners and four sides stay
    // within eight.
    const Side sides[4] = {{true, bounds.x, 1},
                           {true, bounds.x + bounds.w, -1},
                           {false, bounds.y, 1},
                           {false, bounds.y + bounds.h, -1}};
    for (const Side& side : sides) {
        polygon = cut(polygon, side);
        // Fewer than three corners enclose no area, and later sides cannot bring any back.
        if (polygon.count < 3)
            return {};
    }
    return polygon;
}

bool is_inside(const std::array<QuadVertex, 4>& corners, const SDL_FRect& bounds)
{
    return std::all_of(corners.begin(), corners.end(), [&](const QuadVertex& v) {
        // Edges count as inside, and a NaN coordinate fails the comparisons and so counts as
        // outside.
        return v.position.x >= bounds.x && v.position.x <= bounds.x + bounds.w && v.position.y >= bounds.y &&
               v.position.y <= bounds.y + bounds.h;
    });
}

bool for_each_visible_texel(const std::array<QuadVertex, 4>& corners, SDL_Point texture_size, const SDL_FRect& bounds,
                            float min_texel_pixels, int max_texels, const std::function<void(const ClippedPolygon&)>& draw)
{
    const float w = static_cast<float>(texture_size.x);
    const float h = static_cast<float>(texture_size.y);
    // Texel space: corner 0 at (t0x, t0y), the quad's x edge to corner 1 and its y edge to corner 3.
    const float t0x = corners[0].uv.x * w, t1x = corners[1].uv.x * w;
    const float t0y = corners[0].uv.y * h, t3y = corners[3].uv.y * h;
    const SDL_FPoint origin = corners[0].position;
    const SDL_FPoint ex{corners[1].position.x - origin.x, corners[1].position.y - origin.y};
    const SDL_FPoint ey{corners[3].position.x - origin.x, corners[3].position.y - origin.y};
    // The cross product of the two edges: zero when they are parallel or one has no length, and
    // then to_texel() would divide by zero.
    const double det = double(ex.x) * ey.y - double(ex.y) * ey.x;
    if (!std::isfinite(det) || det == 0 || t1x == t0x || t3y == t0y)
        return true; // no area: nothing to draw
    // Pixels to one texel along the edge: an edge 320 pixels long showing 10 texels gives 32.
    const double texel_x = std::hypot(ex.x, ex.y) / std::abs(t1x - t0x);
    const double texel_y = std::hypot(ey.x, ey.y) / std::abs(t3y - t0y);
    // Negated so that a NaN size is refused as well.
    if (!(std::min(texel_x, texel_y) >= min_texel_pixels))
        return false;
    // Solves p = origin + a * ex + b * ey for a and b, then scales them to texels. This holds for
    // turned and skewed quads, as long as the fourth corner completes a parallelogram.
    auto to_texel = [&](float px, float py) {
        const double dx = px - origin.x, dy = py - origin.y;
        const double a = (dx * ey.y - dy * ey.x) / det; // 0..1 along the x edge
        const double b = (dy * ex.x - dx * ex.y) / det;
        return std::pair{t0x + a * (t1x - t0x), t0y + b * (t3y - t0y)};
    };
    auto to_pixels = [&](double tx, double ty) {
        const double a = (tx - t0x) / (t1x - t0x), b = (ty - t0y) / (t3y - t0y);
        return SDL_FPoint{static_cast<float>(origin.x + a * ex.x + b * ey.x), static_cast<float>(origin.y + a * ex.y + b * ey.y)};
    };
    double lo_x = std::min(t0x, t1x), hi_x = std::max(t0x, t1x), lo_y = std::min(t0y, t3y), hi_y = std::max(t0y, t3y);
    // Start from the opposite ends so that the corners below can only widen the range. If the
    // bounds lie wholly beside the source, the range stays empty and the test further down ends
    // the call.
    double seen_lo_x = hi_x, seen_hi_x = lo_x, seen_lo_y = hi_y, seen_hi_y = lo_y;
    // The bounds' corners in texel space give a box around what can be seen. For a turned quad it
    // also takes in texels outside the bounds, which clip_polygon() drops later.
    for (const auto& [px, py] : {std::pair{bounds.x, bounds.y}, std::pair{bounds.x + bounds.w, bounds.y},
                                 std::pair{bounds.x, bounds.y + bounds.h}, std::pair{bounds.x + bounds.w, bounds.y + bounds.h}}) {
        const auto [tx, ty] = to_texel(px, py);
        seen_lo_x = std::min(seen_lo_x, tx), seen_hi_x = std::max(seen_hi_x, tx);
        seen_lo_y = std::min(seen_lo_y, ty), seen_hi_y = std::max(seen_hi_y, ty);
    }
    const double from_x = std::max(lo_x, seen_lo_x), to_x = std::min(hi_x, seen_hi_x);
    const double from_y = std::max(lo_y, seen_lo_y), to_y = std::min(hi_y, seen_hi_y);
    if (!(to_x > from_x && to_y > from_y))
        return true;
    const int first_x = static_cast<int>(std::floor(from_x)), last_x = static_cast<int>(std::ceil(to_x));
    const int first_y = static_cast<int>(std::floor(from_y)), last_y = static_cast<int>(std::ceil(to_y));
    // Multiplied as doubles, since the product of two large ranges could overflow an int. The test
    // comes before the first draw(), so a false result means nothing was drawn and the caller can
    // draw the quad another way.
    if (double(last_x - first_x) * double(last_y - first_y) > max_texels)
        return false;
    for (int j = first_y; j < last_y; ++j)
        for (int i = first_x; i < last_x; ++i) {
            // A source edge inside a texel yields a partial piece: with hi_x = 3.5, texel 3 spans
            // only 3 to 3.5.
            const double x0 = std::max<double>(i, lo_x), x1 = std::min<double>(i + 1, hi_x);
            const double y0 = std::max<double>(j, lo_y), y1 = std::min<double>(j + 1, hi_y);
            // The same coordinate at all four corners keeps rounding from picking a neighbouring
            // texel.
            const SDL_FPoint centre{static_cast<float>((i + 0.5) / w), static_cast<float>((j + 0.5) / h)};
            const std::array<QuadVertex, 4> piece = {QuadVertex{to_pixels(x0, y0), centre}, QuadVertex{to_pixels(x1, y0), centre},
                                                     QuadVertex{to_pixels(x1, y1), centre}, QuadVertex{to_pixels(x0, y1), centre}};
            const ClippedPolygon cut_piece = clip_polygon(piece, bounds);
            if (cut_piece.count >= 3)
                draw(cut_piece);
        }
    return true;
}

std::optional<PlainCopy> clip_copy(const PlainCopy& copy, const SDL_FRect& bounds)
{
    const SDL_FRect& t = copy.target;
    const float left = std::max(t.x, bounds.x);
    const float top = std::max(t.y, bounds.y);
    const float right = std::min(t.x + t.w, bounds.x + bounds.w);
    const float bottom = std::min(t.y + t.h, bounds.y + bounds.h);
    // Written so that a NaN anywhere counts as nothing to draw.
    if (!(right > left && bottom > top) || copy.source.w <= 0 || copy.source.h <= 0) {
        // An empty target, not nullopt: nullopt tells the caller to draw the copy some other way,
        // and here there is nothing to draw.
        PlainCopy nothing = copy;
        nothing.target = {0, 0, 0, 0};
        return nothing;
    }
    // A copy wholly inside is returned as it came, free of the rounding in cut_axis().
    if (left == t.x && top == t.y && right == t.x + t.w && bottom == t.y + t.h)
        return copy;
    const AxisCut x = cut_axis(t.x, t.x + t.w, left, right, copy.source.x, copy.source.w, copy.flip_x);
    const AxisCut y = cut_axis(t.y, t.y + t.h, top, bottom, copy.source.y, copy.source.h, copy.flip_y);
    // At 100 pixels a texel, bounds that start 70 pixels into a texel leave 70 pixels sticking
    // out, more than the 64 allowed.
    if (left - x.from > kMaxCopyOverhang || x.to - right > kMaxCopyOverhang || top - y.from > kMaxCopyOverhang ||
        y.to - bottom > kMaxCopyOverhang)
        return std::nullopt;
    PlainCopy cut_copy = copy;
    // The flips carry over from the original copy, since cut_axis() already chose the texels with
    // them in mind.
    cut_copy.source = {x.first, y.first, x.last - x.first, y.last - y.first};
    cut_copy.target = {x.from, y.from, x.to - x.from, y.to - y.from};
    return cut_copy;
}

} // namespace vx

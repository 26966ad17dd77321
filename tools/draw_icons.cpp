/*
 * Draws the tile marks, range rings and bar icons by filling simple shapes one over another, later
 * fills covering earlier ones. The bar icons set up a Frame first and give their shapes in its
 * 128-unit square: p() maps positions and l() lengths, so one drawing suits canvases of different
 * sizes. The tile marks use fixed pixel positions instead, and the rings are measured from
 * k_ring_px. No state is kept between calls.
 */
#include "tools/draw_icons.h"

#include "tools/draw_units.h"
#include "tools/glyphs.h"
#include "tools/palette.h"
#include "tools/shapes.h"

#include <string>

namespace tools {
namespace {

// Icons are designed on a 128-unit square; Frame maps those units onto the canvas, centred.
struct Frame {
    // `s` is canvas pixels per design unit, and (ox, oy) is where unit (0, 0) falls, which can be
    // off the canvas. A 56 by 128 canvas gives s 0.5, ox -4 and oy 32, so units 8 to 120 span its
    // width.
    float ox, oy, s;
    // A tall canvas (the thin side buttons) lets the icon use its whole width.
    explicit Frame(const Canvas& canvas)
        : s(canvas.width() < canvas.height() ? canvas.width() / 112.0f : std::min(canvas.width(), canvas.height()) / 128.0f)
    {
        ox = (canvas.width() - 128 * s) / 2;
        oy = (canvas.height() - 128 * s) / 2;
    }
    Point p(float x, float y) const { return {ox + x * s, oy + y * s}; }
    float l(float v) const { return v * s; }
};

// (dx, dy) is not normalised, so its length stretches the head along with `size`. Tip (96, 64),
// direction (1, 0) and size 30 put the base corners at (66, 88) and (66, 40). The result is in
// canvas pixels.
Polygon arrow_head(const Frame& f, Point tip, float dx, float dy, float size)
{
    // A triangle pointing along (dx, dy) with its point at `tip` (design units).
    const float nx = -dy, ny = dx;
    return triangle(f.p(tip.x, tip.y), f.p(tip.x - dx * size + nx * size * 0.8f, tip.y - dy * size + ny * size * 0.8f),
                    f.p(tip.x - dx * size - nx * size * 0.8f, tip.y - dy * size - ny * size * 0.8f));
}

// Takes canvas pixels, not design units. The dark copy, grown by 3, must go down first so that
// only its rim shows.
void draw_shield(Canvas& canvas, Point c, float r, Rgba colour)
{
    Polygon shield{{{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r * 0.2f}, {c.x, c.y + r * 1.2f}, {c.x - r, c.y + r * 0.2f}}};
    canvas.fill(grown(shield, 3), rgb(10, 10, 20));
    canvas.fill(shield, colour);
}

} // namespace

// The two marks sit towards opposite corners so that both can show at once. A value of 0 leaves
// its mark out, and two zeros leave the canvas untouched.
void draw_tile_mark(Canvas& canvas, int threat_or_reach, int protection, bool own)
{
    if (threat_or_reach > 0) {
        // Red threat on own land, orange reach on foreign land.
        const Rgba colour = own ? rgb(230, 40, 40) : rgb(255, 150, 20);
        const Point c{40, 42};
        canvas.fill(Circle{c, 31}, rgb(10, 10, 20));
        canvas.fill(Circle{c, 28}, colour);
        draw_text(canvas, std::to_string(threat_or_reach), c.x + 1, c.y, 32, rgb(255, 255, 255));
    }
    if (protection > 0) {
        const Point c{88, 80};
        draw_shield(canvas, c, 26, own ? rgb(50, 110, 240) : rgb(110, 120, 150));
        draw_text(canvas, std::to_string(protection), c.x + 1, c.y + 3, 30, rgb(255, 255, 255));
    }
}

void draw_range_ring(Canvas& canvas, bool protect)
{
    const Point c{k_ring_px / 2.0f, k_ring_px / 2.0f};
    const float r = k_ring_px / 2.0f - 14;
    if (protect) {
        canvas.fill(outline(Circle{c, r}, 8), rgb(90, 160, 255, 0.9f));
        canvas.fill(outline(Circle{c, r - 22}, 3), rgb(90, 160, 255, 0.6f));
        return;
    }
    // Dashes of unequal length, so that the ring and its mirrored twin do not coincide.
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees close the circle, each with 18 of dash and 12 of gap: the
        // third dash runs from 60 to 78.
        const float a0 = 30.0f * i;
        canvas.fill(Arc{c, r, a0, a0 + 18, 7}, rgb(255, 255, 255, 0.95f));
    }
}

void draw_menu_icon(Canvas& canvas, Rgba ink)
{
    const Frame f(canvas);
    for (int i = -1; i <= 1; ++i)
        canvas.fill(RoundedBox{f.p(64, 64 + 28.0f * i), f.l(40), f.l(8), f.l(8)}, ink);
}

void draw_end_turn_icon(Canvas& canvas, Rgba ink)
{
    // An arrow into a bar: "done, next player".
    const Frame f(canvas);
    // The shaft stops at 80, inside the head that spans 66 to 96, so no gap shows between them.
    canvas.fill(Capsule{f.p(22, 64), f.p(80, 64), f.l(9)}, ink);
    canvas.fill(arrow_head(f, {96, 64}, 1, 0, 30), ink);
    canvas.fill(RoundedBox{f.p(106, 64), f.l(6), f.l(38), f.l(4)}, ink);
}

void draw_eye_icon(Canvas& canvas, Rgba ink, int mode)
{
    const Frame f(canvas);
    // The overlap of two large circles gives the almond outline: 42 to 86 in height and about 15
    // to 113 across.
    const auto eye = intersection(Circle{f.p(64, 20), f.l(66)}, Circle{f.p(64, 108), f.l(66)});
    canvas.fill(outline(eye, f.l(5)), ink);
    canvas.fill(Circle{f.p(64, 64), f.l(16)}, ink);
    // Mode 2 matches neither this test nor the next and keeps the plain eye.
    if (mode == 0)
        canvas.fill(Capsule{f.p(20, 104), f.p(108, 24), f.l(6)}, ink);
    if (mode == 1) {
        // A small clock: the marks show for a while.
        canvas.fill(outline(Circle{f.p(100, 100), f.l(18)}, f.l(4)), ink);
        canvas.fill(Capsule{f.p(100, 100), f.p(100, 88), f.l(3)}, ink);
    }
}

void draw_theme_icon(Canvas& canvas, Rgba ink)
{
    const Frame f(canvas);
    // The second arc and head are this pair turned half a circle about (64, 64): the angles differ
    // by 180 degrees, and tip (101, 80) becomes (27, 48). Change both pairs together, or the icon
    // loses its symmetry.
    canvas.fill(Arc{f.p(64, 64), f.l(38), 200, 330, f.l(7)}, ink);
    canvas.fill(arrow_head(f, {101, 80}, 0.3f, 1, 22), ink);
    canvas.fill(Arc{f.p(64, 64), f.l(38), 20, 150, f.l(7)}, ink);
    canvas.fill(arrow_head(f, {27, 48}, -0.3f, -1, 22), ink);
    canvas.fill(Circle{f.p(64, 64), f.l(12)}, display_colour(1));
}

void draw_zoom_icon(Canvas& canvas, Rgba ink, bool zoom_in)
{
    const Frame f(canvas);
    canvas.fill(outline(Circle{f.p(56, 56), f.l(30)}, f.l(6)), ink);
    canvas.fill(Capsule{f.p(80, 80), f.p(106, 106), f.l(9)}, ink);
    canvas.fill(RoundedBox{f.p(56, 56), f.l(16), f.l(5), f.l(2)}, ink);
    if (zoom_in)
        canvas.fill(RoundedBox{f.p(56, 56), f.l(5), f.l(16), f.l(2)}, ink);
}

void draw_undo_icon(Canvas& canvas, Rgba ink, bool redo)
{
    const Frame f(canvas);
    // Mirrors the arrow: its tip is at x 20 pointing left for undo, and at 108 pointing right for
    // redo. The shaft's y of 38 is the top of the arc, 70 - 32, so moving one means moving the
    // other.
    const float side = redo ? -1.0f : 1.0f;
    // The right half of a circle for undo, the left half for redo, from the top down.
    canvas.fill(Arc{f.p(64, 70), f.l(32), redo ? 90.0f : 270.0f, redo ? 270.0f : 450.0f, f.l(7)}, ink);
    canvas.fill(arrow_head(f, {64 - side * 44, 38}, -side, 0, 24), ink);
    canvas.fill(Capsule{f.p(64, 38), f.p(64 - side * 22, 38), f.l(7)}, ink);
}

void draw_step_icon(Canvas& canvas, Rgba ink, bool next, bool province)
{
    const Frame f(canvas);
    const float dir = next ? 1.0f : -1.0f;
    canvas.fill(arrow_head(f, {64 + dir * 52, 64}, dir, 0, 34), ink);
    // `c` is already in canvas pixels, so the figure below adds scaled lengths to it and must not
    // go through p() again.
    const Point c = f.p(64 - dir * 14, 64);
    if (province) {
        canvas.fill(outline(pointy_hex(c, f.l(46)), f.l(5)), ink);
    } else {
        canvas.fill(Circle{{c.x, c.y - f.l(14)}, f.l(11)}, ink);
        canvas.fill(RoundedBox{{c.x, c.y + f.l(14)}, f.l(15), f.l(13), f.l(6)}, ink);
    }
}

void draw_create_icon(Canvas& canvas)
{
    // A coin with a plus: buy something for the selected province.
    const Frame f(canvas);
    canvas.fill(Circle{f.p(56, 64), f.l(40)}, rgb(150, 100, 10));
    canvas.fill(Circle{f.p(56, 64), f.l(35)}, gold());
    draw_text(canvas, "$", f.p(56, 64).x, f.p(56, 64).y, f.l(40), rgb(150, 100, 10));
    canvas.fill(Circle{f.p(98, 96), f.l(22)}, rgb(40, 160, 60));
    draw_text(canvas, "+", f.p(98, 96).x, f.p(98, 96).y, f.l(30), rgb(255, 255, 255));
}

void draw_share_icon(Canvas& canvas)
{
    // A camera.
    const Frame f(canvas);
    const Rgba ink = rgb(255, 255, 255);
    canvas.fill(RoundedBox{f.p(64, 70), f.l(50), f.l(34), f.l(10)}, ink);
    canvas.fill(RoundedBox{f.p(64, 32), f.l(20), f.l(10), f.l(4)}, ink);
    canvas.fill(Circle{f.p(64, 70), f.l(24)}, rgb(40, 96, 200));
    canvas.fill(Circle{f.p(64, 70), f.l(14)}, ink);
}

void draw_auto_move_icon(Canvas& canvas, int kind, bool selected)
{
    const Frame f(canvas);
    const Rgba ring = selected ? rgb(255, 220, 60) : rgb(255, 255, 255);
    canvas.fill(Circle{f.p(64, 64), f.l(56)}, rgb(30, 30, 40, 0.85f));
    // Sweeps 300 degrees, leaving a gap of 60 at the top for the arrow. The arrow's tip sits on
    // the arc's start: 300 degrees at radius 48 is about (88, 22).
    canvas.fill(Arc{f.p(64, 64), f.l(48), 300, 300 + 300, f.l(6)}, ring);
    canvas.fill(arrow_head(f, {88, 22}, 1, 0.55f, 22), ring);
    draw_text(canvas, "A" + std::to_string(kind), f.p(64, 64).x, f.p(64, 64).y, f.l(36), ring);
}

void draw_unit_stays_icon(Canvas& canvas)
{
    // A soldier with a pause sign: this unit stays where it is this turn.
    const Frame f(canvas);
    const Rgba ink = rgb(255, 255, 255);
    canvas.fill(Circle{f.p(64, 64), f.l(58)}, rgb(30, 30, 40, 0.85f));
    canvas.fill(Circle{f.p(46, 44), f.l(13)}, ink);
    canvas.fill(RoundedBox{f.p(46, 80), f.l(17), f.l(22), f.l(8)}, ink);
    canvas.fill(RoundedBox{f.p(84, 64), f.l(6), f.l(22), f.l(2)}, rgb(255, 220, 60));
    canvas.fill(RoundedBox{f.p(102, 64), f.l(6), f.l(22), f.l(2)}, rgb(255, 220, 60));
}

void draw_stop_icon(Canvas& canvas, bool pressed)
{
    const Frame f(canvas);
    const Polygon octagon = star(f.p(64, 64), f.l(58), 8, 1, -67.5f);
    // Grown by a design length, so the white rim keeps its proportion on larger canvases.
    // `pressed` changes only the red.
    canvas.fill(grown(octagon, f.l(4)), rgb(255, 255, 255));
    canvas.fill(octagon, pressed ? rgb(150, 20, 20) : rgb(220, 40, 40));
    canvas.fill(RoundedBox{f.p(64, 64), f.l(22), f.l(22), f.l(4)}, rgb(255, 255, 255));
}

void draw_move_paint_icon(Canvas& canvas)
{
    // Arrows in four directions: the map moves under the finger instead of being painted.
    const Frame f(canvas);
    const Rgba ink = rgb(255, 255, 255);
    // The shafts end at 30 and 98, 6 units inside heads whose bases lie at 36 and 92.
    canvas.fill(Capsule{f.p(30, 64), f.p(98, 64), f.l(6)}, ink);
    canvas.fill(Capsule{f.p(64, 30), f.p(64, 98), f.l(6)}, ink);
    canvas.fill(arrow_head(f, {116, 64}, 1, 0, 24), ink);
    canvas.fill(arrow_head(f, {12, 64}, -1, 0, 24), ink);
    canvas.fill(arrow_head(f, {64, 12}, 0, -1, 24), ink);
    canvas.fill(arrow_head(f, {64, 116}, 0, 1, 24), ink);
}

void draw_minus_icon(Canvas& canvas)
{
    const Frame f(canvas);
    canvas.fill(RoundedBox{f.p(64, 64), f.l(44), f.l(10), f.l(6)}, rgb(255, 255, 255));
}

void draw_cross_icon(Canvas& canvas)
{
    const Frame f(canvas);
    canvas.fill(Capsule{f.p(26, 26), f.p(102, 102), f.l(10)}, rgb(255, 255, 255));
    canvas.fill(Capsule{f.p(102, 26), f.p(26, 102), f.l(10)}, rgb(255, 255, 255));
}

} // namespace tools

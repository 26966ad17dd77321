/*
 * Paints the shell's pictures from simple shapes, back to front, so that what is filled later
 * covers what came before. Sizes are taken from the canvas passed in, mostly as fractions of its
 * width, and no state is kept between calls. Several functions use the width for vertical
 * positions as well, so they need a square canvas.
 */
#include "tools/draw_shell.h"

#include "tools/draw_panels.h"
#include "tools/glyphs.h"
#include "tools/palette.h"
#include "tools/shapes.h"

namespace tools {
namespace {

Point centre(const Canvas& canvas) { return {canvas.width() / 2.0f, canvas.height() / 2.0f}; }

} // namespace

void draw_busy_centre(Canvas& canvas)
{
    const Point c = centre(canvas);
    // Two pixels stay free between the disc and the canvas edge: at 64 pixels the radius is 30,
    // and that of the blue core is 16.
    canvas.fill(Circle{c, canvas.width() / 2.0f - 2}, rgb(255, 255, 255, 0.9f));
    canvas.fill(Circle{c, canvas.width() / 4.0f}, rgb(40, 96, 200));
}

void draw_busy_petal(Canvas& canvas)
{
    canvas.fill(Circle{centre(canvas), canvas.width() / 2.0f - 2}, rgb(255, 255, 255));
}

void draw_cloud(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const Rgba rim = rgb(30, 60, 110);
    const Circle parts[] = {{{w * 0.3f, w * 0.5f}, w * 0.18f}, {{w * 0.52f, w * 0.36f}, w * 0.24f}, {{w * 0.74f, w * 0.5f}, w * 0.17f}};
    const RoundedBox base{{w * 0.52f, w * 0.58f}, w * 0.36f, w * 0.1f, w * 0.1f};
    // The rims of all four parts go down before the light fills. Finishing one part at a time
    // would leave dark lines across the cloud where the parts overlap.
    for (const Circle& part : parts)
        canvas.fill(grown(part, 3), rim);
    canvas.fill(grown(base, 3), rim);
    for (const Circle& part : parts)
        canvas.fill(part, rgb(240, 248, 255));
    canvas.fill(base, rgb(240, 248, 255));
}

void draw_load_arrow(Canvas& canvas, bool up)
{
    const float w = static_cast<float>(canvas.width());
    // y grows downward, so -1 mirrors the arrow about the middle. At width 100 the down arrow's
    // shaft runs from y 20 to 55, past the head's base at 50 so that the two join, and the tip is
    // at 90; the up arrow's tip is at 10.
    const float dir = up ? -1.0f : 1.0f;
    const Rgba ink = up ? rgb(40, 170, 60) : rgb(40, 110, 220);
    canvas.fill(Capsule{{w / 2, w / 2 - dir * w * 0.3f}, {w / 2, w / 2 + dir * w * 0.05f}, w * 0.09f}, ink);
    canvas.fill(triangle({w / 2, w / 2 + dir * w * 0.4f}, {w * 0.2f, w / 2}, {w * 0.8f, w / 2}), ink);
}

void draw_start_background(Canvas& canvas)
{
    draw_background(canvas, rgb(20, 60, 110), rgb(10, 24, 50));
    // A loose band of coloured hexes across the middle.
    const float w = static_cast<float>(canvas.width());
    const float cell = w / 9;
    for (int i = 0; i < 10; ++i) {
        // Odd hexes move half a cell to the right and sit 0.86 cell above the even ones, about the
        // row distance of a hex grid. Hexes 1 and 2 therefore nearly touch, while 2 and 3 stand
        // apart.
        const float x = cell * (i + (i % 2) * 0.5f) - cell / 2;
        const float y = canvas.height() / 2.0f + (i % 2 ? -0.43f : 0.43f) * cell;
        canvas.fill(pointy_hex({x, y}, cell * 0.96f), display_colour(1 + i % 8));
    }
    draw_text(canvas, "VLX", w / 2, canvas.height() * 0.25f, w * 0.12f, rgb(255, 255, 255), 6, rgb(10, 24, 50));
}

void draw_touch_pointer(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    // An arrow whose point is the top-left corner region, as a finger pointing at the target.
    const Polygon arrow{{{w * 0.1f, w * 0.1f}, {w * 0.62f, w * 0.3f}, {w * 0.44f, w * 0.44f}, {w * 0.8f, w * 0.8f},
                         {w * 0.72f, w * 0.88f}, {w * 0.36f, w * 0.52f}, {w * 0.26f, w * 0.66f}}};
    canvas.fill(grown(arrow, 5), rgb(20, 20, 30));
    canvas.fill(arrow, rgb(255, 255, 255));
}

void draw_touch_ring(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    canvas.fill(outline(Circle{centre(canvas), w * 0.4f}, w * 0.05f), rgb(255, 230, 60, 0.95f));
    canvas.fill(Circle{centre(canvas), w * 0.3f}, rgb(255, 230, 60, 0.3f));
}

void draw_soap_bubble(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const Point c = centre(canvas);
    canvas.fill(Circle{c, w * 0.46f}, rgb(170, 220, 255, 0.25f));
    canvas.fill(outline(Circle{c, w * 0.46f}, w * 0.015f), rgb(230, 245, 255, 0.9f));
    canvas.fill(Ellipse{{c.x - w * 0.18f, c.y - w * 0.2f}, w * 0.08f, w * 0.05f}, rgb(255, 255, 255, 0.9f));
}

} // namespace tools

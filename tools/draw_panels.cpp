#include "tools/draw_panels.h"

#include "tools/draw_tiles.h"
#include "tools/draw_units.h"
#include "tools/glyphs.h"
#include "tools/palette.h"
#include "tools/shapes.h"

namespace tools {
namespace {

Point centre(const Canvas& canvas) { return {canvas.width() / 2.0f, canvas.height() / 2.0f}; }

// The largest rounded box that fits the canvas with `margin` pixels to spare.
RoundedBox face_box(const Canvas& canvas, float margin)
{
    const float corner = std::min(canvas.width(), canvas.height()) / 5.0f;
    return {centre(canvas), canvas.width() / 2.0f - margin, canvas.height() / 2.0f - margin, corner};
}

void draw_face_in(Canvas& canvas, const Polygon* pointed, const RoundedBox& box, Rgba colour, bool selected)
{
    const Rgba top = selected ? shade(colour, -0.25f) : shade(colour, 0.25f);
    const Rgba bottom = selected ? shade(colour, 0.05f) : shade(colour, -0.2f);
    const Rgba rim = selected ? rgb(255, 236, 90) : shade(colour, -0.55f);
    if (pointed) {
        canvas.fill_gradient(*pointed, top, bottom);
        canvas.fill(outline(*pointed, 2.5f), rim);
    } else {
        canvas.fill_gradient(box, top, bottom);
        canvas.fill(outline(grown(box, -2), selected ? 3.0f : 2.0f), rim);
    }
}

} // namespace

void draw_button_face(Canvas& canvas, Rgba colour, bool selected)
{
    draw_face_in(canvas, nullptr, face_box(canvas, 3), colour, selected);
}

void draw_pointed_face(Canvas& canvas, bool next, bool selected)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float tip = h * 0.22f;
    Polygon shape{{{4, 4}, {w - 4, 4 + tip}, {w - 4, h - 4 - tip}, {4, h - 4}}};
    if (!next)
        for (Point& p : shape.v)
            p.x = w - p.x;
    draw_face_in(canvas, &shape, {}, theme_colour("empty"), selected);
}

void draw_cross_face(Canvas& canvas, Rgba colour, bool selected)
{
    draw_button_face(canvas, colour, selected);
    const Point c = centre(canvas);
    const float r = canvas.width() * 0.22f;
    for (float side : {-1.0f, 1.0f})
        canvas.fill(Capsule{{c.x - r, c.y - side * r}, {c.x + r, c.y + side * r}, canvas.width() * 0.06f}, rgb(255, 255, 255));
}

void draw_background(Canvas& canvas, Rgba top, Rgba bottom)
{
    canvas.fill_gradient(RoundedBox{centre(canvas), canvas.width() / 2.0f + 1, canvas.height() / 2.0f + 1}, top, bottom);
}

void draw_panel(Canvas& canvas, Rgba fill, Rgba rim, float rim_width)
{
    const RoundedBox box = face_box(canvas, rim_width / 2 + 1);
    canvas.fill(box, fill);
    if (rim_width > 0)
        canvas.fill(outline(box, rim_width / 2), rim);
}

void draw_flat(Canvas& canvas, Rgba colour)
{
    canvas.fill(RoundedBox{centre(canvas), canvas.width() / 2.0f + 1, canvas.height() / 2.0f + 1}, colour);
}

void draw_check_box(Canvas& canvas, bool ticked, bool pressed, bool disabled)
{
    const Rgba face = disabled ? rgb(150, 150, 150) : pressed ? rgb(200, 220, 255) : rgb(255, 255, 255);
    const Rgba ink = disabled ? rgb(90, 90, 90) : rgb(30, 30, 40);
    const RoundedBox box = face_box(canvas, 6);
    canvas.fill(box, face);
    canvas.fill(outline(box, 3), ink);
    if (ticked) {
        const float w = static_cast<float>(canvas.width());
        const Rgba tick = disabled ? rgb(90, 90, 90) : rgb(30, 160, 60);
        canvas.fill(Capsule{{w * 0.26f, w * 0.52f}, {w * 0.44f, w * 0.7f}, w * 0.07f}, tick);
        canvas.fill(Capsule{{w * 0.44f, w * 0.7f}, {w * 0.76f, w * 0.3f}, w * 0.07f}, tick);
    }
}

void draw_slider_bar(Canvas& canvas, Rgba colour)
{
    const float h = static_cast<float>(canvas.height());
    const RoundedBox bar{centre(canvas), canvas.width() / 2.0f - 1, h / 2 - 1, h / 2 - 1};
    canvas.fill(bar, colour);
    canvas.fill(outline(bar, 1.5f), shade(colour, -0.5f));
}

void draw_slider_thumb(Canvas& canvas, bool disabled)
{
    const Point c = centre(canvas);
    const float r = canvas.width() / 2.0f - 3;
    canvas.fill(Circle{c, r}, rgb(30, 30, 40));
    canvas.fill(Circle{c, r - 3}, disabled ? rgb(150, 150, 150) : rgb(255, 255, 255));
    if (!disabled)
        canvas.fill(Circle{c, r * 0.35f}, rgb(40, 96, 200));
}

void draw_triangle_button(Canvas& canvas, bool up)
{
    const float w = static_cast<float>(canvas.width());
    Polygon t = up ? triangle({w / 2, w * 0.15f}, {w * 0.88f, w * 0.8f}, {w * 0.12f, w * 0.8f})
                   : triangle({w / 2, w * 0.85f}, {w * 0.12f, w * 0.2f}, {w * 0.88f, w * 0.2f});
    canvas.fill(grown(t, 3), rgb(30, 30, 40));
    canvas.fill_gradient(t, rgb(120, 200, 255), rgb(30, 110, 210));
}

void draw_tip(Canvas& canvas, std::string_view caption)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float tip = h * 0.4f;
    const Polygon tag{{{4, 6}, {w - tip, 6}, {w - 4, h / 2}, {w - tip, h - 6}, {4, h - 6}}};
    canvas.fill(grown(tag, 2), rgb(60, 40, 10));
    canvas.fill_gradient(tag, rgb(255, 236, 120), rgb(246, 190, 40));
    const float height = std::min(h * 0.5f, (w - tip - 16) / std::max(1.0f, text_width(caption, 1.0f)));
    draw_text(canvas, caption, (w - tip) / 2 + 2, h / 2, height, rgb(60, 40, 10));
}

void draw_comment_mark(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const RoundedBox bubble{{w / 2, w * 0.42f}, w * 0.42f, w * 0.3f, w * 0.12f};
    const Polygon tail = triangle({w * 0.25f, w * 0.6f}, {w * 0.45f, w * 0.6f}, {w * 0.2f, w * 0.92f});
    canvas.fill(grown(bubble, 2), rgb(30, 30, 40));
    canvas.fill(grown(tail, 2), rgb(30, 30, 40));
    canvas.fill(bubble, rgb(255, 255, 255));
    canvas.fill(tail, rgb(255, 255, 255));
    for (int i = -1; i <= 1; ++i)
        canvas.fill(Circle{{w / 2 + i * w * 0.2f, w * 0.42f}, w * 0.06f}, rgb(30, 30, 40));
}

void draw_heart(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const Rgba red = rgb(230, 40, 70);
    canvas.fill(Circle{{w * 0.32f, w * 0.36f}, w * 0.22f}, red);
    canvas.fill(Circle{{w * 0.68f, w * 0.36f}, w * 0.22f}, red);
    canvas.fill(Polygon{{{w * 0.12f, w * 0.44f}, {w * 0.88f, w * 0.44f}, {w * 0.5f, w * 0.9f}}}, red);
    canvas.fill(Circle{{w * 0.28f, w * 0.3f}, w * 0.07f}, rgb(255, 200, 210));
}

void draw_money_face(Canvas& canvas, bool coin, Rgba colour)
{
    const Point c = centre(canvas);
    const float r = std::min(canvas.width(), canvas.height()) / 2.0f - 4;
    canvas.fill(Circle{c, r}, coin ? rgb(150, 100, 10) : shade(colour, -0.5f));
    canvas.fill(Circle{c, r - 4}, coin ? gold() : colour);
    if (coin)
        draw_text(canvas, "$", c.x, c.y, r, rgb(150, 100, 10));
}

void draw_busy_centre(Canvas& canvas)
{
    const Point c = centre(canvas);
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

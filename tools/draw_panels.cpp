/*
 * Draws button faces, dialog parts and small widgets directly in canvas pixels, with most sizes
 * taken from the canvas they are given. The button faces share draw_face_shape() for their
 * gradient and rim, while face_box() gives rounded faces, panels and check boxes one rule for
 * inset and corners. Each function paints from back to front, so the order of its fills matters:
 * bodies first, then ticks, crosses and captions.
 */
#include "tools/draw_panels.h"

#include "tools/glyphs.h"
#include "tools/palette.h"
#include "tools/shapes.h"

namespace tools {
namespace {

Point centre(const Canvas& canvas) { return {canvas.width() / 2.0f, canvas.height() / 2.0f}; }

// The largest rounded box that fits the canvas with `margin` pixels to spare.
RoundedBox face_box(const Canvas& canvas, float margin)
{
    // A fifth of the shorter side: 96 by 96 with margin 3 gives half sizes of 45 and a corner of
    // 19.2. The curve then ends 22.2 pixels in, within the 32-pixel third that the nine-slice
    // corners may use.
    const float corner = std::min(canvas.width(), canvas.height()) / 5.0f;
    return {centre(canvas), canvas.width() / 2.0f - margin, canvas.height() / 2.0f - margin, corner};
}

// A face: a gradient, darker when selected, inside a rim (yellow when selected).
template <class Shape>
void draw_face_shape(Canvas& canvas, const Shape& shape, Rgba colour, bool selected)
{
    // Unselected runs from light down to dark and selected from dark down to light, which makes
    // the face look pushed in.
    const Rgba top = selected ? shade(colour, -0.25f) : shade(colour, 0.12f);
    const Rgba bottom = selected ? shade(colour, 0.05f) : shade(colour, -0.2f);
    const Rgba rim = selected ? rgb(255, 236, 90) : shade(colour, -0.55f);
    canvas.fill_gradient(shape, top, bottom);
    // Pulled in by 2 pixels so that the rim lies mainly on the face and not around it.
    canvas.fill(outline(grown(shape, -2), selected ? 3.0f : 2.0f), rim);
}

} // namespace

void draw_button_face(Canvas& canvas, Rgba colour, bool selected)
{
    draw_face_shape(canvas, face_box(canvas, 3), colour, selected);
}

void draw_pointed_face(Canvas& canvas, bool next, bool selected)
{
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float tip = h * 0.22f;
    // At a height of 100 the right side is cut to 24..76, while the left keeps its full 2..98. The
    // previous button uses the same points mirrored by w - x.
    Polygon shape{{{2, 2}, {w - 2, 2 + tip}, {w - 2, h - 2 - tip}, {2, h - 2}}};
    if (!next)
        for (Point& p : shape.v)
            p.x = w - p.x;
    draw_face_shape(canvas, shape, theme_colour("empty"), selected);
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
    // The half sizes reach one pixel past the canvas, so the box's anti-aliased edge falls outside
    // it. draw_flat() does the same.
    canvas.fill_gradient(RoundedBox{centre(canvas), canvas.width() / 2.0f + 1, canvas.height() / 2.0f + 1}, top, bottom);
}

void draw_panel(Canvas& canvas, Rgba fill, Rgba rim, float rim_width)
{
    // The rim straddles the box's edge, so the margin holds its outer half plus one pixel: width 6
    // gives margin 4. Width 0 draws the fill alone.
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
    // `disabled` is tested first and so wins over `pressed`.
    const Rgba face = disabled ? rgb(150, 150, 150) : pressed ? rgb(200, 220, 255) : rgb(255, 255, 255);
    const Rgba ink = disabled ? rgb(90, 90, 90) : rgb(30, 30, 40);
    const RoundedBox box = face_box(canvas, 6);
    canvas.fill(box, face);
    canvas.fill(outline(box, 3), ink);
    if (ticked) {
        const float w = static_cast<float>(canvas.width());
        const Rgba tick = disabled ? rgb(90, 90, 90) : rgb(30, 160, 60);
        // Both coordinates scale with the width, so a square canvas is expected. The two strokes
        // share the point (0.44, 0.7), which joins them.
        canvas.fill(Capsule{{w * 0.26f, w * 0.52f}, {w * 0.44f, w * 0.7f}, w * 0.07f}, tick);
        canvas.fill(Capsule{{w * 0.44f, w * 0.7f}, {w * 0.76f, w * 0.3f}, w * 0.07f}, tick);
    }
}

void draw_slider_bar(Canvas& canvas, Rgba colour)
{
    const float h = static_cast<float>(canvas.height());
    // The corner radius equals the half height, which makes the ends half circles.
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
    // The down triangle is the up one with its heights taken from w: 0.15 becomes 0.85 and 0.8
    // becomes 0.2.
    Polygon t = up ? triangle({w / 2, w * 0.15f}, {w * 0.88f, w * 0.8f}, {w * 0.12f, w * 0.8f})
                   : triangle({w / 2, w * 0.85f}, {w * 0.12f, w * 0.2f}, {w * 0.88f, w * 0.2f});
    canvas.fill(grown(t, 3), rgb(30, 30, 40));
    canvas.fill_gradient(t, rgb(120, 200, 255), rgb(30, 110, 210));
}

void draw_tip(Canvas& canvas, std::string_view caption)
{
    // The game scales a tip so that the picture's height matches the button's: the tag takes the
    // middle 60 % of it and the rest stays clear.
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float top = h * 0.2f;
    const float bottom = h * 0.8f;
    const float edge = h * 0.02f;
    const float tip = (bottom - top) * 0.4f;
    const Polygon tag{{{edge, top}, {w - tip, top}, {w - edge, h / 2}, {w - tip, bottom}, {edge, bottom}}};
    canvas.fill(grown(tag, edge), rgb(60, 40, 10));
    canvas.fill_gradient(tag, rgb(255, 236, 120), rgb(246, 190, 40));
    // Uses the smaller of 55 % of the tag's height and the size at which the caption fits before
    // the point. At 200 by 100 the point takes 24 and the spare edges 16, so a caption 8 wide at
    // size 1 is drawn at 20, not 33. The floor of 1 keeps an empty caption from dividing by zero.
    // The canvas must be wider than 0.4 of its height for the size to be positive.
    const float height = std::min((bottom - top) * 0.55f, (w - tip - 8 * edge) / std::max(1.0f, text_width(caption, 1.0f)));
    draw_text(canvas, caption, (w - tip) / 2 + edge, h / 2, height, rgb(60, 40, 10));
}

void draw_comment_mark(Canvas& canvas)
{
    const float w = static_cast<float>(canvas.width());
    const RoundedBox bubble{{w / 2, w * 0.42f}, w * 0.42f, w * 0.3f, w * 0.12f};
    const Polygon tail = triangle({w * 0.25f, w * 0.6f}, {w * 0.45f, w * 0.6f}, {w * 0.2f, w * 0.92f});
    // Both dark copies go down before either white shape. Finishing the bubble first would let the
    // tail's dark edge cut a line across the joint.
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
    // Overlaps the lower part of both circles in the same opaque red, so the three shapes join
    // without a seam.
    canvas.fill(Polygon{{{w * 0.12f, w * 0.44f}, {w * 0.88f, w * 0.44f}, {w * 0.5f, w * 0.9f}}}, red);
    canvas.fill(Circle{{w * 0.28f, w * 0.3f}, w * 0.07f}, rgb(255, 200, 210));
}

void draw_money_face(Canvas& canvas, bool coin, Rgba colour)
{
    const Point c = centre(canvas);
    const float r = std::min(canvas.width(), canvas.height()) / 2.0f - 4;
    // `colour` plays no part when `coin` is set. The second disc is 4 pixels smaller and leaves
    // this one as the rim.
    canvas.fill(Circle{c, r}, coin ? rgb(150, 100, 10) : shade(colour, -0.5f));
    canvas.fill(Circle{c, r - 4}, coin ? gold() : colour);
    if (coin)
        draw_text(canvas, "$", c.x, c.y, r, rgb(150, 100, 10));
}

} // namespace tools

/*
 * Paints the map's hexagons, sea squares and border lines, and the editor's brush icons. Positions
 * come from the size constants in the header and not from the canvas, so the caller must create
 * the canvas with the matching constants. Shapes are filled from back to front, and no state is
 * kept between calls.
 */
#include "tools/draw_tiles.h"

#include "tools/glyphs.h"
#include "tools/palette.h"
#include "tools/shapes.h"

namespace tools {
namespace {

Point tile_centre() { return {k_tile_w / 2.0f, k_tile_h / 2.0f}; }

} // namespace

void draw_land_tile(Canvas& canvas, int colour, int variant)
{
    const Rgba base = display_colour(colour);
    const Point c = tile_centre();
    // Grown by a pixel so that neighbouring tiles overlap instead of meeting on a soft rim.
    const Polygon hex = pointy_hex(c, k_tile_w + 2.0f);
    const Polygon edge = pointy_hex(c, k_tile_w);
    // Any variant other than 0 gets the marked look.
    if (variant == 0) {
        canvas.fill_gradient(hex, shade(base, 0.12f), shade(base, -0.12f));
        canvas.fill(outline(grown(edge, -3.0f), 1.5f), with_alpha(shade(base, -0.45f), 0.55f));
    } else {
        canvas.fill_gradient(hex, shade(base, 0.45f), shade(base, 0.25f));
        // Negative growth pulls the line inside the hexagon, clear of the strip where a
        // neighbouring tile overlaps this one.
        canvas.fill(outline(grown(edge, -6.0f), 4.0f), rgb(255, 255, 255, 0.95f));
        canvas.fill(Circle{c, 10}, rgb(255, 255, 255, 0.9f));
    }
}

void draw_sea_tile(Canvas& canvas, int variant, bool marsh)
{
    const Rgba base = marsh ? rgb(88, 100, 60) : sea_colour();
    const Rgba colour = variant == 0 ? base : shade(base, 0.25f);
    const float half = k_sea_px / 2.0f;
    // Half is 16.5 and the box reaches 17.5 from the middle, one pixel past the canvas, so its
    // soft edge falls outside and the outermost pixels are fully covered.
    canvas.fill(RoundedBox{{half, half}, half + 1, half + 1}, colour);
}

void draw_border_piece(Canvas& canvas, int code)
{
    const auto corners = pointy_hex_corners({k_border_w / 2.0f, k_border_h / 2.0f}, k_tile_w);
    const Rgba ink = rgb(18, 18, 26, 0.92f);
    // Bit n joins corners n and n + 1, counted clockwise from the top point: code 5 draws 0 to 1
    // and 2 to 3. The round ends close the joint where two edges share a corner, and they reach
    // 3.5 pixels past it, within the 8 pixels of margin.
    for (int bit = 0; bit < 3; ++bit)
        if (code & (1 << bit))
            canvas.fill(Capsule{corners[bit], corners[bit + 1], 3.5f}, ink);
}

void draw_terrain_brush(Canvas& canvas, TerrainBrush brush, int colour)
{
    const Point c{k_brush_px / 2.0f, k_brush_px / 2.0f};
    const float across = 104;
    const Polygon hex = brush == TerrainBrush::keep_turned ? flat_hex(c, across) : pointy_hex(c, across);
    const Rgba rim = rgb(30, 30, 36);
    switch (brush) {
    case TerrainBrush::keep_upright:
    case TerrainBrush::keep_turned:
        canvas.fill(hex, rgb(255, 255, 255, 0.25f));
        canvas.fill(outline(hex, 4), rim);
        // Two bars: the tile stays as it is.
        canvas.fill(RoundedBox{{c.x, c.y - 9}, 26, 5, 2}, rim);
        canvas.fill(RoundedBox{{c.x, c.y + 9}, 26, 5, 2}, rim);
        break;
    case TerrainBrush::colour:
        canvas.fill_gradient(hex, shade(display_colour(colour), 0.15f), shade(display_colour(colour), -0.15f));
        canvas.fill(outline(hex, 3), rim);
        break;
    case TerrainBrush::sea:
        canvas.fill(hex, sea_colour());
        for (int i = -1; i <= 1; ++i)
            canvas.fill(Arc{{c.x, c.y + i * 22.0f + 14}, 18, 200, 340, 3}, rgb(200, 230, 255));
        canvas.fill(outline(hex, 3), rim);
        break;
    case TerrainBrush::random:
        // Three player colours in three sectors, and a question mark.
        for (int k = 0; k < 3; ++k) {
            const auto corners = pointy_hex_corners(c, across);
            // A third of the hexagon: the centre and three corners in a row. The remainder closes
            // the round for k = 2, which takes corners 4, 5 and 0. The colours are 1, 4 and 7.
            Polygon sector{{c, corners[2 * k], corners[(2 * k + 1) % 6], corners[(2 * k + 2) % 6]}};
            canvas.fill(sector, display_colour(1 + 3 * k));
        }
        canvas.fill(outline(hex, 3), rim);
        draw_text(canvas, "?", c.x, c.y, 50, rgb(255, 255, 255), 4, rim);
        break;
    }
}

} // namespace tools

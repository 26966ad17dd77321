#pragma once
// Map tiles, border pieces and the editor's terrain brushes.
#include "tools/canvas.h"

namespace tools {

// A map cell is 112 pixels across its flat sides; a tile picture is that hexagon, pointed at
// the top, 130 pixels high (112 times 2 / sqrt 3, rounded up).
constexpr int k_cell_px = 112;
constexpr int k_tile_w = 112;
constexpr int k_tile_h = 130;
// Border pieces keep 8 pixels around the hexagon so that a line on an edge shows in full.
constexpr int k_border_w = k_tile_w + 16;
constexpr int k_border_h = k_tile_h + 16;
// Sea tiles are drawn at 28 pixels a cell: a square that covers the cell whether or not the
// map turns its tiles, so either picture of a turned map looks the same.
constexpr int k_sea_px = 33;
constexpr int k_brush_px = 128;

// Land of display colour 0..8; variant 1 marks the target of a selected unit.
void draw_land_tile(Canvas& canvas, int colour, int variant);
// Sea and outside (marsh false), or the further water set (marsh true).
void draw_sea_tile(Canvas& canvas, int variant, bool marsh);
// Code 1..7: bit 0 the edge toward the upper-right neighbour, bit 1 the right one, bit 2 the
// lower-right one (the three edges a cell draws; its neighbours draw the other three).
void draw_border_piece(Canvas& canvas, int code);

enum class TerrainBrush { keep_upright, keep_turned, colour, sea, random };
// A brush icon; `colour` is the display colour for TerrainBrush::colour.
void draw_terrain_brush(Canvas& canvas, TerrainBrush brush, int colour);

} // namespace tools

#pragma once
// Icons: the threat and protection marks on tiles, the range rings, and the pictures on the
// play and editor bar buttons. Bar icons fit whatever canvas they get, centred; `ink` is
// dark for the light theme 0 and white for the coloured themes.
#include "tools/canvas.h"

namespace tools {

constexpr int k_mark_px = 128;
constexpr int k_ring_px = 512;
constexpr int k_icon_px = 128;

// threat_or_reach 0..4 (threat on an own tile, reach on a foreign one), protection 0..4.
void draw_tile_mark(Canvas& canvas, int threat_or_reach, int protection, bool own);
// The move-range ring (dashed, so that its turning shows) or the protect-range ring.
void draw_range_ring(Canvas& canvas, bool protect);

void draw_menu_icon(Canvas& canvas, Rgba ink);
void draw_end_turn_icon(Canvas& canvas, Rgba ink);
// Eye mode 0 (marks off), 1 (shown for a while after each change), 2 (always shown).
void draw_eye_icon(Canvas& canvas, Rgba ink, int mode);
void draw_theme_icon(Canvas& canvas, Rgba ink);
void draw_zoom_icon(Canvas& canvas, Rgba ink, bool zoom_in);
void draw_undo_icon(Canvas& canvas, Rgba ink, bool redo);
// Previous or next movable unit (province false) or province.
void draw_step_icon(Canvas& canvas, Rgba ink, bool next, bool province);
void draw_create_icon(Canvas& canvas);
void draw_share_icon(Canvas& canvas);
// Automatic-move kind 1..5; `selected` when a province is selected.
void draw_auto_move_icon(Canvas& canvas, int kind, bool selected);
void draw_unit_stays_icon(Canvas& canvas);
void draw_stop_icon(Canvas& canvas, bool pressed);
void draw_move_paint_icon(Canvas& canvas);
void draw_minus_icon(Canvas& canvas);
void draw_cross_icon(Canvas& canvas);

} // namespace tools

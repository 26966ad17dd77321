#pragma once
// Units and objects on the map (one cell is 224 pixels across in these pictures), the
// soldier's shadow and the flying coin.
#include "tools/canvas.h"

namespace tools {

constexpr int k_unit_px = 224;

// Grade 1..4; `can_act` adds the ring of a soldier that may still move this turn.
void draw_soldier(Canvas& canvas, int grade, bool can_act);
// Level 1..3: taller and wider with each level.
void draw_tower(Canvas& canvas, int level);
void draw_farm(Canvas& canvas);
void draw_capital(Canvas& canvas);
void draw_grave(Canvas& canvas);
void draw_tree(Canvas& canvas, bool palm);
// Grade 1..4, or 0 for the editor's creep brush (no grade badge).
void draw_creep(Canvas& canvas, int grade);
// Kind 1 with phase 0..7 (the shine turns with the phase), or kinds 2..4.
void draw_bubble(Canvas& canvas, int kind, int phase);
void draw_shadow(Canvas& canvas);
void draw_coin(Canvas& canvas);

// A round badge with a digit, for grades and levels.
void draw_badge(Canvas& canvas, float cx, float cy, float r, int digit, Rgba ring);

} // namespace tools

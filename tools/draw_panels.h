#pragma once
// Button faces, dialog backgrounds and frames, widgets and tips.
// Faces and frames are nine-slice pictures: their corners stay inside a third of the width.
#include "tools/canvas.h"

#include <string_view>

namespace tools {

constexpr int k_face_px = 96;
constexpr int k_bar_button_px = 128;

// A rounded button face of `colour`; `selected` is the pressed or chosen state.
void draw_button_face(Canvas& canvas, Rgba colour, bool selected);
// The theme-0 side buttons of the previous and next steps: a face with a pointed end.
void draw_pointed_face(Canvas& canvas, bool next, bool selected);
// A face with a cross on it (mark a list row).
void draw_cross_face(Canvas& canvas, Rgba colour, bool selected);

void draw_background(Canvas& canvas, Rgba top, Rgba bottom);
void draw_panel(Canvas& canvas, Rgba fill, Rgba rim, float rim_width);
void draw_flat(Canvas& canvas, Rgba colour);

void draw_check_box(Canvas& canvas, bool ticked, bool pressed, bool disabled);
void draw_slider_bar(Canvas& canvas, Rgba colour);
void draw_slider_thumb(Canvas& canvas, bool disabled);
void draw_triangle_button(Canvas& canvas, bool up);
// A tag with a caption, pointing right at the button it explains.
void draw_tip(Canvas& canvas, std::string_view caption);
void draw_comment_mark(Canvas& canvas);
void draw_heart(Canvas& canvas);
// The money button of the editor: a coin, or a plain round face of `colour`.
void draw_money_face(Canvas& canvas, bool coin, Rgba colour);

} // namespace tools

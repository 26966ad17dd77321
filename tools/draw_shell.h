#pragma once
// The application shell's pictures: the busy wheel, the exchange cloud and arrows, the start
// background, the hint pointer and the list marker bubble.
#include "tools/canvas.h"

namespace tools {

void draw_busy_centre(Canvas& canvas);
void draw_busy_petal(Canvas& canvas);
void draw_cloud(Canvas& canvas);
void draw_load_arrow(Canvas& canvas, bool up);
void draw_start_background(Canvas& canvas);
// The hint pointer: a hand-like arrow (touch0) and the ring that pulses under it (touch1).
void draw_touch_pointer(Canvas& canvas);
void draw_touch_ring(Canvas& canvas);
void draw_soap_bubble(Canvas& canvas);

} // namespace tools

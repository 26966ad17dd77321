#pragma once
// The map editor's share of the touches on the map: painting by taps and one-finger drags, and
// the move mode's taps that select a tile.
#include "platform/engine/touch.h"

#include <array>
#include <vector>

// A new gesture on the map begins: it has painted nothing yet.
void gf_editor_touch_began();

// While the editor paints, a one-finger move paints each cell it enters once and the view stays;
// true when the move was taken here (the scroller must not see it).
bool gf_editor_paint_drag(const std::vector<vx::Touch>& touches);

// A lift on the map in the editor, after the scroller released it with `cell` under it;
// `one_finger_tap` when the scroller took the gesture for a one-finger tap. A paint tap paints the
// cell and leaves the pending tap at (0, 0); after a paint drag the lift paints nothing; in move
// mode a tap within the drag threshold queues the cell.
void gf_editor_tap(const std::array<float, 2>& cell, bool one_finger_tap);

#pragma once
// The navigation table's part for the two button bars of the map screen.
#include "core/pending_input.h"

namespace vx {
class Widget;
}

// Acts on a press of a bar button; false (nothing done) for any other widget. Editor-bar
// presses count only while the editor edits (editor mode 1 or more).
bool gf_react_to_bar_press(vx::Widget* widget);

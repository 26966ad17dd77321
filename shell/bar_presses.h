#pragma once
// The navigation table's part for the two button bars of the map screen.
namespace vx {
class Widget;
}

// Code of the last pressed widget: -k for play-bar button k (index + 1), 0 for an editor-bar
// button or a widget outside the ids 1 to 550.
extern int g_last_widget_pressed;

// Acts on a press of a bar button; false (nothing done) for any other widget. Editor-bar
// presses count only while the editor edits (editor mode 1 or more).
bool gf_react_to_bar_press(vx::Widget* widget);

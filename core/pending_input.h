#pragma once
// Input waiting for the next tick.
#include "platform/engine/widget.h"

#include <memory>

// The one pending widget press: written by the panels' touch callbacks, handed by the next tick
// to the current screen's reaction, then cleared. A weak handle: a widget removed before the
// tick reads it leaves no dangling press.
extern std::weak_ptr<vx::Widget> g_pSender_for_react;

// The one pending tapped tile, consumed by the controller's tick; (-1, -1) when there is none.
// The play bar's coin press leaves (0, 0): the selected province's purchase menu.
extern int g_tapped_new_x_get;
extern int g_tapped_new_y_get;

// Code of the last pressed widget: -k for play-bar button k (index + 1), 0 for an editor-bar
// button or a widget outside the ids 1 to 550.
extern int g_last_widget_pressed;

#pragma once
// Input waiting for the next tick.
#include "platform/engine/widget.h"

#include <memory>

// The one pending widget press: written by the panels' touch callbacks, handed by the next tick
// to the current screen's reaction, then cleared. A weak handle: a widget removed before the
// tick reads it leaves no dangling press.
extern std::weak_ptr<vx::Widget> g_pSender_for_react;

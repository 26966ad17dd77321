#pragma once
// The main tick's hand-over to the online controller.

// Runs the controller's tick while it is initialised and idle.
void gf_tick_online_controller();

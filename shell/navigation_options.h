#pragma once
// The navigation table's rows of the option dialogs.

// A press of `id` on the current screen that belongs to an option dialog: true when handled.
bool gf_react_to_options_press(int id);

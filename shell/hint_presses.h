#pragma once
// The shell's own transitions of the hints: the in-game menu's "Show hint" and "Hide hint"
// presses (the navigation table calls them after the press check), and the hint part of the
// screen switch.

// "Show hint" (76): map hints on, a new search wanted, back to the map.
void gf_press_show_hint();
// "Hide hint" (77): map hints and the tutorial off, the tutorial stored as shown when this run
// offered it, back to the map.
void gf_press_hide_hint();
// The screen switch's part: leaving the in-game menu (5) for a screen it is not shown over puts
// a running tutorial back to the menu-button step, or asks the map hints for a new search.
void gf_hint_on_screen_switch(int old_screen, int new_screen);

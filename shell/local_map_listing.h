#pragma once
// What the shell does once the local map folder is listed (the listing itself is the game core's,
// at the end of the main tick).

// The load menu enables its local-map rows by the listing: shown when a listing ends, it lays
// out again.
void gf_tick_load_menu_after_listing();

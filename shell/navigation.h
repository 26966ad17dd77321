#pragma once
// The navigation table: what a press on a plain menu or a bar button of the map does.

// Acts on a press of row `id` on the current screen as the table says; false when the table has
// nothing for that row on this screen.
bool gf_react_to_menu_row(int id);

// Hooks the table in as the reaction of every panel without one of its own.
void gf_install_navigation_table();

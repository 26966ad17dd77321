#pragma once
// The map editor's rows of the navigation table.

// Acts on a press of an editor row (entering, the editor menus, saves, play, exit); false for
// any other id.
bool gf_react_to_editor_menu_row(int id);

#pragma once
// The screens of the map list's dialogs, made by the screen switch and left by the back key:
// so far the filter and order dialog (26).
class CmyNodePanel;

// Makes and builds the map-list dialog of `screen`; null for any other screen.
CmyNodePanel* gf_make_map_list_dialog(int screen);

// The back key on a map-list dialog's screen; false when `screen` is not one.
bool gf_map_list_dialog_back_key(int screen);

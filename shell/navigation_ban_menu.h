#pragma once
// The ban menu (screen 34) of a server map: flag it as inappropriate or normal, hide it, or go
// back; and the rows that open it.
#include <string>

// The ban menu's rows and the rows that open it (255, 256, 183, 276, 277, 278); false for
// any other id.
bool gf_react_to_ban_menu_row(int id);
// The back key on screen 34: the same way back as "Back".
bool gf_ban_menu_back_key(int screen);
// Menu 27 offers 255 only for a server map found in the library table whose rating I may change.
bool gf_current_server_map_may_be_rated();

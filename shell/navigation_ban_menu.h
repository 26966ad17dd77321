#pragma once
// The ban menu (screen 34) of a server map: flag it as inappropriate or normal, hide it, or go
// back; and the rows that open it.
#include <string>

// 255 and 256 open the menu for the loaded map, to return to the game.
void gf_open_the_ban_menu(int id);
// "Back" (183): to where the menu was opened from.
void gf_leave_the_ban_menu(int id);
// 276 flags the map as inappropriate, 277 as normal, 278 hides it; then the way back.
void gf_ban_menu_vote(int id);
// The back key on screen 34: the same way back as "Back".
bool gf_ban_menu_back_key(int screen);
// Menu 27 offers 255 only for a server map found in the library table whose rating I may change.
bool gf_current_server_map_may_be_rated();

#pragma once
// The online set-up as the main scene runs it: set-up rows go to the other participants and
// come back into the dialogs, the participants' agreement moves the set-up on, the players get
// their seats, and the map-creation speed is exchanged before the map is handed out.
#include <vector>

class CPlayer_Info;

// The values of the set-up dialog on the current screen (3, 31, 20 or 21); null on others.
const std::vector<int>* gf_shown_setup_dialog_values();
// A participant's newer row goes to the dialog of screen 3, 20 or 21 once its layout has
// settled; a taken row on which everybody agrees continues the set-up.
void gf_tick_online_setup_rows();
// The new-game press of an online set-up: the row goes out, and once all participants agree the
// set-up moves on (screen 3 and 20 also find this device's player by the seats' user ids).
void gf_online_start_new_game_pressed(int row, bool straight);
// Player `i` of an online game: a human whose seat i + 1 exists takes that seat and its name
// (or gives the seat its generated name).
void gf_give_online_seat(CPlayer_Info& player, int i);
// Screens 10 and 11: in a complete room the speed story goes out and the device waits on 11;
// otherwise the creation goes on to screen 15.
void gf_tick_online_speed_steps();
// Screen 15 enters an online game: the room is still complete.
bool gf_online_game_starts();

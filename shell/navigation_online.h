#pragma once
// The rows and back keys of online play: the online game button, leaving an online game for
// the main menu, Cancel and the back key of the connecting dialog, and the replay's leave.

// Rows 32, 83 and 180; false for any other id.
bool gf_react_to_online_menu_row(int id);
// "Replay": an online game is left first (no online game is asked for any more).
void gf_replay_leaves_the_online_game();
// The back key on screen 22; false on any other screen.
bool gf_online_back_key(int screen);

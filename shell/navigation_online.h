#pragma once
// The rows and back keys of online play: the online game button, leaving an online game for
// the main menu, Cancel and the back key of the connecting dialog, and the replay's leave.

// 32: looks for one partner on the connecting screen.
void gf_look_for_a_partner(int id);
// 83: the online game stops and the main menu shows.
void gf_exit_the_online_game(int id);
// 180: the attempt ends and the play menu shows.
void gf_cancel_the_online_attempt(int id);
// "Replay": an online game is left first (no online game is asked for any more).
void gf_replay_leaves_the_online_game();
// The back key on screen 22; false on any other screen.
bool gf_online_back_key(int screen);

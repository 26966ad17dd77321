#pragma once
// The number of human participants of the online game being set up or played; 0 when the game
// is not online.
extern int g__md___online_game_players_Q;

// The online state a game start resets: no participants, no seat of mine, no fastest
// participant, no online game asked for, and the message layer emptied.
void gf_reset_online_state();

#pragma once
// The number of human participants of the online game being set up or played; 0 when the game
// is not online.
extern int g__md___online_game_players_Q;

#include "online/online_game_players.h"

int g__md___online_game_players_Q = 0;

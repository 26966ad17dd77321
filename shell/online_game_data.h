#pragma once
// The main tick's game data of an online game: the fastest device hands out the new game's map,
// and received maps and turns are applied once they are due.

// On screen 12 the fastest device records the map of the new game for everybody and waits on 13.
void gf_tick_start_map_hand_out();
// The receive set filled last, when due: the new game's map on screen 14, else a remote player's
// ended turn, which is then replayed.
void gf_tick_received_game_data();

#pragma once
// The road of a game start through the main tick: the map-creation steps of screens 8 to 15 and
// the hand-over of the first turn once the map screen is reached.
#include "core/game_start.h"

// The tick's start of a just set-up game, on the map screen once its bar exists.
void gf_tick_start_of_set_up_game();
// The tick's steps of screens 8, 10, 11 and 15.
void gf_tick_map_creation_steps();

// "Load the last game": the automatic save is loaded through the map creation.
void gf_Play_Menu___Load_the_last_game();

/*
 * Gives two refresh methods empty bodies, so calling them changes nothing.
 */
#include "core/game_step_changes.h"

void CGame_Step_Changes::f_refresh_selected_tile_info(bool) {}

void CGame_Step_Changes::f_refresh_auto_move_units_button() {}

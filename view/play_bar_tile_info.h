#pragma once
// The play bar's texts for the selected province (money, income, the purchase buttons' prices and
// upkeep; the editor bar's too while editing), and the automatic-move buttons' state.

// Writes the selected province's texts; nothing without a game or the bar's labels.
void gf_refresh_play_bar_tile_info();
// Works out, within its time budget, which automatic-move kinds have something to do for the
// selected province (or all) of a human's turn, and shows their buttons accordingly.
void gf_refresh_auto_move_buttons();

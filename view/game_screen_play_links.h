#pragma once
// Where the bars meet operations that live elsewhere and are not all there yet. The map view's
// icon refresh request is kept here until the map effects hold it; the two searches of the purchase rule that belong to the selection and command
// code are reached through hooks, so the bars stay whole while those land.
#include "core/bpt.h"

#include <cstdint>

struct CBars_map_window
{
    // Requests for the map view to re-evaluate its attack and defence icons.
    int m_icons_refresh_asked_Q = 0;
};
extern CBars_map_window g_bars_map_window;

// Hands the margins (top, bottom, left, right) to the map view.
void gf_hand_window_margins_to_map(int top, int bottom, int left, int right);
// Stands for CGameScreen_Map::f_ask_for__refresh_attack_defence_icons_visibility.
void gf_ask_for__refresh_attack_defence_icons_visibility();

// True when one of the six neighbours of (x, y) is an empty tile of a province of the current player.
bool gf_if_there_arround_current_player_empty_cell(int x, int y);

// Stands for CGame_Step_Changes::f_find_jump_or_grab_position (player, type, target, province id)
// -> packed entry tile, 0 for none. While no search is installed the target itself counts as
// the entry, so the purchase rule rests on the reach test alone.
using gf_find_jump_or_grab_position_t = uint16_t (*)(uint8_t player, uint8_t type, CBPT target, uint16_t province_id);
extern gf_find_jump_or_grab_position_t g_pf_find_jump_or_grab_position;
uint16_t gf_find_jump_or_grab_position(uint8_t player, uint8_t type, CBPT target, uint16_t province_id);

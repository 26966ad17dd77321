#pragma once
// Where the bars meet operations that live elsewhere and are not all there yet: the map view's
// icon refresh request, kept here until the map effects hold it.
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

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

// The two bars over the map. Every layout of the map screen lays both out; only the bar that is on
// (the editor bar while the editor runs, else the play bar) leaves the map its window.
enum class E_map_bar { e_play, e_edit };
// Hands the margins (top, bottom, left, right) to the map view when `bar` is the bar that is on.
void gf_hand_window_margins_to_map(E_map_bar bar, int top, int bottom, int left, int right);
// Stands for CGameScreen_Map::f_ask_for__refresh_attack_defence_icons_visibility.
void gf_ask_for__refresh_attack_defence_icons_visibility();

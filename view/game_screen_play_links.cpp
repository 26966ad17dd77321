/*
 * Writes a bar's margins into the map view and counts icon refresh requests in a global.
 */
#include "view/game_screen_play_links.h"
#include "view/game_screen_map.h"

#include "core/map_edit_wrapper.h"


CBars_map_window g_bars_map_window;

void gf_hand_window_margins_to_map(E_map_bar bar, int top, int bottom, int left, int right)
{
    // Without this test the bar laid out last would overwrite the other's margins.
    if ((bar == E_map_bar::e_edit) != (g__ME.m_edit_mode >= 1))
        return;
    int* m = g_G_Screen_Map.m_window_margins;
    m[0] = top;
    m[1] = bottom;
    m[2] = left;
    m[3] = right;
    g_G_Screen_Map.m_bl_layout_changed = 1;
}

void gf_ask_for__refresh_attack_defence_icons_visibility()
{
    ++g_bars_map_window.m_icons_refresh_asked_Q;
}

#include "view/game_screen_play_links.h"
#include "view/game_screen_map.h"


CBars_map_window g_bars_map_window;

void gf_hand_window_margins_to_map(int top, int bottom, int left, int right)
{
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

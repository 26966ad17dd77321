#include "view/game_screen_play_links.h"
#include "view/game_screen_map.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"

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

bool gf_if_there_arround_current_player_empty_cell(int x, int y)
{
    CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step)
        return false;
    const int neighbours[6][2] = {{x - 1, y}, {x - 1, y + 1}, {x, y - 1}, {x, y + 1}, {x + 1, y - 1}, {x + 1, y}};
    for (const auto& n : neighbours) {
        const int nx = n[0], ny = n[1];
        if (nx < 1 || nx > CMap::m_w - 2 || ny < 1 || ny > CMap::m_h - 2)
            continue;
        if (step->m_countries_id_map.f_id(nx, ny) > 256 && step->m_step.m_map_color.f_at(nx, ny) == g_current_Player_nr
            && step->m_step.m_map_units.f_at(nx, ny) == 1)
            return true;
    }
    return false;
}

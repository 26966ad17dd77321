/*
 * Holds the screen state and fills the z-order table, which is indexed by screen number like the
 * panel array.
 */
#include "common/screens.h"

#include <cstddef>
#include <initializer_list>

int g_Scene_now = 1;
// No screen: the first tick switches in full.
int g_Scene_old = 37;
CmyNodePanel* g_game_Screens[kScreens_Q] = {};
std::vector<int> g_screens_z_order_v;
int g_ban_return_screen = 0;

CmyNodePanel* gf_current_screen_panel()
{
    // Keeps a number without a slot, such as 37, from indexing past the array.
    if (g_Scene_now < 0 || g_Scene_now >= kScreens_Q)
        return nullptr;
    return g_game_Screens[g_Scene_now];
}

void gf_fill_screens_z_order()
{
    struct Z {
        std::initializer_list<int> screens;
        int z;
    };
    static const Z kZ_orders[] = {
        {{1, 2}, 11},       {{3}, 20},          {{4}, 15},     {{5, 6, 36}, 40}, {{7, 8, 11}, 50},
        {{16}, 60},         {{17}, 12},         {{18}, 13},    {{19}, 21},       {{20}, 23},
        {{21}, 24},         {{22}, 70},         {{23}, 61},    {{24, 27}, 41},   {{25, 28, 29}, 42},
        {{26}, 43},         {{30}, 22},         {{31}, 25},    {{32}, 999},      {{34, 35}, 49},
    };
    // Screens that no row lists (0, 9, 10, 12 to 15, 33) keep this 0. Listed numbers index the
    // vector unchecked, so they must stay below kScreens_Q.
    g_screens_z_order_v.assign(kScreens_Q, 0);
    for (const Z& row : kZ_orders)
        for (int screen : row.screens)
            g_screens_z_order_v[std::size_t(screen)] = row.z;
}

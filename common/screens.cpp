#include "common/screens.h"

int g_Scene_now = 1;
// No screen: the first tick switches in full.
int g_Scene_old = 37;
CmyNodePanel* g_game_Screens[kScreens_Q] = {};

CmyNodePanel* gf_current_screen_panel()
{
    if (g_Scene_now < 0 || g_Scene_now >= kScreens_Q)
        return nullptr;
    return g_game_Screens[g_Scene_now];
}

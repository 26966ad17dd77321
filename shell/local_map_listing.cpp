/*
 * Makes the load menu lay out again, once, after the local maps were listed.
 */
#include "shell/local_map_listing.h"

#include "common/screens.h"
#include "view/my_node_panel.h"
#include "library/map_selection_list.h"

void gf_tick_load_menu_after_listing()
{
    C_load_delete_map_selection_list_data_wrapper& lw = g__LW;
    if (!lw.m_bl_listed_for_menu || g_Scene_now != kLoad_menu_screen)
        return;
    // Cleared only here, so a listing that ended under another screen waits for the load menu.
    lw.m_bl_listed_for_menu = 0;
    if (CmyNodePanel* menu = g_game_Screens[kLoad_menu_screen])
        menu->m_relayout_countdown = 2;
}

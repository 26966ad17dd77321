// The navigation table: what a press on a plain menu or a bar button of the map does.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/my_node_panel.h"
#include "dialogs/widget_registry.h"
#include "online/story_wrapper.h"
#include "shell/app_settings_close.h"
#include "shell/bar_presses.h"
#include "shell/game_start_steps.h"
#include "shell/navigation_map_list.h"
#include "dialogs/hint_press_check.h"
#include "shell/hint_presses.h"
#include "shell/languages_menu.h"
#include "shell/navigation_options.h"
#include "shell/main_scene.h"
#include "core/shown_message.h"
#include "shell/navigation_editor.h"
#include "shell/navigation_ban_menu.h"
#include "shell/navigation_online.h"
#include "common/screens.h"
#include "shell/share_screenshot.h"
#include "common/app_globals.h"
#include "view/game_screen_map.h"

namespace {

constexpr int kLanguages_menu = 17;
constexpr int kApp_settings = 23;
constexpr int kMap_source_menu = 24;

void hide_message_if_shown()
{
    if (gp_this && !gp_this->m_s_Msg.empty())
        gf_hide_and_clean_error_msg(2, true);
}

void clean_selection() { g_GS_Changes.f_clean_selection(true, true, true); }

// Leaving a game for a menu: online play stops and the story layer leaves the game.
void leave_the_game(int screen)
{
    g__SW.m_bl_stopping = 1;
    g__SW.f_leave_the_game();
    g_Scene_now = screen;
}

// Start again on the same map: the next creation keeps the level and the start position.
void create_again_on_the_same_map()
{
    clean_selection();
    g_Scene_now = 7;
    g__LS.m_bl_reuse_start = 1;
}

void save_and_return(E_save_file_name_type::E_save_file_name_type type)
{
    g__LS.f___save___current_game(type);
    g_Scene_now = kMap_screen;
}

void rotate_the_map()
{
    if (!gpGI)
        return;
    clean_selection();
    gf_ask_big_redraw(3);
    g_Scene_now = kMap_screen;
    CMap::m_bl_tiles_vertically_straight = !CMap::m_bl_tiles_vertically_straight;
}

void react_to_map_source_menu(int id)
{
    switch (id) {
    case 187:
        g_Scene_now = 2;
        break;
    case 241:
        g_Scene_now = 3;
        break;
    case 247:
        gf_Play_Menu___Load_the_last_game();
        break;
    default:
        break;
    }
}

void react_to_menu_row(int id)
{
    if (gf_react_to_editor_menu_row(id) || gf_react_to_online_menu_row(id))
        return;
    switch (id) {
    case 5:
        g_Scene_now = 18;
        break;
    case 23:
        g_Scene_now = 2;
        break;
    case 24:
        gf_Play_Menu___Load_the_last_game();
        break;
    case 29:
        g__ME.m_edit_mode = 0;
        g_new_game_asked_network = 0;
        g_e_create_load___Map_need_for_val = 2;
        g_Scene_now = kMap_source_menu;
        g__SW.f_reset_data__all(true);
        break;
    case 52:
        g_Scene_now = 23;
        break;
    case 53:
        g_Scene_now = 17;
        break;
    case 55:
    case 56:
    case 82:
        g_bl_exit = 1;
        break;
    case 67:
    case 68:
        g_Scene_now = kMap_screen;
        break;
    case 69:
        g_Scene_now = 27;
        break;
    case 73:
        save_and_return(E_save_file_name_type::e_new_name);
        break;
    case 74:
        save_and_return(E_save_file_name_type::e_current_name);
        break;
    case 75:
        g__LS.m_bl_server_map = 0;
        save_and_return(E_save_file_name_type::e_new_name);
        break;
    case 76:
        gf_press_show_hint();
        break;
    case 77:
        gf_press_hide_hint();
        break;
    case 78:
        rotate_the_map();
        break;
    case 81:
        create_again_on_the_same_map();
        g__SW.f_leave_the_game();
        break;
    case 84:
    case 162:
        g_Scene_now = 1;
        break;
    case 155:
        gf_toggle_share_button();
        g_Scene_now = kMap_screen;
        break;
    case 85:
    case 161:
        leave_the_game(2);
        break;
    case 105:
        gf_replay_leaves_the_online_game();
        create_again_on_the_same_map();
        g_GS_Changes.m_bl_game_start_pending = 1;
        break;
    case 106:
        g_Scene_now = kMap_screen;
        g__SW.m_bl_stopping = 1;
        break;
    default:
        gf_react_to_ban_menu_row(id);
        break;
    }
}

} // namespace

void CmyNodePanel::menuButtonCallback__react(vx::Widget* sender)
{
    hide_message_if_shown();
    g_last_widget_pressed = 0;
    if (!sender)
        return;
    hide_message_if_shown();
    if (g_Scene_now == kMap_screen) {
        gf_react_to_bar_press(sender);
        return;
    }
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    if (it == m_text_nr_of_widget.end())
        return;
    const int id = gf_is_widget_id(it->second) ? it->second : 0;
    // The languages menu and the settings neither take nor clear a hint.
    if (g_Scene_now == kLanguages_menu || g_Scene_now == kApp_settings)
        g_last_widget_pressed = id;
    else
        gf_hint_check_on_widget_press(id);
    if (gf_react_to_options_press(id) || gf_react_to_map_list_entry(id))
        return;
    if (g_Scene_now == kLanguages_menu)
        gf_pick_language(*this, id);
    else if (g_Scene_now == kMap_source_menu)
        react_to_map_source_menu(id);
    else
        react_to_menu_row(id);
}

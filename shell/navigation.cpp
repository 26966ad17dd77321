// The navigation table: what a press on a plain menu or a bar button of the map does.
#include "shell/navigation.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/shown_message.h"
#include "dialogs/hint_press_check.h"
#include "online/story_wrapper.h"
#include "shell/app_settings_close.h"
#include "shell/bar_presses.h"
#include "shell/game_start_steps.h"
#include "shell/hint_presses.h"
#include "shell/languages_menu.h"
#include "shell/main_scene.h"
#include "shell/navigation_ban_menu.h"
#include "shell/navigation_editor.h"
#include "shell/navigation_map_list.h"
#include "shell/navigation_online.h"
#include "shell/share_screenshot.h"
#include "view/game_screen_map.h"
#include "view/my_node_panel.h"
#include "view/widget_registry.h"

namespace {

constexpr int kMain_menu = 1;
constexpr int kPlay_menu = 2;
constexpr int kMap_creation_panel = 7;
constexpr int kInfo_screen = 18;
constexpr int kIn_game_menu = 27;

void hide_message_if_shown()
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(2, true);
}

void clean_selection() { g_GS_Changes.f_clean_selection(true, true, true); }

template <int screen>
void go_to(int)
{
    g_Scene_now = screen;
}

// Leaving a game for the play menu: online play stops and the story layer leaves the game.
void leave_the_game(int)
{
    g__SW.m_bl_stopping = 1;
    g__SW.f_leave_the_game();
    g_Scene_now = kPlay_menu;
}

// Start again on the same map: the next creation keeps the level and the start position.
void create_again_on_the_same_map()
{
    clean_selection();
    g_Scene_now = kMap_creation_panel;
    g__LS.m_bl_reuse_start = 1;
}

void replay(int)
{
    create_again_on_the_same_map();
    g__SW.f_leave_the_game();
}

void replay_online(int)
{
    gf_replay_leaves_the_online_game();
    create_again_on_the_same_map();
    g_GS_Changes.m_bl_game_start_pending = 1;
}

void back_to_the_game_stopping(int)
{
    g_Scene_now = kMap_screen;
    g__SW.m_bl_stopping = 1;
}

void save_and_return(E_save_file_name_type::E_save_file_name_type type)
{
    g__LS.f___save___current_game(type);
    g_Scene_now = kMap_screen;
}

void save_into_the_current_file(int) { save_and_return(E_save_file_name_type::e_current_name); }
void save_under_a_new_name(int) { save_and_return(E_save_file_name_type::e_new_name); }

// Saved under a new name, a library map becomes an own map.
void save_as_an_own_map(int)
{
    g__LS.m_bl_server_map = 0;
    save_and_return(E_save_file_name_type::e_new_name);
}

void rotate_the_map(int)
{
    if (!gpGI)
        return;
    clean_selection();
    gf_ask_big_redraw(3);
    g_Scene_now = kMap_screen;
    CMap::m_bl_tiles_vertically_straight = !CMap::m_bl_tiles_vertically_straight;
}

void load_the_last_game(int) { gf_Play_Menu___Load_the_last_game(); }

void choose_a_map_source(int)
{
    g__ME.m_edit_mode = 0;
    g_new_game_asked_network = 0;
    g_e_create_load___Map_need_for_val = 2;
    g_Scene_now = kLoad_menu_screen;
    g__SW.f_reset_data__all(true);
}

void ask_to_exit(int) { g_bl_exit = 1; }
void show_hint(int) { gf_press_show_hint(); }
void hide_hint(int) { gf_press_hide_hint(); }

void toggle_the_share_button(int)
{
    gf_toggle_share_button();
    g_Scene_now = kMap_screen;
}

void close_the_app_settings(int)
{
    gf_after_app_settings_close();
    g_Scene_now = kMain_menu;
}

// Where a row acts: on every screen, on every screen but the languages menu and the map source
// menu (whose rows are their own), or on one screen only.
constexpr int kEvery_screen = -1;
constexpr int kMenus = -2;

struct C_navigation_row
{
    int id;
    int screen;
    void (*act)(int id);
};

// Every row's press. The ids are unique, so the order of the rows does not matter.
constexpr C_navigation_row kNavigation_table[] = {
    // The map list's entries, with the list's modes.
    {245, kEvery_screen, gf_open_map_list},
    {246, kEvery_screen, gf_open_map_list},
    {242, kEvery_screen, gf_open_map_list},
    {243, kEvery_screen, gf_open_map_list},
    {40, kEvery_screen, gf_open_map_list},
    {41, kEvery_screen, gf_open_map_list},
    // The application settings.
    {163, kApp_settings_screen, close_the_app_settings},
    // The map source menu.
    {187, kLoad_menu_screen, go_to<kPlay_menu>},
    {241, kLoad_menu_screen, go_to<kNew_game_screen>},
    {247, kLoad_menu_screen, load_the_last_game},
    // The main, play and in-game menus.
    {5, kMenus, go_to<kInfo_screen>},
    {23, kMenus, go_to<kPlay_menu>},
    {24, kMenus, load_the_last_game},
    {29, kMenus, choose_a_map_source},
    {52, kMenus, go_to<kApp_settings_screen>},
    {53, kMenus, go_to<kNo_language_screen>},
    {55, kMenus, ask_to_exit},
    {56, kMenus, ask_to_exit},
    {82, kMenus, ask_to_exit},
    {67, kMenus, go_to<kMap_screen>},
    {68, kMenus, go_to<kMap_screen>},
    {69, kMenus, go_to<kIn_game_menu>},
    {73, kMenus, save_under_a_new_name},
    {74, kMenus, save_into_the_current_file},
    {75, kMenus, save_as_an_own_map},
    {76, kMenus, show_hint},
    {77, kMenus, hide_hint},
    {78, kMenus, rotate_the_map},
    {81, kMenus, replay},
    {84, kMenus, go_to<kMain_menu>},
    {162, kMenus, go_to<kMain_menu>},
    {155, kMenus, toggle_the_share_button},
    {85, kMenus, leave_the_game},
    {161, kMenus, leave_the_game},
    {105, kMenus, replay_online},
    {106, kMenus, back_to_the_game_stopping},
    // The map editor.
    {43, kMenus, gf_enter_the_editor},
    {71, kMenus, gf_edit_on_the_same_map},
    {72, kMenus, gf_edit_on_the_same_map},
    {86, kMenus, go_to<kMap_screen>},
    {87, kMenus, go_to<kMap_screen>},
    {97, kMenus, go_to<kMap_screen>},
    {98, kMenus, go_to<kMap_screen>},
    {88, kMenus, save_into_the_current_file},
    {89, kMenus, save_as_an_own_map},
    {91, kMenus, gf_play_the_edited_map},
    {92, kMenus, gf_exit_the_editor},
    {95, kMenus, go_to<kPlayers_type_and_color_screen>},
    {96, kMenus, gf_open_the_editor_rules},
    {128, kMenus, go_to<kPlayers_order_screen>},
    {206, kMenus, go_to<kAllies_screen>},
    // Online play.
    {32, kMenus, gf_look_for_a_partner},
    {83, kMenus, gf_exit_the_online_game},
    {180, kMenus, gf_cancel_the_online_attempt},
    // The ban menu of a server map.
    {255, kMenus, gf_open_the_ban_menu},
    {256, kMenus, gf_open_the_ban_menu},
    {183, kBan_screen, gf_leave_the_ban_menu},
    {276, kMenus, gf_ban_menu_vote},
    {277, kMenus, gf_ban_menu_vote},
    {278, kMenus, gf_ban_menu_vote},
};

constexpr bool row_ids_unique()
{
    for (const C_navigation_row& a : kNavigation_table) {
        int count = 0;
        for (const C_navigation_row& b : kNavigation_table)
            count += a.id == b.id;
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(row_ids_unique(), "each row stands in the navigation table once");

bool acts_here(const C_navigation_row& row, int screen)
{
    if (row.screen == kEvery_screen)
        return true;
    if (row.screen == kMenus)
        return screen != kNo_language_screen && screen != kLoad_menu_screen;
    return row.screen == screen;
}

void navigate(CmyNodePanel& panel, vx::Widget* sender)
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
    const auto it = panel.m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    if (it == panel.m_text_nr_of_widget.end())
        return;
    const int id = gf_is_widget_id(it->second) ? it->second : 0;
    // The languages menu and the settings neither take nor clear a hint.
    if (g_Scene_now == kNo_language_screen || g_Scene_now == kApp_settings_screen)
        g_last_widget_pressed = id;
    else
        gf_hint_check_on_widget_press(id);
    // Every other row of the languages menu picks its language.
    if (!gf_react_to_menu_row(id) && g_Scene_now == kNo_language_screen)
        gf_pick_language(panel, id);
}

} // namespace

bool gf_react_to_menu_row(int id)
{
    for (const C_navigation_row& row : kNavigation_table)
        if (row.id == id && acts_here(row, g_Scene_now)) {
            row.act(id);
            return true;
        }
    return false;
}

void gf_install_navigation_table() { g_p_navigation_table = navigate; }

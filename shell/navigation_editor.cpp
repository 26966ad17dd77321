// The map editor's rows of the navigation table: entering the editor from the play menu or from a
// running game, its two menus over the map, saving, playing the edited map and leaving it.
#include "shell/navigation_editor.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "online/story_wrapper.h"
#include "shell/game_start_steps.h"

namespace {

constexpr int kMap_creation_panel = 7;

// The next map creation starts the editor (mode 1 on the start map, 2 on the current turn's map)
// or plays the edited map (-2), keeping the level and the start position.
void create_on_the_same_map(int edit_mode)
{
    g_GS_Changes.f_clean_selection(true, true, true);
    g_Scene_now = kMap_creation_panel;
    g__ME.m_edit_mode = edit_mode;
    g__LS.m_bl_reuse_start = 1;
    g__SW.f_leave_the_game();
}

void save_edited_map(E_save_file_name_type::E_save_file_name_type type)
{
    g__LS.f___save___current_game(type);
    g_Scene_now = kMap_screen;
}

void play_the_edited_map()
{
    g__LS.m_bl_server_map = 0;
    create_on_the_same_map(-2);
    g__ME.m_bl_in_editor = 0;
}

void exit_the_editor()
{
    g__ME.m_edit_mode = 0;
    g__SW.m_bl_stopping = 1;
    g__SW.f_leave_the_game();
    g__ME.m_bl_in_editor = 0;
    g_Scene_now = 2;
}

} // namespace

bool gf_react_to_editor_menu_row(int id)
{
    switch (id) {
    case 43:
        g__SW.f_reset_data__all(true);
        g__ME.m_edit_mode = 1;
        g_Scene_now = 24;
        g_e_create_load___Map_need_for_val = 1;
        return true;
    case 71:
    case 72:
        create_on_the_same_map(id == 71 ? 1 : 2);
        return true;
    case 86:
    case 87:
    case 97:
    case 98:
        g_Scene_now = kMap_screen;
        return true;
    case 88:
        save_edited_map(E_save_file_name_type::e_current_name);
        return true;
    case 89:
        g__LS.m_bl_server_map = 0;
        save_edited_map(E_save_file_name_type::e_new_name);
        return true;
    case 91:
        play_the_edited_map();
        return true;
    case 92:
        exit_the_editor();
        return true;
    case 95:
        g_Scene_now = 30;
        return true;
    case 96:
        g_Scene_now = 31;
        g__ME.m_bl_rules_opened = 1;
        return true;
    case 128:
        g_Scene_now = 20;
        return true;
    case 206:
        g_Scene_now = 21;
        return true;
    default:
        return false;
    }
}

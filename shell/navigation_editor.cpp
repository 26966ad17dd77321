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

} // namespace

void gf_enter_the_editor(int)
{
    g__SW.f_reset_data__all(true);
    g__ME.m_edit_mode = 1;
    g_Scene_now = kLoad_menu_screen;
    g_e_create_load___Map_need_for_val = 1;
}

void gf_edit_on_the_same_map(int id) { create_on_the_same_map(id == 71 ? 1 : 2); }

void gf_play_the_edited_map(int)
{
    g__LS.m_bl_server_map = 0;
    create_on_the_same_map(-2);
    g__ME.m_bl_in_editor = 0;
}

void gf_exit_the_editor(int)
{
    g__ME.m_edit_mode = 0;
    g__SW.m_bl_stopping = 1;
    g__SW.f_leave_the_game();
    g__ME.m_bl_in_editor = 0;
    g_Scene_now = 2;
}

void gf_open_the_editor_rules(int)
{
    g_Scene_now = kRules_screen;
    g__ME.m_bl_rules_opened = 1;
}

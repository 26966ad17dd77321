/*
 * Connects the map list dialog to the shell. A menu entry writes the list's modes and then
 * switches the screen; entering that screen initialises the panel again. The library's callbacks
 * and the touch handler look the panel up at the moment they run, so they do nothing while another
 * screen is current.
 */
#include "shell/navigation_map_list.h"

#include "browser/map_list_panel.h"
#include "browser/names_comments_panel.h"
#include "library/map_selection_list.h"
#include "dialogs/list_tap.h"
#include "core/map_edit_wrapper.h"
#include "library/library_tick.h"
#include "platform/engine/director.h"
#include "shell/game_start_steps.h"
#include "common/screens.h"
#include "common/app_globals.h"

namespace {

constexpr int kMap_list = C_Map_file_select_delete__Panel::k_screen;

// The map list when it is the current screen.
C_Map_file_select_delete__Panel* current_map_list()
{
    return g_Scene_now == kMap_list ? gf_map_list_panel() : nullptr;
}

} // namespace

void gf_install_map_list_hooks()
{
    // The hooks keep no pointer to the panel: each call asks for it again and passes over a null
    // one.
    g_library_shell_hooks.map_list_relayout = [] {
        if (C_Map_file_select_delete__Panel* list = current_map_list())
            list->m_relayout_countdown = 2;
    };
    g_library_shell_hooks.map_list_refresh_buttons = [] {
        if (C_Map_file_select_delete__Panel* list = current_map_list())
            list->f_refresh_enabled_buttons();
    };
    g_library_shell_hooks.map_list_refresh_names = [] {
        if (C_Map_file_select_delete__Panel* list = current_map_list())
            list->f_refresh_Server_maps_names_transparency();
    };
}

CmyNodePanel* gf_make_map_list_screen(int screen)
{
    if (screen != kMap_list)
        return nullptr;
    auto* list = new C_Map_file_select_delete__Panel();
    list->f_init(screen);
    return list;
}

void gf_enter_map_list_screen(CmyNodePanel& panel, int screen)
{
    if (auto* names = dynamic_cast<C_Map_names_comment_list__Panel*>(&panel))
        names->f_init(screen);
    if (screen != kMap_list)
        return;
    // The cast gives null for a panel of another class, which is then left as it is.
    if (auto* list = dynamic_cast<C_Map_file_select_delete__Panel*>(&panel))
        list->f_init(screen);
}

void gf_open_map_list(int id)
{
    g__LW.f_set_modes_for_entry(id);
    // Entries 40 and 41 also switch off editing and the network game; the other entries leave that
    // state as it was.
    if (id == 40 || id == 41) {
        g_e_create_load___Map_need_for_val = 2;
        g__ME.m_edit_mode = 0;
        g_new_game_asked_network = 0;
    }
    g_Scene_now = kMap_list;
}

void gf_map_list_touch_ended(const vx::Touch& touch, int fingers_Q)
{
    C_Map_file_select_delete__Panel* list = current_map_list();
    if (!list)
        return;
    // Returning here keeps the end of a pinch from being tested as a tap and selecting a row.
    if (fingers_Q >= 2) {
        list->f_rezoom_scroll_view();
        return;
    }
    const vx::Size window = vx::director().window_size();
    // The tap test takes y as the touch gives it, from the top, but the row selection needs it
    // from the bottom: in a window 800 high, 300 becomes 500.
    if (gf_is_list_tap(list->m_touch_start, touch.location, list->f_list_rect(), window))
        list->f_select_some_row({touch.location.x, window.height - touch.location.y});
}

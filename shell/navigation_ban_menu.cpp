#include "shell/navigation_ban_menu.h"

#include "browser/map_list_panel.h"

#include "common/screens.h"
#include "core/load_save_wrapper.h"
#include "library/stat_s_w.h"
#include "shell/screen_switch.h"

namespace {

constexpr int kPlay_menu = 2;
constexpr int kBack = 183, kInappropriate = 276, kNormal = 277, kHide = 278;
constexpr int kLibrary_idle = 0, kLibrary_refill_shown_list = 17;

// Back to where the menu was opened from; the map list comes back as it was after a vote, and
// is set up anew after "Back".
void return_from_ban_menu(int id)
{
    if (g_ban_return_screen < 1 || g_ban_return_screen > kLast_screen)
        g_ban_return_screen = kPlay_menu;
    g_Scene_now = g_ban_return_screen;
    if (g_ban_return_screen != kMap_list_screen || id == kBack)
        return;
    // The list keeps its state after a vote; its selected row goes after a ban or a hide.
    g_bl_call_new_window__first_show = 0;
    if (id == kInappropriate || id == kHide)
        if (C_Map_file_select_delete__Panel* list = gf_map_list_panel())
            list->m_row_selected = 0;
}

void vote(int id, int value)
{
    g__ASW.f_my_rating__change_on_Server_value_by(value);
    if (id != kHide && g__ASW.m_state == kLibrary_idle)
        g__ASW.m_state = kLibrary_refill_shown_list;
    return_from_ban_menu(id);
}

} // namespace

void gf_open_the_ban_menu(int)
{
    g__ASW.m_selected_key = g__LS.m_s_file_name;
    g_ban_return_screen = kMap_screen;
    g_Scene_now = kBan_screen;
}

void gf_leave_the_ban_menu(int id) { return_from_ban_menu(id); }

void gf_ban_menu_vote(int id) { vote(id, id == kInappropriate ? -1 : id == kNormal ? 1 : 0); }

bool gf_ban_menu_back_key(int screen)
{
    if (screen != kBan_screen)
        return false;
    return_from_ban_menu(kBack);
    return true;
}

bool gf_current_server_map_may_be_rated()
{
    if (!g__LS.m_bl_server_map)
        return false;
    C_Stat_S_w::Table& table = g__ASW.f_table_in_use();
    const C_Stat_S_w::Position found = table.find(g__LS.m_s_file_name);
    return found != table.end() && g__ASW.f_my_rating__allow_me_to_change_map_rating(g__LS.m_s_file_name, found);
}

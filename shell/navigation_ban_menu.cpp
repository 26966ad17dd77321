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

void open_ban_menu_for_loaded_map()
{
    g__ASW.m_selected_key = g__LS.m_s_file_name;
    g_ban_return_screen = kMap_screen;
    g_Scene_now = kBan_screen;
}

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

bool gf_react_to_ban_menu_row(int id)
{
    switch (id) {
    case 255:
    case 256:
        open_ban_menu_for_loaded_map();
        return true;
    case kBack:
        if (g_Scene_now != kBan_screen)
            return false;
        return_from_ban_menu(id);
        return true;
    case kInappropriate:
        vote(id, -1);
        return true;
    case kNormal:
        vote(id, 1);
        return true;
    case kHide:
        vote(id, 0);
        return true;
    default:
        return false;
    }
}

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

#include "shell/editor_dialogs.h"

#include "dialogs/edit_box_panel.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/map_edit_wrapper.h"
#include "dialogs/players_type_and_color_panel.h"
#include "shell/screen_globals.h"
#include "view/game_screen_map.h"

namespace {

constexpr int kPlayers_type_and_color_screen = 30;
constexpr int kEdit_box_screen = 32;

C_EdiBox__Panel* edit_box_panel()
{
    if (g_Scene_now != kEdit_box_screen)
        return nullptr;
    return dynamic_cast<C_EdiBox__Panel*>(g_game_Screens[kEdit_box_screen]);
}

} // namespace

CmyNodePanel* gf_make_editor_dialog(int screen)
{
    if (screen == kEdit_box_screen) {
        auto* panel = new C_EdiBox__Panel();
        panel->f_init(screen);
        return panel;
    }
    if (screen == kPlayers_type_and_color_screen) {
        auto* panel = new C_Panel__Players_type_and_color();
        panel->f_init(screen);
        return panel;
    }
    return nullptr;
}

void gf_press_editor_money()
{
    if (g__ME.m_paint_switch >= 1 || g_G_Screen_Map.m_selected_province.m_id == 0) {
        g_Scene_now = 29;
        return;
    }
    gf_request_province_money();
    g_Scene_now = kEdit_box_screen;
}

void gf_edit_box_32_editing_began(vx::EditBox& box)
{
    if (C_EdiBox__Panel* panel = edit_box_panel())
        panel->f_set_EditBox_text(&box);
}

void gf_edit_box_32_text_changed(vx::EditBox& box, const std::string& text)
{
    C_EdiBox__Panel* panel = edit_box_panel();
    if (!panel)
        return;
    const auto it = panel->m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(box.shared_from_this()));
    const int text_nr = it != panel->m_text_nr_of_widget.end() ? it->second : 0;
    panel->f_user_changed_the_EditBox_text_so_get_it(text_nr, &box, text);
}

/*
 * Creates the editor's two dialogs, each built by f_init before it is returned, and picks the
 * screen for the money button.
 */
#include "shell/editor_dialogs.h"

#include "common/screens.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/edit_box_panel.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/players_type_and_color_panel.h"
#include "view/game_screen_map.h"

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
    // Province id 0 means that none is selected.
    if (g__ME.m_paint_switch >= 1 || g_map_marks.m_selected_province.m_id == 0) {
        g_Scene_now = 29;
        return;
    }
    // The request is made before the screen changes, so it is in place when the edit box opens.
    gf_request_province_money();
    g_Scene_now = kEdit_box_screen;
}


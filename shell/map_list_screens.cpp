/*
 * Creates the order dialog and turns the back key into a cancel on the order and names screens.
 */
#include "shell/map_list_screens.h"

#include "browser/map_files_show_order_dialog.h"
#include "browser/names_comments_panel.h"
#include "common/screens.h"

CmyNodePanel* gf_make_map_list_dialog(int screen)
{
    if (screen != kOrder_screen)
        return nullptr;
    // The caller receives the new dialog and with it the ownership.
    auto* dialog = new C_Map_files_show_order__Panel();
    dialog->m_build_state = 1;
    dialog->f_init(screen);
    return dialog;
}

bool gf_map_list_dialog_back_key(int screen)
{
    if (screen == kNames_screen) {
        if (auto* names = dynamic_cast<C_Map_names_comment_list__Panel*>(g_game_Screens[screen]))
            names->f_cancel_pressed();
        // The key counts as handled even when the screen holds no such panel.
        return true;
    }
    if (screen != kOrder_screen)
        return false;
    if (auto* dialog = dynamic_cast<C_Map_files_show_order__Panel*>(g_game_Screens[screen]))
        dialog->f_cancel_pressed();
    return true;
}

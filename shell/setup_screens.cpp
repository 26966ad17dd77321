/*
 * Makes the dialogs of a new game's set-up and walks back through them with the back key. The way
 * back runs from allies (21) to players order (20), rules (31) and new game (3), unless an online
 * set-up cancels or the editor returns to the map.
 */
#include "shell/setup_screens.h"

#include "common/screens.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/allies_dialog.h"
#include "dialogs/game_rules_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/players_order_dialog.h"
#include "dialogs/setup_dialog_common.h"
#include "online/online_game_players.h"
#include "platform/engine/settings_store.h"
#include "shell/main_scene.h"
#include "shell/screen_switch.h"

#include <string>

namespace {

bool in_editor() { return g__ME.m_bl_in_editor != 0; }

template <typename Dialog>
void leave_or_back(Dialog& dialog, int back_to)
{
    // The online case is asked first, so it wins when the editor mark is set as well.
    if (gf_online_set_up())
        dialog.f_cancel_pressed();
    else if (in_editor())
        g_Scene_now = kMap_screen;
    else
        g_Scene_now = back_to;
}

} // namespace

CmyNodePanel* gf_make_setup_dialog(int screen)
{
    CmyNodeScrollScalePanel* dialog = nullptr;
    switch (screen) {
    case kNew_game_screen:
        dialog = new C_Start_new_game__Panel();
        break;
    case kRules_screen:
        dialog = new C_Game_rules__Panel();
        break;
    case kPlayers_order_screen:
        dialog = new C_Start_new_game__Panel__players_order();
        break;
    case kAllies_screen:
        dialog = new C_Start_new_game__Panel__allies();
        break;
    default:
        return nullptr;
    }
    // The screen switch shows a panel at state 2. Setting 1 before f_init keeps this line from
    // overwriting a state that f_init sets.
    dialog->m_build_state = 1;
    dialog->f_init(screen);
    return dialog;
}

bool gf_setup_dialog_back_key(int screen)
{
    // This is read for other screens' numbers too, so `screen` must lie within 0 to 36.
    CmyNodePanel* panel = g_game_Screens[screen];
    switch (screen) {
    case kNew_game_screen:
        if (auto* dialog = dynamic_cast<C_Start_new_game__Panel*>(panel))
            dialog->f_cancel_pressed();
        return true;
    case kRules_screen:
        if (auto* dialog = dynamic_cast<C_Game_rules__Panel*>(panel)) {
            // The new game dialog is not deleted on the way to the rules, so skipping its first
            // show brings it back as it was left.
            if (!gf_online_set_up() && !in_editor())
                g_bl_call_new_window__first_show = 0;
            leave_or_back(*dialog, kNew_game_screen);
        }
        return true;
    case kPlayers_order_screen:
        if (auto* dialog = dynamic_cast<C_Start_new_game__Panel__players_order*>(panel))
            leave_or_back(*dialog, kRules_screen);
        return true;
    case kAllies_screen:
        if (auto* dialog = dynamic_cast<C_Start_new_game__Panel__allies*>(panel))
            leave_or_back(*dialog, kPlayers_order_screen);
        return true;
    default:
        return false;
    }
}



// The back key: a social-network wait is cancelled first, otherwise each screen goes back its
// own way.
#include "core/game_step_changes.h"
#include "dialogs/edit_box_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "online/story_wrapper.h"
#include "shell/app_settings_close.h"
#include "shell/busy_indicator.h"
#include "shell/main_scene.h"
#include "shell/setup_screens.h"
#include "shell/map_list_screens.h"
#include "shell/navigation_ban_menu.h"
#include "shell/navigation_online.h"
#include "browser/map_list_panel.h"
#include "common/screens.h"
#include "view/view_settings.h"

namespace {

// Edit mode is tested first, so the editor's menu 28 wins even while an online game is in
// progress.
int screen_back_from_map()
{
    if (g__ME.m_edit_mode >= 1)
        return 28;
    return g__SW.f_online_game_in_progress() ? 6 : 5;
}

} // namespace

void HelloWorld::onKeyReleased(vx::Key key)
{
    if (key != vx::Key::back)
        return;
    // A wait uses up this key press and leaves the screen as it is. Ending the indicator clears
    // the flag, so the next press reaches the screen handling below.
    if (g_bl_waiting_for_Facebook_response) {
        f_progress_bar__count_Ratio_from_Step__End();
        g_GS_Changes.m_auto_move_kind_asked = 6;
        return;
    }
    // The handlers are asked in turn and the first one that returns true ends the work, so the
    // switch sees just the screens they all declined.
    if (gf_setup_dialog_back_key(g_Scene_now) || gf_map_list_dialog_back_key(g_Scene_now)
        || gf_ban_menu_back_key(g_Scene_now) || gf_online_back_key(g_Scene_now))
        return;
    switch (g_Scene_now) {
    case 2:
    case 17:
    case 18:
        g_Scene_now = 1;
        break;
    case kMap_screen:
        g_Scene_now = screen_back_from_map();
        break;
    // Screens 5, 6 and 28 are also where the key leads from the map, so repeated presses go back
    // and forth between the map and its menu.
    case 5:
    case 6:
    case 27:
    case 28:
    case 29:
    case 30:
        g_Scene_now = kMap_screen;
        break;
    case 16:
        // The flag is raised before the call, so f_leave_the_game already finds it set.
        g__SW.m_bl_stopping = 1;
        g__SW.f_leave_the_game();
        g_Scene_now = 2;
        break;
    case 23:
        // This runs before the screen changes because it takes its values from the current
        // screen's panel.
        gf_after_app_settings_close();
        g_Scene_now = 1;
        break;
    case 24:
        g_Scene_now = 2;
        break;
    case 25:
        if (C_Map_file_select_delete__Panel* list = gf_map_list_panel())
            list->f_cancel_pressed();
        break;
    case 32:
        g_Scene_now = g__EB__cur.m_return_screen;
        break;
    case 36:
        gf_save_view_settings();
        g_Scene_now = kMap_screen;
        break;
    default:
        break;
    }
}

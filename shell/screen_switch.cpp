/*
 * Carries out the move from g_Scene_old to g_Scene_now and serves the screen while the two agree.
 * A switch first deletes objects that must not survive, then makes or reuses the new one, lets the
 * builders fill it and hides what is left behind. It is finished when g_Scene_old takes the new
 * number, which for a screen with an object waits for m_build_state 2; until then the tick runs
 * the switch again, so its steps must bear repeating. Between switches, gf_same_screen_dispatch
 * hands over the pending press, re-layouts and ticks the current panel.
 */
#include "shell/screen_switch.h"

#include "browser/names_comments_panel.h"
#include "core/game_rules.h"
#include "core/map_edit_wrapper.h"
#include "view/my_node_panel.h"
#include "dialogs/setup_dialog_common.h"
#include "online/story_wrapper.h"
#include "common/analytics_events.h"
#include "shell/connecting_screen.h"
#include "shell/editor_dialogs.h"
#include "shell/hint_presses.h"
#include "shell/main_scene.h"
#include "shell/map_texts_calls.h"
#include "view/message_panel.h"
#include "shell/navigation_map_list.h"
#include "shell/options_screens.h"
#include "core/pending_input.h"
#include "shell/plain_menus.h"
#include "shell/setup_screens.h"
#include "shell/map_list_screens.h"
#include "common/app_globals.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "common/screens.h"

#include <algorithm>
#include <initializer_list>

unsigned char g_bl_call_new_window__first_show = 1;

// The position is the screen number, so a name added or dropped in the middle would shift all
// later ones and mislabel their "screen_view" events.
const char* const g_game_Screens_name[kScreens_Q] = {
    "e_00___none",
    "e_01_Main_menu_Screen",
    "e_02_Play_menu_Screen",
    "e_03_Start_game_Screen",
    "e_04_Game_map_Screen",
    "e_05_ingame_Screen_not_network",
    "e_06_ingame_Screen_____Network",
    "e_07__Map_creation_panel",
    "e_08__Map_creation_to_start___fake",
    "e_09__Map_creation_to_started",
    "e_10__Map_creation_happend___fake",
    "e_11__Map_creation_happend___fake",
    "e_12__Map_creation_happend__so_send_the_map___fake",
    "e_13__Map_creation_happend__and_sent__so_wait_all_get_my_map___fake",
    "e_14__Map_creation_happend__so_recieve_the_map___fake",
    "e_15__Map_send_recieve_happend__so_switch_to_map_screen___fake",
    "e_16__Game_ended_menu_Screen",
    "e_17__Languages_menu_Screen",
    "e_18__Credits_menu_Screen",
    "e_19__Start_Network_game___fake",
    "e_20__Start_game__players_order_Screen",
    "e_21__Start_game__players_Allies_Screen",
    "e_22__Connecting__Cancel",
    "e_23__App_settings__Panel",
    "e_24__Select_map",
    "e_25__Map_file_select_delete",
    "e_26__Map_files_show_order",
    "e_27_ingame_Screen_not_network_2",
    "e_28_ingame_Screen_Edit_mode_1",
    "e_29_ingame_Screen_Edit_mode_2",
    "e_30_ingame_Screen_Edit_mode__Set_up_players_type_and_color",
    "e_31__Game_Rules_Screen",
    "e_32__EditBox_Screen",
    "",
    "e_34__Ban_Server_Map__Screen",
    "e_35__Map_names_comments_list",
    "e_36_Game_screen_view__Panel_Screen",
};

namespace {

// Their objects are deleted at the next switch to another screen, so a later entry starts from a
// new object; other screens made here are kept until a language change or
// gf_destroy_screen_objects.
constexpr int kTransient_screens[] = {18, 20, 21, 27, 30, 31};

bool is_one_of(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool editor_edits() { return g__ME.m_edit_mode >= 1; }

// The screen number whose "screen_view" was logged for the switch still pending; -1 for none.
int g_logged_screen = -1;

// Set by a language change: the next switch builds every screen anew.
bool g_bl_rebuild_screens = false;

// Deletes the screen objects but that of screen `kept` and the button bars, which live on.
void destroy_screen_objects_but(int kept)
{
    for (int screen = 0; screen < kScreens_Q; ++screen) {
        CmyNodePanel*& panel = g_game_Screens[screen];
        // The two bars are global objects, not made with new: deleting one through its slot would
        // be undefined behaviour. `panel` is a reference, so the null below reaches the table
        // itself.
        if (!panel || screen == kept || panel == &g_G_Screen_Play || panel == &g_G_Screen_Edit)
            continue;
        panel->f_clean();
        delete panel;
        panel = nullptr;
    }
}

void destroy_transient_screens(int new_screen)
{
    for (int screen : kTransient_screens) {
        CmyNodePanel*& panel = g_game_Screens[screen];
        if (screen == new_screen || !panel)
            continue;
        panel->f_clean();
        delete panel;
        panel = nullptr;
    }
}

void reset_new_game_set_up()
{
    // Done on entry to screen 2, so that what an online game, the editor or changed rules left
    // behind does not reach the next set-up.
    g_new_game_asked_network = 0;
    g__ME.m_bl_in_editor = 0;
    g__ME.m_edit_mode = 0;
    g_Game_Rules__current.f_data_reset();
}

// Makes the screen's object on its first entry. Dialogs join here as their classes exist.
void make_screen_object(int screen)
{
    if (g_game_Screens[screen])
        return;
    // The makers are asked in turn and a null answer passes the screen on, so a maker must return
    // null for numbers that are not its own.
    if (gf_is_plain_menu_screen(screen)) {
        g_game_Screens[screen] = new CmyNodePanel();
    } else if (CmyNodePanel* dialog = gf_make_setup_dialog(screen)) {
        g_game_Screens[screen] = dialog;
    } else if (CmyNodePanel* dialog = gf_make_editor_dialog(screen)) {
        g_game_Screens[screen] = dialog;
    } else if (CmyNodePanel* list_dialog = gf_make_map_list_dialog(screen)) {
        g_game_Screens[screen] = list_dialog;
    } else if (screen == kMap_screen) {
        g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
        g_G_Screen_Edit.m_bl_refresh_buttons_visibility__asked = 1;
    } else if (screen >= 8 && screen <= 15) {
        // These numbers get no object here; taking the number over at once ends the switch, as
        // there is no panel to reach build state 2.
        g_Scene_old = screen;
    } else if (CmyNodePanel* options = gf_make_options_screen(screen)) {
        g_game_Screens[screen] = options;
    } else if (CmyNodePanel* names = gf_make_names_comments_dialog(screen)) {
        g_game_Screens[screen] = names;
    } else if (CmyNodePanel* list = gf_make_map_list_screen(screen)) {
        g_game_Screens[screen] = list;
    } else if (CmyNodePanel* connecting = gf_make_connecting_screen(screen)) {
        g_game_Screens[screen] = connecting;
    }
}

void set_root_visible(CmyNodePanel* panel, bool visible)
{
    if (panel && panel->m_root_node)
        panel->m_root_node->set_visible(visible);
}

void hide_left_screens(int old_screen, int new_screen)
{
    if (old_screen <= kLast_screen && !gf_shown_over(new_screen, old_screen)) {
        set_root_visible(g_game_Screens[old_screen], false);
        gf_hint_on_screen_switch(old_screen, new_screen);
        CWaiting_overlay& overlay = g_G_Screen_Map.m_waiting_overlay;
        if (new_screen != kMap_screen && overlay.m_p_root) {
            overlay.m_p_root->set_visible(false);
            overlay.m_bl_shown = 0;
        }
    }
    // Hiding by the old number misses screens left visible underneath: going from 5 to 16 to 1,
    // the last step hides 16 above and 5 here. After 22 it is needed because screen 19 took the
    // place of the number of the screen that was left.
    if (old_screen == 22 || is_one_of(new_screen, {1, 2, 4}))
        for (int screen = 0; screen <= kLast_screen; ++screen)
            if (screen != new_screen)
                set_root_visible(g_game_Screens[screen], false);
}

void show_button_bars(int new_screen)
{
    // At most one bar shows: on screen 5 it is the play bar with edit mode 0 and the edit bar with
    // edit mode 1, on screen 3 neither.
    const bool map = gf_is_map_screen(new_screen);
    if (g_G_Screen_Edit.m_content_node)
        g_G_Screen_Edit.m_content_node->set_visible(map && editor_edits());
    if (g_G_Screen_Play.m_content_node)
        g_G_Screen_Play.m_content_node->set_visible(map && !editor_edits());
}

void log_screen_view_once(int screen)
{
    // A pending switch comes through here at every tick; the remembered number keeps it to one
    // event. Finishing the switch sets it back to -1, so the next visit is logged again.
    if (g_logged_screen == screen)
        return;
    g_logged_screen = screen;
    gf_log_event_with_empty_param("screen_view", g_game_Screens_name[screen]);
}

// Screen 19 disables the screen it leaves and moves on to the connecting dialog at once.
int pass_through_network_start(int new_screen)
{
    if (new_screen != 19)
        return new_screen;
    if (g_Scene_old >= 0 && g_Scene_old <= kLast_screen && g_game_Screens[g_Scene_old])
        g_game_Screens[g_Scene_old]->f_set_enable(false);
    // With 19 as the old number the two globals still differ, so the next tick switches again and
    // can make the dialog of 22, which this pass does not make.
    g_Scene_old = 19;
    g_Scene_now = 22;
    return 22;
}

} // namespace

bool gf_is_map_screen(int screen) { return is_one_of(screen, {4, 5, 6, 16, 27, 28, 29, 32, 36}); }

bool gf_shown_over(int new_screen, int old_screen)
{
    return is_one_of(new_screen, {5, 6, 16, 28, 29, 34, 36}) || (new_screen == 32 && old_screen == kMap_screen);
}

void gf_switch_screen()
{
    if (gp_this)
        gp_this->f_tips_sprites__hide_all();
    int screen = g_Scene_now;
    // The number indexes the screen tables below, so one outside them is ignored and the switch
    // stays undone.
    if (screen < 0 || screen > kLast_screen)
        return;
    destroy_transient_screens(screen);
    // A screen kept from before a language change would still show the old language's texts.
    if (g_bl_rebuild_screens) {
        destroy_screen_objects_but(screen);
        g_bl_rebuild_screens = false;
    }
    if (screen == 2)
        reset_new_game_set_up();
    const bool network_start = screen == 19;
    screen = pass_through_network_start(screen);
    if (screen == 35)
        gf_map_texts_on_names_screen_switch();
    if (!network_start)
        make_screen_object(screen);
    CmyNodePanel* panel = g_game_Screens[screen];
    // Without an object there is nothing to show yet: the screen being left stays visible, since
    // the hiding further down is not reached.
    if (!panel && ((screen >= 8 && screen <= 15) || network_start))
        return;
    log_screen_view_once(screen);
    if (panel && gf_is_plain_menu_screen(screen))
        gf_build_plain_menu(*panel, screen);
    if (panel)
        gf_enter_options_screen(*panel, screen);
    if (panel)
        gf_enter_map_list_screen(*panel, screen);
    if (panel)
        gf_enter_connecting_screen(*panel, screen);
    if (panel && g_bl_call_new_window__first_show)
        panel->f_dialog_data__SET__first_show();
    g_bl_call_new_window__first_show = 1;
    hide_left_screens(g_Scene_old, screen);
    show_button_bars(screen);
    if (panel && panel->m_build_state == 2) {
        set_root_visible(panel, true);
        g_Scene_old = screen;
        g_logged_screen = -1;
    }
    if (screen == 7) {
        if (gp_this && !gf_online_room_ready())
            gp_this->f_progress_bar__count_Ratio_from_Step__Start(true, false);
        // Screen 7 moves on by itself: with g_Scene_now at 8 the two numbers differ again, so the
        // next tick starts a further switch.
        g_Scene_now = 8;
    }
}

void gf_same_screen_dispatch()
{
    CmyNodePanel* panel = gf_current_screen_panel();
    if (!panel) {
        g_pSender_for_react.reset();
    } else {
        // Locking keeps the widget alive while its handler runs, even if the handler deletes the
        // screen that owns it.
        if (std::shared_ptr<vx::Widget> sender = g_pSender_for_react.lock()) {
            panel->menuButtonCallback__react(sender.get());
            g_pSender_for_react.reset();
            // The handler may have deleted or replaced the object, so the old pointer must not be
            // used below.
            panel = gf_current_screen_panel();
        } else {
            g_pSender_for_react.reset();
        }
    }
    if (panel) {
        if (panel->m_relayout_countdown >= 1) {
            panel->f_on_ScreenSizeChanged();
            if (gf_is_map_screen(g_Scene_now)) {
                g_G_Screen_Edit.f_on_ScreenSizeChanged();
                g_G_Screen_Play.f_on_ScreenSizeChanged();
            }
        }
        panel->f_onTimer();
    }
    if (g_Message_panel.m_relayout_countdown >= 1)
        g_Message_panel.f_on_ScreenSizeChanged();
}

void gf_destroy_screen_objects()
{
    destroy_screen_objects_but(-1);
    // The loop skips a bar that stands in the table, so the map's slot is emptied by hand; the bar
    // itself lives on.
    g_game_Screens[kMap_screen] = nullptr;
    g_logged_screen = -1;
    g_bl_rebuild_screens = false;
}

void gf_rebuild_screens_at_the_next_switch() { g_bl_rebuild_screens = true; }

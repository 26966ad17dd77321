/*
 * Moves a game start along by changing g_Scene_now over several ticks. Screen 8 waits until the
 * main scene is idle, goes on to 9 and posts the creation of a random game; screen 15 settles on
 * the map or the play menu. On the map screen, once the play bar's first button exists, the
 * pending start is consumed: the first turn is passed and the start announced. Loading the last
 * game enters this road at screen 7 with the file name already set.
 */
#include "shell/online_setup.h"
#include "shell/game_start_steps.h"

#include "library/stat_l_w_common.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "view/my_node_panel.h"
#include "online/story_wrapper.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/settings_store.h"
#include "common/analytics_events.h"
#include "shell/main_scene.h"
#include "core/shown_message.h"
#include "online/online_game_players.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

#include <cstdlib>

namespace {

constexpr int kPlay_menu = 2;
const char* const kFirst_hint_key = "hint_01_showen";

void show_root(const CmyNodePanel& bar)
{
    if (bar.m_root_node)
        bar.m_root_node->set_visible(true);
}

bool online_game() { return g__SW.f_online_game_in_progress(); }

// 317 at the first local game, then one game in ten.
void show_first_game_hint()
{
    if (vx::settings_get_integer(kFirst_hint_key, 0) == 0) {
        vx::settings_set_integer(kFirst_hint_key, 1);
        gf_set_new_Msg(317, false);
    } else if (std::rand() % 10 == 0) {
        gf_set_new_Msg(317, false);
    }
}

void announce_started_game()
{
    if (g_e_create_load___Map_need_for_val == 1)
        g_e_create_load___Map_need_for_val = 0;
    if (g__ME.m_edit_mode >= 1)
        show_root(g_G_Screen_Edit);
    // An editor session ends here with its own message: no start event, first-game hint or
    // analytics entry follows.
    if (g__ME.m_bl_in_editor) {
        gf_set_new_Msg(316, false);
        return;
    }
    g__ALW_common.f_game_event_started();
    if (!online_game())
        show_first_game_hint();
    gf_log_event("map_start");
    if (!online_game())
        gf_log_event("map_start_Local");
}

// Screen 15 ends the creation on the map, or for an online game that was lost, on the play menu.
void finish_map_creation()
{
    g__SW.m_bl_online_game = gf_online_game_starts() ? 1 : 0;
    int screen = kMap_screen;
    if (g_new_game_asked_network && !g__SW.m_bl_online_game) {
        if (g_G_Screen_Play.m_root_node)
            g_G_Screen_Play.m_root_node->set_visible(false);
        screen = kPlay_menu;
    } else if (gpSE) {
        // Fitted inside, so the whole map shows whatever the window's shape.
        gpSE->f_zoom_to_all(0, true);
    }
    g_Scene_now = screen;
    // Keeps the old and new screen different even when the target is the one already recorded as
    // old.
    if (screen == g_Scene_old)
        g_Scene_old = 0;
    if (CmyNodePanel* panel = g_game_Screens[screen])
        panel->m_relayout_countdown = 2;
}

} // namespace

void gf_tick_start_of_set_up_game()
{
    CGame_Step_Changes& c = g_GS_Changes;
    if (!c.m_bl_game_start_pending || !g_G_Screen_Play.m_buttons[0] || g_Scene_now != kMap_screen)
        return;
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
    // The running flags are set before the pass and tested again after it, so a start whose pass
    // clears m_bl_game_running is not announced.
    c.m_bl_game_running = 1;
    c.m_bl_game_running_stat = 1;
    c.f_current_Player_Turn__pass(false);
    c.m_bl_game_start_pending = 0;
    show_root(g_G_Screen_Play);
    if (c.m_bl_game_running)
        announce_started_game();
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    g_G_Screen_Play.m_relayout_countdown = 2;
}

void gf_tick_map_creation_steps()
{
    if (g_Scene_now == 8) {
        if (gp_this && gp_this->m_bl_map_creation_idle) {
            // Leaving screen 8 before posting keeps the next tick from posting a second creation.
            g_Scene_now = 9;
            HelloWorld* scene = gp_this;
            // The task runs later, so it compares the captured scene with gp_this and does nothing
            // when they no longer match.
            vx::post_to_main_thread([scene] {
                if (gp_this == scene)
                    scene->f_start_new_random_game(0);
            });
        }
        return;
    }
    // The screen is read again after this call, so a change to 15 made inside it is finished in
    // the same tick.
    gf_tick_online_speed_steps();
    if (g_Scene_now == 15)
        finish_map_creation();
}

void gf_Play_Menu___Load_the_last_game()
{
    // Comes before the scene test, so the online state is reset even without a main scene.
    gf_reset_online_state();
    if (!gp_this)
        return;
    g_GS_Changes.f_clean_selection(true, true, true);
    g_Scene_now = 7;
    g__LS.m_bl_reuse_start = 0;
    g__SW.f_leave_the_game();
    g__LS.m_s_file_name = C_load_save_wrapper::k_last_game;
    g__LS.m_bl_server_map = 0;
}

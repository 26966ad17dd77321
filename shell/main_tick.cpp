// The per-frame tick: the exit protocol and the blocks of the main body in their fixed order.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "library/local_map_files.h"
#include "core/map_edit_wrapper.h"
#include "library/stat_l_w_common.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"
#include "shell/online_setup.h"
#include "shell/busy_indicator.h"
#include "shell/button_bars.h"
#include "shell/game_start_steps.h"
#include "shell/exchange_indicators.h"
#include "shell/file_problem_messages.h"
#include "shell/game_tick_blocks.h"
#include "shell/hint_guidance.h"
#include "shell/library_blocks.h"
#include "shell/share_screenshot.h"
#include "shell/main_scene.h"
#include "view/message_panel.h"
#include "shell/online_game_data.h"
#include "shell/online_hand_over.h"
#include "shell/online_turn_countdown.h"
#include "shell/screen_switch.h"
#include "shell/startup_loading.h"

void HelloWorld::onTimer(float dt)
{
    // The idle flag stops a nested call from running the body twice, and a scene that is no longer
    // gp_this does not tick.
    if (gp_this != this || !m_bl_onTimer_idle)
        return;
    m_bl_onTimer_idle = 0;
    // While this timer flag is down, an exit request waits too; g_bl_exit stays 1 until a later
    // tick can serve it.
    if (g_GS_Changes.m_bl_GSC_Timer_idle) {
        if (g_bl_exit == 0) {
            f_run_tick_body(dt);
        } else if (g_bl_exit == 1) {
            // Raised to 2 before closing, so a further tick matches neither branch and the
            // shutdown runs once.
            g_bl_exit = 2;
            menuCloseCallback();
        }
    }
    m_bl_onTimer_idle = 1;
}

void HelloWorld::f_run_tick_body(float dt)
{
    if (m_progress_deadline_ms != 0)
        f_progress_bar__count_Ratio_from_Step();
    gf_tick_start_of_set_up_game();
    gf_tick_library_play_time_save(g_GS_Changes.m_bl_game_running && !g__ME.m_bl_in_editor);
    const int64_t now_epoch_ms = vx::epoch_ms();
    gf_tick_map_creation_steps();
    gf_tick_online_setup_rows();
    gf_tick_received_game_data();
    gf_tick_start_map_hand_out();
    gf_tick_online_story_sending();
    gf_tick_online_turn_countdown();
    gf_tick_share_result_sound();
    gf_tick_library_blocks();
    gf_tick_online_controller();
    gf_tick_file_problem_messages();
    // Placed after the blocks above so that a message they set appears in the same tick.
    gf_tick_message_panel(now_epoch_ms);
    gf_tick_human_automatic_moves();
    gf_serve_button_bar_requests();
    // On screens 8 and 11, and during start-up loading, there is neither a switch nor a dispatch.
    const bool creation_waits = g_Scene_now == 8 || g_Scene_now == 11;
    if (!creation_waits && !gf_startup_loading_runs()) {
        // A tick either switches or dispatches, so a new screen gets its first dispatch in a later
        // tick at the earliest.
        if (g_Scene_now != g_Scene_old)
            gf_switch_screen();
        else
            gf_same_screen_dispatch();
    }
    gf_hint_guidance_step();
    gf_exchange_indicators_tick();
    gf_tick_controller_and_turn_pass(dt);
    gf_list_local_map_files_if_asked();
}

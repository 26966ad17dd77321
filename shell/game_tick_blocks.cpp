/*
 * Steers automatic moves through two fields of g_GS_Changes, the asked kind and the running kind,
 * where 0 means none. An asked kind becomes the running one and is worked off in slices over many
 * ticks; once the asked field is 0 while a kind still runs, the moves are replayed and the running
 * field is cleared. Asking for kind 6 brings that about early. The turn pass reads the same
 * running field, so a requested pass stays pending until it is 0.
 */
#include "shell/game_tick_blocks.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "platform/engine/clock.h"
#include "shell/main_scene.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/play_bar_tile_info.h"

namespace {

constexpr int kStop_kind = 6;

void ask_bar_refresh()
{
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    g_G_Screen_Play.m_bl_refresh_auto_move_button__asked = 1;
}

void start_kind(CGame_Step_Changes& gsc)
{
    gsc.m_auto_move_kind_running = gsc.m_auto_move_kind_asked;
    if (gp_this) {
        gp_this->m_auto_moves_start_ms = vx::engine_ms();
        gp_this->f_progress_bar__count_Ratio_from_Step__Start(false, false);
    }
    // Marks where this run's changes begin; replay_finished_moves hands the number on as the start
    // of its replay.
    gsc.m_replay_from_change = g_change_nr_current_O;
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    gf_refresh_auto_move_buttons();
    gsc.m_animation_mode = 5;
    gsc.f_move_current_human_units_automatically_like_at_bot_turn____Start____Continue(true);
}

// The stop forgets the running kind's choice: in the selected province when it exists, else in
// the snapshot.
void forget_running_kind(CGame_Step_Changes& gsc)
{
    CGame_Step_Full* step = gsc.f_current_step();
    const size_t kind = size_t(gsc.m_auto_move_kind_running);
    if (step != nullptr) {
        const auto province = step->m_countries_list.find(g_map_marks.m_selected_province.m_id);
        std::vector<int>& values = province != step->m_countries_list.end() ? province->second.m_auto_move_values
                                                                            : step->m_auto_move_values;
        // A kind beyond the end of the list has no stored choice, so nothing is cleared for it.
        if (kind < values.size())
            values[kind] = 0;
    }
    // With the asked field at 0 and the kind still running, the caller's next test replays the
    // moves made so far in this same tick.
    gsc.m_auto_move_kind_asked = 0;
}

void replay_finished_moves(CGame_Step_Changes& gsc)
{
    gsc.m_animation_mode = 5;
    gsc.f_prepare_user_moves_for_sending(g_current_Player_nr, gsc.m_replay_from_change);
    // Mode 5 covers only the preparation above and is taken back before the wave starts.
    gsc.m_animation_mode = 0;
    gsc.f_Animation_start_next_wave(5);
    gsc.m_auto_move_kind_running = 0;
    if (gp_this)
        gp_this->f_progress_bar__count_Ratio_from_Step__End();
    ask_bar_refresh();
}

} // namespace

void gf_tick_human_automatic_moves()
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    if (gf_is_auto_move_kind(gsc.m_auto_move_kind_asked) && gsc.m_auto_move_kind_running == 0)
        start_kind(gsc);
    if (gsc.m_auto_move_kind_asked == kStop_kind && gf_is_auto_move_kind(gsc.m_auto_move_kind_running))
        forget_running_kind(gsc);
    if (gf_is_auto_move_kind(gsc.m_auto_move_kind_running) && gsc.m_auto_move_kind_asked == 0)
        replay_finished_moves(gsc);
    // The slice turn is asked for last, so it is not taken while no kind runs.
    if (gf_is_auto_move_kind(gsc.m_auto_move_kind_running) && g_map_draws.f_take_slice_turn()) {
        gsc.f_move_current_human_units_automatically_like_at_bot_turn____Start____Continue(false);
        if (gp_this)
            gp_this->f_progress_bar__count_Ratio_from_Step();
    }
    if (gsc.m_auto_move_kind_running == kStop_kind && gsc.m_auto_move_kind_asked == 0) {
        gsc.m_auto_move_kind_running = 0;
        ask_bar_refresh();
    }
}

void gf_tick_controller_and_turn_pass(float dt)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    // Runs before the test below, so a pass asked for during the timer can go through in the same
    // tick.
    gsc.on_GSC_Timer(dt);
    if (gsc.m_bl_pass_asked && gsc.m_auto_move_kind_running == 0) {
        // Cleared before the pass, so a request made during it survives for the next tick.
        gsc.m_bl_pass_asked = 0;
        gsc.f_current_Player_Turn__pass(true);
    }
}

// The controller's per-frame step: the pending tap or press, the waiting overlay, the bot's time
// slices and the map draw.
#include "common/hooks.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/online_game.h"
#include "core/pending_input.h"
#include "core/scene_hooks.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
bool online_game_in_play() { return gf_online_turn().f_online_game_in_progress(); }

bool editor_paints() { return g__ME.m_bl_in_editor && g__ME.m_paint_switch == 1; }

// The screens shown over the map, under which the map keeps being drawn.
bool map_is_drawn_under(int scene)
{
    static constexpr int k_screens[] = {4, 5, 6, 16, 27, 28, 29, 32, 36};
    return std::find(std::begin(k_screens), std::end(k_screens), scene) != std::end(k_screens);
}

std::string minutes_seconds_left(int64_t deadline_ms)
{
    // A deadline already past is clamped to 0 and shows 00:00; 125,900 ms left is cut to 125 s and
    // shows 02:05.
    const int64_t left_s = std::max<int64_t>(0, (deadline_ms - vx::engine_ms()) / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", int(left_s / 60), int(left_s % 60));
    return text;
}

} // namespace

void CGame_Step_Changes::on_GSC_Timer(float dt)
{
    // The flag is down while a step runs, so a nested call returns here. Any exit added between
    // the two writes below must raise it again, or later ticks stop here too.
    if (!m_bl_GSC_Timer_idle)
        return;
    if (!gpGI || g_current_archive_nr < 0 || g_current_archive_nr >= int(gpGI->m_p_GSA_archive.size())
        || !gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)])
        return;
    m_bl_GSC_Timer_idle = 0;
    if (g_map_draws.m_bl_idle) {
        f_tick_input();
        if (!m_bl_game_start_pending) {
            f_tick_waiting_overlay();
            f_tick_bot_step();
        }
        f_tick_draw(dt);
    }
    m_bl_GSC_Timer_idle = 1;
}

void CGame_Step_Changes::f_tick_input()
{
    // A wave that plays while a bot or the hint search thinks is not ended by a tap.
    const bool animation_running = m_wave_end_ms != 0 && !(m_bot_progress_total > 0);
    // Both coordinates must be 0 or more, so -1 marks no tap. A tap comes before a press: the
    // method returns without looking at g_pSender_for_react, even when the tap has to wait.
    if (g_tapped_new_x_get >= 0 && g_tapped_new_y_get >= 0) {
        if (animation_running) {
            g_tapped_new_x_get = g_tapped_new_y_get = -1;
            f_Animation_end_now();
        } else if (CMap_marks::m_map__big_redraw_mode__asked == 0 && !editor_paints()) {
            g_tapped_new_x = g_tapped_new_x_get;
            g_tapped_new_y = g_tapped_new_y_get;
            // The pair is cleared before onTap, so a tap stored during that call is not wiped, and
            // the locals keep the tile for the hint step even if onTap changes the globals.
            g_tapped_new_x_get = g_tapped_new_y_get = -1;
            const int x = g_tapped_new_x, y = g_tapped_new_y;
            onTap();
            f_tick_hint_after_tap(x, y);
        }
        return;
    }
    if (!g_pSender_for_react.expired()) {
        // No screen took the press: it is dropped, once a running animation has been ended.
        if (animation_running)
            f_Animation_end_now();
        else
            g_pSender_for_react.reset();
    }
}

void CGame_Step_Changes::f_tick_hint_after_tap(int x, int y)
{
    if (m_hint_state != 4)
        return;
    if (x == 0 || y == 0) {
        f_hint_clear(true, false);
    } else if (CBPT(x, y) == m_hint_cell) {
        // onTap has already run, so m_tap_state is what this tap led to; with 3 the hint stays in
        // state 4.
        if (m_tap_state != 3)
            m_hint_state = 3;
    } else {
        f_hint_clear(false, true);
        m_hint_state = 5;
    }
}

void CGame_Step_Changes::f_tick_waiting_overlay()
{
    const CPlayer_Info* player = gpGI ? gpGI->f_player(g_current_Player_nr) : nullptr;
    if (!player || !m_bl_game_running)
        return;
    const bool bot_thinks = m_bl_bot_thinking && m_bot_progress_total > 0 && m_bot_progress_done < m_bot_progress_total;
    const bool remote_plays = online_game_in_play() && !player->m_bl_local;
    if (!bot_thinks && !remote_plays)
        return;
    CWaiting_overlay_text& t = m_waiting_text;
    const int64_t now = vx::engine_ms();
    if (now - t.m_jitter_ms > 300) {
        t.m_jitter_ms = now;
        t.m_jitter = float(std::rand() % 40) / 100;
    }
    // A remote player's turn may have no progress total; 50 then stands in and a division by zero
    // is avoided.
    const float percent = m_bot_progress_total == 0 ? 50 : t.m_jitter + m_bot_progress_done / m_bot_progress_total * 100;
    const bool remote_human = player->m_bl_human && !player->m_bl_local;
    if (remote_human) {
        t.m_pending = mLE.getText(190, true, player->m_name, minutes_seconds_left(gf_online_turn().m_ms_turn_deadline));
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", double(percent));
        t.m_pending = mLE.getText(189, true, player->m_name, number);
    }
    // 0 means not started. Start 1 lets a remote human's overlay pass the wait below once the
    // clock is beyond 2,900 ms, while a bot that starts at 10,000 ms outside an online game waits
    // until 12,900 ms.
    if (t.m_start_ms == 0)
        t.m_start_ms = remote_human ? 1 : now;

    const CMap_view& map = g_map_view;
    if (t.m_pending == t.m_shown || !map.m_set_waiting_text || !map.m_set_waiting_text(t.m_pending))
        return;
    const bool long_enough = online_game_in_play() || now - t.m_start_ms >= 2900;
    const bool shown = map.m_waiting_overlay_shown && map.m_waiting_overlay_shown();
    // A bot's overlay appears only after 2.9 s of thinking, and never first at 87.5 % or more.
    if (m_animation_mode == 0 && long_enough && (percent < 87.5f || shown)) {
        gf_if_hooked(map.m_show_waiting_overlay);
        // Recorded only when the overlay is asked to show; until then m_shown stays different and
        // the text is offered to the map again on later ticks.
        t.m_shown = t.m_pending;
    }
}

void CGame_Step_Changes::f_tick_bot_step()
{
    if (!(m_bot_progress_total > 0))
        return;
    // Completed work is handed over before a new slice is considered, and the flags read below are
    // those f_got_a_moves leaves.
    if (m_bl_bot_thinking && m_bot_progress_done >= m_bot_progress_total)
        f_got_a_moves(true);
    const bool thinking = m_bl_bot_thinking || m_hint_state == 2;
    // f_take_slice_turn comes last, so it is asked only when every other condition already allows
    // a slice.
    if (m_ai2_step == 0 || !m_bl_bot_slice_idle || !m_bl_game_running || !thinking || !g_map_draws.f_take_slice_turn())
        return;
    m_bl_bot_slice_idle = 0;
    if (const CPlayer_Info* player = gpGI->f_player(g_current_Player_nr)) {
        std::srand(unsigned(vx::engine_ms()));
        // The current player can be a human here when the hint search thinks (m_hint_state 2); it
        // then uses the same easy search as a level 1 bot.
        if (player->m_bl_human || player->m_bot_level == 1)
            f_make_bot_move__Continue___AI__Easy();
        else
            f_make_bot_move__Continue___AI__NOT_Easy();
    }
    if (m_bot_progress_total > 0 && m_bot_progress_done >= m_bot_progress_total)
        f_check_for_loosers(false);
    m_bl_bot_slice_idle = 1;
}

void CGame_Step_Changes::f_tick_draw(float dt)
{
    gf_if_hooked(g_scene_hooks.m_draw, dt);
    // Idle is read again, since the scene's own draw hook has just run and may have changed it.
    if (g_map_draws.m_bl_idle && map_is_drawn_under(g_Scene_now))
        gf_if_hooked(g_map_view.m_draw, int(E_REFRESH_MODE::e_pending));
}

#include "shell/online_turn_countdown.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"

namespace {

bool my_human_turn_is_timed(const NMPE2& c, const CPlayer_Info& p)
{
    return g_current_Player_nr - 1 == c.m_my_player_index && p.m_bl_human && p.m_bl_local &&
           g_GS_Changes.m_bl_game_running && c.m_state == NMPE2::e_in_room && g__SW.m_ms_turn_deadline != 0;
}

// Shows the seconds left when they change; true once they are below 1 (truncated towards zero,
// negative once the deadline has passed).
bool show_seconds_left(C_story_wrapper& sw)
{
    const int seconds = int((sw.m_ms_turn_deadline - vx::engine_ms()) / 1000);
    if (seconds == sw.m_turn_seconds_shown)
        return false;
    sw.m_turn_seconds_shown = seconds;
    g_GS_Changes.f_time_left_update(seconds);
    return seconds < 1;
}

// Outside my own timed turn the game bar shows no seconds left.
void clear_seconds_left(C_story_wrapper& sw)
{
    if (sw.m_turn_seconds_shown == -1)
        return;
    sw.m_turn_seconds_shown = -1;
    g_GS_Changes.f_time_left_update(-1);
}

// A turn that this device waits for and nothing of which has come in.
bool waiting_for_a_remote_turn(const NMPE2& c, const CPlayer_Info& p)
{
    const C_story_wrapper& sw = g__SW;
    return !p.m_bl_local && g_GS_Changes.m_bl_game_running && c.m_state == NMPE2::e_in_room &&
           sw.m_ms_turn_deadline != 0 && g_GS_Changes.m_animation_mode == 0 && sw.m_recv_done == 0 &&
           sw.m_recv_filling == 0;
}

// Every device has the same deadline for a turn. Past it and the offline limit, while this
// device itself has the server, the seat that plays the current player is treated as gone, as a
// leaver is: the room reports it, and its player goes on as a bot.
void dismiss_a_silent_seat(NMPE2& c, const CPlayer_Info& p)
{
    if (!waiting_for_a_remote_turn(c, p) || !c.m_bl_connected || c.m_writes->m_ms_refused_since != 0 ||
        vx::engine_ms() <= g__SW.m_ms_turn_deadline + c.m_ms_offline_limit)
        return;
    const int seat = gf_seat_playing(g_current_Player_nr);
    if (seat != c.m_my_seat && c.f_if_player_P_is_active(uint8_t(seat)))
        c.f_dissmis_P(uint8_t(seat));
}

} // namespace

void gf_tick_online_turn_countdown()
{
    NMPE2* c = g_p_nmpe_2;
    if (c == nullptr || gpGI == nullptr || g_current_Player_nr < 1 || g_current_Player_nr > gpGI->m_players_Q)
        return;
    const CPlayer_Info* p = gpGI->f_player(g_current_Player_nr);
    if (p == nullptr)
        return;
    const bool timed = my_human_turn_is_timed(*c, *p);
    const bool time_up = timed && show_seconds_left(g__SW);
    if (!timed && g__SW.f_online_game_in_progress())
        clear_seconds_left(g__SW);
    dismiss_a_silent_seat(*c, *p);
    if (g__ME.m_edit_mode != 0)
        return;
    if (p->m_bl_local && (time_up || !p->m_bl_in_game)) {
        g__SW.m_ms_turn_deadline = 0;
        g_GS_Changes.f_pass_the_turn();
    }
}

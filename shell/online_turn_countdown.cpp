#include "shell/online_turn_countdown.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "dialogs/map_edit_wrapper.h"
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

} // namespace

void gf_tick_online_turn_countdown()
{
    const NMPE2* c = g_p_nmpe_2;
    if (c == nullptr || gpGI == nullptr || g_current_Player_nr < 1 || g_current_Player_nr > gpGI->m_players_Q)
        return;
    const CPlayer_Info* p = gpGI->f_player(g_current_Player_nr);
    if (p == nullptr)
        return;
    const bool time_up = my_human_turn_is_timed(*c, *p) && show_seconds_left(g__SW);
    if (g__ME.m_edit_mode != 0)
        return;
    if (p->m_bl_local && (time_up || !p->m_bl_in_game)) {
        g__SW.m_ms_turn_deadline = 0;
        g_GS_Changes.f_pass_the_turn();
    }
}

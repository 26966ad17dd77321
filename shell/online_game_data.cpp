/*
 * Hands out the start map of a new online game and takes in what other participants send. One tick
 * sends the start map from the fastest participant; the other picks a finished receive set, checks
 * that it is due and takes it as the new game's map or as a remote turn to replay. Both need a
 * seat in the room.
 */
#include "shell/online_game_data.h"

#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "view/my_node_panel.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"

namespace {

constexpr int kPlay_menu = 2;
constexpr int kStart_map_hand_out = 12;
constexpr int kStart_map_sent = 13;
constexpr int kStart_map_awaited = 14;
constexpr int kStart_map_here = 15;
constexpr int kReplay_from_turn_start = 4;

bool seated() { return g_p_nmpe_2 != nullptr && g_p_nmpe_2->m_my_seat != 0; }

bool current_player_is_local()
{
    const CPlayer_Info* p = gpGI != nullptr ? gpGI->f_player(g_current_Player_nr) : nullptr;
    return p != nullptr && p->m_bl_local;
}

// A turn is taken when its maps and moves are all here, or when its last part has come, or when
// the wait for the missing parts is over; moves alone never are.
bool turn_complete_or_waited_for(const C_sw_recv_set& set)
{
    const auto holds = [&set](int type) { return !set.m_buffer.m_by_type[type].empty(); };
    if (!holds(e_story_map_01) && !holds(e_story_map_01_start))
        return false;
    if (holds(e_story_map_01) && holds(e_story_map_01_start) && holds(e_story_units_moves))
        return true;
    return set.m_bl_more_parts == 0 || vx::engine_ms() > g__SW.m_ms_parts_deadline;
}

bool set_due(int index)
{
    // Index 0 means that no set is waiting, so only sets 1 and 2 pass.
    if (!seated() || g__TD__fastest_participant_0 < 0 || index < 1 || index > 2)
        return false;
    const C_sw_recv_set& set = g__SW.m_recv_sets[size_t(index)];
    // While the new game's map is awaited, the tests of the current player and of completeness do
    // not apply. At other times a received turn is refused while a local player is on turn.
    const bool new_game_map_awaited = g_Scene_now == kStart_map_awaited && !g__TD__I_am_the_fastest_participant;
    if (!new_game_map_awaited && (gpGI == nullptr || current_player_is_local() || !turn_complete_or_waited_for(set)))
        return false;
    return gf_received_turn_not_behind(set.m_turn, set.m_player);
}

void ask_play_screen_layout()
{
    if (CmyNodePanel* panel = g_game_Screens[kMap_screen])
        panel->m_relayout_countdown = 2;
    g_G_Screen_Map.m_bl_layout_changed = 1;
}

void take_new_game_map(int set)
{
    C_story_wrapper& sw = g__SW;
    // A true result means the map was refused. The sender's seat is read before the reset of the
    // set that holds it.
    if (sw.f___b__game_data__Map_01___take(0)) {
        sw.f_leave_for_bad_data(sw.m_recv_sets[size_t(set)].m_seat);
        sw.f_reset_data__recieved(set);
        g_Scene_now = kPlay_menu;
        return;
    }
    sw.f_reset_data__recieved(set);
    g_Scene_now = kStart_map_here;
    g_GS_Changes.m_bl_game_start_pending = 1;
    g_GS_Changes.f_game_data_and_map__setup(true);
    gf_ask_big_redraw(3);
    ask_play_screen_layout();
}

// A refused turn has already left the online game; the replay is set up either way.
void take_remote_turn()
{
    g__SW.f___b__game_data__take();
    g_G_Screen_Map.f_hide_waiting_overlay();
    g_GS_Changes.m_animation_mode = kReplay_from_turn_start;
    // One millisecond in the past, so a comparison with the clock finds this time already over.
    g_GS_Changes.m_wave_end_ms = vx::engine_ms() - 1;
    gf_ask_big_redraw(2);
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    ask_play_screen_layout();
}

} // namespace

void gf_tick_start_map_hand_out()
{
    if (!seated() || !g__TD__I_am_the_fastest_participant || g_Scene_now != kStart_map_hand_out)
        return;
    // Moving to the next screen first makes the check above fail on the next tick, so the map is
    // sent once.
    g_Scene_now = kStart_map_sent;
    g_GS_Changes.f_send_current_ended_turn_moves_to_others_participants(1);
}

void gf_tick_received_game_data()
{
    C_story_wrapper& sw = g__SW;
    // A finished set waits in m_recv_done while another is still being filled.
    if (sw.m_recv_done != 0 && sw.m_recv_filling == 0)
        sw.m_recv_apply = sw.m_recv_done;
    const int set = sw.m_recv_apply;
    if (set_due(set)) {
        // Cleared only once the set is due; otherwise m_recv_done keeps it and the next tick tries
        // again.
        if (sw.m_recv_apply == sw.m_recv_done)
            sw.m_recv_done = 0;
        if (g_Scene_now == kStart_map_awaited)
            take_new_game_map(set);
        else
            take_remote_turn();
    }
    sw.m_recv_apply = 0;
}

/*
 * Turns the online controller's state and callbacks into screen changes, messages and story
 * traffic. The controller tick compares the state with the last one it saw and reacts once to each
 * difference: a ready room opens screen 3, and a return to idle goes back to screen 2 unless an
 * online game is on. Stories leave one at a time from the buffers in g__SW: the sending tick notes
 * the version in flight, and the acknowledgement empties that buffer and lets the next story go.
 * Callbacks are bound after the controller exists, since without it they stay unset.
 */
#include "shell/online_hand_over.h"
#include "shell/online_setup.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "online/nmpe2.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "common/analytics_events.h"
#include "core/shown_message.h"

int g_network_game_status__OLD = 0;

namespace {

// Story types from this one on carry game data and are published from send set 1 or 2; lower types
// are set-up stories in set 0.
constexpr int k_first_game_data_type = e_story_map_01;
constexpr int k_msg_partner_cancelled = 194, k_msg_player_left = 196, k_msg_named_player_left = 197;
constexpr int k_msg_search_error = 214;
constexpr int k_msg_lost_the_server_in_game = 700, k_msg_lost_the_server = 701;
constexpr int k_msg_connection_failed = 702, k_msg_no_partner_found = 703;

// The buffer of `type` that publishing uses: set 0 for set-up stories, the set being
// published for game data (null while none is).
std::vector<uint8_t>* publishing_buffer(C_story_wrapper& sw, int type)
{
    if (type < k_first_game_data_type)
        return &sw.m_send_sets[0].m_by_type[type];
    if (sw.m_send_publishing < 1 || sw.m_send_publishing > 2)
        return nullptr;
    return &sw.m_send_sets[sw.m_send_publishing].m_by_type[type];
}

// Screen 16 is the game-ended menu. A game that has got there no longer counts as running, so a
// later leaver raises no message.
bool online_game_running()
{
    return g__SW.m_bl_online_game && !g__SW.m_bl_stopping && g_Scene_now != 16;
}

void react_to_room_ready(NMPE2& c)
{
    gf_hide_and_clean_error_msg(0, false);
    g__SW.m_bl_stopping = 0;
    g__SW.m_bl_reason_shown = 0;
    g_Scene_now = 3;
    g_new_game_asked_network = 1;
    // Seat 0 stands for no seat, so with fewer than two entries nobody is seated and the count is
    // 0.
    const int active = c.m_seats.size() < 2 ? 0 : c.f_count_active_seats();
    c.m_active_players_Q = active;
    g__md___online_game_players_Q = active;
    c.m_bl_changed = 1;
}

// Why a search for partners ended: the connection failed, or no partner was found.
void show_search_error(int error)
{
    switch (error) {
    case NMPE2::e_no_connection:
        gf_set_new_Msg(k_msg_connection_failed, false);
        break;
    case NMPE2::e_timeout_waiting:
    case NMPE2::e_all_left:
    case NMPE2::e_forming_failed:
        gf_set_new_Msg(k_msg_no_partner_found, false);
        break;
    default:
        gf_set_new_Msg(k_msg_search_error, true, NMPE2::f_return_str_error_by_code(error));
        break;
    }
}

void react_to_idle(NMPE2& c)
{
    // An error code of 1 or more is explained to the player. Without one the message on show is
    // taken down, except while a game runs or when a reason is already displayed, which would
    // otherwise vanish unread.
    if (g_new_game_asked_network) {
        if (c.m_error >= 1)
            show_search_error(c.m_error);
        else if (!online_game_running() && !g__SW.m_bl_reason_shown)
            gf_hide_and_clean_error_msg(0, false);
    }
    // The old status still holds the state before this one, because gf_tick_online_controller
    // stores the new state after the reaction. Storing it earlier would make this test for 5 miss
    // the change.
    if (g_network_game_status__OLD == 5 && g_Scene_now != 2 && !g__SW.m_bl_online_game) {
        if (g_Scene_now != 16 && !g__SW.m_bl_stopping)
            gf_set_new_Msg(c.m_bl_lost_the_server ? k_msg_lost_the_server : k_msg_partner_cancelled, false);
        g_Scene_old = 0;
        g_Scene_now = 2;
    }
    // An online game that is not stopping is not left here, even though the controller went idle.
    if (!g__SW.m_bl_online_game || g__SW.m_bl_stopping)
        g__SW.f_leave_the_game();
}

// When this device lost the server itself, it says so; otherwise it names the first leaver (the
// game's name of the player that seat played), or says a player left.
void show_who_left()
{
    if (g_p_nmpe_2 == nullptr)
        return;
    if (g_p_nmpe_2->m_bl_lost_the_server) {
        gf_set_new_Msg(k_msg_lost_the_server_in_game, false);
        return;
    }
    const std::set<int> seats = g_p_nmpe_2->f_get_seats_lefting_the_game();
    // The set is sorted, so with seats 3 and 2 both gone the message names the player of seat 2
    // and nobody else.
    const std::string name = seats.empty() ? std::string() : gf_name_of_seat(*seats.begin());
    if (name.empty())
        gf_set_new_Msg(k_msg_player_left, false);
    else
        gf_set_new_Msg(k_msg_named_player_left, true, name);
}

// Whether or not a game runs, a leaver's player goes to the fastest remaining device.
void choose_the_fastest_again()
{
    if (g__TD__fastest_participant_0 >= 0)
        g__SW.f_manage_fastest_online_players_list(g_Scene_now == 4);
    if (g_Scene_now >= 10 && g_Scene_now <= 14)
        g__SW.f___a__game_data__players_speed___check___after_send_or_recieve();
}

} // namespace

void gf_bind_online_story_callbacks()
{
    // Set before the null test, because this hook does not depend on the controller.
    g_p_sw_shown_dialog_values = &gf_shown_setup_dialog_values;
    if (g_p_nmpe_2 == nullptr)
        return;
    g_p_nmpe_2->m_cb_some_player_left_the_game = &gf_cb_some_player_left_the_game;
    g_p_nmpe_2->m_cb_all_P_said_they_got_my_Story = &gf_cb_all_P_said_they_got_my_Story;
    g_p_nmpe_2->m_cb_I_recieved_a_new_Story__and_all_others = &gf_cb_I_recieved_a_new_Story__and_all_others;
}

void gf_cb_some_player_left_the_game()
{
    if (online_game_running() && g_GS_Changes.m_bl_game_running && g_GS_Changes.m_bl_game_running_stat)
        show_who_left();
    choose_the_fastest_again();
}


void gf_Connect__then__CreateRoom()
{
    gf_hide_and_clean_error_msg(0, true);
    gf_log_event("game_asked_NET");
    NMPE2* c = g_p_nmpe_2;
    if (c == nullptr)
        return;
    if (!c->m_bl_initialised)
        c->f_backend_init();
    // Cleared before the search starts; a leftover code of 1 or more would make react_to_idle
    // report an earlier failure for this search.
    c->m_error = NMPE2::e_all_ok;
    c->f_switch_to_M_N(NMPE2::e_looking, 2);
    c->m_players_requested = 2;
}

// Matches the types that sending scans; emptying a buffer also forgets its version, so a
// version that comes round again after 127 stories cannot match a stale type.
void gf_cb_all_P_said_they_got_my_Story(uint16_t version)
{
    C_story_wrapper& sw = g__SW;
    for (int type = 0; type < k_story_types_Q; ++type) {
        if (sw.m_sent_versions[type] != version)
            continue;
        if (std::vector<uint8_t>* buffer = publishing_buffer(sw, type))
            buffer->clear();
        sw.m_sent_versions[type] = 0;
        // Once everybody holds the start story, the device that handed out the map stops waiting
        // on 13 and enters the game through 15.
        if (type == e_story_map_01_start && g_Scene_now == 13)
            g_Scene_now = 15;
        break;
    }
    // Cleared even when no type matched, since nothing further is sent while this is nonzero.
    sw.m_version_in_flight = 0;
}

void gf_cb_I_recieved_a_new_Story__and_all_others(uint8_t seat, const std::string& story)
{
    NMPE2* c = g_p_nmpe_2;
    // The story is dropped unless this device's seat and the sender's are both active, so a late
    // story from a dismissed seat is not dispatched.
    if (c == nullptr || c->m_my_seat == 0 || !c->f_if_player_P_is_active(uint8_t(c->m_my_seat)) ||
        !c->f_if_player_P_is_active(seat))
        return;
    g__SW.f_get_story_data___make_call(seat, story);
}

void gf_tick_online_story_sending()
{
    NMPE2* c = g_p_nmpe_2;
    C_story_wrapper& sw = g__SW;
    if (c == nullptr || c->m_my_seat == 0)
        return;
    if (sw.m_version_in_flight != 0 || !c->f_bl_is_all_active_participants_have_my_last_story())
        return;
    for (int type = 0; type < k_story_types_Q; ++type) {
        // The set is chosen while nothing is in flight, so that the acknowledgement finds the
        // buffer in the same set. A ready value other than 1 or 2 gives a null buffer, and the
        // game-data types are passed over.
        if (type >= k_first_game_data_type)
            sw.m_send_publishing = sw.m_send_ready;
        const std::vector<uint8_t>* buffer = publishing_buffer(sw, type);
        if (buffer == nullptr || buffer->empty())
            continue;
        const uint8_t version = c->f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(
            std::string(buffer->begin(), buffer->end()));
        // A version of 0 means nothing is in flight: the buffer keeps its bytes and a later tick
        // tries again. The scan starts at type 0 on every call, so lower types go first: with
        // types 2 and 5 filled, 2 is sent and 5 waits for its acknowledgement.
        sw.m_version_in_flight = version;
        sw.m_sent_versions[type] = version;
        return;
    }
}

void gf_tick_online_controller()
{
    NMPE2* c = g_p_nmpe_2;
    if (c == nullptr)
        return;
    if (c->m_bl_initialised && c->m_bl_idle)
        c->f_OnTimer();
    // Read after the timer call, so a state changed by it is handled in the same tick.
    const int state = c->m_state;
    if (state == g_network_game_status__OLD)
        return;
    if (state == NMPE2::e_in_room)
        react_to_room_ready(*c);
    else if (state == NMPE2::e_idle)
        react_to_idle(*c);
    g_network_game_status__OLD = state;
    if (state == NMPE2::e_idle) {
        if (!g__SW.m_bl_online_game)
            g_Scene_now = 2;
    } else if (g_new_game_asked_network) {
        if (state == NMPE2::e_in_room) {
            g_Scene_now = 3;
        } else {
            // Each change to a state other than idle or in-room during a request resets the data
            // again, not just the first one of a search.
            g__SW.f_reset_data__all(true);
            g_Scene_now = 19;
        }
    }
}

/*
 * Writes the header of outgoing stories, checks and dispatches incoming ones, and resets or leaves
 * the online game. Senders put the header on a story and leave it in a send set of the shared
 * wrapper. A received text passes the byte, protocol and header checks in that order before it
 * reaches the panel, speed or game data handler. Refused data is dropped or, in the gravest case,
 * makes this device leave the game, which ends in a full reset of the sets, counters and panel
 * table.
 */
#include "online/story_wrapper.h"

#include "common/analytics_events.h"
#include "common/screens.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/shown_message.h"
#include "core/timed_game.h"
#include "online/nmpe2.h"
#include "view/game_screen_play.h"

C_story_wrapper g__SW;
T_start_panels g__TD_start_panels_v_v_v;
int g__TD__fastest_participant_0 = -1;
int g_kk_send_q = 0;
int g_kk_reci_q = 0;

namespace {
// The core reaches the online turn and records ended turns through the wrapper.
const bool k_hooked_into_core = [] {
    // Runs while the program's globals are initialised. The wrapper is defined above in the same
    // file, so it is already constructed when its address is handed out.
    g_p_online_turn = &g__SW;
    g_p_online_record_ended_turn = [](int player) { g__SW.f_record_ended_turn(player); };
    return true;
}();
} // namespace

namespace {

constexpr int k_panels_Q = 14;
constexpr int k_panel_seats_Q = 9;
constexpr int k_msg_newer_version = 15, k_msg_older_version = 16, k_msg_bad_data = 704;
// Every protocol number of this game has 1 as its high base-126 digit; a header with another
// one is not a story of any version.
constexpr uint8_t k_protocol_high_digit = k_story_protocol / 126;

bool header_digit(uint8_t b) { return b >= 1 && b <= 126; }

bool story_bytes(const std::string& text)
{
    for (char c : text) {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b < 1 || b > 127)
            return false;
    }
    return true;
}

bool speed_story_screen(int screen)
{
    return screen == 3 || (screen >= 7 && screen <= 14) || screen == 20 || screen == 21 || screen == 31;
}

} // namespace

std::string gf_name_of_seat(int seat)
{
    // Seat 0 belongs to players without a seat, so it is not searched for among them.
    if (gpGI != nullptr && seat > 0)
        for (const CPlayer_Info& player : gpGI->m_players)
            if (player.m_bl_human && player.m_participant_index == seat && !player.m_name.empty())
                return player.m_name;
    return g_p_nmpe_2 != nullptr ? g_p_nmpe_2->f_return_player_name_by_byte_id_from_1(seat) : std::string();
}

void C_sw_buffer::f_clear()
{
    for (auto& buffer : m_by_type)
        buffer.clear();
}

std::array<uint8_t, k_story_header_bytes> gf_story_header(int type, int turn, int player, uint8_t flag)
{
    // A negative turn is written as 0. Turn 300 becomes 3 and 49 (2 * 126 + 48, each digit plus
    // 1), and turns repeat from 15876 on. Player -1 wraps to 125 and is written as 126, so these
    // bytes are never zero.
    const int t = turn < 0 ? 0 : turn;
    return {uint8_t('A'),
            uint8_t(k_story_protocol % 126),
            uint8_t(k_story_protocol / 126),
            uint8_t(type),
            uint8_t((t / 126) % 126 + 1),
            uint8_t(t % 126 + 1),
            uint8_t(((player % 126) + 126) % 126 + 1),
            uint8_t(flag + 1)};
}

void C_story_wrapper::f_mark_story_data_before_send(int type, std::vector<uint8_t>& story, uint8_t flag, int player)
{
    // Without a controller the story is not even grown, so a caller cannot count on 8 bytes being
    // there.
    if (g_p_nmpe_2 == nullptr)
        return;
    ++g_kk_send_q;
    if (story.size() < k_story_header_bytes)
        story.resize(k_story_header_bytes);
    const auto header = gf_story_header(type, gf__get_current_turn_nr(), player, flag);
    // Overwrites the first 8 bytes, so a story that already has content must have kept them free.
    std::copy(header.begin(), header.end(), story.begin());
}

int C_story_wrapper::f_get_story_data___make_call(uint8_t seat, const std::string& text)
{
    // The shortest story is the header alone: the moves story of an empty moves list.
    if (g_p_nmpe_2 == nullptr || text.size() < k_story_header_bytes - 1)
        return 0;
    ++g_kk_reci_q;
    if (!story_bytes(text))
        return 0;
    // The version byte is cut off, so each index is one lower than in the written header: the type
    // is byte 3 there and byte 2 here.
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const int protocol = byte(0) + 126 * byte(1);
    // Tested before the comparisons below, which would otherwise take a header with high digit 2
    // for a newer version. This device leaves only when it has a seat and the sender is active.
    if (byte(1) != k_protocol_high_digit) {
        if (g_p_nmpe_2->m_my_seat != 0 && g_p_nmpe_2->f_if_player_P_is_active(seat))
            f_leave_for_bad_data(seat);
        return 0;
    }
    // An older sender only causes a message, while a newer one also stops this device's online
    // game.
    if (protocol < k_story_protocol) {
        if (g_p_nmpe_2->f_if_player_P_is_active(seat))
            gf_set_new_Msg(k_msg_older_version, true, gf_name_of_seat(seat));
        return 0;
    }
    if (protocol > k_story_protocol) {
        if (g_p_nmpe_2->m_my_seat != 0) {
            gf_set_new_Msg(k_msg_newer_version, true, gf_name_of_seat(seat));
            m_bl_stopping = 1;
        }
        return 0;
    }
    const int type = byte(2);
    if (type < e_story_panel_1 || type > e_story_units_moves || !header_digit(byte(3)) || !header_digit(byte(4)) ||
        !header_digit(byte(5)) || !header_digit(byte(6)))
        return 0;
    // Other types need content after the header; only an empty moves list may end there.
    if (text.size() == k_story_header_bytes - 1 && type != e_story_units_moves)
        return 0;
    if (type <= e_story_panel_last) {
        f___panel_1___recieved(seat, text, type);
    } else if (type == e_story_speed) {
        // On other screens the speed story is dropped, yet its type is still returned as handled.
        if (speed_story_screen(g_Scene_now))
            f___a__game_data__players_speed___recieved(seat, text);
    } else {
        f___b__game_data__recieve(seat, text, type);
    }
    return type;
}


void C_story_wrapper::f_reset_data__sent(int set)
{
    if (set >= 0 && set < int(m_send_sets.size()))
        m_send_sets[set].f_clear();
}

void C_story_wrapper::f_reset_data__recieved(int set)
{
    if (set < 0 || set >= int(m_recv_sets.size()))
        return;
    C_sw_recv_set& recv = m_recv_sets[set];
    recv.m_buffer.f_clear();
    recv.m_turn = -1;
    recv.m_player = -1;
    recv.m_seat = 0;
    recv.m_bl_more_parts = 0;
    // The three receive sets share this one deadline, so resetting one of them ends the wait for
    // parts of the others too.
    m_ms_parts_deadline = 0;
}

void C_story_wrapper::f_reset_data__all(bool panels)
{
    g_kk_send_q = 0;
    g_kk_reci_q = 0;
    g__TD__I_am_the_fastest_participant = false;
    g__TD__fastest_participant_0 = -1;
    m_send_recording = m_send_ready = m_send_publishing = 0;
    m_recv_filling = m_recv_done = m_recv_apply = 0;
    m_sent_versions.fill(0);
    m_version_in_flight = 0;
    for (int set = 0; set < 3; ++set) {
        f_reset_data__sent(set);
        f_reset_data__recieved(set);
    }
    // A reset without panels keeps the dialog values and who last sent them.
    if (!panels)
        return;
    m_panel_last_sender.fill(0);
    // Each of the 14 panels gets 9 empty seat entries: the table then counts as ready, but holds
    // no values until the entries are filled.
    g__TD_start_panels_v_v_v.assign(k_panels_Q, std::vector<std::vector<uint8_t>>(k_panel_seats_Q));
}

void C_story_wrapper::f_leave_the_game()
{
    gf_log_event("map_leave_game");
    g_GS_Changes.f_time_left_update(-1);
    if (g_p_nmpe_2 != nullptr) {
        g_p_nmpe_2->f_me_exit();
        // Cleared after the exit, so no error set during it stays behind.
        g_p_nmpe_2->m_error = 0;
    }
    g_GS_Changes.f_clean_selection(true, true, true);
    g_GS_Changes.m_bl_game_running = 0;
    g_GS_Changes.m_ai2_step = 0;
    g_GS_Changes.m_bot_progress_total = 0;
    g_GS_Changes.m_bot_progress_done = 0;
    g_GS_Changes.f_make_bot_move_Stop_fake();
    f_reset_data__all(true);
    m_bl_online_game = 0;
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    gf_timed_game_left();
}

void C_story_wrapper::f_leave_for_bad_data(int seat)
{
    // The name is looked up before leaving, since the exit gives up the room the seat belongs to.
    const std::string name = gf_name_of_seat(seat);
    f_leave_the_game();
    // The flags and the message are set after leaving, so that nothing done on the way out
    // replaces them.
    m_bl_stopping = 1;
    m_bl_reason_shown = 1;
    gf_set_new_Msg(k_msg_bad_data, true, name);
}

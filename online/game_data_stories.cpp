// Game data stories: the map states and the moves of an ended turn recorded for sending, and
// received game data gathered by turn and player into the receive sets.
#include "common/screens.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "online/game_data_codec.h"
#include "online/map_story_game.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"


namespace {

constexpr uint8_t k_moves_flag = 31;
// While a device waits for the map of a new game, that map comes from the fastest participant.
constexpr int k_screen_waiting_for_the_map = 14;

bool history_entry_current()
{
    return g_change_nr_current_A >= 0 && g_change_nr_current_A < int(g_GS_Changes.m_steps_history.size());
}

// Game data is recorded only by a seated device into one of the two game-data send sets.
bool recording_possible(int set) { return g_p_nmpe_2 != nullptr && g_p_nmpe_2->m_my_seat != 0 && set >= 1 && set <= 2; }

// Game data of a player the game has is taken only from the seat that plays it.
bool sent_by_its_seat(uint8_t seat, int player)
{
    return gpGI == nullptr || gpGI->f_player(player) == nullptr || gf_seat_playing(player) == seat;
}

// The shortest received text of a game data story: an empty moves list is its header alone.
std::size_t shortest_received(int type)
{
    return type == e_story_units_moves ? k_story_header_bytes - 1 : k_story_header_bytes + 1;
}

} // namespace

int gf_seat_playing(int player)
{
    if (gpGI == nullptr)
        return 0;
    const CPlayer_Info* p = gpGI->f_player(player);
    if (p != nullptr && p->m_bl_human && p->m_participant_index > 0 && g_Scene_now != k_screen_waiting_for_the_map)
        return p->m_participant_index;
    const int fastest = g__TD__fastest_participant_0;
    return fastest >= 0 && fastest < int(gpGI->m_players.size()) ? gpGI->m_players[size_t(fastest)].m_participant_index : 0;
}

bool gf_received_turn_not_behind(int turn, int player)
{
    const int mine = gf__get_current_turn_nr();
    return mine < turn || (mine == turn && g_current_Player_nr <= player);
}

void C_story_wrapper::f___b__game_data__Map_01___record_for_later_broadcast(int entry, int flag, int player,
                                                                             bool with_money)
{
    C_map_story s;
    if (!recording_possible(m_send_recording) || !gf_map_story_of_entry(entry, with_money, s))
        return;
    std::vector<uint8_t> story = gf_map_story_bytes(s);
    f_mark_story_data_before_send(s.m_type, story, uint8_t(flag), player);
    m_send_sets[m_send_recording].m_by_type[s.m_type] = std::move(story);
}

void C_story_wrapper::f___b__game_data__Units_moves___record_for_later_broadcast(int player)
{
    if (!recording_possible(m_send_recording))
        return;
    const std::vector<CCell_changes_Move_Wave> moves(g_GS_Changes.m_moves_list.begin(), g_GS_Changes.m_moves_list.end());
    std::vector<uint8_t> story;
    f_mark_story_data_before_send(e_story_units_moves, story, k_moves_flag, player);
    const std::string text = gf_moves_story_text(moves);
    story.insert(story.end(), text.begin(), text.end());
    story.push_back(0);
    m_send_sets[m_send_recording].m_by_type[e_story_units_moves] = std::move(story);
}

// `text` has lost its version byte: 5, 1, type, turn high, turn low, player, flag, body.
void C_story_wrapper::f_record_ended_turn(int player)
{
    // The set not being published, so that a turn still going out is not overwritten.
    m_send_recording = m_send_publishing == 1 ? 2 : 1;
    m_send_ready = 0;
    f_reset_data__sent(m_send_recording);
    const int n = int(g_GS_Changes.m_steps_history.size());
    if (n >= 2 && !g_GS_Changes.m_moves_list.empty()) {
        f___b__game_data__Map_01___record_for_later_broadcast(1, 1, player, true);
        f___b__game_data__Map_01___record_for_later_broadcast(0, 1, player, true);
        f___b__game_data__Units_moves___record_for_later_broadcast(player);
    } else if (n >= 1) {
        f___b__game_data__Map_01___record_for_later_broadcast(n - 1, 0, player, true);
    }
    for (int type : {e_story_map_01, e_story_map_01_start, e_story_units_moves})
        m_sent_versions[type] = 0;
    m_send_ready = m_send_recording;
    m_send_recording = 0;
    if (n == 0)
        f_leave_the_game();
}

void C_story_wrapper::f___b__game_data__recieve(uint8_t seat, const std::string& text, int type)
{
    if (type < e_story_map_01 || type > e_story_units_moves || text.size() < shortest_received(type))
        return;
    const int turn = gf_field_value(uint8_t(text[3]), uint8_t(text[4]));
    const int player = int(uint8_t(text[5])) - 1;
    // A player the game lacks is gathered like any other; taking the set refuses it.
    if (turn < 0 || player < 1 || !history_entry_current() || !gf_received_turn_not_behind(turn, player) ||
        !sent_by_its_seat(seat, player) || m_recv_filling != 0)
        return;
    const int set = m_recv_apply == 1 ? 2 : 1;
    m_recv_filling = set;
    m_recv_done = 0;
    C_sw_recv_set& recv = m_recv_sets[set];
    if (recv.m_turn != turn || recv.m_player != player)
        f_reset_data__recieved(set);
    std::vector<uint8_t>& buffer = recv.m_buffer.m_by_type[type];
    buffer.assign(text.begin() + 1, text.end());
    buffer.push_back(0);
    recv.m_bl_more_parts = uint8_t(text[6]) % 2 == 0 ? 1 : 0;
    recv.m_turn = turn;
    recv.m_player = player;
    recv.m_seat = seat;
    if (m_ms_parts_deadline == 0)
        m_ms_parts_deadline = vx::engine_ms() + m_ms_parts_wait;
    m_recv_filling = 0;
    m_recv_done = set;
}

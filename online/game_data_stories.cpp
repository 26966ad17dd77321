// Game data stories: the moves of an ended turn as a story, and received game data gathered by
// turn and player into the receive sets.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "online/game_data_codec.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"
#include "shell/current_turn.h"

#include <algorithm>

namespace {

constexpr uint8_t k_moves_flag = 31;

bool history_entry_current()
{
    return g_change_nr_current_A >= 0 && g_change_nr_current_A < int(g_GS_Changes.m_steps_history.size());
}

// A received turn must not lie before this device's own.
bool turn_not_behind(int turn, int player)
{
    const int mine = gf__get_current_turn_nr();
    return mine < turn || (mine == turn && g_current_Player_nr <= player);
}

// A turn cannot hold more moves than twice the land tiles.
std::size_t moves_bound() { return 2 * std::size_t(std::max(CMap::m_land_tiles_Q, 0)); }

} // namespace

void C_story_wrapper::f___b__game_data__Units_moves___record_for_later_broadcast(int player)
{
    ++m_moves_stories_recorded;
    if (g_p_nmpe_2 == nullptr || g_p_nmpe_2->m_my_seat == 0 || m_send_recording < 1 || m_send_recording > 2)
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
void C_story_wrapper::f___b__game_data__recieve(uint8_t, const std::string& text, int type)
{
    if (text.size() <= k_story_header_bytes || type < e_story_map_01 || type > e_story_units_moves)
        return;
    const int turn = gf_field_value(uint8_t(text[3]), uint8_t(text[4]));
    const int player = int(uint8_t(text[5])) - 1;
    const int players_Q = gpGI != nullptr ? int(gpGI->m_players.size()) : 0;
    if (turn < 0 || player < 1 || player > players_Q || !history_entry_current() || !turn_not_behind(turn, player) ||
        m_recv_filling != 0)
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
    if (m_ms_parts_deadline == 0)
        m_ms_parts_deadline = vx::engine_ms() + m_ms_parts_wait;
    m_recv_filling = 0;
    m_recv_done = set;
}

bool C_story_wrapper::f___b__game_data__Units_moves___take()
{
    if (g_p_nmpe_2 == nullptr || g_p_nmpe_2->m_my_seat == 0 || m_recv_apply < 1 || m_recv_apply > 2)
        return true;
    const std::vector<uint8_t>& buffer = m_recv_sets[m_recv_apply].m_buffer.m_by_type[e_story_units_moves];
    // The gathered buffer: type, turn high, turn low, player, flag, text, 0.
    constexpr std::size_t k_text_at = k_story_header_bytes - 2;
    if (buffer.size() < k_text_at + 1)
        return true;
    const std::string text(buffer.begin() + k_text_at, buffer.end() - 1);
    std::vector<CCell_changes_Move_Wave> moves;
    if (!gf_read_moves_story_text(text, moves_bound(), moves))
        return true;
    return !g_GS_Changes.f_take_received_moves(moves);
}

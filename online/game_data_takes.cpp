// Received game data taken into the game: every map story and the moves of a receive set are read
// and checked on copies first, then the history, the map statics and the moves list are written.
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "online/game_data_codec.h"
#include "online/map_story.h"
#include "online/map_story_game.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

#include <algorithm>
#include <map>

namespace {

// A received map may set a new size only while this device waits for the map of a new game.
constexpr int k_screen_waiting_for_the_map = 14;

// A gathered buffer holds the received text from its second byte on and a final 0; its first
// byte, the protocol number's low digit, is put back for the readers of received texts.
std::string received_text(const std::vector<uint8_t>& buffer)
{
    std::string text(1, char(k_story_protocol % 126));
    text.append(buffer.begin(), buffer.end() - 1);
    return text;
}

bool seated() { return g_p_nmpe_2 != nullptr && g_p_nmpe_2->m_my_seat != 0; }

bool set_index_valid(int set) { return set >= 1 && set <= 2; }

// A turn cannot hold more moves than twice the land tiles.
std::size_t moves_bound() { return 2 * std::size_t(std::max(CMap::m_land_tiles_Q, 0)); }

CGame_Step_Short* current_archive_entry()
{
    if (!gpGI || g_current_archive_nr < 0 || g_current_archive_nr >= int(gpGI->m_p_GSA_archive.size()))
        return nullptr;
    return gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)];
}

// The provinces of the taken entries are rebuilt from their new layers; the received money (that
// of the sender's current entry) goes to the entry that is current now, the other keeps its own.
void rebuild_taken_provinces(const std::vector<int>& taken)
{
    const std::map<uint16_t, int32_t> money = g__SW.m_received_province_money;
    const int current = g_change_nr_current_A;
    for (int entry : taken) {
        g_change_nr_current_A = entry;
        CGame_Step_Full& step = g_GS_Changes.m_steps_history[size_t(entry)];
        step.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        if (entry != current)
            continue;
        for (auto& [id, province] : step.m_countries_list)
            if (const auto found = money.find(id); found != money.end())
                province.m_money = found->second;
    }
    g_change_nr_current_A = current;
}

} // namespace

bool C_story_wrapper::f_read_received_map(int type, C_map_story& out) const
{
    if (!set_index_valid(m_recv_apply) || gpGI == nullptr)
        return false;
    const std::vector<uint8_t>& buffer = m_recv_sets[m_recv_apply].m_buffer.m_by_type[type];
    if (buffer.empty())
        return false;
    C_map_story_limits limits;
    limits.m_players_Q = int(gpGI->m_players.size());
    if (g_Scene_now != k_screen_waiting_for_the_map) {
        limits.m_running_w = CMap::m_w;
        limits.m_running_h = CMap::m_h;
    }
    return gf_read_map_story(received_text(buffer), limits, out);
}

bool C_story_wrapper::f_read_received_moves(std::vector<CCell_changes_Move_Wave>& out) const
{
    if (!seated() || !set_index_valid(m_recv_apply))
        return false;
    const std::vector<uint8_t>& buffer = m_recv_sets[m_recv_apply].m_buffer.m_by_type[e_story_units_moves];
    // The gathered buffer: type, turn high, turn low, player, flag, text, 0.
    constexpr std::size_t k_text_at = k_story_header_bytes - 2;
    if (buffer.size() < k_text_at + 1)
        return false;
    const std::string text(buffer.begin() + k_text_at, buffer.end() - 1);
    std::vector<CCell_changes_Move_Wave> moves;
    if (!gf_read_moves_story_text(text, moves_bound(), moves))
        return false;
    const auto valid = [](const CCell_changes_Move_Wave& m) { return g_GS_Changes.f_is_valid_received_move(m); };
    if (!std::all_of(moves.begin(), moves.end(), valid))
        return false;
    out = std::move(moves);
    return true;
}

bool C_story_wrapper::f___b__game_data__Units_moves___take()
{
    std::vector<CCell_changes_Move_Wave> moves;
    if (!f_read_received_moves(moves))
        return true;
    return !g_GS_Changes.f_take_received_moves(moves);
}

bool C_story_wrapper::f___b__game_data__Map_01___take(int entry)
{
    auto& history = g_GS_Changes.m_steps_history;
    C_map_story story;
    if (!seated() || history.empty() || !f_read_received_map(entry == 0 ? e_story_map_01_start : e_story_map_01, story))
        return true;
    gf_take_map_story(story, history[entry > 0 && entry < int(history.size()) ? size_t(entry) : 0]);
    return false;
}

bool C_story_wrapper::f_leave_after_failed_take(int set, bool result)
{
    f_leave_for_bad_data(set_index_valid(set) ? m_recv_sets[size_t(set)].m_seat : 0);
    f_reset_data__recieved(set);
    return result;
}

bool C_story_wrapper::f___b__game_data__take()
{
    const int set = m_recv_apply;
    auto& history = g_GS_Changes.m_steps_history;
    if (!seated() || gpGI == nullptr || history.empty() || !set_index_valid(set))
        return f_leave_after_failed_take(set, true);
    const C_sw_recv_set& recv = m_recv_sets[set];
    const auto holds = [&recv](int type) { return !recv.m_buffer.m_by_type[type].empty(); };
    const bool whole_turn = holds(e_story_map_01) && holds(e_story_map_01_start) && holds(e_story_units_moves);
    const bool start_only = !whole_turn && holds(e_story_map_01_start);
    const bool end_only = !whole_turn && !start_only && holds(e_story_map_01);

    C_map_story start, end;
    std::vector<CCell_changes_Move_Wave> moves;
    const bool readable = (!(whole_turn || end_only) || f_read_received_map(e_story_map_01, end)) &&
                          (!(whole_turn || start_only) || f_read_received_map(e_story_map_01_start, start)) &&
                          (!whole_turn || f_read_received_moves(moves));
    if (!readable)
        return f_leave_after_failed_take(set, true);
    const bool names_a_turn = recv.m_turn > 0 && recv.m_player > 0;
    if (names_a_turn && recv.m_player > int(gpGI->m_players.size()))
        return f_leave_after_failed_take(set, true);
    CGame_Step_Short* archive = current_archive_entry();
    if (names_a_turn && archive == nullptr)
        return f_leave_after_failed_take(set, false);

    g_change_nr_previou = g_change_nr_current_A = 0;
    if (history.size() > 2 || start_only)
        history.resize(start_only ? 1 : 2);
    std::vector<int> taken;
    if (whole_turn) {
        if (history.size() == 1) {
            CGame_Step_Full copy = history[0];
            history.push_back(std::move(copy));
        }
        gf_take_map_story(end, history[1]);
        gf_take_map_story(start, history[0]);
        g_GS_Changes.f_take_received_moves(moves);
        taken = {0, 1};
    } else if (start_only) {
        gf_take_map_story(start, history[0]);
        taken = {0};
    } else if (end_only) {
        const int entry = history.size() > 1 ? 1 : 0;
        gf_take_map_story(end, history[size_t(entry)]);
        taken = {entry};
    }
    if (names_a_turn) {
        archive->m_turn_nr = recv.m_turn - 1;
        g_current_Player_nr = recv.m_player;
        m_last_applied_turn = recv.m_turn;
        m_last_applied_player = recv.m_player;
        if (history.size() == 2)
            g_change_nr_current_A = 1;
    }
    rebuild_taken_provinces(taken);
    f_reset_data__recieved(set);
    return false;
}

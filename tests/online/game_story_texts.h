#pragma once
// Game data stories as a peer sends them, made from this game's own state, in the form the story
// channel hands them to the dispatcher: without the version byte and the final zero.
#include "core/game_step_changes.h"
#include "online/game_data_codec.h"
#include "online/map_story.h"
#include "online/map_story_game.h"
#include "online/story_wrapper.h"

#include <functional>
#include <string>

namespace vxt {

// A map story as the dispatcher gets it.
inline std::string gf_received_text(const C_map_story& s)
{
    const std::vector<uint8_t> bytes = gf_map_story_bytes(s);
    return std::string(bytes.begin() + 1, bytes.end() - 1);
}

// History entry `entry` as a map story of `type`, turn, player and flag, after `change`.
inline std::string gf_map_story_text(int entry, int type, int turn, int player, uint8_t flag,
                                     const std::function<void(C_map_story&)>& change = {})
{
    C_map_story s;
    gf_map_story_of_entry(entry, true, s);
    s.m_type = type;
    s.m_turn = turn;
    s.m_player = player;
    s.m_flag = flag;
    if (change)
        change(s);
    return gf_received_text(s);
}

// A moves story of turn and player whose text is `text` (a moves text, or anything).
inline std::string gf_moves_story_text(int turn, int player, const std::string& text)
{
    const auto h = gf_story_header(e_story_units_moves, turn, player, 31);
    return std::string(h.begin() + 1, h.end()) + text;
}

// The first capital of `player` on the current entry as a move that stays on its tile.
inline CCell_changes_Move_Wave gf_stay_on_a_capital(int player)
{
    CCell_changes_Move_Wave m;
    m.m_kind = 1;
    m.m_owner_after = uint8_t(player);
    if (const CGame_Step_Full* now = g_GS_Changes.f_current_step())
        for (const auto& [id, province] : now->m_countries_list)
            if (province.m_color == player) {
                m.m_from_x = m.m_to_x = int8_t(id >> 8);
                m.m_from_y = m.m_to_y = int8_t(id & 0xFF);
                break;
            }
    return m;
}

} // namespace vxt

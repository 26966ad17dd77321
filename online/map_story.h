#pragma once
// The map story: one map state (size, the map statics, the owner and unit layers, province
// money) as it travels between devices. The reader checks the whole story before anyone
// writes any of it.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr int k_map_story_fields_Q = 29;
// A value that does not fit one field travels as two: high (value / 15876) and low.
inline constexpr int k_map_story_split = 15876;

// Field numbers after the CMap statics 0 to 13.
enum E_map_story_field : int {
    e_story_creep_type = 14,
    e_story_colours_shift = 15,
    e_story_provinces_Q = 16,
    e_story_level_high = 17,
    e_story_turn_high = 19,
    e_story_money_spent_high = 21,
    e_story_units_created_high = 23,
    e_story_units_destroyed_high = 25,
    e_story_units_starved_high = 27,
};

struct C_map_story
{
    int m_type = 12;
    int m_turn = 0;
    int m_player = 1;
    uint8_t m_flag = 0;
    std::array<int, k_map_story_fields_Q> m_fields{};
    std::vector<uint8_t> m_owners; // w x h, column after column
    std::vector<uint8_t> m_units;
    std::vector<std::pair<uint16_t, int32_t>> m_money; // province id -> money
};

// The story as sent: header (version place 'A'), fields, layers, money entries, final 0.
std::vector<uint8_t> gf_map_story_bytes(const C_map_story& story);

// What a received map story must fit: the game's players, and while a game runs its size.
struct C_map_story_limits
{
    int m_players_Q = 2;
    int m_running_w = 0; // 0: any size
    int m_running_h = 0;
};
// A received story (without its version byte and final zero). False, leaving `out` as it was,
// for anything this program does not write or a map the core could not hold.
bool gf_read_map_story(const std::string& text, const C_map_story_limits& limits, C_map_story& out);

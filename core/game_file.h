#pragma once
// The game file: a 12-byte plain header (little-endian) and a body, plain or LZO1X-1, whose fields
// are big-endian except the units count near its end. This file knows the layout; the load/save
// record (load_save_wrapper.h) moves the game in and out of it.
#include <cstddef>
#include <cstdint>
#include <vector>

class CGame_Step_Short;

namespace game_file {

constexpr int k_version = 262;
constexpr size_t k_header_size = 12;
constexpr int k_map_fields_Q = 28;
constexpr size_t k_map_fields_size = 2 * k_map_fields_Q;
constexpr size_t k_colours_Q = 9;
constexpr int k_no_units = 65535; // units count of a map saved from the editor
constexpr int k_max_players = 8;
// The largest amount of money a loaded province keeps: all provinces of a full map together,
// with a game's income on top, stay far inside an int.
constexpr int k_max_loaded_money = 500000;

// Map field numbers that are not statics of CMap.
enum E_field : int {
    e_creep_type = 14,
    e_colors_shift = 15,
    e_provinces_Q = 16,
    e_level_high = 17,
    e_money_spent_high = 19,
    e_units_created_high = 21,
    e_units_destroyed_high = 23,
    e_units_starved_high = 25,
    e_rule_flags = 27,
};
// The CMap int statics stored as map fields 0 to 13, in field order.
extern int* const k_static_fields[14];

// The largest body the format can describe: a full grid, eight players and every 16-bit count.
constexpr size_t k_max_body = k_map_fields_size + k_max_players + 2 * 125 * 90 + 6 * 65535 + k_colours_Q + 2 + 4 * 65535;

// The largest file the format can describe: the largest body, plain or as LZO1X-1 packs it at worst.
constexpr size_t k_max_file = k_header_size + k_max_body + k_max_body / 16 + 64 + 3;

// The size of a whole plain file with these contents.
constexpr size_t gf_file_size(int players, int w, int h, int provinces, int units)
{
    return 79 + size_t(players) + 2 * size_t(w) * size_t(h) + 6 * size_t(provinces) + 4 * size_t(units);
}

struct C_header
{
    int m_version = 0;
    int m_storage = 0;
    uint32_t m_body_length = 0;
    int m_bot_level_setting = 0;
    int m_players_Q = 0;
    int m_current_player = 0;
    int m_turn_nr = 0;
};
// Reads the header of data (at least 12 bytes).
C_header gf_read_header(const uint8_t* data);

// Where the parts of a checked buffer lie (offsets from the start of the header).
struct C_layout
{
    C_header m_header;
    int m_fields[k_map_fields_Q] = {};
    int m_w = 0;
    int m_h = 0;
    size_t m_players_at = 0;
    size_t m_owners_at = 0;
    size_t m_units_at = 0;
    size_t m_provinces_at = 0;
    int m_provinces_Q = 0;
    bool m_has_colours = false;
    size_t m_colours_at = 0;
    int m_units_Q = -1; // -1 no units section, k_no_units none stored
    size_t m_unit_entries_at = 0;
};

// Checks a whole plain buffer (header and body) against the format and the core's limits: lengths,
// map sizes against the grid and the playable area, players, current player, layer codes (no land
// and no unit outside the playable area), colours and unit positions. Leaves every global as it
// was. False, with `out` unusable, for a bad buffer.
bool gf_check_game_file(const std::vector<uint8_t>& buffer, C_layout& out);
// The map state every reader checks before writing it: `fields` 0 to 14 (size, the CMap statics,
// creep type) describe a playable area inside the w x h layers; every owner code is a player up
// to `highest_owner`, no owner, sea or outside; every unit type is known; and nothing but sea or
// outside, without units, lies outside the playable area. The layers go column after column.
bool gf_map_state_valid(const int* fields, const uint8_t* owners, const uint8_t* units, int highest_owner);

// Writes a checked map state's fields 0 to 14 into the CMap statics and the creep type.
void gf_take_map_statics(const int* fields);
// Writes checked w x h layers (column after column) into a snapshot; the rest of its grids reads as
// outside the map with no unit.
void gf_take_map_layers(CGame_Step_Short& step, const uint8_t* owners, const uint8_t* units, int w, int h);

uint32_t gf_read_be(const uint8_t* p, int bytes);
void gf_append_be(std::vector<uint8_t>& out, uint32_t value, int bytes);
void gf_append_le(std::vector<uint8_t>& out, uint32_t value, int bytes);
// Province money as stored: bit 31 the sign, bits 0 to 30 the amount.
uint32_t gf_encode_money(int money);
int gf_decode_money(uint32_t stored);

} // namespace game_file

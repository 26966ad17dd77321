/*
 * Turns a map story into the bytes that are sent and turns a received text back into a map story.
 * Writing simply joins header, fields, layers and money entries in a fixed order. Reading walks
 * the same order with a local story: header, fields, size, exact length, layer contents, money.
 * Each check relies on the ones before it, and the caller's story is assigned only after the last
 * one passes.
 */
#include "online/map_story.h"

#include "core/game_file.h"
#include "online/game_data_codec.h"
#include "online/story_wrapper.h"

#include <cstdlib>

namespace {

// The received text has lost its version byte, so offsets here are one lower than in the bytes
// gf_map_story_bytes makes.
constexpr std::size_t k_fields_at = k_story_header_bytes - 1; // in a received text
constexpr std::size_t k_layers_at = k_fields_at + 2 * k_map_story_fields_Q;
constexpr int k_colour_shift_max = 8;

// Reads fixed positions without a length check, so the caller must have checked the size first.
// Player and flag travel one higher than their value: a player byte of 3 means player 2, and a
// byte of 1 would be player 0 and is refused.
bool header_fits(const std::string& t, const C_map_story_limits& limits, C_map_story& s)
{
    const int type = uint8_t(t[2]);
    if (type != e_story_map_01 && type != e_story_map_01_start)
        return false;
    const int high = gf_field_value(uint8_t(t[3]), uint8_t(t[4]));
    const int player = int(uint8_t(t[5])) - 1;
    if (high < 0 || player < 1 || player > limits.m_players_Q || uint8_t(t[6]) < 1)
        return false;
    s.m_type = type;
    s.m_turn = high;
    s.m_player = player;
    s.m_flag = uint8_t(uint8_t(t[6]) - 1);
    return true;
}

bool fields_fit(const std::string& t, const C_map_story_limits& limits, C_map_story& s)
{
    for (int k = 0; k < k_map_story_fields_Q; ++k) {
        const int v = gf_field_value(uint8_t(t[k_fields_at + 2 * k]), uint8_t(t[k_fields_at + 2 * k + 1]));
        if (v < 0)
            return false;
        s.m_fields[k] = v;
    }
    const int w = s.m_fields[0], h = s.m_fields[1];
    if (limits.m_running_w > 0 && (w != limits.m_running_w || h != limits.m_running_h))
        return false;
    // Each province needs at least one cell, so a 10 x 8 map can announce at most 80 money
    // entries.
    return s.m_fields[e_story_colours_shift] <= k_colour_shift_max && s.m_fields[e_story_provinces_Q] <= w * h;
}

// An entry that does not read, or has id 0, is skipped and the story still passes, so m_money may
// end up shorter than the province count field. An entry that reads but lies off the map or holds
// too much money refuses the whole story.
bool money_fits(const char* entries, int n, int w, int h, C_map_story& s)
{
    s.m_money.clear();
    for (int i = 0; i < n; ++i) {
        uint16_t id = 0;
        int32_t money = 0;
        if (!gf_read_money_entry(entries + k_money_entry_chars * std::size_t(i), id, money) || id == 0)
            continue;
        // The id holds the column in its high byte and the row in its low byte: 773 is 3 * 256 +
        // 5, column 3, row 5. Money is widened before abs because the lowest int32_t has no
        // positive counterpart.
        if (id >> 8 >= w || (id & 0xFF) >= h || std::abs(int64_t(money)) > game_file::k_max_loaded_money)
            return false;
        s.m_money.emplace_back(id, money);
    }
    return true;
}

} // namespace

// Checks nothing itself. The layers must hold width x height bytes each and the province count
// field must equal the number of money entries, or the reader's length check refuses the result.
std::vector<uint8_t> gf_map_story_bytes(const C_map_story& s)
{
    const auto header = gf_story_header(s.m_type, s.m_turn, s.m_player, s.m_flag);
    std::vector<uint8_t> out(header.begin(), header.end());
    for (int v : s.m_fields) {
        const auto d = gf_field_digits(v);
        out.insert(out.end(), d.begin(), d.end());
    }
    out.insert(out.end(), s.m_owners.begin(), s.m_owners.end());
    out.insert(out.end(), s.m_units.begin(), s.m_units.end());
    for (const auto& [id, money] : s.m_money) {
        const std::string entry = gf_money_entry_text(id, money);
        out.insert(out.end(), entry.begin(), entry.end());
    }
    out.push_back(0);
    return out;
}

bool gf_read_map_story(const std::string& t, const C_map_story_limits& limits, C_map_story& out)
{
    if (t.size() < k_layers_at)
        return false;
    C_map_story s;
    if (!header_fits(t, limits, s) || !fields_fit(t, limits, s))
        return false;
    const int w = s.m_fields[0], h = s.m_fields[1], n = s.m_fields[e_story_provinces_Q];
    if (w < 1 || w > 125 || h < 1 || h > 90)
        return false;
    const std::size_t cells = std::size_t(w) * std::size_t(h);
    // Equality, not a minimum: a 10 x 8 map with 3 provinces needs 160 layer bytes and 3 entries
    // after the fields. This keeps the copies and the money loop below inside the text.
    if (t.size() != k_layers_at + 2 * cells + k_money_entry_chars * std::size_t(n))
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(t.data());
    s.m_owners.assign(bytes + k_layers_at, bytes + k_layers_at + cells);
    s.m_units.assign(bytes + k_layers_at + cells, bytes + k_layers_at + 2 * cells);
    if (!game_file::gf_map_state_valid(s.m_fields.data(), s.m_owners.data(), s.m_units.data(), limits.m_players_Q))
        return false;
    if (!money_fits(t.data() + k_layers_at + 2 * cells, n, w, h, s))
        return false;
    out = std::move(s);
    return true;
}

#include "core/game_file.h"

#include "core/map.h"
#include "core/unit_types.h"

#include <algorithm>
#include <climits>

namespace game_file {

int* const k_static_fields[14] = {
    &CMap::m_w,          &CMap::m_h,           &CMap::m_max_1w,
    &CMap::m_max_1h,     &CMap::m_usable_w,    &CMap::m_usable_h,
    &CMap::m_x_shift,    &CMap::m_old__max_1w, &CMap::m_old__max_1h,
    &CMap::m_border_w__in__screen, &CMap::m_border_h__in__screen,
    &CMap::m_border_w__out_screen, &CMap::m_border_h__out_screen,
    &CMap::m_land_tiles_Q,
};

namespace {

uint32_t read_le(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool is_owner_code(uint8_t code)
{
    return (code >= 1 && code <= k_max_players) || code == E_map_color::e_no_owner || code == E_map_color::e_sea ||
           code == E_map_color::e_outside;
}

// Sets the map statics from the file's fields for the checks below and puts the old ones back.
class Statics_trial
{
public:
    explicit Statics_trial(const int* fields)
    {
        for (int i = 0; i < 14; ++i) {
            m_saved[i] = *k_static_fields[i];
            *k_static_fields[i] = fields[i];
        }
    }
    ~Statics_trial()
    {
        for (int i = 0; i < 14; ++i)
            *k_static_fields[i] = m_saved[i];
    }
    Statics_trial(const Statics_trial&) = delete;
    Statics_trial& operator=(const Statics_trial&) = delete;

private:
    int m_saved[14];
};

// The whole playable area must lie inside the stored layers (and so inside the grid), so that no
// tile or neighbour a reader visits falls outside them.
bool playable_area_inside_layers(int w, int h)
{
    const int bh = CMap::m_border_h__in__screen;
    if (CMap::m_max_1h > h || CMap::m_max_1w > w || CMap::m_usable_w < 2)
        return CMap::m_max_1h <= h && CMap::m_max_1w <= w && CMap::m_usable_w >= 0;
    for (int y = bh; y < CMap::m_max_1h - bh; ++y) {
        const int first = CMap::m_border_w__in__screen + CMap::m_x_shift + (y >> 1) - y;
        if (first < 0 || first + CMap::m_usable_w - 2 >= w)
            return false;
    }
    return true;
}

// Outside the playable area the game itself writes only sea or the outside code and no unit. Land
// or a unit there would be reached by the whole-map scans but by no rule, and the game would save
// what the loader refuses.
bool nothing_outside_playable_area(const uint8_t* owners, const uint8_t* units, int w, int h)
{
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (CMap::f_is_playable(x, y))
                continue;
            const size_t at = size_t(x) * size_t(h) + size_t(y);
            if ((owners[at] != E_map_color::e_sea && owners[at] != E_map_color::e_outside) || units[at] > EM::e_empty)
                return false;
        }
    return true;
}

bool units_valid(const std::vector<uint8_t>& b, const C_layout& l)
{
    if (l.m_units_Q < 0 || l.m_units_Q == k_no_units)
        return true;
    for (int i = 0; i < l.m_units_Q; ++i) {
        const uint8_t* e = b.data() + l.m_unit_entries_at + 4 * size_t(i);
        if (!CMap::f_is_playable(e[0], e[1]))
            return false;
    }
    return true;
}

// What may follow the province entries: nothing, the colours, or the colours and the units section.
bool tail_valid(const std::vector<uint8_t>& b, C_layout& l, size_t at)
{
    const size_t size = b.size();
    if (size == at)
        return true;
    if (size < at + k_colours_Q)
        return false;
    l.m_has_colours = true;
    l.m_colours_at = at;
    for (size_t i = 0; i < k_colours_Q; ++i)
        if (b[at + i] > k_max_players)
            return false;
    at += k_colours_Q;
    if (l.m_header.m_version < k_version)
        return true; // older files have no units section; anything after the colours is not read
    if (size == at)
        return true;
    if (size < at + 2)
        return false;
    l.m_units_Q = int(read_le(b.data() + at, 2));
    l.m_unit_entries_at = at + 2;
    const size_t entries = l.m_units_Q == k_no_units ? 0 : 4 * size_t(l.m_units_Q);
    return size == l.m_unit_entries_at + entries;
}

bool header_valid(const C_header& h, size_t size)
{
    if (h.m_version > k_version || h.m_body_length != size - k_header_size)
        return false;
    if (h.m_bot_level_setting > 4 || h.m_players_Q > k_max_players)
        return false;
    // 0 is "no player yet"; every other number names a player of the file.
    const int highest = h.m_players_Q == 0 ? k_max_players : h.m_players_Q;
    return h.m_current_player <= highest;
}

} // namespace

uint32_t gf_read_be(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

void gf_append_be(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void gf_append_le(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

uint32_t gf_encode_money(int money)
{
    if (money >= 0)
        return uint32_t(money);
    const long long magnitude = std::min<long long>(-(long long)money, INT_MAX);
    return 0x80000000u | uint32_t(magnitude);
}

int gf_decode_money(uint32_t stored)
{
    const int magnitude = int(stored & 0x7FFFFFFFu);
    return stored & 0x80000000u ? -magnitude : magnitude;
}

C_header gf_read_header(const uint8_t* data)
{
    C_header h;
    h.m_version = int(read_le(data, 2));
    h.m_storage = data[2];
    h.m_body_length = read_le(data + 3, 4);
    h.m_bot_level_setting = data[7];
    h.m_players_Q = data[8];
    h.m_current_player = data[9];
    h.m_turn_nr = int(read_le(data + 10, 2));
    return h;
}

bool gf_check_game_file(const std::vector<uint8_t>& b, C_layout& l)
{
    l = C_layout();
    if (b.size() < k_header_size + k_map_fields_size)
        return false;
    l.m_header = gf_read_header(b.data());
    if (!header_valid(l.m_header, b.size()))
        return false;
    for (int i = 0; i < k_map_fields_Q; ++i)
        l.m_fields[i] = int(gf_read_be(b.data() + k_header_size + 2 * size_t(i), 2));
    // Split values were non-negative ints: a high half above 32,767 cannot come from a save.
    for (int high : {e_level_high, e_money_spent_high, e_units_created_high, e_units_destroyed_high, e_units_starved_high})
        if (l.m_fields[high] > 0x7FFF)
            return false;
    l.m_w = l.m_fields[0];
    l.m_h = l.m_fields[1];
    if (l.m_w < 1 || l.m_w > CMap::k_columns || l.m_h < 1 || l.m_h > CMap::k_rows || l.m_fields[e_creep_type] > 1 ||
        l.m_fields[e_colors_shift] > k_max_players)
        return false;
    const size_t cells = size_t(l.m_w) * size_t(l.m_h);
    l.m_players_at = k_header_size + k_map_fields_size;
    l.m_owners_at = l.m_players_at + size_t(l.m_header.m_players_Q);
    l.m_units_at = l.m_owners_at + cells;
    l.m_provinces_at = l.m_units_at + cells;
    l.m_provinces_Q = l.m_fields[e_provinces_Q];
    const size_t provinces_end = l.m_provinces_at + 6 * size_t(l.m_provinces_Q);
    if (b.size() < provinces_end || !tail_valid(b, l, provinces_end) ||
        !gf_map_state_valid(l.m_fields, b.data() + l.m_owners_at, b.data() + l.m_units_at, k_max_players))
        return false;
    const Statics_trial trial(l.m_fields);
    return units_valid(b, l);
}

bool gf_map_state_valid(const int* fields, const uint8_t* owners, const uint8_t* units, int highest_owner)
{
    const int w = fields[0], h = fields[1];
    if (w < 1 || w > CMap::k_columns || h < 1 || h > CMap::k_rows || fields[e_creep_type] < 0 || fields[e_creep_type] > 1)
        return false;
    const size_t cells = size_t(w) * size_t(h);
    const auto owner_ok = [highest_owner](uint8_t code) { return is_owner_code(code) && (code > k_max_players || code <= highest_owner); };
    if (!std::all_of(owners, owners + cells, owner_ok) ||
        !std::all_of(units, units + cells, [](uint8_t t) { return t < EM::k_types_Q; }))
        return false;
    const Statics_trial trial(fields);
    return playable_area_inside_layers(w, h) && nothing_outside_playable_area(owners, units, w, h);
}

} // namespace game_file

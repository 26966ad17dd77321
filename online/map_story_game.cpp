/*
 * Carries map state between the running game and a C_map_story. One direction gathers the map
 * statics, marks, level and a history entry's counters and layers into a fresh story; the other
 * writes a story back into the same globals and a target entry. Numbers that may outgrow one field
 * go through a pair of helpers that split and rejoin them. The second direction does no checking,
 * so its story must already have passed the reader.
 */
#include "online/map_story_game.h"

#include "common/app_globals.h"
#include "core/current_turn.h"
#include "core/game_file.h"
#include "core/game_rules.h"
#include "core/game_start.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "online/story_wrapper.h"
#include "view/game_screen_map.h"

#include <algorithm>

namespace {

// Fills high_field and the field after it. 20000 becomes 1 and 4124, as 20000 - 15876 = 4124.
// Negative values are sent as 0, and values from 15876 * 15876 = 252047376 upwards wrap round.
void put_split(C_map_story& s, int high_field, int value)
{
    const int v = std::max(value, 0);
    s.m_fields[size_t(high_field)] = (v / k_map_story_split) % k_map_story_split;
    s.m_fields[size_t(high_field) + 1] = v % k_map_story_split;
}

int read_split(const C_map_story& s, int high_field)
{
    return s.m_fields[size_t(high_field)] * k_map_story_split + s.m_fields[size_t(high_field) + 1];
}

// Cell (x, y) lands at index x * height + y, so on a map 8 cells high (2, 3) is byte 19. Swapping
// the loops would scramble the map for the receiver.
void put_layer(std::vector<uint8_t>& out, const CMap& layer)
{
    out.clear();
    out.reserve(size_t(CMap::m_w) * size_t(CMap::m_h));
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            out.push_back(layer.f_at(x, y));
}

} // namespace

bool gf_map_story_of_entry(int entry, bool with_money, C_map_story& s)
{
    const auto& history = g_GS_Changes.m_steps_history;
    if (entry < 0 || entry >= int(history.size()) || CMap::m_w < 1 || CMap::m_w > CMap::k_columns || CMap::m_h < 1 ||
        CMap::m_h > CMap::k_rows)
        return false;
    const CGame_Step_Full& e = history[size_t(entry)];
    // Starting from a fresh story empties the money list and leaves m_player at 1 and m_flag at 0;
    // a caller that needs other values sets them afterwards.
    s = C_map_story();
    s.m_type = entry == 0 ? e_story_map_01_start : e_story_map_01;
    // The header carries the game's current turn, while the split turn field below carries the
    // turn of the chosen entry. The two can differ for an older entry.
    s.m_turn = gf__get_current_turn_nr();
    // The first two statics are the ones the reader takes as width and height, so the order of
    // k_static_fields is part of the format.
    for (int i = 0; i < 14; ++i)
        s.m_fields[size_t(i)] = *game_file::k_static_fields[i];
    s.m_fields[e_story_creep_type] = CMap::m_creep_type;
    s.m_fields[e_story_colours_shift] = g_map_marks.m_colors_shift;
    put_split(s, e_story_level_high, g_level_nr);
    put_split(s, e_story_turn_high, e.m_step.m_turn_nr);
    put_split(s, e_story_money_spent_high, e.m_step.m_money_spent);
    put_split(s, e_story_units_created_high, e.m_step.m_units_created);
    put_split(s, e_story_units_destroyed_high, e.m_step.m_units_destroyed);
    put_split(s, e_story_units_starved_high, e.m_step.m_units_starved);
    put_layer(s.m_owners, e.m_step.m_map_color);
    put_layer(s.m_units, e.m_step.m_map_units);
    // The money is the current entry's, whichever entry the layers come from.
    if (const CGame_Step_Full* current = g_GS_Changes.f_current_step(); current && with_money)
        for (const auto& [id, province] : current->m_countries_list)
            s.m_money.emplace_back(id, province.m_money);
    // Counted from the entries actually added, so it is 0 without money and the reader's length
    // check agrees with the text.
    s.m_fields[e_story_provinces_Q] = int(s.m_money.size()) % k_map_story_split;
    return true;
}

void gf_take_map_story(const C_map_story& s, CGame_Step_Full& target)
{
    // Emptied first, so that provinces missing from this story do not keep money from an earlier
    // one.
    g__SW.m_received_province_money.clear();
    game_file::gf_take_map_statics(s.m_fields.data());
    g_map_marks.m_colors_shift = s.m_fields[e_story_colours_shift];
    g__ME.f_Player_colors_reset();
    g_level_nr = read_split(s, e_story_level_high);
    CGame_Step_Short& step = target.m_step;
    step.m_money_spent = read_split(s, e_story_money_spent_high);
    step.m_units_created = read_split(s, e_story_units_created_high);
    step.m_units_destroyed = read_split(s, e_story_units_destroyed_high);
    step.m_units_starved = read_split(s, e_story_units_starved_high);
    // For levels below 2 the tile direction is worked out from this device's own window, after the
    // statics have been taken.
    if (g_level_nr < 2) {
        CMap::m_bl_tiles_vertically_straight =
            gf_tiles_vertically_straight(CMap::m_usable_w, CMap::m_usable_h, g_window_w_px, g_window_h_px);
        gf_ask_big_redraw(3);
    }
    game_file::gf_take_map_layers(step, s.m_owners.data(), s.m_units.data(), s.m_fields[0], s.m_fields[1]);
    // If an id occurs twice, the later entry wins.
    for (const auto& [id, money] : s.m_money)
        g__SW.m_received_province_money[id] = money;
    // The plant as the device that made the map shows it.
    g_Game_Rules__current.m_pictures[EM::e_tree] = CMap::m_creep_type == 1 ? "palm" : "tree";
}

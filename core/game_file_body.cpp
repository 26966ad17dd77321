// The game file body: the current snapshot written into the record's buffer, and a checked buffer
// read back into the start position.
#include "common/app_globals.h"
#include "core/current_turn.h"
#include "core/game_file.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_start.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "localisation/cle.h"

#include <algorithm>
#include <array>
#include <string>

using namespace game_file;

namespace {

// Rule flag word bit k (1 to 11) and the switch it holds; bit 0 is the classic-rules flag.
constexpr int k_switch_of_bit[12] = {-1,
                                     e_rule_capture_ownerless,
                                     e_rule_unit_only_on_empty,
                                     e_rule_non_close_attack,
                                     e_rule_close_attack_downgrades,
                                     e_rule_close_attack_captures,
                                     e_rule_attack_ally,
                                     e_rule_gift_to_ally,
                                     e_rule_fog_of_war,
                                     e_rule_unexplored_fog,
                                     e_rule_one_tile_province_units,
                                     e_rule_neutral_protect};

// Packs the rule switches into map field 27, going through the bit table so that the file depends
// on bit positions and not on switch numbers. With classic rules, non-close attack (bit 3) and fog
// of war (bit 8) on, the word is 1 + 8 + 256 = 265.
uint32_t rule_flag_word()
{
    const CGame_Rules& rules = g_Game_Rules__current;
    uint32_t word = rules.m_bl_classic_rules ? 1u : 0u;
    // Starts at bit 1 because entry 0 of the table is -1, which is no switch index.
    for (int bit = 1; bit < 12; ++bit)
        if (rules.m_switches[k_switch_of_bit[bit]])
            word |= 1u << bit;
    return word;
}

// The inverse of rule_flag_word. Every switch in the table is assigned, set or clear, so none left
// on by the previous game survives a load.
void take_rule_flag_word(uint32_t word, int version)
{
    CGame_Rules& rules = g_Game_Rules__current;
    rules.m_bl_classic_rules = word & 1u;
    for (int bit = 1; bit < 12; ++bit)
        rules.m_switches[k_switch_of_bit[bit]] = (word >> bit) & 1u;
    // Files older than k_version get neutral protection whatever their bit 11 says. This has to
    // follow the loop, which would otherwise overwrite it.
    if (version < k_version)
        rules.m_switches[e_rule_neutral_protect] = 1;
}

// The alliance number each player's byte holds, by colour. The format has no code for "no
// alliance": a player without one gets a number no other player holds (its own colour when that is
// free), so that it is not read back as everyone's ally and the loaded game does not end at once.
std::array<int, k_max_players + 1> saved_alliances(int players)
{
    // Indexed by colour 1 to 8, so entry 0 stays unused; the value 0 means no number given yet.
    std::array<int, k_max_players + 1> alliance{};
    std::array<bool, k_max_players + 1> used{};
    // Real alliances are recorded before any free number is handed out, or a player without one
    // could take a number that a later player holds. Alliances none, 1, none for three players
    // come out as 2, 1, 3.
    for (int n = 1; n <= players; ++n)
        if (const CPlayer_Info* p = gpGI->f_player(n); p && p->m_ally_nr >= 1) {
            alliance[size_t(n)] = std::min(p->m_ally_nr, k_max_players);
            used[size_t(alliance[size_t(n)])] = true;
        }
    for (int n = 1; n <= players; ++n) {
        if (alliance[size_t(n)] != 0)
            continue;
        int free = used[size_t(n)] ? 1 : n;
        // Ends on a free number: with at most eight players, the others hold no more than seven of
        // the eight numbers.
        while (free < k_max_players && used[size_t(free)])
            ++free;
        alliance[size_t(n)] = free;
        used[size_t(free)] = true;
    }
    return alliance;
}

// Bit 7 marks a human, bits 4 to 6 hold the alliance minus 1 and bits 0 to 3 the bot level. A
// human in alliance 3 with level 2 gives 0x80 + 0x20 + 0x02 = 0xA2. The clamp keeps a level from
// spilling into the alliance bits, and `alliance` must be 1 to 8.
uint8_t player_byte(const CPlayer_Info* player, int alliance)
{
    if (!player)
        return 0;
    const int level = std::clamp(player->m_bot_level, 0, 15);
    return uint8_t((player->m_bl_human ? 0x80 : 0) | ((alliance - 1) << 4) | level);
}

// Stores a count as two 16-bit fields, high half first: 70000 becomes 1 and 4464, which read_split
// joins again. A negative count is stored as 0.
void append_split(std::vector<uint8_t>& out, int value)
{
    const uint32_t v = uint32_t(std::max(value, 0));
    gf_append_be(out, v / 65536, 2);
    gf_append_be(out, v % 65536, 2);
}

int read_split(const int* fields, int high) { return fields[high] * 65536 + fields[high + 1]; }

// The order here is the field numbering itself: 14 statics, then fields 14 to 16, five split
// counts in 17 to 26 and the rule word in 27. Adding or moving one shifts every later part of the
// body.
void append_map_fields(std::vector<uint8_t>& out, const CGame_Step_Short& s, int provinces)
{
    for (int* field : k_static_fields)
        gf_append_be(out, uint32_t(std::clamp(*field, 0, 65535)), 2);
    gf_append_be(out, CMap::m_creep_type, 2);
    gf_append_be(out, uint32_t(std::clamp(g_map_marks.m_colors_shift, 0, k_max_players)), 2);
    gf_append_be(out, uint32_t(provinces), 2);
    append_split(out, g_level_nr);
    append_split(out, s.m_money_spent);
    append_split(out, s.m_units_created);
    append_split(out, s.m_units_destroyed);
    append_split(out, s.m_units_starved);
    gf_append_be(out, rule_flag_word(), 2);
}

// Writes only the w x h part of the grid, x outside and y inside; read_layer must walk it the same
// way.
void append_layer(std::vector<uint8_t>& out, const CMap& layer)
{
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            out.push_back(layer.f_at(x, y));
}

void fill_layer(CMap& layer, uint8_t value)
{
    std::fill(std::begin(layer.m_cells), std::end(layer.m_cells), value);
}

// Consumes w * h bytes with no bounds check of its own, so the sizes must already be known to fit
// both the grid and the data.
void read_layer(CMap& layer, const uint8_t* data, int w, int h)
{
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            layer.f_at(x, y) = *data++;
}

// Rebuilds the list in colour order, so that player n lands at index n - 1, where f_player looks
// for it. Names are not in the file and are made anew.
void read_players(const uint8_t* bytes, int players)
{
    gpGI->m_players.clear();
    int humans = 0;
    int bots = 0;
    for (int n = 1; n <= players; ++n) {
        const uint8_t b = bytes[n - 1];
        CPlayer_Info player;
        player.m_color = n;
        player.m_bl_human = b & 0x80;
        const int number = player.m_bl_human ? ++humans : ++bots;
        player.m_name = mLE.getText(player.m_bl_human ? 203 : 204, true, std::to_string(number));
        // The four bits can hold up to 15; anything above 4 is loaded as 4.
        player.m_bot_level = std::min(b & 0x0F, 4);
        // Undoes the minus 1 of player_byte, so a loaded player always has an alliance number from
        // 1 to 8.
        player.m_ally_nr = ((b >> 4) & 0x07) + 1;
        player.m_bl_local = true;
        gpGI->m_players.push_back(player);
    }
}

void read_units(const std::vector<uint8_t>& b, const C_layout& l)
{
    g_GSS_start__m_Current_Player__loaded.clear();
    g_GSS_start__m_Current_Player__need_to_recreate__load = 1;
    // Without a stored list the recreate flag stays 1. A stored list clears it even when it holds
    // no units, so a count of 0 and k_no_units mean different things.
    if (l.m_units_Q < 0 || l.m_units_Q == k_no_units)
        return;
    g_GSS_start__m_Current_Player__need_to_recreate__load = 0;
    for (int i = 0; i < l.m_units_Q; ++i) {
        const uint8_t* e = b.data() + l.m_unit_entries_at + 4 * size_t(i);
        // An entry is x, y, attacks left, moves left. One without moves is dropped, just as saving
        // drops such units.
        if (e[3] != 0)
            g_GSS_start__m_Current_Player__loaded[CBPT(e[0], e[1])] = CAM_pts{e[2], e[3]};
    }
}

} // namespace

void game_file::gf_take_map_statics(const int* fields)
{
    for (int i = 0; i < 14; ++i)
        *k_static_fields[i] = fields[i];
    CMap::m_creep_type = uint8_t(fields[e_creep_type]);
}

// The fills come first because the layers cover only w x h cells; the rest would otherwise keep
// the previous map.
void game_file::gf_take_map_layers(CGame_Step_Short& step, const uint8_t* owners, const uint8_t* units, int w, int h)
{
    fill_layer(step.m_map_color, E_map_color::e_outside);
    fill_layer(step.m_map_units, EM::e_empty);
    read_layer(step.m_map_color, owners, w, h);
    read_layer(step.m_map_units, units, w, h);
}

// An empty buffer afterwards means that nothing could be saved. The function also changes the live
// step: it sets province entry 0 and removes units from the list of those able to act.
void C_load_save_wrapper::f___save___current_game_to_memory()
{
    m_buffer.clear();
    CGame_Step_Full* current = g_GS_Changes.f_current_step();
    if (!gpGI || !current || CMap::m_w < 0 || CMap::m_w > CMap::k_columns || CMap::m_h < 0 || CMap::m_h > CMap::k_rows)
        return;
    // Entry 0 carries the start money through the file as if it were a province. It is set before
    // the provinces are counted, so the size and the loop below include it.
    CCountries_List_E start_money_entry;
    start_money_entry.m_money = g_Game_Rules__current.m_start_money;
    current->m_countries_list[0] = start_money_entry;
    const bool editing = g__ME.m_edit_mode > 0;
    if (editing) {
        current->m_units_able_to_act.clear();
        g_GSS_start__m_Current_Player__loaded.clear();
    }
    // Must run before the units are counted, as both the body length and the units count depend on
    // it.
    current->m_units_able_to_act.f_erase_if([](const auto& e) { return e.second.m_moves_left == 0; });

    const int players = std::clamp(gpGI->m_players_Q, 0, k_max_players);
    const int provinces = int(current->m_countries_list.size());
    const int units = editing ? 0 : int(current->m_units_able_to_act.size());
    // The header stores the body length ahead of the body, so the size is worked out first. Two
    // players, a 10 x 10 map, 3 provinces and 4 units give 79 + 2 + 200 + 18 + 16 = 315 bytes, of
    // which 303 are body.
    const size_t size = gf_file_size(players, CMap::m_w, CMap::m_h, provinces, units);
    std::vector<uint8_t>& out = m_buffer;
    out.reserve(size);
    gf_append_le(out, k_version, 2);
    out.push_back(0);
    gf_append_le(out, uint32_t(size - k_header_size), 4);
    out.push_back(uint8_t(gpGI->m_bot_level_setting));
    out.push_back(uint8_t(players));
    out.push_back(uint8_t(g_current_Player_nr));
    gf_append_le(out, uint32_t(gf__get_current_turn_nr()), 2);
    append_map_fields(out, current->m_step, provinces);
    const auto alliances = saved_alliances(players);
    for (int n = 1; n <= players; ++n)
        out.push_back(player_byte(gpGI->f_player(n), alliances[size_t(n)]));
    append_layer(out, current->m_step.m_map_color);
    append_layer(out, current->m_step.m_map_units);
    for (const auto& [id, province] : current->m_countries_list) {
        gf_append_be(out, id, 2);
        gf_append_be(out, gf_encode_money(province.m_money), 4);
    }
    for (signed char colour : g__ME.m_players_color)
        out.push_back(uint8_t(colour));
    // An edited map writes k_no_units rather than 0, so that loading it asks for the unit list to
    // be recreated.
    gf_append_le(out, editing ? k_no_units : uint32_t(units), 2);
    for (const auto& [tile, pts] : current->m_units_able_to_act) {
        out.push_back(uint8_t(tile.x));
        out.push_back(uint8_t(tile.y));
        out.push_back(pts.m_attacks_left);
        out.push_back(pts.m_moves_left);
    }
}

// Returns true on failure and false once the game is loaded. The start position must already
// exist, since it is filled and not created here.
bool C_load_save_wrapper::f___load___current_game_to_memory()
{
    C_layout l;
    // The check comes before the first write, so a rejected buffer leaves the current game as it
    // was.
    if (!g_p_GSS_start || !gpGI || !gf_check_game_file(m_buffer, l))
        return true;
    m_version_loaded = l.m_header.m_version;
    m_trans_provinces_money.clear();
    gf_take_map_statics(l.m_fields);
    g_level_nr = read_split(l.m_fields, e_level_high);
    g_p_GSS_start->m_money_spent = read_split(l.m_fields, e_money_spent_high);
    g_p_GSS_start->m_units_created = read_split(l.m_fields, e_units_created_high);
    g_p_GSS_start->m_units_destroyed = read_split(l.m_fields, e_units_destroyed_high);
    g_p_GSS_start->m_units_starved = read_split(l.m_fields, e_units_starved_high);
    take_rule_flag_word(uint32_t(l.m_fields[e_rule_flags]), m_version_loaded);
    // Needs the usable map size that gf_take_map_statics has just set.
    CMap::m_bl_tiles_vertically_straight =
        gf_tiles_vertically_straight(CMap::m_usable_w, CMap::m_usable_h, g_window_w_px, g_window_h_px);
    gf_ask_big_redraw(3);

    g_map_marks.m_colors_shift = l.m_fields[e_colors_shift];

    gpGI->m_bot_level_setting = l.m_header.m_bot_level_setting;
    gpGI->m_players_Q = l.m_header.m_players_Q;
    read_players(m_buffer.data() + l.m_players_at, l.m_header.m_players_Q);
    // A file without colour bytes shows this game's rotation, not the previous game's colours.
    g__ME.f_Player_colors_reset();
    gf_take_map_layers(*g_p_GSS_start, m_buffer.data() + l.m_owners_at, m_buffer.data() + l.m_units_at, l.m_w, l.m_h);
    // Money is kept by province id in a table emptied above, so no amount from an earlier load
    // remains. If an id occurs twice, the later entry counts.
    for (int i = 0; i < l.m_provinces_Q; ++i) {
        const uint8_t* e = m_buffer.data() + l.m_provinces_at + 6 * size_t(i);
        m_trans_provinces_money[uint16_t(gf_read_be(e, 2))] =
            std::clamp(gf_decode_money(gf_read_be(e + 2, 4)), -k_max_loaded_money, k_max_loaded_money);
    }
    g_Game_Rules__current.m_pictures[EM::e_tree] = CMap::m_creep_type == 1 ? "palm" : "tree";
    // Has to follow the colour reset above, which would otherwise wipe out the file's colours.
    if (l.m_has_colours)
        for (size_t i = 0; i < k_colours_Q; ++i)
            g__ME.m_players_color[i] = static_cast<signed char>(m_buffer[l.m_colours_at + i]);
    read_units(m_buffer, l);
    return false;
}

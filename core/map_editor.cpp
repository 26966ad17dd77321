// The map editor's counts of the edited map.
#include "common/call_trace.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {
// Tallies the edited map and renumbers its players. The counting functions walk the current step's
// owner and unit layers through one shared tile scan and leave their results in g__ME, and the
// measured size in CMap. Changing the players' order rebuilds the player records, the colours and
// the owner codes on the tiles, then has the counts made again, because they are indexed by owner
// code. The counting functions keep the old results when there is no archive entry or current step
// to read.
constexpr int k_tile_counts_Q = 11;
constexpr int k_unit_counts_Q = 35;

// Rows 0 .. m_max_1h - 1 and, in row y, the columns from max(0, s) to s + m_usable_w plus both
// inner borders, s = m_x_shift + floor(y / 2) - y: this covers the playable area.
int row_start(int y) { return CMap::m_x_shift + (y >> 1) - y; }

// With m_x_shift 10, row 7 starts at s = 10 + 3 - 7 = 6; a usable width of 20 and a border of 2
// then give columns 6 to 30, both included.
template <class Visit> void for_each_editor_scan_tile(Visit visit)
{
    const int rows = std::min(CMap::m_max_1h, CMap::k_rows);
    for (int y = 0; y < rows; ++y) {
        const int s = row_start(y);
        const int last = std::min(s + CMap::m_usable_w + 2 * CMap::m_border_w__in__screen, CMap::k_columns - 1);
        for (int x = std::max(0, s); x <= last; ++x)
            visit(x, y);
    }
}
} // namespace

bool CGame_Step_Changes::f_edited_map_exists()
{
    // The index is tested before the archive is subscripted, and && stops at the first failure, so
    // these tests must keep their order.
    return gpGI && g_current_archive_nr >= 0 && g_current_archive_nr < int(gpGI->m_p_GSA_archive.size()) &&
           gpGI->m_p_GSA_archive[g_current_archive_nr] && f_current_step();
}

int gf_get_map_color_show_from_internal(int owner)
{
    if (owner == E_map_color::e_sea)
        return 10;
    if (owner == E_map_color::e_no_owner)
        return 1;
    // Player 3 gives 4 and player 8 gives 9, between 1 for no owner and 10 for sea;
    // m_tiles_by_owner uses the same slots.
    return owner + 1;
}

void CGame_Step_Changes::f_update_edited_map_colors_units_Q()
{
    gf_trace_entry(9043, "f_update_edited_map_colors_units_Q");
    if (!f_edited_map_exists())
        return;
    const CGame_Step_Full* current = f_current_step();
    g__ME.m_tiles_by_owner.assign(k_tile_counts_Q, 0);
    g__ME.m_tiles_by_unit.assign(k_unit_counts_Q, 0);
    const CGame_Step_Short& s = current->m_step;
    for_each_editor_scan_tile([&](int x, int y) {
        const int owner = s.m_map_color.f_at(x, y);
        const int unit = s.m_map_units.f_at(x, y);
        if (owner >= 1 && owner <= 8)
            ++g__ME.m_tiles_by_owner[owner + 1];
        else if (owner == E_map_color::e_no_owner)
            ++g__ME.m_tiles_by_owner[1];
        else if (owner == E_map_color::e_sea && CMap::f_is_playable(x, y))
            ++g__ME.m_tiles_by_owner[10];
        // An empty tile counts only while its owner code is not above e_no_owner; a tile with
        // another unit counts whoever owns it. The bound keeps unit codes from 35 up out of the
        // vector.
        if (unit < k_unit_counts_Q && !(unit == EM::e_empty && owner > E_map_color::e_no_owner))
            ++g__ME.m_tiles_by_unit[unit];
    });
}

namespace {
bool changed_rules_count_flag(bool flag) { return !flag; }

// Two differing switches, another start money and one false flag give 2 + 1 + 1 = 4; the size of
// the money difference does not matter.
int changed_rules_Q()
{
    const auto defaults = std::make_unique<CGame_Rules>();
    defaults->f_data_reset(); // also reloads the current rules' unit table and the game info's flags
    // The reset names type 4 "tree"; the map's creep picture stays what the map says.
    g_Game_Rules__current.m_pictures[EM::e_tree] = CMap::m_creep_type == 1 ? "palm" : "tree";
    const CGame_Rules& now = g_Game_Rules__current;
    int q = 0;
    // Switch 9 ("Neutral units and towers protect neutral tiles") is not compared.
    for (int s = 0; s < int(e_rule_switches_Q); ++s)
        if (s != int(e_rule_neutral_protect) && now.m_switches[s] != defaults->m_switches[s])
            ++q;
    if (now.m_start_money != defaults->m_start_money)
        ++q;
    q += changed_rules_count_flag(gpGI->m_bl_rule_flag_1) + changed_rules_count_flag(gpGI->m_bl_rule_flag_2) +
         changed_rules_count_flag(gpGI->m_bl_rule_flag_3);
    return q;
}
} // namespace

void CGame_Step_Changes::f_update_edited_map_new_size_and_pq(bool, bool)
{
    gf_trace_entry(8836, "f_update_edited_map_new_size_and_pq");
    if (!f_edited_map_exists())
        return;
    const CGame_Step_Full* current = f_current_step();
    const CGame_Step_Short& s = current->m_step;
    g__ME.m_living_by_owner.assign(9, 0);
    int alive = 0;
    // The limits start inverted: without land, max_r - min_r + 1 becomes -k_columns, which the
    // test on w rejects.
    int min_r = CMap::k_columns, max_r = -1, min_y = CMap::k_rows, max_y = -1;
    for_each_editor_scan_tile([&](int x, int y) {
        const int d = s.m_map_color.f_at(x, y);
        if (d > 124)
            return;
        // A player is alive with a capital that has at least one tile of the same colour around
        // it. The zero test counts a player once, however many capitals qualify.
        if (d != E_map_color::e_no_owner && d < 9 && s.m_map_units.f_at(x, y) == EM::e_capital &&
            g__ME.m_living_by_owner[d] == 0 && s.m_map_color.f_unit_presented_arround_Q(CBPT(x, y), uint8_t(d)) >= 1) {
            g__ME.m_living_by_owner[d] = 1;
            ++alive;
        }
        // The scan reaches a column past the grid's last; only land inside the playable area
        // measures the map.
        if (!CMap::f_is_playable(x, y))
            return;
        // Rows start at different columns, so the width is measured from each row's own start:
        // with m_x_shift 10, x = 9 in row 7 and x = 8 in row 9 both give 3.
        const int r = x - std::max(0, row_start(y));
        min_r = std::min(min_r, r);
        max_r = std::max(max_r, r);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    });
    g__ME.m_players_Q = alive;
    g__ME.m_rules_changed_Q = changed_rules_Q();
    CMap::m_actual_w = CMap::m_actual_h = 0;
    const int w = max_r - min_r + 1;
    const int h = max_y - min_y + 1;
    // A measured size outside the usable area leaves both values at the 0 just written.
    if (w > 0 && h > 0 && w <= CMap::m_usable_w && h <= CMap::m_usable_h) {
        CMap::m_actual_w = w;
        CMap::m_actual_h = h;
    }
}

namespace {
CPlayer_Info filler_record(int index)
{
    CPlayer_Info filler;
    filler.m_color = index;
    filler.m_participant_index = 0;
    filler.m_ally_nr = 0;
    filler.m_name.clear();
    filler.m_bl_human = false;
    filler.m_bl_local = true;
    filler.m_bl_in_game = false;
    filler.m_bot_level = 2;
    return filler;
}

// Every tile of old player a takes the owner code of a's new position perm[a]; codes pass through
// 16..124 on the way so that no tile is moved twice.
void renumber_owners(CMap& owners, const int (&perm)[9])
{
    for_each_editor_scan_tile([&](int x, int y) {
        uint8_t& code = owners.f_at(x, y);
        if (code > 124)
            return;
        // With perm[2] = 5, a tile of player 2 becomes 20 here and 5 in the second pass. Written
        // directly as 5, it could not be told from a tile of old player 5 still waiting to move.
        if (code >= 16)
            code = uint8_t(code - 15);
        else if (code >= 1 && code <= 8 && g__ME.m_players_order[code] != code && perm[code] >= 1 && perm[code] <= 8)
            code = uint8_t(perm[code] + 15);
    });
    for_each_editor_scan_tile([&](int x, int y) {
        uint8_t& code = owners.f_at(x, y);
        if (code >= 16 && code <= 124)
            code = uint8_t(code - 15);
    });
}
} // namespace

void CGame_Step_Changes::f_change_players_order_in_edit_mode()
{
    if (!gpGI)
        return;
    gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(false);
    const std::vector<CPlayer_Info> old = gpGI->m_players;
    gpGI->m_players.clear();
    int perm[9] = {};
    bool changed = false;
    for (int p = 1; p <= 8; ++p) {
        const int e = g__ME.m_players_order[p];
        // The sign is dropped for the renumbering only: an entry of -3 still sends the tiles of
        // player 3 to position p, but no player record is carried over for it.
        const int a = std::abs(e);
        if (a >= 1 && a <= 8) {
            perm[a] = p;
            changed = changed || a != p;
        }
        if (e >= 1 && e <= 8 && e <= int(old.size()) && old[e - 1].m_bl_in_game) {
            gpGI->m_players.push_back(old[e - 1]);
            gpGI->m_players.back().m_color = p;
        }
        g__ME.m_players_order[p] = static_cast<signed char>(a);
    }
    // The colours are permuted from a copy, since an earlier position may already have overwritten
    // the one being read.
    signed char old_colours[9];
    std::copy(std::begin(g__ME.m_players_color), std::end(g__ME.m_players_color), old_colours);
    for (int p = 1; p <= 8; ++p) {
        const int a = g__ME.m_players_order[p];
        if (a >= 1 && a <= 8)
            g__ME.m_players_color[p] = old_colours[a];
    }
    while (gpGI->m_players.size() < old.size())
        gpGI->m_players.push_back(filler_record(int(gpGI->m_players.size())));
    if (CGame_Step_Full* current = f_current_step(); changed && current) {
        // Needs the order entries already made positive above, and must precede the recount, which
        // reads the new owner codes.
        renumber_owners(current->m_step.m_map_color, perm);
        f_update_edited_map_colors_units_Q();
        f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
        g__ME.m_changes.clear();
        g__ME.m_changes_Q = g__ME.m_changes_done = 0;
    }
    gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(true);
    CMap_marks::m_map__big_redraw_mode__asked = std::max(CMap_marks::m_map__big_redraw_mode__asked, 3);
    gpGI->f_refresh_all_players_name();
    f_fix_players_allies_nr__in_edit_mode();
}

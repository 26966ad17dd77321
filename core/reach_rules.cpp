// Where a unit may go: the reach code of one target, the walking reach of the selected unit and
// path lengths through a province. The map view holds the results; the rules are the game's.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map_marks.h"
#include "core/scan_band.h"
#include "core/tile_stamps.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int k_no_path = 999999;
constexpr int k_path_rings_limit = 62500;

bool rule_on(E_rule_switch s) { return g_Game_Rules__current.m_switches[s] != 0; }
bool is_creep_or_bubble(int t) { return g_GS_Changes.f_if_unit_is_a_creep(uint8_t(t)) || g_GS_Changes.f_if_unit_is_a_bubble(uint8_t(t)); }

// What a unit on the source tile still has, or what a bought unit brings when placed.
struct Unit_means
{
    bool same;     // placing on the source tile itself
    bool attacks;  // an attack left
    bool moves;    // a move left
    int h;         // hex distance to the target
    int attack;
};

// A creep, a bubble marker or an object on neutral land is an attack: it needs an attack left (or a
// placement) and, while non-close attacks are off, an adjacent target, as the command entry demands.
int attack_on_creep(const Unit_means& u, int target_type)
{
    if (!(u.attacks || u.same) || u.attack <= g_GS_Changes.f_get_unit_defenc_value(uint8_t(target_type)))
        return 0;
    if (u.h > 1 && !rule_on(e_rule_non_close_attack))
        return 0;
    return 3;
}

int code_on_own_tile(const Unit_means& u, EM::unit_types type, int f)
{
    if (f == EM::e_empty)
        return 2;
    if (is_creep_or_bubble(f))
        return attack_on_creep(u, f);
    if (gf_is_soldier_type(f))
        return g_GS_Changes.f_get_merge_result(type, uint8_t(f)) > 1 ? 5 : 1;
    return 1;
}

int code_on_neutral_tile(const Unit_means& u, int f, int protection)
{
    if (protection >= u.attack)
        return 0;
    if (f == EM::e_empty)
        return 2;
    if (is_creep_or_bubble(f))
        return attack_on_creep(u, f);
    if (u.h <= 1 && rule_on(e_rule_capture_ownerless) && (u.attacks || u.same))
        return 4;
    if (u.same)
        return 3;
    if (!u.attacks || !u.moves)
        return 0;
    if (u.h > 1 && !rule_on(e_rule_non_close_attack))
        return 0;
    return 3;
}

// An attack on a foreign tile: the attack and distance tests the command entry makes.
int attack_on_foreign_tile(const Unit_means& u, int f, int protection)
{
    if (protection >= u.attack)
        return 0;
    if (!u.same) {
        if (f != EM::e_empty && !u.attacks)
            return 0;
        if (!u.moves)
            return 0;
    }
    if (u.h > 1 && !rule_on(e_rule_non_close_attack))
        return 0;
    return 3;
}

int code_on_foreign_tile(const Unit_means& u, CBPT from, CBPT to, int f, int protection)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    const int o = gsc.f_get_ally_nr__on_map(from.x, from.y);
    const int q = u.same ? gsc.f_get_ally_nr1__from_color1(g_current_Player_nr) : gsc.f_get_ally_nr__on_map(to.x, to.y);
    const bool allied = o >= 1 && o == q;
    const bool attack_ally = rule_on(e_rule_attack_ally);
    const bool gift = rule_on(e_rule_gift_to_ally);
    if (!allied) {
        const int code = attack_on_foreign_tile(u, f, protection);
        const bool downgrades = u.h <= 1 && rule_on(e_rule_close_attack_downgrades) && gsc.f_get_unit_downgrade_value(uint8_t(f)) != 0;
        return code == 3 && downgrades ? 6 : code;
    }
    if (gift) {
        if (f == EM::e_capital)
            return 0;
        if (attack_ally && u.attack > gsc.f_get_unit_defenc_value(uint8_t(f)))
            return 7;
        return f == EM::e_empty || gsc.f_if_unit_is_a_creep(uint8_t(f)) ? 7 : 0;
    }
    return attack_ally ? attack_on_foreign_tile(u, f, protection) : 0;
}
} // namespace

CMap_marks::CReach_source CMap_marks::f_reach_source(EM::unit_types type, CBPT from)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    return {type, from, gsc.f_unit_attacks_left(from.x, from.y) != 0, gsc.f_unit_moves_left(from.x, from.y) != 0,
            gsc.f_get_unit_attack_value(type)};
}

int CMap_marks::f_if_unit_can_go_to_cell(EM::unit_types type, CBPT from, CBPT to)
{
    return f_if_unit_can_go_to_cell(f_reach_source(type, from), to);
}

int CMap_marks::f_if_unit_can_go_to_cell(const CReach_source& source, CBPT to)
{
    const EM::unit_types type = source.m_type;
    const CBPT from = source.m_from;
    CGame_Step_Changes& gsc = g_GS_Changes;
    const CGame_Step_Full* step = gsc.f_current_step();
    if (!gpGI || !step || to.x < 1 || to.y < 1 || !gf_in_grid_in_use(to.x, to.y))
        return 0;
    const int f = step->m_step.m_map_units.f_at(to.x, to.y);
    const int g = step->m_step.m_map_color.f_at(to.x, to.y);
    if (f > 124)
        return 1;
    // Sea and the tiles outside the playable area are never targets.
    if (g > 124)
        return 0;
    const Unit_means u{from == to, source.m_attacks, source.m_moves, gf_distance_simple(from.x, from.y, to.x, to.y),
                       source.m_attack};
    if (u.h != 0 && g != g_current_Player_nr)
        ++m_foreign_targets_tested;
    const int protection = gsc.m_influence_maps.m_protection[CInfluence_maps::f_index(to.x, to.y)];
    if (g == g_current_Player_nr)
        return code_on_own_tile(u, type, f);
    if (g == E_map_color::e_no_owner)
        return code_on_neutral_tile(u, f, protection);
    return code_on_foreign_tile(u, from, to, f, protection);
}

void CMap_marks::f_wave_jump(uint16_t province_id, int move_distance)
{
    // Only the cells set since the last clear can hold a value: the band's cells among them go back to 0.
    gf_for_each_scan_band_column_in_area(m_wave_jump_area, [&](int x, int first, int last) {
        std::fill(m_wave_jump_map + f_index(x, first), m_wave_jump_map + f_index(x, last) + 1, 0);
    });
    m_wave_jump_area = CCell_area::f_none();
    CGame_Step_Changes& gsc = g_GS_Changes;
    const CGame_Step_Full* step = gsc.f_current_step();
    const CBPT start(m_selected_unit_cell.x, m_selected_unit_cell.y);
    if (!step || start.x < 1 || start.y < 1 || !gf_in_grid_in_use(start.x, start.y))
        return;
    const CMap& owners = step->m_step.m_map_color;
    const int own = owners.f_at(start.x, start.y);
    int alliance = gsc.f_get_ally_nr__on_map(province_id);
    if (gpGI && (rule_on(e_rule_attack_ally) || rule_on(e_rule_gift_to_ally)))
        alliance = 0;

    const CScan_band_cells& band = gf_scan_band_cells();
    static CTile_stamps visited;
    visited.f_begin();
    // Kept between waves, so that a bot turn's many waves allocate nothing.
    static std::vector<CBPT> ring;
    static std::vector<CBPT> frontier;
    frontier.assign(1, start);
    visited.f_mark(start.x, start.y);
    for (int left = move_distance; !frontier.empty(); --left) {
        ring.swap(frontier);
        frontier.clear();
        for (const CBPT t : ring) {
            if (t.x == 0 || t.y == 0)
                continue;
            const int c = owners.f_at(t.x, t.y);
            int& cell = m_wave_jump_map[f_index(t.x, t.y)];
            m_wave_jump_area.f_take(t.x, t.y);
            cell = c > E_map_color::e_no_owner ? -1 : left + 1;
            if (alliance != 0 && c != own && c <= E_map_color::e_no_owner && gsc.f_get_ally_nr1__from_color1(c) == alliance)
                cell = -1;
            if (left < 1 || c != own)
                continue;
            for (int d = 0; d < 6; ++d) {
                const int nx = t.x + k_hex_dx[d];
                const int ny = t.y + k_hex_dy[d];
                if (!band.f_contains(nx, ny) || visited.f_marked(nx, ny))
                    continue;
                const int next_cell = m_wave_jump_map[f_index(nx, ny)];
                if (next_cell < 0 || next_cell >= left)
                    continue;
                visited.f_mark(nx, ny);
                frontier.push_back(CBPT(nx, ny));
            }
        }
    }
}

int CGame_Step_Changes::f_distance_path_may_be_color_change_at_end(int x1, int y1, int x2, int y2, int entry)
{
    return f_distance_path_within(x1, y1, x2, y2, entry, k_path_rings_limit);
}

int CGame_Step_Changes::f_distance_path_within(int x1, int y1, int x2, int y2, int entry, int limit)
{
    if (x1 == x2 && y1 == y2)
        return 0;
    const bool in_grid = gf_in_grid_in_use(x1, y1) && gf_in_grid_in_use(x2, y2);
    if (!in_grid || entry < 0 || entry >= int(m_steps_history.size()))
        return k_no_path;
    // Every step changes the hex distance to the target by one at most: a tile from which the
    // target lies farther than the rings left cannot lead to it.
    const int rings = std::min(limit, k_path_rings_limit);
    if (gf_distance_simple(x1, y1, x2, y2) > rings)
        return k_no_path;
    const CMap& owners = m_steps_history[entry].m_step.m_map_color;
    const int own = owners.f_at(x1, y1);
    const CBPT target(x2, y2);

    static CTile_stamps visited;
    const CPlayable_area& area = CMap::f_playable_area();
    visited.f_begin();
    // Kept between searches, so that the many short searches of a bot turn allocate nothing.
    static std::vector<CBPT> ring;
    static std::vector<CBPT> frontier;
    frontier.assign(1, CBPT(x1, y1));
    visited.f_mark(x1, y1);
    for (int steps = 1; steps <= rings && !frontier.empty(); ++steps) {
        ring.swap(frontier);
        frontier.clear();
        for (const CBPT t : ring) {
            if (t.x == 0 || t.y == 0 || owners.f_at(t.x, t.y) > 124)
                continue;
            for (int d = 0; d < 6; ++d) {
                const CBPT n(t.x + k_hex_dx[d], t.y + k_hex_dy[d]);
                if (!area.f_contains(t.x + k_hex_dx[d], t.y + k_hex_dy[d]) || (n.x == 0 && n.y == 0))
                    continue;
                if (n == target)
                    return steps;
                if (owners.f_at(n.x, n.y) == own && !visited.f_marked(n.x, n.y) &&
                    steps + gf_distance_simple(n.x, n.y, x2, y2) <= rings) {
                    visited.f_mark(n.x, n.y);
                    frontier.push_back(n);
                }
            }
        }
    }
    return k_no_path;
}

bool CMap_marks::f_check_if_tile_close_to_Country(uint16_t province_id, int x, int y) const
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step)
        return false;
    for (int d = 0; d < 6; ++d) {
        const int nx = x + k_hex_dx[d];
        const int ny = y + k_hex_dy[d];
        if (nx >= 1 && nx < CMap::m_w - 1 && ny >= 1 && ny < CMap::m_h - 1 && gf_in_grid_in_use(nx, ny) &&
            step->m_countries_id_map.f_id(nx, ny) == province_id)
            return true;
    }
    return false;
}

uint16_t CMap_marks::f_return_richest_close_Country(int x, int y) const
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step)
        return 0;
    const bool one_tile_may_buy = rule_on(e_rule_one_tile_province_units);
    uint16_t best_id = 0;
    int best_money = -1;
    for (int d = 0; d < 6; ++d) {
        const int nx = x + k_hex_dx[d];
        const int ny = y + k_hex_dy[d];
        if (nx < 1 || nx >= CMap::m_w - 1 || ny < 1 || ny >= CMap::m_h - 1 || !gf_in_grid_in_use(nx, ny))
            continue;
        const uint16_t id = step->m_countries_id_map.f_id(nx, ny);
        if (id <= 256)
            continue;
        const auto found = step->m_countries_list.find(id);
        if (found == step->m_countries_list.end())
            continue;
        const CCountries_List_E& p = found->second;
        if (p.m_color != g_current_Player_nr || !(one_tile_may_buy || p.m_tiles_Q >= 2))
            continue;
        if (p.m_money > best_money) {
            best_money = p.m_money;
            best_id = id;
        }
    }
    return best_id;
}

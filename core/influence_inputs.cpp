#include "core/influence_inputs.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/unit_record.h"

#include <algorithm>
#include <cstring>

namespace {
bool is_player(int owner) { return owner >= 1 && owner <= 8; }
} // namespace

CInfluence_inputs::Change CInfluence_inputs::f_take(CGame_Step_Changes& gsc, const CGame_Step_Full& step, int w, int h)
{
    Globals globals;
    globals.m_maps_cleared_Q = gsc.m_influence_maps_cleared_Q;
    globals.m_player = g_current_Player_nr;
    globals.m_w = w;
    globals.m_h = h;
    globals.m_map_w = CMap::m_w;
    globals.m_map_h = CMap::m_h;
    globals.m_shift = CMap::m_x_shift;
    globals.m_usable_w = CMap::m_usable_w;
    globals.m_usable_h = CMap::m_usable_h;
    globals.m_game_info = gpGI != nullptr;
    globals.m_neutral_protects = g_Game_Rules__current.m_switches[e_rule_neutral_protect] != 0;
    globals.m_non_close = g_Game_Rules__current.m_switches[e_rule_non_close_attack] != 0;
    for (int t = 0; t < EM::k_types_Q; ++t) {
        globals.m_rules[t][0] = gsc.f_get_unit_attack_value(uint8_t(t));
        globals.m_rules[t][1] = gsc.f_get_unit_defenc_value(uint8_t(t));
        globals.m_rules[t][2] = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, t);
        globals.m_rules[t][3] = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, 0, t);
    }
    const bool comparable = m_valid && globals == m_globals;
    const int reach_now = f_reach(globals, step);
    const int reach = std::max(m_reach, reach_now);
    m_reach = reach_now;
    m_globals = globals;
    m_valid = true;

    m_changed.clear();
    const bool few_layers = f_compare_layers(step, w, h, !comparable);
    const bool few_units = f_compare_unit_lists(gsc, step, w, h, !comparable);
    if (!comparable || !few_layers || !few_units)
        return {e_all};
    if (m_changed.empty())
        return {e_none};

    f_clear_area(m_cells, m_cells_area);
    f_clear_area(m_units, m_units_area);
    m_cells_area = m_units_area = CCell_area::f_none();
    for (Changed_tile& c : m_changed) {
        const int x = c.m_cell / CCountries_id_map::k_rows;
        const int y = c.m_cell % CCountries_id_map::k_rows;
        c.m_half = reach;
        f_mark_square(m_cells.data(), m_cells_area, x, y, reach, 0, 0, w - 1, h - 1);
        f_mark_square(m_units.data(), m_units_area, x, y, 2 * reach, 1, 1, w - 2, h - 2);
    }
    return {e_around, m_cells.data(), m_units.data(), m_cells_area, m_units_area, &m_changed};
}

void CInfluence_inputs::f_clear_area(std::vector<uint8_t>& marks, const CCell_area& area)
{
    for (int x = area.m_x0; x <= area.m_x1; ++x)
        std::fill(marks.begin() + CInfluence_maps::f_index(x, area.m_y0), marks.begin() + CInfluence_maps::f_index(x, area.m_y1) + 1,
                  uint8_t(0));
}

bool CInfluence_inputs::f_add_changed(int cell)
{
    if (int(m_changed.size()) >= k_changed_tiles_max)
        return false;
    m_changed.push_back({cell, 0});
    return true;
}

bool CInfluence_inputs::f_compare_layers(const CGame_Step_Full& step, int w, int h, bool keep_only)
{
    const CMap& owners = step.m_step.m_map_color;
    const CMap& units = step.m_step.m_map_units;
    const CCountries_id_map& ids = step.m_countries_id_map;
    bool few = true;
    for (int x = 0; x < w; ++x) {
        const uint8_t* owner_now = &owners.m_cells[x * CMap::k_rows];
        uint8_t* owner_kept = &m_owners.m_cells[x * CMap::k_rows];
        const uint8_t* unit_now = &units.m_cells[x * CMap::k_rows];
        uint8_t* unit_kept = &m_units_layer.m_cells[x * CMap::k_rows];
        const uint16_t* id_now = &ids.m_ids[x * CCountries_id_map::k_rows];
        uint16_t* id_kept = &m_ids[size_t(x * CCountries_id_map::k_rows)];
        const size_t bytes = size_t(h);
        if (!keep_only && std::memcmp(owner_now, owner_kept, bytes) == 0 && std::memcmp(unit_now, unit_kept, bytes) == 0 &&
            std::memcmp(id_now, id_kept, bytes * sizeof(uint16_t)) == 0)
            continue;
        for (int y = 0; y < h && !keep_only && few; ++y) {
            const bool differs = owner_now[y] != owner_kept[y] || unit_now[y] != unit_kept[y] ||
                                 (id_now[y] >= 256) != (id_kept[y] >= 256);
            if (differs)
                few = f_add_changed(CInfluence_maps::f_index(x, y));
        }
        std::memcpy(owner_kept, owner_now, bytes);
        std::memcpy(unit_kept, unit_now, bytes);
        std::memcpy(id_kept, id_now, bytes * sizeof(uint16_t));
    }
    return few;
}

bool CInfluence_inputs::f_compare_unit_lists(CGame_Step_Changes& gsc, const CGame_Step_Full& step, int w, int h, bool keep_only)
{
    m_unit_list_before.swap(m_unit_list);
    m_unit_list.clear();
    const auto inside = [&](CBPT t) { return t.x >= 0 && t.y >= 0 && t.x < w && t.y < h; };
    const CTile_map<C_unit>* own_values = gsc.f_current_own_values();
    static const CTile_map<C_unit> k_none;
    const CTile_map<C_unit>& own = own_values ? *own_values : k_none;
    // Both maps are in tile order, which is the cells' order: one merge gives the list by cell.
    auto acting = step.m_units_able_to_act.begin();
    auto valued = own.begin();
    while (acting != step.m_units_able_to_act.end() || valued != own.end()) {
        const bool take_acting = valued == own.end() || (acting != step.m_units_able_to_act.end() && !(valued->first < acting->first));
        const bool take_valued = acting == step.m_units_able_to_act.end() || (valued != own.end() && !(acting->first < valued->first));
        const CBPT at = take_acting ? acting->first : valued->first;
        Unit_entry entry{CInfluence_maps::f_index(at.x, at.y)};
        if (take_acting && acting->second.m_moves_left > 0 && acting->second.m_attacks_left > 0)
            entry.m_flags |= k_can_act;
        if (take_valued && at.x != 0 && at.y != 0) {
            entry.m_flags |= k_own_values;
            entry.m_own_moves = valued->second.m_move_distance;
            entry.m_own_radius = valued->second.m_protect_radius;
        }
        if (inside(at) && entry.m_flags != 0) {
            m_unit_list.push_back(entry);
            if ((entry.m_flags & k_own_values) && gpGI && at.x <= w - 2 && at.y <= h - 2)
                f_raise_largest_values(gsc, step, valued->second, at, entry.m_flags & k_can_act);
        }
        if (take_acting)
            ++acting;
        if (take_valued)
            ++valued;
    }
    if (keep_only || m_unit_list == m_unit_list_before)
        return true;
    // Cells with an entry in one list only, or with different entries.
    size_t a = 0, b = 0;
    while (a < m_unit_list.size() || b < m_unit_list_before.size()) {
        const bool from_now = b == m_unit_list_before.size() || (a < m_unit_list.size() && m_unit_list[a].m_cell <= m_unit_list_before[b].m_cell);
        const bool from_before = a == m_unit_list.size() || (b < m_unit_list_before.size() && m_unit_list_before[b].m_cell <= m_unit_list[a].m_cell);
        const bool same = from_now && from_before && m_unit_list[a] == m_unit_list_before[b];
        if (!same && !f_add_changed(from_now ? m_unit_list[a].m_cell : m_unit_list_before[b].m_cell))
            return false;
        a += from_now;
        b += from_before;
    }
    return true;
}

// The refresh asks a unit with own values for its protect radius when it gives protection, and
// for its move distance when it may attack; each answer raises the game info's largest value.
void CInfluence_inputs::f_raise_largest_values(CGame_Step_Changes& gsc, const CGame_Step_Full& step, const C_unit& unit, CBPT at,
                                               bool can_act)
{
    // Values no larger than the largest ones change nothing, whatever the unit.
    if (unit.m_protect_radius <= gpGI->m_max_protect_radius && unit.m_move_distance <= gpGI->m_max_move_distance)
        return;
    int o = step.m_step.m_map_color.f_at(at.x, at.y);
    const int t = step.m_step.m_map_units.f_at(at.x, at.y);
    if (gf_is_tower_type(t) && o == E_map_color::e_sea)
        o = E_map_color::e_no_owner;
    const int defence = o <= 124 && t < EM::k_types_Q ? gsc.f_get_unit_defenc_value(uint8_t(t)) : 0;
    if (defence != 0)
        gpGI->m_max_protect_radius = std::max(gpGI->m_max_protect_radius, int(unit.m_protect_radius));
    const bool mine = o == g_current_Player_nr;
    const bool may_attack = is_player(o) && gsc.f_get_unit_attack_value(uint8_t(t)) > 0 && (!mine || can_act);
    if (may_attack)
        gpGI->m_max_move_distance = std::max(gpGI->m_max_move_distance, int(unit.m_move_distance));
}

int CInfluence_inputs::f_reach(const Globals& globals, const CGame_Step_Full& step)
{
    int reach = 0;
    for (int t = 0; t < EM::k_types_Q; ++t)
        reach = std::max({reach, globals.m_rules[t][2], globals.m_rules[t][3]});
    const int row = g_current_Player_nr >= 0 && g_current_Player_nr < CGame_Step_Short::k_rows ? g_current_Player_nr : 0;
    for (const auto& [at, unit] : step.m_step.m_units_own_values[row])
        reach = std::max({reach, int(unit.m_move_distance), int(unit.m_protect_radius)});
    return reach;
}

void CInfluence_inputs::f_mark_square(uint8_t* marks, CCell_area& area, int x, int y, int half, int x_first, int y_first,
                                      int x_last, int y_last)
{
    const int x0 = std::max(x - half, x_first);
    const int x1 = std::min(x + half, x_last);
    const int y0 = std::max(y - half, y_first);
    const int y1 = std::min(y + half, y_last);
    if (x0 > x1 || y0 > y1)
        return;
    area.f_take(x0, y0);
    area.f_take(x1, y1);
    for (int mx = x0; mx <= x1; ++mx)
        for (int my = y0; my <= y1; ++my)
            marks[CInfluence_maps::f_index(mx, my)] = 1;
}

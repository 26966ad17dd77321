#include "core/influence_inputs.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/unit_record.h"

#include <algorithm>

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

    m_before.swap(m_tiles);
    f_take_tiles(gsc, step, w, h);
    const int reach_now = f_reach(globals, step);
    const int reach = std::max(m_reach, reach_now);
    m_reach = reach_now;
    const bool comparable = m_valid && globals == m_globals;
    m_globals = globals;
    m_valid = true;
    if (!comparable)
        return {e_all};

    m_changed.clear();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int i = CInfluence_maps::f_index(x, y);
            if (m_tiles[i] == m_before[i])
                continue;
            if (int(m_changed.size()) == k_changed_tiles_max)
                return {e_all};
            m_changed.push_back(i);
        }
    }
    if (m_changed.empty())
        return {e_none};

    std::fill(m_cells.begin(), m_cells.end(), uint8_t(0));
    std::fill(m_units.begin(), m_units.end(), uint8_t(0));
    for (const int i : m_changed) {
        const int x = i / CCountries_id_map::k_rows;
        const int y = i % CCountries_id_map::k_rows;
        f_mark_square(m_cells.data(), x, y, 2 * reach, 0, 0, w - 1, h - 1);
        f_mark_square(m_units.data(), x, y, 3 * reach, 1, 1, w - 2, h - 2);
    }
    return {e_around, m_cells.data(), m_units.data()};
}

void CInfluence_inputs::f_take_tiles(CGame_Step_Changes& gsc, const CGame_Step_Full& step, int w, int h)
{
    const CMap& owners = step.m_step.m_map_color;
    const CMap& units = step.m_step.m_map_units;
    const CCountries_id_map& ids = step.m_countries_id_map;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            Tile& tile = m_tiles[CInfluence_maps::f_index(x, y)];
            tile = Tile{owners.f_at(x, y), units.f_at(x, y), uint8_t(ids.f_id(x, y) >= 256 ? k_in_province : 0), 0, 0};
        }
    }
    const auto inside = [&](CBPT t) { return t.x >= 0 && t.y >= 0 && t.x < w && t.y < h; };
    for (const auto& [at, points] : step.m_units_able_to_act)
        if (inside(at) && points.m_moves_left > 0 && points.m_attacks_left > 0)
            m_tiles[CInfluence_maps::f_index(at.x, at.y)].m_flags |= k_can_act;
    const std::map<CBPT, C_unit>* own_values = gsc.f_current_own_values();
    if (!own_values)
        return;
    for (const auto& [at, unit] : *own_values) {
        if (at.x == 0 || at.y == 0 || !inside(at))
            continue;
        Tile& tile = m_tiles[CInfluence_maps::f_index(at.x, at.y)];
        tile.m_flags |= k_own_values;
        tile.m_own_moves = unit.m_move_distance;
        tile.m_own_radius = unit.m_protect_radius;
        if (gpGI && at.x <= w - 2 && at.y <= h - 2)
            f_raise_largest_values(gsc, tile, unit);
    }
}

// The refresh asks a unit with own values for its protect radius when it gives protection, and
// for its move distance when it may attack; each answer raises the game info's largest value.
void CInfluence_inputs::f_raise_largest_values(CGame_Step_Changes& gsc, const Tile& tile, const C_unit& unit)
{
    int o = tile.m_owner;
    const int t = tile.m_unit;
    if (gf_is_tower_type(t) && o == E_map_color::e_sea)
        o = E_map_color::e_no_owner;
    const int defence = o <= 124 && t < EM::k_types_Q ? gsc.f_get_unit_defenc_value(uint8_t(t)) : 0;
    if (defence != 0)
        gpGI->m_max_protect_radius = std::max(gpGI->m_max_protect_radius, int(unit.m_protect_radius));
    const bool mine = o == g_current_Player_nr;
    const bool may_attack = is_player(o) && gsc.f_get_unit_attack_value(uint8_t(t)) > 0 && (!mine || (tile.m_flags & k_can_act));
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

void CInfluence_inputs::f_mark_square(uint8_t* marks, int x, int y, int half, int x_first, int y_first, int x_last, int y_last)
{
    for (int mx = std::max(x - half, x_first); mx <= std::min(x + half, x_last); ++mx)
        for (int my = std::max(y - half, y_first); my <= std::min(y + half, y_last); ++my)
            marks[CInfluence_maps::f_index(mx, my)] = 1;
}

#include "core/influence_inputs.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/unit_record.h"

#include <algorithm>
#include <cstring>
#include <tuple>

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
    m_globals = globals;
    m_valid = true;

    m_changed.clear();
    const CTile_map<C_unit>* own_values = gsc.f_current_own_values();
    static const CTile_map<C_unit> k_none;
    const CTile_map<C_unit>& own = own_values ? *own_values : k_none;
    const bool few_layers = f_compare_layers(step, w, h, !comparable);
    const bool few_acting = f_compare_acting(step.m_units_able_to_act, w, h, !comparable);
    const bool few_valued = f_compare_own_values(own, w, h, !comparable);
    if (gpGI)
        f_raise_largest_values(gsc, step, own, w, h);
    const int protection_now = f_reach_protection(globals);
    const int attack_now = f_reach_attack(globals);
    const int reach_protection = std::max(m_reach_protection, protection_now);
    const int reach_attack = std::max(m_reach_attack, attack_now);
    m_reach_protection = protection_now;
    m_reach_attack = attack_now;
    if (!comparable || !few_layers || !few_acting || !few_valued)
        return {e_all};
    if (m_changed.empty())
        return {e_none};

    f_clear_area(m_cells, m_cells_area);
    f_clear_area(m_units, m_units_area);
    m_cells_area = m_units_area = CCell_area::f_none();
    for (Changed_tile& c : m_changed) {
        const int x = c.m_cell / CCountries_id_map::k_rows;
        const int y = c.m_cell % CCountries_id_map::k_rows;
        c.m_reach_protection = reach_protection;
        c.m_reach_attack = reach_attack;
        f_mark_around(m_cells.data(), m_cells_area, x, y, reach_protection, k_protection, 0, 0, w - 1, h - 1);
        f_mark_around(m_cells.data(), m_cells_area, x, y, reach_attack, k_attack, 0, 0, w - 1, h - 1);
        f_mark_around(m_units.data(), m_units_area, x, y, 2 * reach_protection, k_protection, 1, 1, w - 2, h - 2);
        f_mark_around(m_units.data(), m_units_area, x, y, 2 * reach_attack, k_attack, 1, 1, w - 2, h - 2);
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

namespace {
// The number of leading elements two arrays hold byte for byte alike.
template <class T>
size_t common_prefix(const T* a, const T* b, size_t n)
{
    constexpr size_t k_block = 64;
    size_t i = 0;
    while (i + k_block <= n && std::memcmp(a + i, b + i, k_block * sizeof(T)) == 0)
        i += k_block;
    while (i < n && std::memcmp(a + i, b + i, sizeof(T)) == 0)
        ++i;
    return i;
}

// The number of trailing elements of a[0..na) and b[0..nb) alike, at most `most`.
template <class T>
size_t common_suffix(const T* a, size_t na, const T* b, size_t nb, size_t most)
{
    constexpr size_t k_block = 64;
    size_t i = 0;
    while (i + k_block <= most && std::memcmp(a + na - i - k_block, b + nb - i - k_block, k_block * sizeof(T)) == 0)
        i += k_block;
    while (i < most && std::memcmp(a + na - i - 1, b + nb - i - 1, sizeof(T)) == 0)
        ++i;
    return i;
}

// Walks two lists of entries in tile order, kept and now, and calls `differs(tile)` for every tile
// whose entry matters differently in the two: `what` gives what an entry means to the refresh, or
// a missing one (null). Entries alike in both at the lists'
// ends are not looked at. False as soon as `differs` is.
template <class V, class What, class Differs>
bool for_each_differing(const std::vector<std::pair<CBPT, V>>& kept, const CTile_map<V>& now_map, What what, Differs differs)
{
    const std::pair<CBPT, V>* old_entries = kept.data();
    const std::pair<CBPT, V>* now = now_map.size() ? &*now_map.begin() : nullptr;
    const size_t n_old = kept.size();
    const size_t n_now = now_map.size();
    const size_t shorter = std::min(n_old, n_now);
    const size_t first = shorter ? common_prefix(old_entries, now, shorter) : 0;
    const size_t last = shorter ? common_suffix(old_entries, n_old, now, n_now, shorter - first) : 0;
    size_t a = first, b = first;
    const size_t a_end = n_old - last, b_end = n_now - last;
    while (a < a_end || b < b_end) {
        const bool from_old = b == b_end || (a < a_end && !(now[b].first < old_entries[a].first));
        const bool from_now = a == a_end || (b < b_end && !(old_entries[a].first < now[b].first));
        const CBPT at = from_old ? old_entries[a].first : now[b].first;
        const auto before = what(at, from_old ? &old_entries[a].second : nullptr);
        const auto after = what(at, from_now ? &now[b].second : nullptr);
        if (!(before == after) && !differs(at))
            return false;
        a += from_old;
        b += from_now;
    }
    return true;
}
} // namespace

bool CInfluence_inputs::f_compare_acting(const CTile_map<CAM_pts>& now, int w, int h, bool keep_only)
{
    bool few = true;
    if (!keep_only) {
        few = for_each_differing(
            m_acting, now,
            [&](CBPT at, const CAM_pts* p) {
                return p && at.x >= 0 && at.y >= 0 && at.x < w && at.y < h && p->m_moves_left > 0 && p->m_attacks_left > 0;
            },
            [&](CBPT at) { return f_add_changed(CInfluence_maps::f_index(at.x, at.y)); });
    }
    m_acting.assign(now.begin(), now.end());
    return few;
}

bool CInfluence_inputs::f_compare_own_values(const CTile_map<C_unit>& now, int w, int h, bool keep_only)
{
    const bool same = m_own_values.size() == now.size() &&
                      (now.empty() || std::memcmp(m_own_values.data(), &*now.begin(), now.size() * sizeof(m_own_values[0])) == 0);
    if (same && !keep_only)
        return true;
    bool few = true;
    if (!keep_only) {
        // Values on the edge rows and columns or off the grid are never asked for.
        const auto what = [&](CBPT at, const C_unit* u) {
            const bool asked = u && at.x > 0 && at.y > 0 && at.x < w && at.y < h;
            return asked ? std::tuple<bool, int, int>(true, u->m_move_distance, u->m_protect_radius) : std::tuple<bool, int, int>();
        };
        few = for_each_differing(m_own_values, now, what, [&](CBPT at) { return f_add_changed(CInfluence_maps::f_index(at.x, at.y)); });
    }
    m_own_values.assign(now.begin(), now.end());
    m_own_largest = m_own_largest_asked = Largest_own{};
    for (const auto& [at, unit] : m_own_values) {
        const Largest_own values{unit.m_move_distance, unit.m_protect_radius};
        m_own_largest.m_moves = std::max(m_own_largest.m_moves, values.m_moves);
        m_own_largest.m_radius = std::max(m_own_largest.m_radius, values.m_radius);
        if (at.x >= 1 && at.y >= 1 && at.x <= w - 2 && at.y <= h - 2) {
            m_own_largest_asked.m_moves = std::max(m_own_largest_asked.m_moves, values.m_moves);
            m_own_largest_asked.m_radius = std::max(m_own_largest_asked.m_radius, values.m_radius);
        }
    }
    return few;
}

void CInfluence_inputs::f_raise_largest_values(CGame_Step_Changes& gsc, const CGame_Step_Full& step, const CTile_map<C_unit>& own,
                                               int w, int h) const
{
    // Values no larger than the largest ones change nothing, whatever the unit.
    if (m_own_largest_asked.m_radius <= gpGI->m_max_protect_radius && m_own_largest_asked.m_moves <= gpGI->m_max_move_distance)
        return;
    for (const auto& [at, unit] : own) {
        if (at.x < 1 || at.y < 1 || at.x > w - 2 || at.y > h - 2)
            continue;
        const auto acting = step.m_units_able_to_act.find(at);
        const bool can_act = acting != step.m_units_able_to_act.end() && acting->second.m_moves_left > 0 && acting->second.m_attacks_left > 0;
        f_raise_largest_values(gsc, step, unit, at, can_act);
    }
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

int CInfluence_inputs::f_reach_protection(const Globals& globals) const
{
    int reach = m_own_largest.m_radius;
    for (int t = 0; t < EM::k_types_Q; ++t)
        reach = std::max(reach, globals.m_rules[t][3]);
    return reach;
}

int CInfluence_inputs::f_reach_attack(const Globals& globals) const
{
    int reach = m_own_largest.m_moves;
    for (int t = 0; t < EM::k_types_Q; ++t)
        reach = std::max(reach, globals.m_rules[t][2]);
    return reach;
}

// Within `radius` steps lie the tiles dx, dy off with |dx|, |dy| and |dx + dy| at most `radius`.
void CInfluence_inputs::f_mark_around(uint8_t* marks, CCell_area& area, int x, int y, int radius, uint8_t bit, int x_first,
                                      int y_first, int x_last, int y_last)
{
    for (int dx = -radius; dx <= radius; ++dx) {
        const int mx = x + dx;
        const int y0 = std::max(y + std::max(-radius, -radius - dx), y_first);
        const int y1 = std::min(y + std::min(radius, radius - dx), y_last);
        if (mx < x_first || mx > x_last || y0 > y1)
            continue;
        area.f_take(mx, y0);
        area.f_take(mx, y1);
        for (int my = y0; my <= y1; ++my)
            marks[CInfluence_maps::f_index(mx, my)] |= bit;
    }
}

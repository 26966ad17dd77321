/*
 * Compares the inputs of the influence refresh with copies kept from the last call, and answers
 * whether to redo everything, nothing, or only marked cells around the changed tiles. f_take
 * gathers the global settings first: if they differ, the three comparisons just store new copies,
 * otherwise they also list differing tiles in m_changed. The largest reach of a unit then turns
 * those tiles into marked cells. The acting and own-value comparisons also pass their differing
 * entries on to m_values, so the copies, the counters and m_values have to move forward together.
 */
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

// The returned pointers refer to this object's own buffers, which the next call rewrites, so the
// result has to be used before then.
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
        // With 0 as the column, the last argument carries the unit type instead of a row, which
        // asks for the type's value rather than that of a unit on a tile.
        globals.m_rules[t][2] = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, t);
        globals.m_rules[t][3] = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, 0, t);
    }
    // Tile by tile comparison makes sense only under equal globals. After a change of size, rules
    // or player, the old copies say nothing about which cells are still right.
    const bool comparable = m_valid && globals == m_globals;
    if (!comparable)
        m_values.f_set_rules(globals.m_rules);
    m_globals = globals;
    m_valid = true;

    m_changed.clear();
    const CTile_map<C_unit>* own_values = gsc.f_current_own_values();
    // Without a map of own values an empty one stands in, so entries kept from the last call
    // compare as removed.
    static const CTile_map<C_unit> k_none;
    const CTile_map<C_unit>& own = own_values ? *own_values : k_none;
    // All three comparisons run before their results are tested, because each also stores the
    // present state. Joining the calls with && would skip the later ones and leave their copies
    // stale for the next call.
    const bool few_layers = f_compare_layers(step, w, h, !comparable);
    const bool few_acting = f_compare_acting(step.m_units_able_to_act, w, h, !comparable);
    const bool few_valued = f_compare_own_values(own, w, h, !comparable);
    if (gpGI)
        f_raise_largest_values(gsc, step, own, w, h);
    const int protection_now = f_reach_protection(globals);
    const int attack_now = f_reach_attack(globals);
    // The larger of the last and the present reach counts, since a change can also take influence
    // away. If a unit of reach 5 is gone and the largest is now 3, the cells up to 5 steps from
    // its tile still need a refresh. Only the present reach is kept for the next call.
    const int reach_protection = std::max(m_reach_protection, protection_now);
    const int reach_attack = std::max(m_reach_attack, attack_now);
    m_reach_protection = protection_now;
    m_reach_attack = attack_now;
    if (!comparable || !few_layers || !few_acting || !few_valued)
        return {e_all, nullptr, {}, {}, nullptr, &m_values};
    if (m_changed.empty())
        return {e_none};

    // The marks of the last partial refresh are wiped by the area they covered. Calls that
    // returned earlier leave both marks and area alone, so the two still match here.
    f_clear_area(m_cells, m_cells_area);
    m_cells_area = CCell_area::f_none();
    for (Changed_tile& c : m_changed) {
        // A cell number is column times k_rows plus row, so division gives back x and the
        // remainder y.
        const int x = c.m_cell / CCountries_id_map::k_rows;
        const int y = c.m_cell % CCountries_id_map::k_rows;
        c.m_reach_protection = reach_protection;
        c.m_reach_attack = reach_attack;
        f_mark_around(m_cells.data(), m_cells_area, x, y, reach_protection, k_protection, 0, 0, w - 1, h - 1);
        f_mark_around(m_cells.data(), m_cells_area, x, y, reach_attack, k_attack, 0, 0, w - 1, h - 1);
    }
    // A unit reaches a marked cell only from within its kind's reach of it.
    const int reach = std::max(reach_protection, reach_attack);
    // The area stays off the edge rows and columns: marked columns from 2 with a reach of 4 would
    // start at -2 and are cut to 1.
    const CCell_area units_area{std::max(1, m_cells_area.m_x0 - reach), std::max(1, m_cells_area.m_y0 - reach),
                                std::min(w - 2, m_cells_area.m_x1 + reach), std::min(h - 2, m_cells_area.m_y1 + reach)};
    return {e_around, m_cells.data(), m_cells_area, units_area, &m_changed, &m_values};
}

void CInfluence_inputs::f_clear_area(std::vector<uint8_t>& marks, const CCell_area& area)
{
    // The cells of a column lie next to each other, so each column's rows are filled as one run.
    for (int x = area.m_x0; x <= area.m_x1; ++x)
        std::fill(marks.begin() + CInfluence_maps::f_index(x, area.m_y0), marks.begin() + CInfluence_maps::f_index(x, area.m_y1) + 1,
                  uint8_t(0));
}

// False means that the list was already full and the tile was not added, which makes f_take answer
// e_all. A tile may be listed more than once, by different comparisons; marking its surroundings
// again changes nothing.
bool CInfluence_inputs::f_add_changed(int cell)
{
    if (int(m_changed.size()) >= k_changed_tiles_max)
        return false;
    m_changed.push_back({cell, 0});
    return true;
}

// Lists the tiles whose owner, unit or id matters differently now, and brings the kept layers up
// to date. With keep_only it copies without listing. False means that there were too many changes
// to list.
bool CInfluence_inputs::f_compare_layers(const CGame_Step_Full& step, int w, int h, bool keep_only)
{
    const uint8_t* owners = step.m_step.m_map_color.m_cells;
    const uint8_t* units = step.m_step.m_map_units.m_cells;
    const uint16_t* ids = step.m_countries_id_map.m_ids;
    // Whole columns are kept, so that a run of alike columns compares in one go.
    constexpr int k_columns_at_once = 8;
    constexpr size_t k_column = CMap::k_rows;
    constexpr size_t k_id_column = CCountries_id_map::k_rows;
    const auto columns_alike = [&](int x, int n) {
        return std::memcmp(owners + x * k_column, m_owners.m_cells + x * k_column, n * k_column) == 0 &&
               std::memcmp(units + x * k_column, m_units_layer.m_cells + x * k_column, n * k_column) == 0 &&
               std::memcmp(ids + x * k_id_column, &m_ids[x * k_id_column], n * k_id_column * sizeof(uint16_t)) == 0;
    };
    bool few = true;
    for (int x0 = 0; x0 < w; x0 += k_columns_at_once) {
        // The last group may be narrower: a width of 20 gives groups of 8, 8 and 4 columns.
        const int n = std::min(k_columns_at_once, w - x0);
        if (!keep_only && columns_alike(x0, n))
            continue;
        for (int x = x0; x < x0 + n && !keep_only && few; ++x) {
            if (columns_alike(x, 1))
                continue;
            for (int y = 0; y < h && few; ++y) {
                const size_t c = x * k_column + y, i = x * k_id_column + y;
                // Of the id only the side of 256 it falls on counts. A change from 300 to 400 is
                // copied but lists no tile, while one from 0 to 300 does.
                const bool differs = owners[c] != m_owners.m_cells[c] || units[c] != m_units_layer.m_cells[c] ||
                                     (ids[i] >= 256) != (m_ids[i] >= 256);
                if (differs)
                    few = f_add_changed(CInfluence_maps::f_index(x, y));
            }
        }
        // The copy is made even when the list ran full and the scan stopped, as the next call
        // compares with this state.
        std::memcpy(m_owners.m_cells + x0 * k_column, owners + x0 * k_column, n * k_column);
        std::memcpy(m_units_layer.m_cells + x0 * k_column, units + x0 * k_column, n * k_column);
        std::memcpy(&m_ids[x0 * k_id_column], ids + x0 * k_id_column, n * k_id_column * sizeof(uint16_t));
    }
    return few;
}

namespace {
// The number of leading elements two arrays hold byte for byte alike.
template <class T>
size_t common_prefix(const T* a, const T* b, size_t n)
{
    // Whole blocks are compared first and the rest one by one: with 130 alike elements, two blocks
    // give 128 and the single steps add 2.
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

// The entries of two lists in tile order, kept and now, that lie between the runs alike at both
// ends: kept[m_first, m_kept_end) and now[m_first, m_now_end).
struct Middle
{
    size_t m_first = 0, m_kept_end = 0, m_now_end = 0;
};
// Narrows two lists to the part that needs a closer look. If one entry is inserted at index 2 of a
// list of 5, the prefix is 2 and the suffix 3, which leaves kept[2, 2) and now[2, 3). With
// `whole`, both lists are returned in full.
template <class V>
Middle differing_middle(const std::vector<std::pair<CBPT, V>>& kept, const CTile_map<V>& now_map, bool whole)
{
    if (whole)
        return {0, kept.size(), now_map.size()};
    // An empty map has no first element to take the address of.
    const std::pair<CBPT, V>* now = now_map.size() ? &*now_map.begin() : nullptr;
    const size_t shorter = std::min(kept.size(), now_map.size());
    const size_t first = shorter ? common_prefix(kept.data(), now, shorter) : 0;
    const size_t last = shorter ? common_suffix(kept.data(), kept.size(), now, now_map.size(), shorter - first) : 0;
    return {first, kept.size() - last, now_map.size() - last};
}

// Calls `differs(tile)` for every tile of the middle of two lists whose entry matters differently
// in the two: `what` gives what an entry means to the refresh, or a missing one (null). False as
// soon as `differs` is.
template <class V, class What, class Differs>
bool for_each_differing(const std::vector<std::pair<CBPT, V>>& kept, const CTile_map<V>& now_map, const Middle& middle, What what,
                        Differs differs)
{
    const std::pair<CBPT, V>* old_entries = kept.data();
    const std::pair<CBPT, V>* now = now_map.size() ? &*now_map.begin() : nullptr;
    size_t a = middle.m_first, b = middle.m_first;
    // Merges the two sorted ranges. With A, C kept and B, C now, A is visited as old only, B as
    // new only, and C once with both entries, since both flags are set for equal tiles. At least
    // one flag is set in each round, so the loop moves on.
    while (a < middle.m_kept_end || b < middle.m_now_end) {
        const bool from_old = b == middle.m_now_end || (a < middle.m_kept_end && !(now[b].first < old_entries[a].first));
        const bool from_now = a == middle.m_kept_end || (b < middle.m_now_end && !(old_entries[a].first < now[b].first));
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
    const Middle middle = differing_middle(m_acting, now, keep_only);
    bool few = true;
    if (!keep_only) {
        few = for_each_differing(
            m_acting, now, middle,
            [&](CBPT at, const CAM_pts* p) {
                // Only the ability to act counts, not the amounts: going from 3 moves to 2 with an
                // attack left lists no tile, but going from 1 to 0 does.
                return p && at.x >= 0 && at.y >= 0 && at.x < w && at.y < h && p->m_moves_left > 0 && p->m_attacks_left > 0;
            },
            [&](CBPT at) { return f_add_changed(CInfluence_maps::f_index(at.x, at.y)); });
    }
    // The old entries leave m_values before the new ones enter, and both before m_acting is
    // overwritten, since the dropped range points into it. Entries outside the middle are alike
    // and stay as they are.
    m_values.f_drop_acting(m_acting.begin() + middle.m_first, m_acting.begin() + middle.m_kept_end);
    m_values.f_take_acting(now.begin() + middle.m_first, now.begin() + middle.m_now_end);
    m_acting.assign(now.begin(), now.end());
    return few;
}

bool CInfluence_inputs::f_compare_own_values(const CTile_map<C_unit>& now, int w, int h, bool keep_only)
{
    // Equal bytes prove that nothing changed. Unequal ones only lead to the closer comparison
    // below, which looks at the two values that matter.
    const bool same = m_own_values.size() == now.size() &&
                      (now.empty() || std::memcmp(m_own_values.data(), &*now.begin(), now.size() * sizeof(m_own_values[0])) == 0);
    if (same && !keep_only)
        return true;
    const Middle middle = differing_middle(m_own_values, now, keep_only);
    bool few = true;
    if (keep_only) {
        // The counters restart from zero here, because the asked ones depend on w and h. If the
        // size changed, subtracting the old entries by the new bounds would not undo what was once
        // added.
        for (Value_counts* counts : {&m_own_moves, &m_own_radius, &m_asked_moves, &m_asked_radius})
            *counts = Value_counts{};
    } else {
        // Values on the edge rows and columns or off the grid are never asked for.
        const auto what = [&](CBPT at, const C_unit* u) {
            const bool asked = u && at.x > 0 && at.y > 0 && at.x < w && at.y < h;
            return asked ? std::tuple<bool, int, int>(true, u->m_move_distance, u->m_protect_radius) : std::tuple<bool, int, int>();
        };
        few = for_each_differing(m_own_values, now, middle, what,
                                 [&](CBPT at) { return f_add_changed(CInfluence_maps::f_index(at.x, at.y)); });
        // Equal globals mean an unchanged w and h, so this takes away exactly what the old middle
        // entries had added.
        f_count_own_values(m_own_values.begin() + middle.m_first, m_own_values.begin() + middle.m_kept_end, w, h, -1);
    }
    f_count_own_values(now.begin() + middle.m_first, now.begin() + middle.m_now_end, w, h, 1);
    m_values.f_drop_own_values(m_own_values.begin() + middle.m_first, m_own_values.begin() + middle.m_kept_end);
    m_values.f_take_own_values(now.begin() + middle.m_first, now.begin() + middle.m_now_end);
    m_own_values.assign(now.begin(), now.end());
    // The counters are settled once the subtraction and the addition are both in, before f_take
    // asks them for their largest values.
    for (Value_counts* counts : {&m_own_moves, &m_own_radius, &m_asked_moves, &m_asked_radius})
        counts->f_settle();
    return few;
}

template <class Iterator>
void CInfluence_inputs::f_count_own_values(Iterator first, Iterator last, int w, int h, int by)
{
    for (; first != last; ++first) {
        const auto& [at, unit] = *first;
        m_own_moves.f_count(unit.m_move_distance, by);
        m_own_radius.f_count(unit.m_protect_radius, by);
        // The asked counters hold only tiles off the edge, columns 1 to w - 2 and rows 1 to h - 2,
        // the same bounds that f_raise_largest_values applies. The other two count every entry.
        if (at.x >= 1 && at.y >= 1 && at.x <= w - 2 && at.y <= h - 2) {
            m_asked_moves.f_count(unit.m_move_distance, by);
            m_asked_radius.f_count(unit.m_protect_radius, by);
        }
    }
}

// Runs on each f_take with a game info, even if no tile changed, so that the largest values rise
// whether or not a refresh follows. The counters spare the walk over all units when no asked value
// exceeds them.
void CInfluence_inputs::f_raise_largest_values(CGame_Step_Changes& gsc, const CGame_Step_Full& step, const CTile_map<C_unit>& own,
                                               int w, int h) const
{
    // Values no larger than the largest ones change nothing, whatever the unit.
    if (m_asked_radius.f_largest() <= gpGI->m_max_protect_radius && m_asked_moves.f_largest() <= gpGI->m_max_move_distance)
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
    // The owner is replaced before the tests below, so a tower on a sea tile is judged by the
    // no-owner value.
    if (gf_is_tower_type(t) && o == E_map_color::e_sea)
        o = E_map_color::e_no_owner;
    const int defence = o <= 124 && t < EM::k_types_Q ? gsc.f_get_unit_defenc_value(uint8_t(t)) : 0;
    if (defence != 0)
        gpGI->m_max_protect_radius = std::max(gpGI->m_max_protect_radius, int(unit.m_protect_radius));
    const bool mine = o == g_current_Player_nr;
    // The current player's own unit needs moves and attacks left to count as an attacker; units of
    // other players count without that.
    const bool may_attack = is_player(o) && gsc.f_get_unit_attack_value(uint8_t(t)) > 0 && (!mine || can_act);
    if (may_attack)
        gpGI->m_max_move_distance = std::max(gpGI->m_max_move_distance, int(unit.m_move_distance));
}

// Takes the largest radius among the units' own values and the rules of all types, whether or not
// such a unit is on the map. Too large a reach only marks more cells, while too small a one would
// miss some.
int CInfluence_inputs::f_reach_protection(const Globals& globals) const
{
    int reach = m_own_radius.f_largest();
    for (int t = 0; t < EM::k_types_Q; ++t)
        reach = std::max(reach, globals.m_rules[t][3]);
    return reach;
}

int CInfluence_inputs::f_reach_attack(const Globals& globals) const
{
    int reach = m_own_moves.f_largest();
    for (int t = 0; t < EM::k_types_Q; ++t)
        reach = std::max(reach, globals.m_rules[t][2]);
    return reach;
}

// Within `radius` steps lie the tiles dx, dy off with |dx|, |dy| and |dx + dy| at most `radius`.
void CInfluence_inputs::f_mark_around(uint8_t* marks, CCell_area& area, int x, int y, int radius, uint8_t bit, int x_first,
                                      int y_first, int x_last, int y_last)
{
    // For each column offset the three limits leave one run of rows. With radius 2 and dx = 1, dy
    // goes from max(-2, -3) = -2 to min(2, 1) = 1, which is four tiles; a radius of 1 covers seven
    // tiles in all.
    for (int dx = -radius; dx <= radius; ++dx) {
        const int mx = x + dx;
        const int y0 = std::max(y + std::max(-radius, -radius - dx), y_first);
        const int y1 = std::min(y + std::min(radius, radius - dx), y_last);
        if (mx < x_first || mx > x_last || y0 > y1)
            continue;
        // The two ends of the run are enough to widen the area, as the tiles between them lie
        // inside it.
        area.f_take(mx, y0);
        area.f_take(mx, y1);
        // The bit is added to what is there, so a cell can carry both the protection and the
        // attack mark, from several changed tiles.
        for (int my = y0; my <= y1; ++my)
            marks[CInfluence_maps::f_index(mx, my)] |= bit;
    }
}

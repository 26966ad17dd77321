// The four influence maps of the current snapshot, seen from the current player: protection by
// objects, protection, threat against the player's provinces and the player's reach.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/influence_inputs.h"
#include "core/map_marks.h"
#include "core/tile_stamps.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
bool is_player(int owner) { return owner >= 1 && owner <= 8; }
void raise(int& cell, int value) { cell = std::max(cell, value); }

// Visits the tiles ring by ring from start, rings 0 to radius; a ring grows only from tiles for
// which may_expand holds. `visit` sees every tile once.
template <class Marks, class Expand, class Visit>
void visit_rings(Marks& marks, CBPT start, int radius, Expand may_expand, Visit visit)
{
    static std::vector<CBPT> ring;
    static std::vector<CBPT> next;
    const CPlayable_area& area = CMap::f_playable_area();
    ring.assign(1, start);
    marks.f_mark(start.x, start.y);
    for (int r = 0; r <= radius && !ring.empty(); ++r) {
        next.clear();
        for (const CBPT t : ring) {
            visit(t);
            if (r == radius || !may_expand(t))
                continue;
            for (int d = 0; d < 6; ++d) {
                const CBPT n(t.x + k_hex_dx[d], t.y + k_hex_dy[d]);
                if (!area.f_contains(t.x + k_hex_dx[d], t.y + k_hex_dy[d]) || n.x == 0 || n.y == 0 || marks.f_marked(n.x, n.y))
                    continue;
                marks.f_mark(n.x, n.y);
                next.push_back(n);
            }
        }
        ring.swap(next);
    }
}

// Hex steps from every tile to the nearest tile of one of the current player's provinces, over any
// tiles, counted up to a limit; 255 beyond it. An enemy unit farther away than its move distance
// cannot threaten anything, so its rings need not be walked.
class Steps_to_my_provinces
{
public:
    void f_fill(const CMap& owners, const CCountries_id_map& ids, int me, int w, int h, int limit)
    {
        std::fill(std::begin(m_steps), std::end(m_steps), uint8_t(255));
        m_queue.clear();
        for (int x = 1; x <= w - 2; ++x) {
            for (int y = 1; y <= h - 2; ++y) {
                if (owners.f_at(x, y) == me && ids.f_id(x, y) >= 256) {
                    m_steps[CInfluence_maps::f_index(x, y)] = 0;
                    m_queue.push_back(CBPT(x, y));
                }
            }
        }
        const CPlayable_area& area = CMap::f_playable_area();
        for (size_t head = 0; head < m_queue.size(); ++head) {
            const CBPT t = m_queue[head];
            const int next = m_steps[CInfluence_maps::f_index(t.x, t.y)] + 1;
            if (next > limit || next >= 255)
                continue;
            for (int d = 0; d < 6; ++d) {
                if (!area.f_contains(t.x + k_hex_dx[d], t.y + k_hex_dy[d]))
                    continue;
                const CBPT n(t.x + k_hex_dx[d], t.y + k_hex_dy[d]);
                uint8_t& steps = m_steps[CInfluence_maps::f_index(n.x, n.y)];
                if ((n.x != 0 || n.y != 0) && steps == 255) {
                    steps = uint8_t(next);
                    m_queue.push_back(n);
                }
            }
        }
    }
    int f_steps(int x, int y) const { return m_steps[CInfluence_maps::f_index(x, y)]; }

private:
    uint8_t m_steps[CInfluence_maps::k_cells];
    std::vector<CBPT> m_queue;
};

// The largest move distance any unit can have: every unit's is read from the current player's
// own values or, failing them, from the current player's row of the rules.
int largest_move_distance(CGame_Step_Changes& gsc)
{
    int largest = 0;
    for (int t = 1; t < EM::k_types_Q; ++t)
        largest = std::max(largest, gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, t));
    if (const CTile_map<C_unit>* own_values = gsc.f_current_own_values())
        for (const auto& [tile, unit] : *own_values)
            largest = std::max(largest, int(unit.m_move_distance));
    return largest;
}

// The controller's visited-tiles stamps, in the form visit_rings asks for.
struct Controller_marks
{
    CGame_Step_Changes& gsc;
    void f_mark(int x, int y) { gsc.m_visited_stamp_map[CInfluence_maps::f_index(x, y)] = gsc.m_visit_generation; }
    bool f_marked(int x, int y) const { return gsc.m_visited_stamp_map[CInfluence_maps::f_index(x, y)] == gsc.m_visit_generation; }
};
// What one refresh reads and writes.
struct Refresh
{
    CGame_Step_Changes& gsc;
    const CMap& owners;
    const CMap& units;
    const CCountries_id_map& ids;
    CInfluence_maps& maps;
    const Steps_to_my_provinces& steps_to_me;
    int me;
    bool neutral_protects;
    bool non_close;
    // Cells this refresh may write, null for all; with a mask the far enemies are not left out
    // early, as the distances to the current player's provinces are not measured then.
    const uint8_t* writable = nullptr;

    // The changed tiles of a refresh around them, null for a whole refresh.
    const std::vector<CInfluence_inputs::Changed_tile>* changed = nullptr;

    bool f_writes(int i) const { return !writable || writable[i]; }
    // Whether a unit whose contributions reach `radius` tiles can write a cell this refresh works
    // out: one within a changed tile's square. Every tile within that many steps lies within that
    // many columns and rows.
    bool f_may_write(CBPT unit, int radius) const
    {
        if (!changed)
            return true;
        for (const CInfluence_inputs::Changed_tile& c : *changed) {
            const int reach = c.m_half + radius;
            if (std::abs(unit.x - c.m_cell / CCountries_id_map::k_rows) <= reach &&
                std::abs(unit.y - c.m_cell % CCountries_id_map::k_rows) <= reach)
                return true;
        }
        return false;
    }
    bool f_far_from_me(CBPT unit, int moves) const { return !writable && steps_to_me.f_steps(unit.x, unit.y) > moves; }
};

// Protection of the unit on (x, y) owned by o: its tile and, rings out to its protect radius, the
// tiles of its owner.
void spread_protection(const Refresh& r, CBPT unit, int o, int t, bool sea_tower)
{
    const int defence = o <= 124 && t < EM::k_types_Q ? r.gsc.f_get_unit_defenc_value(uint8_t(t)) : 0;
    if (defence == 0)
        return;
    const int radius = r.gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, unit.x, unit.y);
    if (radius < 0 || !r.f_may_write(unit, radius))
        return;
    const bool object = !gf_is_soldier_type(t);
    const bool spreads = o != 0 && (o != E_map_color::e_no_owner || r.neutral_protects || sea_tower);
    const auto covered = [&](CBPT v) { return v == unit || r.owners.f_at(v.x, v.y) == o; };
    static CTile_stamps marks;
    marks.f_begin();
    visit_rings(
        marks, unit, radius, [&](CBPT v) { return spreads && covered(v); },
        [&](CBPT v) {
            const int i = CInfluence_maps::f_index(v.x, v.y);
            if (!covered(v) || !r.f_writes(i))
                return;
            raise(r.maps.m_protection[i], defence);
            if (object)
                raise(r.maps.m_protection_by_objects[i], defence);
        });
}

// Reach of a current player's unit over foreign land, or threat of another player's unit over the
// current player's provinces, rings out to its move distance through its owner's tiles.
void spread_attack(const Refresh& r, CBPT unit, int o, int t)
{
    CGame_Step_Changes& gsc = r.gsc;
    const int attack = gsc.f_get_unit_attack_value(uint8_t(t));
    const bool mine = o == r.me;
    // Nothing to add: no attack, or a unit of the current player that cannot act.
    if (attack <= 0 || (mine && (gsc.f_unit_moves_left(unit.x, unit.y) <= 0 || gsc.f_unit_attacks_left(unit.x, unit.y) <= 0)))
        return;
    const int moves = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, unit.x, unit.y);
    if (moves < 0 || (!mine && r.f_far_from_me(unit, moves)) || !r.f_may_write(unit, moves))
        return;
    gsc.f_influence_map__visited_tiles_a_counter_check();
    Controller_marks marks{gsc};
    visit_rings(
        marks, unit, moves, [&](CBPT v) { return r.owners.f_at(v.x, v.y) == o; },
        [&](CBPT v) {
            const int p = r.owners.f_at(v.x, v.y);
            const int i = CInfluence_maps::f_index(v.x, v.y);
            if (p > 124 || !r.f_writes(i))
                return;
            if (mine && p != r.me) {
                const bool reachable = r.non_close || gf_distance_simple(unit.x, unit.y, v.x, v.y) == 1 || r.units.f_at(v.x, v.y) == EM::e_empty;
                if (gpGI && reachable)
                    raise(r.maps.m_reach[i], attack);
            } else if (!mine && p == r.me && r.ids.f_id(v.x, v.y) >= 256) {
                raise(r.maps.m_threat[i], attack);
            }
        });
}
// The contributions of the units on the tiles of `area` for which `spreads` holds (all tiles when null).
void spread_units(const Refresh& r, int w, int h, const uint8_t* spreads, const CCell_area& area)
{
    for (int x = std::max(1, area.m_x0); x <= std::min(w - 2, area.m_x1); ++x) {
        for (int y = std::max(1, area.m_y0); y <= std::min(h - 2, area.m_y1); ++y) {
            if (spreads && !spreads[CInfluence_maps::f_index(x, y)])
                continue;
            int o = r.owners.f_at(x, y);
            const int t = r.units.f_at(x, y);
            // A tower on the sea stands for land without owner and always shields the unowned land.
            const bool sea_tower = gf_is_tower_type(t) && o == E_map_color::e_sea;
            if (sea_tower)
                o = E_map_color::e_no_owner;
            spread_protection(r, CBPT(x, y), o, t, sea_tower);
            if (is_player(o))
                spread_attack(r, CBPT(x, y), o, t);
        }
    }
}

void clear_cell(CInfluence_maps& maps, int i)
{
    maps.m_protection_by_objects[i] = maps.m_protection[i] = maps.m_threat[i] = maps.m_reach[i] = 0;
}
} // namespace

void CGame_Step_Changes::CInfluence_on_cells_map__f_refresh()
{
    const CGame_Step_Full* step = f_current_step();
    if (!step)
        return;
    const int w = std::min({CMap::m_w, CCountries_id_map::k_columns, CMap::k_columns});
    const int h = std::min({CMap::m_h, CCountries_id_map::k_rows, CMap::k_rows});
    static CInfluence_inputs inputs;
    const CInfluence_inputs::Change change = inputs.f_take(*this, *step, w, h);
    if (change.m_kind == CInfluence_inputs::e_all)
        f_influence_refresh_cells(nullptr, nullptr);
    else if (change.m_kind == CInfluence_inputs::e_around)
        f_influence_refresh_cells(change.m_cells, change.m_units, change.m_cells_area, change.m_units_area, change.m_changed);
    g_map_marks.m_bl_influence_fresh = 1;
}

void CGame_Step_Changes::f_influence_refresh_cells(const uint8_t* cells, const uint8_t* units, const CCell_area& cells_area,
                                                   const CCell_area& units_area,
                                                   const std::vector<CInfluence_inputs::Changed_tile>* changed)
{
    const CGame_Step_Full* step = f_current_step();
    if (!step)
        return;
    const CMap& owners = step->m_step.m_map_color;
    const int w = std::min({CMap::m_w, CCountries_id_map::k_columns, CMap::k_columns});
    const int h = std::min({CMap::m_h, CCountries_id_map::k_rows, CMap::k_rows});
    CInfluence_maps& maps = m_influence_maps;
    for (int x = std::max(0, cells_area.m_x0); x <= std::min(w - 1, cells_area.m_x1); ++x) {
        for (int y = std::max(0, cells_area.m_y0); y <= std::min(h - 1, cells_area.m_y1); ++y) {
            const int i = CInfluence_maps::f_index(x, y);
            if (!cells || cells[i])
                clear_cell(maps, i);
        }
    }
    static Steps_to_my_provinces steps_to_me;
    if (!cells)
        steps_to_me.f_fill(owners, step->m_countries_id_map, g_current_Player_nr, w, h, largest_move_distance(*this));
    const CGame_Rules& rules = g_Game_Rules__current;
    const Refresh r{*this, owners, step->m_step.m_map_units, step->m_countries_id_map, maps, steps_to_me, g_current_Player_nr,
                    rules.m_switches[e_rule_neutral_protect] != 0, rules.m_switches[e_rule_non_close_attack] != 0, cells, changed};
    spread_units(r, w, h, units, units_area);
}

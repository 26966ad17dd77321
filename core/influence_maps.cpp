// The four influence maps of the current snapshot, seen from the current player: protection by
// objects, protection, threat against the player's provinces and the player's reach.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/influence_inputs.h"
#include "core/map_marks.h"
#include "core/size_keyed_table.h"
#include "core/tile_stamps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {
bool is_player(int owner) { return owner >= 1 && owner <= 8; }
void raise(int& cell, int value) { cell = std::max(cell, value); }

constexpr int k_rows = CCountries_id_map::k_rows;
int cell_x(int cell) { return int(unsigned(cell) / k_rows); }
int cell_y(int cell) { return int(unsigned(cell) % k_rows); }
// The cell numbers of the six neighbours of a tile, as offsets of its own.
constexpr int k_neighbour_step[6] = {k_hex_dx[0] * k_rows + k_hex_dy[0], k_hex_dx[1] * k_rows + k_hex_dy[1],
                                     k_hex_dx[2] * k_rows + k_hex_dy[2], k_hex_dx[3] * k_rows + k_hex_dy[3],
                                     k_hex_dx[4] * k_rows + k_hex_dy[4], k_hex_dx[5] * k_rows + k_hex_dy[5]};

// The tiles a ring walk may step on, by cell: inside the playable area and off the first column
// and row. Made again when the map's sizes change.
struct Walkable_cells
{
    uint8_t m_walkable[CInfluence_maps::k_cells] = {};
};

const uint8_t* walkable_cells()
{
    static CSize_keyed_table<std::array<int, 5>, Walkable_cells> cached;
    return cached
        .f_for(CMap::f_neighbour_lookup_sizes(),
               [](Walkable_cells& table) {
                   const CPlayable_area& area = CMap::f_playable_area();
                   for (int x = 0; x < CCountries_id_map::k_columns; ++x)
                       for (int y = 0; y < k_rows; ++y)
                           table.m_walkable[CInfluence_maps::f_index(x, y)] = x != 0 && y != 0 && area.f_contains(x, y);
               })
        .m_walkable;
}

// Visits the tiles ring by ring from the cell `start`, rings 0 to radius; a ring grows only from
// tiles for which may_expand holds, and only onto walkable tiles. `visit(cell, ring)` sees every
// tile once.
class Ring_walk
{
public:
    template <class Expand, class Visit>
    void f_walk(const uint8_t* walkable, int start, int radius, Expand may_expand, Visit visit)
    {
        visit(start, 0);
        if (radius == 0 || !may_expand(start))
            return;
        // The six neighbours are the first ring and differ from each other and from the start.
        if (radius == 1) {
            for (const int step : k_neighbour_step)
                if (walkable[start + step])
                    visit(start + step, 1);
            return;
        }
        m_marks.f_begin();
        m_marks.f_mark_cell(start);
        m_queue.clear();
        f_grow(walkable, start);
        size_t head = 0;
        for (int r = 1; r <= radius && head < m_queue.size(); ++r) {
            const size_t ring_end = m_queue.size();
            for (; head < ring_end; ++head) {
                const int t = m_queue[head];
                visit(t, r);
                if (r < radius && may_expand(t))
                    f_grow(walkable, t);
            }
        }
    }

private:
    // Queues the walkable neighbours of t not yet queued. The start and the walkable tiles lie
    // inside the map's grid off its first column and row, so their neighbours have cells.
    void f_grow(const uint8_t* walkable, int t)
    {
        for (const int step : k_neighbour_step) {
            const int n = t + step;
            if (!walkable[n] || m_marks.f_marked_cell(n))
                continue;
            m_marks.f_mark_cell(n);
            m_queue.push_back(n);
        }
    }

    CTile_stamps m_marks;
    std::vector<int> m_queue;
};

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
    int f_steps(int cell) const { return m_steps[cell]; }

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

// What one refresh reads and writes.
struct Refresh
{
    const CMap& owners;
    const CMap& units;
    const CCountries_id_map& ids;
    CInfluence_maps& maps;
    const CInfluence_unit_values& values;
    const Steps_to_my_provinces& steps_to_me;
    Ring_walk& walk;
    const uint8_t* walkable;
    int me;
    bool neutral_protects;
    bool non_close;
    // Cells this refresh may write, by kind, null for all; with a mask the far enemies are not
    // left out early, as the distances to the current player's provinces are not measured then.
    const uint8_t* writable = nullptr;

    // The changed tiles of a refresh around them, null for a whole refresh.
    const std::vector<CInfluence_inputs::Changed_tile>* changed = nullptr;

    bool f_writes(int i, uint8_t kind) const { return !writable || (writable[i] & kind) != 0; }
    // Whether a unit whose contributions of one kind reach `radius` steps can write a cell of that
    // kind this refresh works out: one within that kind's reach of a changed tile.
    bool f_may_write(int unit, int radius, uint8_t kind) const
    {
        if (!changed)
            return true;
        for (const CInfluence_inputs::Changed_tile& c : *changed) {
            const int reach = (kind == CInfluence_inputs::k_protection ? c.m_reach_protection : c.m_reach_attack) + radius;
            if (gf_distance_simple(cell_x(unit), cell_y(unit), cell_x(c.m_cell), cell_y(c.m_cell)) <= reach)
                return true;
        }
        return false;
    }
    bool f_far_from_me(int unit, int moves) const { return !writable && steps_to_me.f_steps(unit) > moves; }
    int f_owner(int cell) const { return owners.m_cells[cell_x(cell) * CMap::k_rows + cell_y(cell)]; }
    int f_unit(int cell) const { return units.m_cells[cell_x(cell) * CMap::k_rows + cell_y(cell)]; }
};

// Protection of the unit of type t on `unit` owned by o: its tile and, rings out to its protect
// radius, the tiles of its owner.
void spread_protection(const Refresh& r, int unit, int o, int t, bool sea_tower)
{
    const int defence = o <= 124 ? r.values.f_defence(t) : 0;
    if (defence == 0)
        return;
    const int radius = r.values.f_radius(unit, t);
    if (radius < 0 || !r.f_may_write(unit, radius, CInfluence_inputs::k_protection))
        return;
    const bool object = !gf_is_soldier_type(t);
    const bool spreads = o != 0 && (o != E_map_color::e_no_owner || r.neutral_protects || sea_tower);
    const auto covered = [&](int v) { return v == unit || r.f_owner(v) == o; };
    r.walk.f_walk(
        r.walkable, unit, radius, [&](int v) { return spreads && covered(v); },
        [&](int v, int) {
            if (!covered(v) || !r.f_writes(v, CInfluence_inputs::k_protection))
                return;
            raise(r.maps.m_protection[v], defence);
            if (object)
                raise(r.maps.m_protection_by_objects[v], defence);
        });
}

// Reach of a current player's unit over foreign land, or threat of another player's unit over the
// current player's provinces, rings out to its move distance through its owner's tiles.
void spread_attack(const Refresh& r, int unit, int o, int t)
{
    const int attack = r.values.f_attack(t);
    const bool mine = o == r.me;
    // Nothing to add: no attack, or a unit of the current player that cannot act.
    if (attack <= 0 || (mine && !r.values.f_can_act(unit)))
        return;
    const int moves = r.values.f_moves(unit, t);
    if (moves < 0 || (!mine && r.f_far_from_me(unit, moves)) || !r.f_may_write(unit, moves, CInfluence_inputs::k_attack))
        return;
    r.walk.f_walk(
        r.walkable, unit, moves, [&](int v) { return r.f_owner(v) == o; },
        [&](int v, int ring) {
            const int p = r.f_owner(v);
            if (p > 124 || !r.f_writes(v, CInfluence_inputs::k_attack))
                return;
            if (mine && p != r.me) {
                // The unit's tile is its owner's, so the first ring holds its neighbours.
                const bool reachable = r.non_close || ring == 1 || r.f_unit(v) == EM::e_empty;
                if (gpGI && reachable)
                    raise(r.maps.m_reach[v], attack);
            } else if (!mine && p == r.me && r.ids.m_ids[v] >= 256) {
                raise(r.maps.m_threat[v], attack);
            }
        });
}

// The contributions of the units on the tiles of `area`.
void spread_units(const Refresh& r, int w, int h, const CCell_area& area)
{
    const int x0 = std::max(1, area.m_x0), x1 = std::min(w - 2, area.m_x1);
    const int y0 = std::max(1, area.m_y0), y1 = std::min(h - 2, area.m_y1);
    for (int x = x0; x <= x1; ++x) {
        const uint8_t* units = &r.units.m_cells[x * CMap::k_rows];
        for (int y = y0; y <= y1; ++y) {
            const int t = units[y];
            const uint8_t kinds = r.values.f_kinds(t);
            if (kinds == 0)
                continue;
            const int cell = CInfluence_maps::f_index(x, y);
            int o = r.owners.f_at(x, y);
            // A tower on the sea stands for land without owner and always shields the unowned land.
            const bool sea_tower = gf_is_tower_type(t) && o == E_map_color::e_sea;
            if (sea_tower)
                o = E_map_color::e_no_owner;
            if (kinds & CInfluence_unit_values::k_protects)
                spread_protection(r, cell, o, t, sea_tower);
            if ((kinds & CInfluence_unit_values::k_attacks) && is_player(o))
                spread_attack(r, cell, o, t);
        }
    }
}

// Clears the cells of `area` of the kinds marked in `cells` (all kinds of all cells when null).
void clear_cells(CInfluence_maps& maps, int w, int h, const uint8_t* cells, const CCell_area& area)
{
    for (int x = std::max(0, area.m_x0); x <= std::min(w - 1, area.m_x1); ++x) {
        for (int y = std::max(0, area.m_y0); y <= std::min(h - 1, area.m_y1); ++y) {
            const int i = CInfluence_maps::f_index(x, y);
            const uint8_t kinds = cells ? cells[i] : CInfluence_inputs::k_protection | CInfluence_inputs::k_attack;
            if (kinds & CInfluence_inputs::k_protection)
                maps.m_protection_by_objects[i] = maps.m_protection[i] = 0;
            if (kinds & CInfluence_inputs::k_attack)
                maps.m_threat[i] = maps.m_reach[i] = 0;
        }
    }
}

// Works out again the cells marked in `cells` (all when null) from the units of `units_area`.
void work_out(CGame_Step_Changes& gsc, const CGame_Step_Full& step, const CInfluence_unit_values& values, const uint8_t* cells,
              const std::vector<CInfluence_inputs::Changed_tile>* changed, const CCell_area& cells_area, const CCell_area& units_area)
{
    const CMap& owners = step.m_step.m_map_color;
    const int w = std::min({CMap::m_w, CCountries_id_map::k_columns, CMap::k_columns});
    const int h = std::min({CMap::m_h, CCountries_id_map::k_rows, CMap::k_rows});
    clear_cells(gsc.m_influence_maps, w, h, cells, cells_area);
    static Steps_to_my_provinces steps_to_me;
    if (!cells)
        steps_to_me.f_fill(owners, step.m_countries_id_map, g_current_Player_nr, w, h, largest_move_distance(gsc));
    static Ring_walk walk;
    const CGame_Rules& rules = g_Game_Rules__current;
    const Refresh r{owners,
                    step.m_step.m_map_units,
                    step.m_countries_id_map,
                    gsc.m_influence_maps,
                    values,
                    steps_to_me,
                    walk,
                    walkable_cells(),
                    g_current_Player_nr,
                    rules.m_switches[e_rule_neutral_protect] != 0,
                    rules.m_switches[e_rule_non_close_attack] != 0,
                    cells,
                    changed};
    spread_units(r, w, h, units_area);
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
        work_out(*this, *step, *change.m_values, nullptr, nullptr, {}, {});
    else if (change.m_kind == CInfluence_inputs::e_around)
        work_out(*this, *step, *change.m_values, change.m_cells, change.m_changed, change.m_cells_area, change.m_units_area);
    g_map_marks.m_bl_influence_fresh = 1;
}

void CGame_Step_Changes::f_influence_refresh_cells(const uint8_t* cells,
                                                   const std::vector<CInfluence_inputs::Changed_tile>* changed,
                                                   const CCell_area& cells_area, const CCell_area& units_area)
{
    const CGame_Step_Full* step = f_current_step();
    if (!step)
        return;
    int rules[EM::k_types_Q][4];
    for (int t = 0; t < EM::k_types_Q; ++t) {
        rules[t][0] = f_get_unit_attack_value(uint8_t(t));
        rules[t][1] = f_get_unit_defenc_value(uint8_t(t));
        rules[t][2] = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, t);
        rules[t][3] = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, 0, t);
    }
    static CInfluence_unit_values values;
    values = CInfluence_unit_values{};
    values.f_set_rules(rules);
    if (const CTile_map<C_unit>* own_values = f_current_own_values())
        values.f_take_own_values(own_values->begin(), own_values->end());
    values.f_take_acting(step->m_units_able_to_act.begin(), step->m_units_able_to_act.end());
    work_out(*this, *step, values, cells, changed, cells_area, units_area);
}

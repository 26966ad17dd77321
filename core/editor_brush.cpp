// The editor brush: painting one tile of the current snapshot, and the painting history's undo and redo.
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/pending_input.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {
constexpr int k_last_land = 124;
constexpr int k_random_draws_Q = 999;

CGame_Step_Short* current_snapshot()
{
    CGame_Step_Full* current = g_GS_Changes.f_current_step();
    return current ? &current->m_step : nullptr;
}

void add_count(std::vector<int>& counts, int index, int delta)
{
    if (index >= 0 && index < int(counts.size()))
        counts[index] += delta;
}

// An empty tile counts as a unit only on land.
void add_unit_count(int unit, int owner, int delta)
{
    if (!(unit == EM::e_empty && owner > E_map_color::e_no_owner))
        add_count(g__ME.m_tiles_by_unit, unit, delta);
}

// Moves one tile's counts from (owner_from, unit_from) to (owner_to, unit_to).
void move_counts(int owner_from, int unit_from, int owner_to, int unit_to)
{
    add_count(g__ME.m_tiles_by_owner, gf_get_map_color_show_from_internal(owner_from), -1);
    add_count(g__ME.m_tiles_by_owner, gf_get_map_color_show_from_internal(owner_to), +1);
    add_unit_count(unit_from, owner_from, -1);
    add_unit_count(unit_to, owner_to, +1);
}

bool is_human_player(int code)
{
    return gpGI && code >= 1 && code <= int(gpGI->m_players.size()) && gpGI->m_players[code - 1].m_bl_human;
}

void ask_redraw(int mode)
{
    CMap_marks::m_map__big_redraw_mode__asked = std::max(CMap_marks::m_map__big_redraw_mode__asked, mode);
}

// Neighbour of tile in direction d; false for none (a neighbour with x or y 0 counts as none).
bool neighbour(CBPT tile, int d, CBPT& out)
{
    out = CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(tile, d, 0, 0));
    return out.x != 0 && out.y != 0;
}

template <class Visit> void for_each_neighbour(CBPT tile, Visit visit)
{
    for (int d = 0; d <= 5; ++d) {
        CBPT n;
        if (neighbour(tile, d, n))
            visit(n);
    }
}

// The player whose display colour is colour; 0 when none.
int player_of_colour(int colour)
{
    for (int p = 1; p <= 8; ++p)
        if (g__ME.m_players_color[p] == colour)
            return p;
    return 0;
}

// A colour 1..8 other than c when the draws allow it: at most 999 draws, the last taken as it is.
int random_colour_other_than(int c)
{
    int r = 0;
    for (int draw = 1; draw <= k_random_draws_Q; ++draw) {
        r = rand() % 8 + 1;
        if (r != c)
            break;
    }
    return r;
}

// Owner code that the terrain brush paints on a tile of owner c that will hold unit u; false when
// the brush refuses. A colour that no player shows is refused too: owner code 0 means nothing.
bool brush_owner(int brush, int c, int u, int& v)
{
    switch (brush) {
    case 0:
        v = c;
        return !(u == EM::e_capital && c == E_map_color::e_no_owner);
    case 1:
        v = E_map_color::e_no_owner;
        return u != EM::e_capital;
    case 10:
        v = E_map_color::e_sea;
        return true;
    case 11:
        if (c == E_map_color::e_sea)
            return false;
        v = player_of_colour(random_colour_other_than(c));
        return v != 0;
    default:
        if (brush < 2 || brush > 9)
            return false;
        v = player_of_colour(brush - 1);
        return v != 0;
    }
}

// Units that an empty sea tile may take.
bool sea_may_hold(int unit)
{
    return unit == EM::e_zombi1 || unit == EM::e_grave || unit == EM::e_tree || unit == EM::e_tower2 ||
           unit == EM::e_tower3;
}

bool living_capital_found(const CGame_Step_Short& s, CBPT tile, bool (&marked)[9], int& found)
{
    const int l = s.m_map_color.f_at(tile.x, tile.y);
    if (s.m_map_units.f_at(tile.x, tile.y) != EM::e_capital || l >= 9 || marked[l])
        return false;
    for_each_neighbour(tile, [&](CBPT n) {
        if (s.m_map_color.f_at(n.x, n.y) == l && !marked[l]) {
            marked[l] = true;
            ++found;
        }
    });
    return found >= 2;
}

// After the tile at `tile` was changed: the land around it stays in one piece, and the land reached
// holds living provinces of at least two players.
bool land_check(const CGame_Step_Short& s, CBPT tile)
{
    const auto is_land = [&](CBPT t) { return s.m_map_color.f_at(t.x, t.y) <= k_last_land; };
    std::set<CBPT> left; // land neighbours still to be reached
    for_each_neighbour(tile, [&](CBPT n) {
        if (is_land(n))
            left.insert(n);
    });
    std::set<CBPT> frontier;
    if (s.m_map_color.f_at(tile.x, tile.y) == E_map_color::e_sea) {
        if (!left.empty()) {
            frontier.insert(*left.begin());
            left.erase(left.begin());
        }
    } else {
        frontier.swap(left);
    }
    std::set<CBPT> visited, next;
    bool marked[9] = {};
    int found = 0;
    while (!frontier.empty()) {
        while (!frontier.empty()) {
            const CBPT t = *frontier.begin();
            frontier.erase(frontier.begin());
            visited.insert(t);
            left.erase(t);
            if (found < 2)
                living_capital_found(s, t, marked, found);
            for_each_neighbour(t, [&](CBPT n) {
                if (is_land(n) && !frontier.count(n) && !next.count(n) && !visited.count(n))
                    next.insert(n);
            });
            if (left.empty() && found >= 2)
                return true;
        }
        frontier.swap(next);
        next.clear();
    }
    return false;
}

// The painted tile's province keeps one capital, the first found by levels from the tile; the
// others become empty land and are returned.
std::vector<CBPT> keep_one_capital(CGame_Step_Short& s, CBPT tile, int v)
{
    std::vector<CBPT> removed;
    std::set<CBPT> level{tile}, next, visited;
    int found = 0;
    while (!level.empty()) {
        while (!level.empty()) {
            const CBPT t = *level.begin();
            level.erase(level.begin());
            visited.insert(t);
            uint8_t& unit = s.m_map_units.f_at(t.x, t.y);
            if (s.m_map_color.f_at(t.x, t.y) == v && unit == EM::e_capital) {
                if (found >= 1) {
                    unit = EM::e_empty;
                    removed.push_back(t);
                }
                ++found;
            }
            for_each_neighbour(t, [&](CBPT n) {
                if (s.m_map_color.f_at(n.x, n.y) == v && !level.count(n) && !next.count(n) && !visited.count(n))
                    next.insert(n);
            });
        }
        level.swap(next);
        next.clear();
    }
    return removed;
}

void record_change(C_map_edit_changes change)
{
    g__ME.m_bl_map_saved = 0;
    g__ME.m_changes_done = std::clamp(g__ME.m_changes_done, 0, int(g__ME.m_changes.size()));
    g__ME.m_changes.resize(size_t(g__ME.m_changes_done));
    g__ME.m_changes.push_back(std::move(change));
    g__ME.m_changes_done = int(g__ME.m_changes.size());
    g__ME.m_changes_Q = g__ME.m_changes_done;
}

void after_change(int owner_a, int owner_b)
{
    g_bar_requests.m_bl_edit_buttons_visibility__asked = 1;
    if (is_human_player(owner_a) || is_human_player(owner_b))
        g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
}
} // namespace

void CGame_Step_Changes::f_paint_map_cell()
{
    CGame_Step_Short* s = current_snapshot();
    const int x = g_tapped_new_x_get;
    const int y = g_tapped_new_y_get;
    if (!s || !CMap::f_is_playable(x, y))
        return;
    const CBPT tile(x, y);
    uint8_t& owner = s->m_map_color.f_at(x, y);
    uint8_t& unit = s->m_map_units.f_at(x, y);
    const int o = unit;
    const int c = owner;
    int u = g__ME.m_brush_unit != 0 ? g__ME.m_brush_unit : o;
    int v = 0;
    if (!brush_owner(g__ME.m_brush_owner, c, u, v))
        return;
    if ((u == o && v == c) || c > E_map_color::e_sea)
        return;
    if (c == E_map_color::e_sea && v <= E_map_color::e_no_owner) {
        if (s->m_map_color.f_land_presented_Q(tile) < 1)
            return;
    } else if (v == E_map_color::e_sea && !(o == EM::e_empty && sea_may_hold(u))) {
        u = EM::e_empty;
    }
    // The sea rule may have brought the tile back to what it holds: nothing to record.
    if (u == o && v == c)
        return;
    owner = uint8_t(v);
    unit = uint8_t(u);
    if (c <= E_map_color::e_no_owner && !land_check(*s, tile)) {
        owner = uint8_t(c);
        unit = uint8_t(o);
        return;
    }
    std::vector<CBPT> removed;
    if (v <= 14)
        removed = keep_one_capital(*s, tile, v);
    const int n = int(removed.size());
    record_change(C_map_edit_changes{int8_t(x), int8_t(y), uint8_t(c), uint8_t(o), uint8_t(v), uint8_t(u),
                                     std::move(removed)});
    move_counts(c, o, v, u);
    add_count(g__ME.m_tiles_by_unit, EM::e_capital, -n);
    add_count(g__ME.m_tiles_by_unit, EM::e_empty, +n);
    after_change(v, c);
    ask_redraw(2);
}

void CGame_Step_Changes::f_paint_map_cell__undo_redo(bool undo)
{
    const int k = undo ? g__ME.m_changes_done - 1 : g__ME.m_changes_done;
    CGame_Step_Short* s = current_snapshot();
    if (s && k >= 0 && k < int(g__ME.m_changes.size()) && CMap::f_is_playable(g__ME.m_changes[k].m_x, g__ME.m_changes[k].m_y)) {
        const C_map_edit_changes& r = g__ME.m_changes[k];
        const int written_owner = undo ? r.m_owner_before : r.m_owner_after;
        const int written_unit = undo ? r.m_unit_before : r.m_unit_after;
        const int replaced_owner = undo ? r.m_owner_after : r.m_owner_before;
        const int replaced_unit = undo ? r.m_unit_after : r.m_unit_before;
        s->m_map_color.f_at(r.m_x, r.m_y) = uint8_t(written_owner);
        s->m_map_units.f_at(r.m_x, r.m_y) = uint8_t(written_unit);
        g__ME.m_bl_map_saved = 0;
        g__ME.m_changes_done = undo ? k : k + 1;
        move_counts(replaced_owner, replaced_unit, written_owner, written_unit);
        for (const CBPT& capital : r.m_removed_capitals) {
            s->m_map_units.f_at(capital.x, capital.y) = undo ? EM::e_capital : EM::e_empty;
            add_count(g__ME.m_tiles_by_unit, EM::e_capital, undo ? +1 : -1);
            add_count(g__ME.m_tiles_by_unit, EM::e_empty, undo ? -1 : +1);
        }
        ask_redraw(2);
        after_change(written_owner, replaced_owner);
    }
    if (g_map_view.m_forget_jump_cell && g_map_view.m_forget_jump_cell())
        f_clean_selection(true, true, true);
}

// Highlights around a tapped tile: the own units that can reach it, the soldiers near it, and the
// marks of the land within four steps.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map_marks.h"
#include "core/scan_band.h"
#include "core/tile_stamps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
int owner_at(const CGame_Step_Full& step, int x, int y) { return step.m_step.m_map_color.f_at(x, y); }

// The second and fourth ranges tell whether the first and third are 0.
void refresh_range_flags(int ranges[4])
{
    ranges[1] = ranges[0] == 0;
    ranges[3] = ranges[2] == 0;
}
} // namespace

void CMap_marks::f_clear_marks()
{
    gf_for_each_scan_band_column_in_area(m_marked_area, [&](int x, int from, int to) {
        std::fill(m_highlight_marks + f_index(x, from), m_highlight_marks + f_index(x, to) + 1, uint8_t(0));
    });
    m_marked_area = CCell_area::f_none();
}

void CMap_marks::f_take_marked_square(int cx, int cy, int half)
{
    m_marked_area.f_take(cx - half, cy - half);
    m_marked_area.f_take(cx + half, cy + half);
}

bool CMap_marks::f_is_usable_destination(int x, int y) const
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step || !gpGI || x <= 0 || y <= 0 || y >= CMap::m_h || x >= CMap::m_w || !gf_in_grid_in_use(x, y) ||
        !gf_in_scan_band(x, y))
        return false;
    const int owner = owner_at(*step, x, y);
    return owner < 9 || owner == E_map_color::e_no_owner;
}

namespace {
// The path steps from the current player's tiles to one destination through the player's land, as
// f_distance_path_within counts them, up to a number of steps: one search from the destination
// answers for every unit around it. A path steps from its tile onto tiles of the player inside the
// playable area, off row and column 0, and ends on the destination, which lies inside the area.
class Paths_to_destination
{
public:
    Paths_to_destination(const CGame_Step_Full& step, CBPT target, int steps_max)
        : m_owners(step.m_step.m_map_color), m_area(CMap::f_playable_area()), m_target(target), m_steps_max(steps_max)
    {
        m_expected.f_begin();
    }

    // A tile whose path f_within will be asked for: the search stops once it has met every one.
    void f_expect(CBPT from)
    {
        if (from == m_target || !f_is_path_tile(from.x, from.y) || m_expected.f_marked(from.x, from.y))
            return;
        m_expected.f_mark(from.x, from.y);
        ++m_expected_Q;
    }

    // Whether the path from the player's tile `from` to the destination takes `steps_max` steps at
    // most. A tile that was not expected is searched from on its own.
    bool f_within(CBPT from)
    {
        if (from == m_target)
            return true;
        if (!f_is_path_tile(from.x, from.y) || !m_expected.f_marked(from.x, from.y))
            return g_GS_Changes.f_distance_path_within(from.x, from.y, m_target.x, m_target.y, g_change_nr_current_A,
                                                       m_steps_max) <= m_steps_max;
        if (!m_searched)
            f_search();
        return m_reached.f_marked(from.x, from.y);
    }

private:
    // A tile a path may step onto before the destination.
    bool f_is_path_tile(int x, int y) const
    {
        return x != 0 && y != 0 && m_area.f_contains(x, y) && m_owners.f_at(x, y) == g_current_Player_nr;
    }
    // Marks the path tiles within m_steps_max steps of the destination, ring by ring from it, until
    // every expected tile is met.
    void f_search()
    {
        m_searched = true;
        m_reached.f_begin();
        if (!m_area.f_contains(m_target.x, m_target.y))
            return;
        static CTile_stamps seen;
        seen.f_begin();
        seen.f_mark(m_target.x, m_target.y);
        static std::vector<CBPT> ring;
        static std::vector<CBPT> frontier;
        frontier.assign(1, m_target);
        for (int steps = 1; steps <= m_steps_max && !frontier.empty(); ++steps) {
            ring.swap(frontier);
            frontier.clear();
            for (const CBPT t : ring)
                for (int d = 0; d < 6; ++d) {
                    const int x = t.x + k_hex_dx[d];
                    const int y = t.y + k_hex_dy[d];
                    if (!f_is_path_tile(x, y) || seen.f_marked(x, y))
                        continue;
                    seen.f_mark(x, y);
                    m_reached.f_mark(x, y);
                    if (m_expected.f_marked(x, y) && --m_expected_Q == 0)
                        return;
                    frontier.push_back(CBPT(x, y));
                }
        }
    }

    const CMap& m_owners;
    const CPlayable_area& m_area;
    CBPT m_target;
    int m_steps_max;
    bool m_searched = false;
    int m_expected_Q = 0;
    static inline CTile_stamps m_reached;
    static inline CTile_stamps m_expected;
};

// Calls visit(x, y, entry) for the units able to act on the band's tiles within `half` columns and
// rows of (cx, cy), as looking each of those tiles up would find them: a tile is found under the
// entry of its order key.
template <class Visit>
void for_each_unit_able_to_act_in_square(const CGame_Step_Full& step, int cx, int cy, int half, Visit visit)
{
    const auto& able = step.m_units_able_to_act;
    const int first_key = std::max(cx - half, 0) * CBPT::k_order_rows;
    const int last_key = (cx + half) * CBPT::k_order_rows + CBPT::k_order_rows - 1;
    auto entry = std::lower_bound(able.begin(), able.end(), first_key,
                                  [](const auto& e, int key) { return e.first.f_order_key() < key; });
    for (; entry != able.end() && entry->first.f_order_key() <= last_key; ++entry) {
        const int key = entry->first.f_order_key();
        const int x = key / CBPT::k_order_rows;
        const int y = key % CBPT::k_order_rows;
        if (gf_in_scan_band_square(cx, cy, half, x, y))
            visit(x, y, entry->second);
    }
}

// The own soldiers within `radius` of the destination (tx, ty), by hex and by path distance, that
// `keep` accepts by their unit type, in the order of the walk over the band's square.
template <class Keep>
const std::vector<CBPT>& own_soldiers_within(const CGame_Step_Full& step, int tx, int ty, int radius, Keep keep)
{
    static std::vector<CBPT> soldiers;
    soldiers.clear();
    Paths_to_destination paths(step, CBPT(tx, ty), radius);
    gf_for_each_scan_band_tile_in_square(tx, ty, radius, [&](int x, int y) {
        const int t = step.m_step.m_map_units.f_at(x, y);
        if (keep(t) && gf_is_soldier_type(t) && owner_at(step, x, y) == g_current_Player_nr &&
            gf_distance_simple(x, y, tx, ty) <= radius) {
            soldiers.push_back(CBPT(x, y));
            paths.f_expect(CBPT(x, y));
        }
    });
    std::erase_if(soldiers, [&](CBPT s) { return !paths.f_within(s); });
    return soldiers;
}
} // namespace

void CMap_marks::f_update_hightlited_tile_TO(bool with_targets, bool redraw)
{
    if (with_targets)
        m_highlight_targets.clear();
    const int tx = g_tapped_new_x;
    const int ty = g_tapped_new_y;
    if (tx != 0 && ty != 0) {
        if (f_is_usable_destination(tx, ty)) {
            CGame_Step_Changes& gsc = g_GS_Changes;
            const CGame_Step_Full& step = *gsc.f_current_step();
            const int square = gpGI->m_max_move_distance;
            int farthest = 0;
            // The clear leaves every mark 0: only the units with a move left can be marked.
            f_clear_marks();
            f_take_marked_square(tx, ty, square);
            for_each_unit_able_to_act_in_square(step, tx, ty, square, [&](int x, int y, const CAM_pts& able) {
                if (owner_at(step, x, y) != g_current_Player_nr || able.m_moves_left == 0)
                    return;
                const int moves = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, x, y);
                const bool marked =
                    gf_distance_simple(x, y, tx, ty) <= moves &&
                    gsc.f_distance_path_within(x, y, tx, ty, g_change_nr_current_A, moves) <= moves &&
                    f_if_unit_can_go_to_cell(EM::unit_types(step.m_step.m_map_units.f_at(x, y)), CBPT(x, y), CBPT(tx, ty)) > 1;
                if (!marked)
                    return;
                m_highlight_marks[f_index(x, y)] = 1;
                farthest = std::max(farthest, gf_distance_simple(x, y, tx, ty));
                if (with_targets)
                    m_highlight_targets.f_append(CBPT(x, y));
            });
            // The entries come in tile order, and so do the targets.
            m_bl_highlights_shown = 1;
            m_bl_highlights_shown_drawn = 0;
            m_selected_cell[0] = tx;
            m_selected_cell[1] = ty;
            m_selected_ranges[0] = -farthest;
        } else {
            m_bl_highlights_shown = 0;
            m_bl_highlights_shown_drawn = 1;
            m_selected_cell[0] = m_selected_cell[1] = 0;
        }
        refresh_range_flags(m_selected_ranges);
    }
    if (redraw) {
        f_update_hightlites(false);
        return;
    }
    m_bl_highlights_shown = m_bl_highlights_shown_drawn = 0;
    g_tapped_new_x = g_tapped_new_y = 0;
    m_selected_cell[0] = m_selected_cell[1] = 0;
    m_selected_ranges[0] = m_selected_ranges[1] = m_selected_ranges[2] = 0;
    m_selected_ranges[3] = 1;
}

void CMap_marks::f_update_hightlited_tile_TO__also_units_without_move(int radius, EM::unit_types type)
{
    m_highlight_targets.clear();
    const int tx = g_tapped_new_x;
    const int ty = g_tapped_new_y;
    if (radius == 0 || !f_is_usable_destination(tx, ty))
        return;
    const CGame_Step_Full& step = *g_GS_Changes.f_current_step();
    for (const CBPT s : own_soldiers_within(step, tx, ty, radius, [](int) { return true; }))
        if (f_if_unit_can_go_to_cell(type, s, CBPT(tx, ty)) > 1)
            m_highlight_targets.f_append(s);
    m_highlight_targets.f_sort();
}

void CMap_marks::f_get_curr_province__all_movable_units_set_in_radius(const int& x, const int& y, int radius,
                                                                           EM::unit_types type)
{
    m_movable_units_in_radius.clear();
    const int cx = x;
    const int cy = y;
    if (radius == 0 || !f_is_usable_destination(cx, cy))
        return;
    const CGame_Step_Full& step = *g_GS_Changes.f_current_step();
    for (const CBPT s : own_soldiers_within(step, cx, cy, radius, [&](int t) { return t >= 2 && t < type; }))
        m_movable_units_in_radius.f_append(s);
    m_movable_units_in_radius.f_sort();
}

void CMap_marks::f_update_hightlited_tile(int x, int y)
{
    m_selected_province = CSelected_province();
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    // Only a tile of the grid in use is flooded: the marks hold nothing beyond it.
    const bool flood = step && x > 0 && y > 0 && gf_in_grid_in_use(x, y) && owner_at(*step, x, y) < E_map_color::e_sea;
    f_clear_marks();
    if (flood)
        f_flood_hightlited_tile(x, y, 5);
    f_update_hightlites(false);
}

void CMap_marks::f_flood_hightlited_tile(int x, int y, uint8_t value)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step || !gf_in_grid_in_use(x, y))
        return;
    m_highlight_marks[f_index(x, y)] = value;
    m_marked_area.f_take(x, y);
    if (value <= 1)
        return;
    for (int d = 0; d < 6; ++d) {
        const int nx = x + k_hex_dx[d];
        const int ny = y + k_hex_dy[d];
        if (nx < 0 || ny < 0 || !gf_in_grid_in_use(nx, ny))
            continue;
        if (m_highlight_marks[f_index(nx, ny)] < value - 1 && owner_at(*step, nx, ny) <= 124)
            f_flood_hightlited_tile(nx, ny, uint8_t(value - 1));
    }
}

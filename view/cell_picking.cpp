// Cell picking, showing a cell in the map window, and the previous and next unit and province jumps.
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/pending_input.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include <cmath>
#include <iterator>

namespace {

constexpr float k_row_step = 0.857f;

int unit_type_at(CBPT tile)
{
    return g_GS_Changes.f_get_unit_type__on_map(tile.x, tile.y);
}

CBPT tile_of(CBPT tile) { return tile; }
template <class K, class T> CBPT tile_of(const std::pair<K, T>& entry) { return entry.first; }

// The element holding exactly `tile`: the ordered containers compare tiles by a key that also
// matches the tile mirrored through 0.
template <class Container> auto find_tile(const Container& c, CBPT tile)
{
    auto it = c.find(tile);
    return it != c.end() && tile_of(*it) == tile ? it : c.end();
}

float distance_to_centre(float wx, float wy, int x, int y)
{
    const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
    return std::hypot(wx - centre[0], wy - centre[1]);
}

} // namespace

std::array<float, 2> CGameScreen_Map::f_cell_pos_from_screen_pos(float wx, float wy) const
{
    const bool vertical = CMap::m_bl_tiles_vertically_straight;
    const float u = vertical ? wx : wy;
    const float v = vertical ? wy : wx;
    const float r = u / k_row_step + 0.5f;
    const float ri = std::trunc(r);
    const float c = static_cast<float>(CMap::m_x_shift) + v + 0.5f - 0.5f * ri;
    const float fraction = std::fabs(r - ri);
    if (fraction >= 0.19f && fraction <= 0.81f)
        return {std::trunc(c), ri};
    // Near the boundary of two rows: the nearest of the three cells that can lie there.
    const float candidates[3][2] = {{c, r}, {c - 0.5f, r + 0.5f}, {c + 0.5f, r - 0.5f}};
    std::array<float, 2> best{};
    float best_distance = 0;
    for (int i = 0; i < 3; ++i) {
        const float cx = std::trunc(candidates[i][0]);
        const float cy = std::trunc(candidates[i][1]);
        float d = distance_to_centre(wx, wy, static_cast<int>(cx), static_cast<int>(cy));
        if (i == 0)
            d = std::fmin(d, 9999.0f);
        else if (d >= best_distance)
            continue;
        best = {cx, cy};
        best_distance = d;
    }
    return best;
}

void CGameScreen_Map::f_show_map_cell_on_screen(int x, int y)
{
    if (x < 1 || y < 1 || !gpSE)
        return;
    CScrEngine& se = *gpSE;
    const std::array<float, 2> centre = f_cell_centre(x, y);
    const float sx = static_cast<float>(se.scr_from_real_x2(centre[0]));
    const float sy = static_cast<float>(se.scr_from_real_y2(centre[1]));
    const float z = se.m_zoom;
    const auto [left, top, right, bottom] = se.m_viewRectWnd;
    const std::array<int, 2> before = se.m_offset;
    if (sx - z < left)
        se.m_offset[0] = gf_trunc_px(se.m_offset[0] + z + (left - sx));
    else if (sx + z > right)
        se.m_offset[0] = gf_trunc_px(se.m_offset[0] + right - (sx + z));
    // Screen y grows downwards while the offset grows upwards.
    if (sy - z < top)
        se.m_offset[1] = gf_trunc_px(se.m_offset[1] - (z + (top - sy)));
    else if (sy + z > bottom)
        se.m_offset[1] = gf_trunc_px(se.m_offset[1] + (sy + z - bottom));
    // The next viewport fix brings the view back inside its limits if this left them.
    if (se.m_offset != before)
        se.m_show_state = 1;
}

void CGameScreen_Map::f_show__next_prev__jumping__unit_castle(bool next, bool unit)
{
    int x = 0;
    int y = 0;
    if (const CGame_Step_Full* step = g_GS_Changes.f_current_step()) {
        if (unit && !step->m_units_able_to_act.empty()) {
            f_show__next_prev__jumping__unit___sort_by_unit_power(next, x, y);
        } else if (!unit && !step->m_capitals_able_to_buy.empty()) {
            const CBPT capital = f_next_prev_capital(next);
            x = capital.x;
            y = capital.y;
        }
    }
    m_jump_cell = CBPT(x, y);
    if (x == g_tapped_new_x && y == g_tapped_new_y)
        return;
    g_GS_Changes.f_clean_selection(false, false, true);
    g_tapped_new_x_get = x;
    g_tapped_new_y_get = y;
    f_show_map_cell_on_screen(x, y);
}

CBPT CGameScreen_Map::f_next_prev_capital(bool next) const
{
    const std::set<CBPT>& capitals = g_GS_Changes.f_current_step()->m_capitals_able_to_buy;
    auto it = find_tile(capitals, m_jump_cell);
    if (next)
        return (it == capitals.end() || std::next(it) == capitals.end()) ? *capitals.begin() : *std::next(it);
    return (it == capitals.end() || it == capitals.begin()) ? *capitals.rbegin() : *std::prev(it);
}

void CGameScreen_Map::f_show__next_prev__jumping__unit___sort_by_unit_power(bool next, int& x, int& y)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step || step->m_units_able_to_act.empty())
        return;
    const auto& units = step->m_units_able_to_act;
    int g = 0;
    if (!(m_jump_cell == CBPT(0, 0)) && gf_is_soldier_type(unit_type_at(m_jump_cell)))
        g = unit_type_at(m_jump_cell);
    const auto answer = [&](CBPT tile) {
        x = tile.x;
        y = tile.y;
    };
    // The next or previous unit of the same type, without wrapping.
    if (g != 0) {
        auto it = find_tile(units, m_jump_cell);
        if (it != units.end()) {
            if (next) {
                for (auto walk = std::next(it); walk != units.end(); ++walk)
                    if (unit_type_at(walk->first) == g)
                        return answer(walk->first);
            } else {
                for (auto walk = it; walk != units.begin();)
                    if (unit_type_at((--walk)->first) == g)
                        return answer(walk->first);
            }
        }
    }
    // Otherwise the first unit of the nearest type on the way (B), or wrapped round (A).
    // Next walks strongest to weakest; previous walks weakest to strongest from the map's end.
    bool have_a = false, have_b = false;
    CBPT a, b;
    int type_a = 0, type_b = 0;
    const auto visit = [&](CBPT tile) {
        const int t = unit_type_at(tile);
        if (!gf_is_soldier_type(t))
            return;
        if (!have_a || (next ? t > type_a : t < type_a)) {
            have_a = true, a = tile, type_a = t;
        }
        const bool on_the_way = next ? t < g : t > g;
        if (g != 0 && on_the_way && (!have_b || (next ? t > type_b : t < type_b))) {
            have_b = true, b = tile, type_b = t;
        }
    };
    if (next)
        for (auto it = units.begin(); it != units.end(); ++it)
            visit(it->first);
    else
        for (auto it = units.rbegin(); it != units.rend(); ++it)
            visit(it->first);
    if (have_b)
        answer(b);
    else if (have_a)
        answer(a);
}

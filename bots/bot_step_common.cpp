#include "bots/bot_steps.h"

#include "core/countries.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "core/tile_stamps.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>


bool gf_ai2_time_is_up()
{
    if (!g_GS_Changes.m_bl_ai2_slice_time_up)
        g_GS_Changes.m_bl_ai2_slice_time_up = g_GS_Changes.f_ai2_slice_time_is_up(g_GS_Changes.m_ai2_slice_start_ms);
    return g_GS_Changes.m_bl_ai2_slice_time_up != 0;
}

const CCountries_List_E* gf_ai2_current_province_record()
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step || g_GS_Changes.m_ai2_current_province == 0)
        return nullptr;
    auto it = step->m_countries_list.find(g_GS_Changes.m_ai2_current_province);
    return it == step->m_countries_list.end() ? nullptr : &it->second;
}

static bool gf_in_map(int x, int y) { return x > 0 && y > 0 && x < CMap::m_w && y < CMap::m_h; }

static uint16_t gf_province_of(const CGame_Step_Full& step, int x, int y)
{
    return x >= 0 && y >= 0 && x < CMap::k_columns && y < CMap::k_rows ? step.m_countries_id_map.f_id(x, y) : 0;
}

CTile_set gf_ai2_units_of_current_province()
{
    CTile_set units;
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step)
        return units;
    for (const auto& [tile, pts] : step->m_units_able_to_act)
    {
        if (pts.m_moves_left == 0 && pts.m_attacks_left == 0)
            continue;
        if (!gf_in_map(tile.x, tile.y) || step->m_step.m_map_units.f_at(tile.x, tile.y) < 2)
            continue;
        // The units able to act come in tile order.
        if (gf_province_of(*step, tile.x, tile.y) == g_GS_Changes.m_ai2_current_province)
            units.insert(units.end(), tile);
    }
    return units;
}

bool gf_ai2_is_free_target(int x, int y)
{
    return g_GS_Changes.f_if_unit_is_empty__on_map(x, y) != 0 || g_GS_Changes.f_if_unit_is_a_creep__on_map(x, y) == 1;
}

uint8_t gf_ai2_own_soldier_on(CBPT tile)
{
    if (tile.x == 0 || tile.y == 0 || g_GS_Changes.f_get_color__on_map(tile.x, tile.y) != g_current_Player_nr)
        return 0;
    const int type = g_GS_Changes.f_get_unit_type__on_map(tile.x, tile.y);
    return gf_is_soldier_type(type) ? static_cast<uint8_t>(type) : 0;
}

void gf_ai2_select_and_highlight(uint8_t type, CBPT tile, bool with_province)
{
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{type, tile.x, tile.y};
    g_map_marks.f_update_Country_hightlited_tile(g_GS_Changes.m_ai2_current_province, true, false, with_province, false);
}

namespace {

using Found_steps = std::vector<std::pair<CBPT, uint16_t>>;

bool is_building(int unit) { return unit == EM::e_farm || unit == EM::e_capital || gf_is_tower_type(unit); }

// The breadth-first search: every tile it reaches goes into the steps map and, with its steps, into
// `found`. Whether it went to its end rather than stopping at the units.
bool search_steps(const CGame_Step_Full& step, const CTile_set& first_front, bool outside_front, const CTile_set* units,
                  Found_steps& found)
{
    const uint16_t province = g_GS_Changes.m_ai2_current_province;
    CTile_steps& steps = g_GS_Changes.m_ai2_steps_map;
    // A tile joins a front at most once, so the steps found do not depend on the order within a front.
    static CTile_stamps ever_queued;
    static CTile_stamps unit_tiles;
    static std::vector<CBPT> front;
    static std::vector<CBPT> next;
    const CPlayable_area& area = CMap::f_playable_area();
    // With units given, the search ends after the step at which the last of them got its steps: the
    // tiles farther away are never asked about, since a unit moves only to tiles nearer than its own.
    const bool until_units_reached = units && !units->empty();
    size_t units_unreached = 0;
    if (until_units_reached)
    {
        unit_tiles.f_begin();
        for (const CBPT& unit : *units)
        {
            ++units_unreached;
            if (unit.x > 0 && unit.y > 0)
                unit_tiles.f_mark(unit.x, unit.y);
        }
    }
    ever_queued.f_begin();
    front.assign(first_front.begin(), first_front.end());
    found.clear();
    for (const CBPT& tile : front)
        if (tile.x >= 0 && tile.y >= 0)
            ever_queued.f_mark(tile.x, tile.y);
    for (uint16_t d = 0; !front.empty(); ++d)
    {
        next.clear();
        for (const CBPT& tile : front)
        {
            if (tile.x <= 0 || tile.y <= 0 || steps.count(tile))
                continue;
            if ((d > 0 || !outside_front) && gf_province_of(step, tile.x, tile.y) != province)
                continue;
            steps.f_set(tile, d);
            found.emplace_back(tile, d);
            if (until_units_reached && unit_tiles.f_marked(tile.x, tile.y))
                --units_unreached;
            const bool inner = tile.x + 1 < CMap::k_columns && tile.y + 1 < CMap::k_rows;
#pragma GCC unroll 6
            for (int dir = 0; dir < 6; ++dir)
            {
                const int x = tile.x + k_hex_dx[dir];
                const int y = tile.y + k_hex_dy[dir];
                // Around an inner tile every neighbour lies on the grids: the cheapest tests first.
                const bool joins = inner ? !ever_queued.f_marked(x, y) && step.m_countries_id_map.f_id(x, y) == province &&
                                               y != 0 && area.f_contains(x, y)
                                         : area.f_contains(x, y) && y != 0 && gf_province_of(step, x, y) == province &&
                                               !ever_queued.f_marked(x, y);
                if (!joins)
                    continue;
                ever_queued.f_mark(x, y);
                next.emplace_back(x, y);
            }
        }
        if (until_units_reached && units_unreached == 0)
            return false;
        front.swap(next);
    }
    return true;
}

// Puts a kept search's steps into the empty steps map when they answer this search: the province
// record still shares the vector of tiles kept with it (a record that changed has a vector of its
// own), the front is the same, and the kept search reached every unit asked about. The search reads
// the province only as the tiles of its id, which are the record's tiles. False leaves the map empty.
bool take_kept_steps(const C_ai2_steps_kept& kept, const CCountries_List_E& record, const CTile_set& front,
                     const CTile_set* units)
{
    if (record.m_tiles.empty() || kept.m_tiles.size() != record.m_tiles.size() ||
        &*kept.m_tiles.begin() != &*record.m_tiles.begin() ||
        !std::equal(kept.m_front.begin(), kept.m_front.end(), front.begin(), front.end()))
        return false;
    CTile_steps& steps = g_GS_Changes.m_ai2_steps_map;
    for (const auto& [tile, d] : kept.m_found)
        steps.f_set(tile, d);
    const bool answers = kept.m_whole || (units && !units->empty() &&
                                          std::all_of(units->begin(), units->end(),
                                                      [&steps](CBPT unit) { return steps.count(unit) != 0; }));
    if (!answers)
        steps.clear();
    return answers;
}

} // namespace

void gf_ai2_fill_steps_map(const CTile_set& first_front, bool outside_front, const CTile_set* units)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step)
        return;
    CTile_steps& steps = g_GS_Changes.m_ai2_steps_map;
    const CCountries_List_E* record = gf_ai2_current_province_record();
    static Found_steps unkept;
    Found_steps* found = &unkept;
    if (record && !record->m_tiles.empty())
    {
        C_ai2_steps_kept& kept = g_GS_Changes.m_ai2_steps_kept[uint32_t(g_GS_Changes.m_ai2_current_province) * 2 + outside_front];
        if (!take_kept_steps(kept, *record, first_front, units))
        {
            kept.m_tiles = record->m_tiles;
            kept.m_front.assign(first_front.begin(), first_front.end());
            kept.m_whole = search_steps(*step, first_front, outside_front, units, kept.m_found);
        }
        found = &kept.m_found;
    }
    else
        search_steps(*step, first_front, outside_front, units, unkept);
    for (const auto& [tile, d] : *found)
        if (is_building(step->m_step.m_map_units.f_at(tile.x, tile.y)))
            steps.erase(tile);
}

CTile_set gf_ai2_nearer_free_targets(CBPT unit)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    CTile_set candidates;
    if (!step)
        return candidates;
    const int own = g_GS_Changes.m_ai2_steps_map.f_value_or(unit, 9999);
    int best = own;
    for (const CBPT& target : g_map_marks.m_highlight_targets)
    {
        if (gf_province_of(*step, target.x, target.y) != g_GS_Changes.m_ai2_current_province ||
            !gf_ai2_is_free_target(target.x, target.y))
            continue;
        const uint16_t* steps = g_GS_Changes.m_ai2_steps_map.f_find(target);
        if (!steps || *steps > best || *steps >= own)
            continue;
        if (*steps < best)
        {
            candidates.clear();
            best = *steps;
        }
        candidates.insert(candidates.end(), target);
    }
    return candidates;
}

bool gf_ai2_can_afford(const CCountries_List_E& province, int price, int money_change)
{
    const int turns = gpGI ? gpGI->m_soldier_lookahead_turns : 5;
    return gf_province_can_pay(province, std::abs(price), money_change, turns);
}

int gf_ai2_territory_distance(CBPT tile)
{
    CTile_ints& distances = g_GS_Changes.m_ai2_tiles_distance;
    if (const int* known = distances.f_find(tile))
        return *known;
    int nearest = 1000;
    for (int d = 0; d < 6; ++d)
    {
        const uint16_t packed = CMap::get_around_hex_pos_by_0_5_index(tile.x, tile.y, d, 0, 0);
        const int* around = packed ? distances.f_find(CBPT::f_from_packed(packed)) : nullptr;
        if (around && *around < nearest)
            nearest = *around;
    }
    if (nearest >= 0 && nearest <= 997)
        distances[tile] = nearest + 1;
    return nearest + 1;
}

bool gf_ai2_beyond_grab_distance(CBPT tile)
{
    return g_GS_Changes.m_ai2_grab_distance_max < 200 && gf_ai2_territory_distance(tile) > g_GS_Changes.m_ai2_grab_distance_max;
}

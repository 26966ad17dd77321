/*
 * Moves the soldiers of the current province towards the creep on its tiles. The setup collects
 * the units able to act, searches outwards from the creep for the steps to each tile and queues
 * the units by those steps. The execute call then takes units from the front of the queue,
 * commands a move for each and queues a moved unit again if it can still act. Both work on the
 * queue, steps map and steps limit in g_GS_Changes, so the setup must run first; the active flag
 * tells the driver whether work is left.
 */
#include "bots/bot_steps.h"

#include "core/countries.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map.h"
#include "core/map_marks.h"

#include <cstdlib>
#include <iterator>

namespace {

CTile_set creep_tiles_of(const CGame_Step_Full& step, const CCountries_List_E& province)
{
    CTile_set creep;
    for (const CBPT& tile : province.m_tiles)
        if (tile.x >= 1 && tile.y >= 1 && tile.x < CMap::m_w && tile.y < CMap::m_h &&
            g_GS_Changes.f_if_unit_is_a_creep(step.m_step.m_map_units.f_at(tile.x, tile.y)))
            creep.insert(creep.end(), tile);
    return creep;
}

// Of the candidates, one of those nearest to the unit, drawn at random.
CBPT nearest_candidate(const CTile_set& candidates, CBPT unit)
{
    int nearest = 1 << 30;
    CTile_set kept;
    for (const CBPT& tile : candidates)
    {
        const int d = gf_distance_simple(unit.x, unit.y, tile.x, tile.y);
        if (d < nearest)
        {
            // The test below then adds the nearer tile itself: distances 3, 2, 2 end with the two
            // tiles at 2.
            nearest = d;
            kept.clear();
        }
        if (d == nearest)
            kept.insert(kept.end(), tile);
    }
    // Needs at least one candidate, as an empty set would mean a remainder by zero. The caller
    // returns earlier when it has none.
    return *std::next(kept.begin(), std::rand() % static_cast<int>(kept.size()));
}

void end_creep_work()
{
    g_GS_Changes.m_ai2_units_set.clear();
    g_GS_Changes.m_ai2_units_by_steps.clear();
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

// Moves the unit on the tile one step nearer to creep; false when the province is gone.
bool move_unit_towards_creep(uint16_t steps, CBPT unit)
{
    // The queue holds tiles rather than units, so what stands there is read again; a tile without
    // an own soldier is skipped.
    const uint8_t type = gf_ai2_own_soldier_on(unit);
    if (type == 0)
        return true;
    // gf_ai2_nearer_free_targets chooses among the highlighted targets, so this unit must be
    // selected before it is called.
    gf_ai2_select_and_highlight(type, unit, true);
    if (g_map_marks.m_highlight_targets.empty())
        return true;
    const CTile_set candidates = gf_ai2_nearer_free_targets(unit);
    if (candidates.empty())
        return true;
    const CBPT target = nearest_candidate(candidates, unit);
    const bool done = g_GS_Changes.f_user_command(type, target.x, target.y, unit.x, unit.y);
    if (!gf_ai2_current_province_record())
        return false;
    // Only a move that happened is progress: a refusal repeated by every setup would never end.
    if (!done)
        return true;
    if (steps < g_GS_Changes.m_ai2_steps_limit)
        g_GS_Changes.m_ai2_steps_limit = steps;
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    auto acts = step->m_units_able_to_act.find(target);
    const uint16_t* target_steps = g_GS_Changes.m_ai2_steps_map.f_find(target);
    if (acts != step->m_units_able_to_act.end() && (acts->second.m_attacks_left || acts->second.m_moves_left) &&
        target_steps)
        g_GS_Changes.m_ai2_units_by_steps.emplace(*target_steps, target);
    ++g_GS_Changes.m_ai2_progress_count;
    return true;
}

} // namespace

void CGame_Step_Changes::f_ai2__step___02__move_units_to_creep__setup()
{
    g_GS_Changes.m_ai2_units_set.clear();
    // gf_ai2_fill_steps_map passes over tiles that already have steps, so old entries would block
    // the new search.
    g_GS_Changes.m_ai2_steps_map.clear();
    g_GS_Changes.m_ai2_tiles_by_key.clear();
    g_GS_Changes.m_ai2_units_by_steps.clear();
    g_GS_Changes.m_bl_ai2_province_active = 0;
    g_GS_Changes.m_ai2_steps_limit = 9999;
    const CCountries_List_E* province = gf_ai2_current_province_record();
    if (!province)
        return;
    g_GS_Changes.m_ai2_units_set = gf_ai2_units_of_current_province();
    if (g_GS_Changes.m_ai2_units_set.empty())
        return;
    // Without creep the search has no front, no unit gets steps and the province goes idle.
    gf_ai2_fill_steps_map(creep_tiles_of(*g_GS_Changes.f_current_step(), *province), false, &g_GS_Changes.m_ai2_units_set);
    for (const CBPT& unit : g_GS_Changes.m_ai2_units_set)
    {
        if (const uint16_t* steps = g_GS_Changes.m_ai2_steps_map.f_find(unit))
            g_GS_Changes.m_ai2_units_by_steps.emplace(*steps, unit);
    }
    g_GS_Changes.m_bl_ai2_province_active = g_GS_Changes.m_ai2_units_by_steps.empty() ? 0 : 1;
}

void CGame_Step_Changes::f_ai2__step___02__move_units_to_creep()
{
    if (g_GS_Changes.m_ai2_units_set.empty() || g_GS_Changes.m_ai2_units_by_steps.empty())
    {
        end_creep_work();
        g_GS_Changes.m_ai2_tiles_by_key.clear();
        return;
    }
    while (!g_GS_Changes.m_ai2_units_by_steps.empty())
    {
        const auto [steps, unit] = *g_GS_Changes.m_ai2_units_by_steps.begin();
        g_GS_Changes.m_ai2_units_by_steps.erase(g_GS_Changes.m_ai2_units_by_steps.begin());
        // A move from 3 steps sets the limit to 3. That unit may go on from 2, but another one
        // waiting at 3 ends the round, and the raised count lets the driver ask for a new fill.
        if (steps >= g_GS_Changes.m_ai2_steps_limit)
        {
            end_creep_work();
            ++g_GS_Changes.m_ai2_progress_count;
            return;
        }
        if (!move_unit_towards_creep(steps, unit))
        {
            end_creep_work();
            return;
        }
        if (gf_ai2_time_is_up())
        {
            // The rest of the queue is kept, and the active flag lets the next slice go on with it
            // without a new setup.
            g_GS_Changes.m_bl_ai2_province_active = g_GS_Changes.m_ai2_units_by_steps.empty() ? 0 : 1;
            return;
        }
    }
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

/*
 * Moves the province's soldiers closer to its border when they have no foreign land in reach.
 * Setup gathers the units and fills the steps map; the work function then takes units out one at a
 * time and may stop when time is up, with the rest kept in m_ai2_units_set for the next call. It
 * gives up as soon as a command leaves the province without a record.
 */
#include "bots/bot_steps.h"

#include "core/countries.h"
#include "core/game_step_changes.h"
#include "core/map_marks.h"

#include <cstdlib>
#include <iterator>

namespace {

void end_problem_tiles_work()
{
    g_GS_Changes.m_ai2_units_set.clear();
    g_GS_Changes.m_ai2_steps_map.clear();
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

// Moves the unit nearer to the border unless it can reach foreign land; false when the province is gone.
bool move_unit_towards_border(CBPT unit)
{
    // Type 0 means that no own soldier stands there now, so the entry is skipped and the work goes
    // on.
    const uint8_t type = gf_ai2_own_soldier_on(unit);
    if (type == 0)
        return true;
    gf_ai2_select_and_highlight(type, unit, true);
    // A unit that already has foreign land in reach stays where it is, as does one with nowhere to
    // go.
    if (g_map_marks.m_highlight_targets.empty() || g_map_marks.m_foreign_targets_tested != 0)
        return true;
    const CTile_set candidates = gf_ai2_nearer_free_targets(unit);
    if (candidates.empty())
        return true;
    const CBPT target = *std::next(candidates.begin(), std::rand() % static_cast<int>(candidates.size()));
    // The result is not needed: the unit gets one try either way, and only the loss of the
    // province ends the work.
    g_GS_Changes.f_user_command(type, target.x, target.y, unit.x, unit.y);
    return gf_ai2_current_province_record() != nullptr;
}

} // namespace

void f_ai2__step__fill__current_province_steps_to_problem_tiles__map(const CTile_set* units)
{
    // Emptied even when there is no province, so distances from an earlier one cannot be read by
    // mistake.
    g_GS_Changes.m_ai2_steps_map.clear();
    const CCountries_List_E* province = gf_ai2_current_province_record();
    if (province)
        gf_ai2_fill_steps_map(province->m_border, true, units);
}

void CGame_Step_Changes::f_ai2__step___03__move_units_to_problem_tiles__setup()
{
    g_GS_Changes.m_ai2_units_set.clear();
    g_GS_Changes.m_ai2_steps_map.clear();
    g_GS_Changes.m_ai2_tiles_by_key.clear();
    if (gf_ai2_current_province_record())
    {
        g_GS_Changes.m_ai2_units_set = gf_ai2_units_of_current_province();
        if (!g_GS_Changes.m_ai2_units_set.empty())
            f_ai2__step__fill__current_province_steps_to_problem_tiles__map(&g_GS_Changes.m_ai2_units_set);
    }
    // Both are needed: units without distances have no direction to take, and distances without
    // units have no use.
    g_GS_Changes.m_bl_ai2_province_active = !g_GS_Changes.m_ai2_units_set.empty() && !g_GS_Changes.m_ai2_steps_map.empty() ? 1 : 0;
}

void CGame_Step_Changes::f_ai2__step___03__move_units_to_problem_tiles()
{
    if (g_GS_Changes.m_ai2_units_set.empty() || g_GS_Changes.m_ai2_steps_map.empty())
    {
        end_problem_tiles_work();
        g_GS_Changes.m_ai2_tiles_by_key.clear();
        return;
    }
    while (!g_GS_Changes.m_ai2_units_set.empty())
    {
        const CBPT unit = *g_GS_Changes.m_ai2_units_set.begin();
        // Taken out before the move, so an interrupted run does not handle the same unit again.
        g_GS_Changes.m_ai2_units_set.erase(unit);
        if (!move_unit_towards_border(unit))
        {
            end_problem_tiles_work();
            return;
        }
        if (gf_ai2_time_is_up())
        {
            // At least one unit is handled per call before the time check, so repeated calls come
            // to an end.
            g_GS_Changes.m_bl_ai2_province_active = !g_GS_Changes.m_ai2_units_set.empty() && !g_GS_Changes.m_ai2_steps_map.empty() ? 1 : 0;
            return;
        }
    }
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

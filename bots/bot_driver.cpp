// The bot driver: the start of a bot turn, the step machine's slices, the province set and the stop.
#include "bots/bot_driver.h"

#include "common/hooks.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_view.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

bool current_player_is_valid()
{
    return gpGI != nullptr && gpGI->f_player(g_current_Player_nr) != nullptr;
}

// (grab distance limit, cycles) of a bot level; a level outside 1..5 keeps no limit and one cycle.
std::pair<int, int> level_limits(int level)
{
    static constexpr std::pair<int, int> k_limits[] = {{1, 1}, {2, 1}, {3, 3}, {4, 5}, {200, 15}};
    // Level 3 reads entry 2, {3, 3}: a grab distance of 3 and at most three cycles. The level is
    // tested before it becomes an index, so level 0 does not read entry -1.
    return bot_driver::f_is_known_level(level) ? k_limits[level - 1] : std::pair<int, int>{200, 1};
}

bool capital_owned_by_current_player(uint16_t id)
{
    // The id packs the capital's tile as x * 256 + y: 1287 gives x 5 and y 7. Id 0 gives x 0,
    // which fails the range test below.
    const int x = id / 256;
    const int y = id % 256;
    return x >= 1 && x < CMap::m_w && y >= 1 && y < CMap::m_h && g_GS_Changes.f_get_color__on_map(x, y) == g_current_Player_nr;
}

} // namespace

// The comparison is strict: a slice goes on at exactly 200 ms and stops at 201. While a finger is
// down the limit is 50 ms, so control returns sooner.
bool CGame_Step_Changes::f_ai2_slice_time_is_up(int64_t start_ms) const
{
    const bool finger_down = g_map_view.m_finger_down && g_map_view.m_finger_down();
    const int64_t budget = finger_down ? bot_driver::k_slice_budget_finger_down_ms : bot_driver::k_slice_budget_ms;
    return vx::engine_ms() - start_ms > budget;
}

bool CGame_Step_Changes::f_ai2_progress_since_fill() const
{
    if (m_ai2_progress_count == m_ai2_progress_count_at_fill)
        return false;
    // Progress counts only with a command that succeeded since the fill, so a refused command never
    // repeats a step. Step 6 alone raises it without a command, for tiles under an uncovered threat
    // (mode 2): the pass it asks for holds that mode (3), so step 7 may buy farms, and a held mode
    // asks for no further pass.
    return g_change_nr_current_O != m_ai2_change_nr_at_fill || (m_ai2_step == 6 && m_ai2_uncovered_mode == 2);
}

bool CGame_Step_Changes::f_ai2_refill_after_progress(uint16_t province_id)
{
    if (!f_ai2_progress_since_fill())
        return false;
    // Both marks move up to the present values. If they stayed behind, the same progress would
    // refill the set again and again.
    m_ai2_progress_count_at_fill = m_ai2_progress_count;
    m_ai2_change_nr_at_fill = g_change_nr_current_O;
    f_fill__m_ai2___provinces_execute_left_set(province_id);
    m_ai2_current_province = 0;
    return true;
}

void CGame_Step_Changes::f_make_bot_move_Start()
{
    CGame_Step_Full* step = f_current_step();
    if (step == nullptr || !current_player_is_valid() || g_current_Player_nr < 1)
        return;
    const CPlayer_Info& player = *gpGI->f_player(g_current_Player_nr);
    if (!player.m_bl_human && player.m_bot_level >= 0 && player.m_bot_level <= 5) {
        const int chance = m_bot_chance[player.m_bot_level];
        // The roll is 0 to 98, and a unit drops out for this turn when the roll is above the
        // chance. At 49, rolls 50 to 98 remove it, which is 49 cases of 99. A chance of 99 skips
        // the loop and keeps every unit.
        if (chance != 99) {
            for (auto it = step->m_units_able_to_act.begin(); it != step->m_units_able_to_act.end();)
                it = chance < std::rand() % 99 ? step->m_units_able_to_act.erase(it) : std::next(it);
        }
    }
    m_bl_bot_thinking = (!player.m_bl_human && player.m_bl_local) ? 1 : 0;
    m_ai2_step = 1;
    m_ai2___provinces_execute_left_set.clear();
    m_bot_progress_total = 10.0f;
    m_bot_progress_done = 0;
    m_bot_progress_units = 0;
    m_bot_progress_phases = 0;
    f_ai2__step___01__setup_only_once();
    // This call sets the grab distance to 200 and the next one replaces it with the limit of the
    // bot's level, so the two must keep this order.
    f_ai2__step___01__setup__for_all();
    f_ai2__step___01__setup();
    gf_if_hooked(g_map_view.m_note_waiting_start, vx::engine_ms());
    // With a hint state set, a local human's run begins at the step saved by
    // f_make_bot_move_Stop_fake instead of step 1.
    if (player.m_bl_human && player.m_bl_local && m_hint_state != 0) {
        m_ai2_step = m_hint_resume_step;
        m_easy_hint_handled_units = step->m_handled_units;
        m_easy_hint_capitals = step->m_capitals_able_to_buy;
    }
}

void CGame_Step_Changes::f_ai2__step___01__setup_only_once()
{
    m_ai2_tiles_distance.clear();
    m_ai2_steps_kept.clear();
    m_ai2_uncovered_tiles.clear();
    m_ai2_refused_buy_tiles.clear();
    m_ai2_uncovered_mode = 0;
    // The strongest threat among the uncovered tiles, now none: a value left from an earlier turn
    // would stop this turn's towers against a threat that is not there.
    m_ai2_uncovered_threat_max = 0;
    const CGame_Step_Full* step = f_current_step();
    // A human's distance map stays empty. His grab distance is 200, at which
    // gf_ai2_beyond_grab_distance answers false without looking up a distance.
    if (step == nullptr || !current_player_is_valid() || gpGI->f_player(g_current_Player_nr)->m_bl_human)
        return;
    for (const auto& [id, province] : step->m_countries_list) {
        if (province.m_color != g_current_Player_nr)
            continue;
        // Own tiles start at 0 and border tiles at 1. gf_ai2_territory_distance builds on these
        // values, taking the lowest known neighbour plus one, so an unlisted tile whose nearest
        // known neighbour is a border tile gets 2.
        for (const CBPT& tile : province.m_tiles)
            m_ai2_tiles_distance.emplace(tile, 0);
        for (const CBPT& tile : province.m_border)
            m_ai2_tiles_distance.emplace(tile, 1);
    }
}

void CGame_Step_Changes::f_ai2__step___01__setup__for_all()
{
    m_ai2_current_province = 0;
    m_ai2_progress_count = 1;
    // Equal to the count above, so a first cycle that makes no progress is not followed by
    // another.
    m_ai2_progress_count_at_cycle = 1;
    // Different from the count, so the first call of f_ai2_refill_after_progress fills the set.
    m_ai2_progress_count_at_fill = 0;
    m_ai2_change_nr_at_fill = -1;
    m_ai2_tiles_by_key.clear();
    m_ai2___provinces_execute_left_set.clear();
    m_ai2_grab_distance_max = 200;
}

void CGame_Step_Changes::f_ai2__step___01__setup()
{
    m_ai2_cycle = 1;
    m_ai2_cycles_max = 1;
    if (!current_player_is_valid())
        return;
    const CPlayer_Info& player = *gpGI->f_player(g_current_Player_nr);
    if (player.m_bl_human) {
        m_ai2_grab_distance_max = 200;
        return;
    }
    std::tie(m_ai2_grab_distance_max, m_ai2_cycles_max) = level_limits(player.m_bot_level);
}

// An id puts in that province alone; 0 puts in the provinces of a local current player that have
// two or more tiles and a capital he still holds. An empty result is no error: the next refill
// sees no progress, and the machine goes on to the next step.
void CGame_Step_Changes::f_fill__m_ai2___provinces_execute_left_set(uint16_t province_id)
{
    m_ai2___provinces_execute_left_set.clear();
    const CGame_Step_Full* step = f_current_step();
    if (step == nullptr || !current_player_is_valid())
        return;
    if (province_id != 0) {
        const auto it = step->m_countries_list.find(province_id);
        // The id must also be the packed tile of the province's capital, so an id whose capital
        // now lies elsewhere adds nothing.
        if (it != step->m_countries_list.end() && it->second.m_capital == province_id &&
            capital_owned_by_current_player(province_id))
            m_ai2___provinces_execute_left_set.insert(province_id);
        return;
    }
    if (!gpGI->f_player(g_current_Player_nr)->m_bl_local)
        return;
    for (const auto& [id, province] : step->m_countries_list) {
        if (province.m_color == g_current_Player_nr && province.m_tiles_Q >= 2 &&
            capital_owned_by_current_player(province.m_capital))
            m_ai2___provinces_execute_left_set.insert(id);
    }
}

namespace {

// The setup of a step: called when the step reaches a province, and again after a run of it that
// succeeded in a command.
void run_step_setup(CGame_Step_Changes& c, int step)
{
    switch (step) {
    case 2: c.f_ai2__step___02__move_units_to_creep__setup(); break;
    case 3: c.f_ai2__step___03__move_units_to_problem_tiles__setup(); break;
    case 4:
    case 8:
        // Steps 8 and 9 are steps 4 and 5 again with this flag on. It is set before the setup call
        // so that the setup already runs under the right pass.
        c.m_bl_ai2_second_pass = step == 8;
        c.f_ai2__step___04__grab_territory__setup();
        break;
    case 5:
    case 9:
        c.m_bl_ai2_second_pass = step == 9;
        c.f_ai2__step___05__solve_problem_tiles__setup();
        break;
    case 6: c.f_ai2__step___06__build_a_tower__setup(); break;
    case 7: {
        const CGame_Step_Full* s = c.f_current_step();
        const bool may_farm = s != nullptr && g_current_Player_nr >= 0 && g_current_Player_nr < CGame_Step_Short::k_rows && s->m_step.m_may_have[g_current_Player_nr][EM::e_farm] != 0;
        // Step 7 has no setup method, so its conditions are tested here. The player number is
        // checked against the table's rows before it is used as an index. Uncovered mode 2 holds
        // farms back until step 6 has made its further pass.
        c.m_bl_ai2_province_active = g_Game_Rules__current.m_rules_variant != 0 && may_farm && c.m_ai2_uncovered_mode != 2;
        break;
    }
    default: break; // step 1 has no work of its own
    }
}

void run_step_execute(CGame_Step_Changes& c, int step)
{
    switch (step) {
    case 2: c.f_ai2__step___02__move_units_to_creep(); break;
    case 3: c.f_ai2__step___03__move_units_to_problem_tiles(); break;
    case 4:
    case 8: c.f_ai2__step___04__grab_territory(); break;
    case 5:
    case 9: c.f_ai2__step___05__solve_problem_tiles(); break;
    case 6: c.f_ai2__step___06__build_a_tower(); break;
    case 7: c.f_ai2__step___07__build_farms__may_be_moving_unit(); break;
    default: c.m_bl_ai2_province_active = 0; break;
    }
}

} // namespace

void CGame_Step_Changes::f_make_bot_move__Continue___AI__NOT_Easy()
{
    // Step 0 means that no turn is running, because it has ended or was stopped.
    if (!current_player_is_valid() || m_ai2_step == 0)
        return;
    m_ai2_slice_start_ms = vx::engine_ms();
    m_bl_ai2_slice_time_up = 0;
    do {
        if (m_ai2_step >= bot_driver::k_last_step) {
            // Tested before the cycle number goes up: with a maximum of 3, cycles 1 and 2 can lead
            // to another and cycle 3 ends the turn. A cycle without progress ends it earlier.
            const bool another_cycle = m_ai2_cycle < m_ai2_cycles_max && m_ai2_progress_count != m_ai2_progress_count_at_cycle;
            ++m_ai2_cycle;
            if (another_cycle) {
                m_ai2_progress_count_at_cycle = m_ai2_progress_count;
                m_ai2_step = 1;
            } else {
                // Done equal to the total ends the loop below, and step 0 makes later calls return
                // at once.
                m_bot_progress_done = m_bot_progress_total;
                m_ai2_step = 0;
            }
        } else if (m_ai2___provinces_execute_left_set.empty()) {
            if (!f_ai2_refill_after_progress(0)) {
                ++m_ai2_step;
                // Back to the starting values, so the next step gets its first fill even if this
                // step achieved nothing.
                m_ai2_progress_count_at_fill = 0;
                m_ai2_change_nr_at_fill = -1;
            }
        } else if (m_ai2_current_province != 0 && m_ai2___provinces_execute_left_set.count(m_ai2_current_province)) {
            if (m_bl_ai2_province_active) {
                run_step_execute(*this, m_ai2_step);
            } else {
                // A province with a successful command stays in the set and gets a new setup on
                // the changed map. It leaves the set only after a run without such a command.
                if (!m_bl_ai2_command_done)
                    m_ai2___provinces_execute_left_set.erase(m_ai2_current_province);
                m_ai2_current_province = 0;
                m_bl_ai2_command_done = 0;
            }
        } else {
            // Cleared before the setup, so step 1, whose setup does nothing, leaves each province
            // idle and passes through the set without work.
            m_bl_ai2_province_active = 0;
            m_ai2_current_province = *m_ai2___provinces_execute_left_set.begin();
            run_step_setup(*this, m_ai2_step);
            m_bl_ai2_command_done = 0;
        }
    } while (!m_bl_ai2_slice_time_up && !f_ai2_slice_time_is_up(m_ai2_slice_start_ms) &&
             m_bot_progress_done < m_bot_progress_total);
}

void CGame_Step_Changes::f_make_bot_move_Stop_fake()
{
    if (gpGI == nullptr || !current_player_is_valid())
        return;
    // Must come before the step is zeroed. The furthest step wins: with 4 saved, a stop at 6 saves
    // 6, while a stop at 3 leaves 4.
    m_hint_resume_step = std::max(m_hint_resume_step, m_ai2_step);
    // A total of 0 makes the loop condition of the continue call false, so a stop made from within
    // a step also ends the running slice.
    m_bot_progress_total = 0;
    m_ai2_step = 0;
    m_bl_bot_thinking = 0;
    gf_if_hooked(g_map_view.m_hide_waiting_overlay, true);
}

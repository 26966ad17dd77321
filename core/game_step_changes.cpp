/*
 * Brings the game controller to its initial state, empties or resets its history, and gives access
 * to the current snapshot. Both initial set-up and reset clean first and then build a history of
 * one snapshot and one change record; reset also refills the rules and copies the player values of
 * the first archive step. The global change numbers live outside the object, so cleaning alone
 * leaves them as they are.
 */
#include "core/game_step_changes.h"

#include "common/app_globals.h"
#include "core/game_info.h"
#include "core/game_rules.h"

#include <algorithm>
#include <cstring>

CGame_Step_Changes g_GS_Changes;
int g_change_nr_current_A = 0;
int g_change_nr_current_O = 0;
int g_change_nr_previou = 0;
int g_tapped_new_x = 0;
int g_tapped_new_y = 0;

namespace {
constexpr size_t k_reserved_entries = 20;
// Indexed by bot level: level 2 gives 30, level 3 gives 70.
constexpr int k_bot_chance_by_level[6] = {0, 99, 30, 70, 99, 99};
} // namespace

CGame_Step_Changes::CGame_Step_Changes()
{
    f_set_initial_values();
}

// Many of these members have no initialiser in the class, so a new one without an initialiser
// needs its line here.
void CGame_Step_Changes::f_set_initial_values()
{
    m_bl_game_start_pending = 0;
    m_tap_state = 0;
    m_s_winners_text.clear();
    m_game_start_ms = 0;
    m_bl_won_by_local_human = 0;
    m_auto_move_kind_asked = 0;
    m_auto_move_kind_running = 6;
    m_bl_pass_after_animation = 0;
    m_bl_pass_asked = 0;
    m_wave_nr = 0;
    m_moves_list.clear();
    m_wave_cells.clear();
    m_wave_end_ms = 0;
    m_anim_base_ms_others = 2000;
    m_anim_base_ms_human = 2000;
    m_anim_factor = 0;
    m_anim_factor_setting = 0;
    std::memset(&m_influence_maps, 0, sizeof m_influence_maps);
    ++m_influence_maps_cleared_Q;
    m_replay_from_change = 0;
    m_bl_bot_slice_idle = 1;
    m_coins_from.clear();
    m_coins_to.clear();
    m_coins_phase[0] = m_coins_phase[1] = 0;
    m_bl_GSC_Timer_idle = 1;
    m_bl_coin_sound_asked = 0;
    m_animation_mode = 0;
    std::copy(std::begin(k_bot_chance_by_level), std::end(k_bot_chance_by_level), m_bot_chance);
    m_bot_progress_total = 0;
    m_bot_progress_done = 0;
    m_bl_bot_thinking = 0;
    m_hint_countdown = 0;
    m_hint_state = 0;
    m_hint_found_unit = CBPT();
    m_hint_found_target = CBPT();
    m_hint_found_widget = 0;
    m_hint_cell = CBPT();
    m_hint_widget = 0;
    m_hint_resume_step = 1;
    m_bl_first_offer_hint = 0;
    // Each pair starts unequal, 0 now against -1 last applied, so the starting value counts as not
    // yet applied.
    m_indicators[0] = 0;
    m_indicators[1] = -1;
    m_indicators[2] = 0;
    m_indicators[3] = -1;
    m_bl_game_running = 0;
    m_bl_game_running_stat = 0;

    m_p_province_being_built = nullptr;
    std::memset(m_visited_stamp_map, 0, sizeof m_visited_stamp_map);
    m_visit_generation = 0;
    std::memset(m_flood_queue, 0, sizeof m_flood_queue);
    m_flood_province = CFlood_province();
    m_provinces_refresh_Q = 0;
    m_ai2_refused_buy_tiles.clear();
    m_bl_ai2_command_done = 0;
    m_ai2_progress_count = 0;
    m_ai2___provinces_execute_left_set.clear();

    // Must come before the resizing: resize(1) on a filled vector would keep its old first entry
    // instead of making a blank one.
    clean();
    m_steps_history.reserve(k_reserved_entries);
    m_steps_history.resize(1);
    m_cell_changes.reserve(k_reserved_entries);
    m_cell_changes.resize(1);
}

// The setting is kept apart from the capped factor, so the cap can be worked out again when the
// kind of game changes. A setting of 0.5 stays 0.5 locally and becomes 0.25 online.
void CGame_Step_Changes::f_apply_anim_factor_cap()
{
    const float cap = g_new_game_asked_network ? 0.25f : 1.0f;
    m_anim_factor = std::min(m_anim_factor_setting, cap);
}

void CGame_Step_Changes::f_apply_unit_movement_speed(int speed)
{
    const int i = std::clamp(speed, 0, k_unit_movement_speeds_Q - 1);
    const float slowest = k_unit_movement_speeds_ms[k_unit_movement_speeds_Q - 1];
    // Speed 4 gives 500 / 2000 = 0.25, and that times the base of 2000 is 500 ms again. Speed 0
    // gives factor 0.
    m_anim_factor_setting = k_unit_movement_speeds_ms[i] / slowest;
    f_apply_anim_factor_cap();
    m_anim_base_ms_others = 2000;
    m_anim_base_ms_human = 2000;
}

void CGame_Step_Changes::reset()
{
    clean();
    g_units_mods_def_reset();
    // The new history has entry 0 alone, so the numbers pointing into it must return to 0.
    g_change_nr_previou = 0;
    g_change_nr_current_A = 0;
    g_change_nr_current_O = 0;
    m_wave_end_ms = 0;
    m_steps_history.reserve(k_reserved_entries);
    m_steps_history.resize(1);
    m_cell_changes.reserve(k_reserved_entries);
    m_cell_changes.resize(1);
    // Comes last, because it writes into history entry 0, which exists only after the resize
    // above.
    f_copy_player_values_from_first_archive_step();
}

void CGame_Step_Changes::f_copy_player_values_from_first_archive_step()
{
    // Without a first archive step the fresh entry simply keeps its blank player values.
    if (!gpGI || gpGI->m_p_GSA_archive.empty() || !gpGI->m_p_GSA_archive[0])
        return;
    const CGame_Step_Short& first = *gpGI->m_p_GSA_archive[0];
    CGame_Step_Short& current = m_steps_history[0].m_step;
    for (int row = 0; row < CGame_Step_Short::k_rows; ++row)
        current.m_units_own_values[row] = first.m_units_own_values[row];
    std::memcpy(current.m_may_have, first.m_may_have, sizeof current.m_may_have);
}

void CGame_Step_Changes::clean()
{
    for (CGame_Step_Full& step : m_steps_history)
        step.m_countries_list.clear();
    m_steps_history.clear();
    m_provinces_refresh_Q = 0;
    m_in_game_at_turn_start.clear();
    m_cell_changes.clear();
}

// The pointer leads into the vector, so do not hold it across a clean or an addition to the
// history: growth past the reserved capacity moves the entries.
CGame_Step_Full* CGame_Step_Changes::f_current_step()
{
    if (g_change_nr_current_A < 0 || g_change_nr_current_A >= int(m_steps_history.size()))
        return nullptr;
    return &m_steps_history[g_change_nr_current_A];
}

int CGame_Step_Changes::f_bot_chance(int bot_level) const
{
    // The bounds match the six entries of the table; level 6 gives 0 instead of reading past its
    // end.
    return bot_level >= 0 && bot_level <= 5 ? m_bot_chance[bot_level] : 0;
}

// A human's automatic moves: kinds 1 to 5 run the setups and executes of bot steps 2, 3 and 4 over
// the human's own provinces, slice by slice.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_marks.h"
#include "platform/engine/clock.h"

namespace {

// Kinds 3, 4 and 5 all use step 4 and differ only in the flags that the start call sets, so the
// default branch takes them together.
void run_kind_setup(CGame_Step_Changes& c, int kind)
{
    switch (kind) {
    case 1: c.f_ai2__step___02__move_units_to_creep__setup(); break;
    case 2: c.f_ai2__step___03__move_units_to_problem_tiles__setup(); break;
    default: c.f_ai2__step___04__grab_territory__setup(); break;
    }
}

void run_kind_execute(CGame_Step_Changes& c, int kind)
{
    switch (kind) {
    case 1: c.f_ai2__step___02__move_units_to_creep(); break;
    case 2: c.f_ai2__step___03__move_units_to_problem_tiles(); break;
    default: c.f_ai2__step___04__grab_territory(); break;
    }
}

// Marks the finished kind as done (3) in the chosen province, or in the snapshot when none was chosen.
void mark_kind_done(CGame_Step_Changes& c, uint16_t province_id, int kind)
{
    CGame_Step_Full* step = c.f_current_step();
    if (step == nullptr || kind < 1 || kind > 5)
        return;
    if (province_id == 0) {
        step->m_auto_move_values[kind] = 3;
        return;
    }
    const auto it = step->m_countries_list.find(province_id);
    if (it != step->m_countries_list.end())
        it->second.m_auto_move_values[kind] = 3;
}

} // namespace

void CGame_Step_Changes::f_move_current_human_units_automatically_like_at_bot_turn____Start____Continue(bool start)
{
    if (!gf_current_player_is_local_human())
        return;
    const int kind = m_auto_move_kind_asked;
    if (start) {
        m_ai2_auto_move_province = g_map_marks.m_selected_province.m_id;
        if (!gf_is_auto_move_kind(kind))
            return;
        m_ai2_current_province = 0;
        m_ai2_steps_kept.clear();
        // The count starts at 1 while the values at the last fill are 0 and -1, so the first
        // continue call sees progress and fills the empty set before any command was given.
        m_ai2_progress_count = 1;
        m_ai2_progress_count_at_cycle = 1;
        m_ai2_progress_count_at_fill = 0;
        m_ai2_change_nr_at_fill = -1;
        // Kind 3 runs the first pass of step 4, kinds 4 and 5 the second. Kind 5 alone turns on
        // the occupied-targets flag, and kinds 1 and 2 leave that flag as it was.
        m_bl_ai2_second_pass = kind >= 4;
        if (kind >= 3)
            m_bl_ai2_occupied_targets_only = kind == 5;
        m_ai2_tiles_by_key.clear();
        m_ai2___provinces_execute_left_set.clear();
        m_ai2_grab_distance_max = 200;
        return;
    }
    if (!gf_is_auto_move_kind(kind))
        return;
    m_ai2_slice_start_ms = vx::engine_ms();
    m_bl_ai2_slice_time_up = 0;
    do {
        std::set<uint16_t>& left = m_ai2___provinces_execute_left_set;
        if (!left.empty()) {
            if (m_ai2_current_province != 0 && left.count(m_ai2_current_province)) {
                if (m_bl_ai2_province_active) {
                    run_kind_execute(*this, kind);
                } else {
                    // Only kind 2 goes over a province again after a successful command.
                    if (!(kind == 2 && m_bl_ai2_command_done))
                        left.erase(m_ai2_current_province);
                    // With no current province, the next pass of the loop goes to the setup
                    // branch. A kind 2 province still in the set can then be set up again from the
                    // changed map.
                    m_ai2_current_province = 0;
                    m_bl_ai2_command_done = 0;
                }
            } else {
                // Cleared first, so a setup that finds nothing to do leaves the province idle and
                // the next pass drops it.
                m_bl_ai2_province_active = 0;
                m_ai2_current_province = *left.begin();
                run_kind_setup(*this, kind);
                m_bl_ai2_command_done = 0;
            }
        } else if (!f_ai2_refill_after_progress(m_ai2_auto_move_province)) {
            // The set is empty and the last fill brought no progress, so the run is over. The mark
            // goes to the province stored at the start, even if another one has been selected
            // since.
            mark_kind_done(*this, m_ai2_auto_move_province, m_auto_move_kind_running);
            m_ai2_current_province = 0;
            m_animation_mode = 5;
            m_auto_move_kind_asked = 0;
            return;
        }
    } while (!m_bl_ai2_slice_time_up && !f_ai2_slice_time_is_up(m_ai2_slice_start_ms));
}

#pragma once
// The small hand-painted map with a running game, the steps' working state cleared, and helpers to
// run one step for one province the way the step machine does.
#include "../core/command_fixture.h"
#include "bots/bot_steps.h"
#include "platform/engine/clock.h"

#include <cstdlib>

class Bot_step_test : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        reset_step_state();
        g_GS_Changes.m_ai2_progress_count = 0;
        g_GS_Changes.m_bl_ai2_command_done = 0;
        std::srand(7);
    }
    void TearDown() override
    {
        reset_step_state();
        g_GS_Changes.m_ai2_progress_count = 0;
        Command_test::TearDown();
    }
    // The steps' working state lives in the controller and outlasts a test (the driver's turn start
    // sets the distances and limits in a game), so each test starts from the controller's defaults.
    static void reset_step_state()
    {
        CGame_Step_Changes& c = g_GS_Changes;
        c.m_bl_ai2_province_active = 0;
        c.m_ai2_current_province = 0;
        c.m_ai2_tiles_by_key.clear();
        c.m_ai2_target_tiles.clear();
        c.m_ai2_steps_map.clear();
        c.m_ai2_steps_kept.clear();
        c.m_ai2_units_set.clear();
        c.m_ai2_units_by_steps.clear();
        c.m_ai2_steps_limit = 0;
        c.m_ai2_uncovered_threat_max = 0;
        c.m_ai2_uncovered_tiles.clear();
        c.m_ai2_uncovered_mode = 0;
        c.m_bl_ai2_second_pass = 0;
        c.m_bl_ai2_occupied_targets_only = 0;
        c.m_ai2_tiles_distance.clear();
        c.m_ai2_grab_distance_max = 200;
        c.m_ai2_tower_needs.clear();
        c.m_ai2_tower_index.clear();
        c.m_ai2_tiles_to_evaluate.clear();
        c.m_bl_ai2_tower_built = 0;
        c.m_bl_ai2_farm_may_move_unit = 1;
    }
    // The province every step test works on: player 1's, its capital on (4,5).
    static constexpr uint16_t k_province = gf_province_id(4, 5);
    // Player 1's land: row 5 from its capital (4,5) to (x_last,5).
    static void own_row_to(int x_last)
    {
        row(5, 4, x_last, 1);
        unit(4, 5, EM::e_capital);
    }
    // Runs the setup, then the execute while the province has work (bounded, so a loop fails the test).
    static int run_step(uint16_t province, void (CGame_Step_Changes::*setup)(), void (CGame_Step_Changes::*execute)())
    {
        g_GS_Changes.m_ai2_current_province = province;
        g_GS_Changes.m_ai2_slice_start_ms = vx::engine_ms();
        (g_GS_Changes.*setup)();
        int executes = 0;
        while (g_GS_Changes.m_bl_ai2_province_active && executes < 50) {
            (g_GS_Changes.*execute)();
            ++executes;
        }
        return executes;
    }
    // The same in the first or the second pass of the step machine's cycle.
    static int run_step_in_pass(bool second_pass, void (CGame_Step_Changes::*setup)(), void (CGame_Step_Changes::*execute)())
    {
        g_GS_Changes.m_bl_ai2_second_pass = second_pass ? 1 : 0;
        return run_step(k_province, setup, execute);
    }
    // Makes every command refused before anything changes.
    static void refuse_commands() { g_change_nr_current_O = -1; }
};

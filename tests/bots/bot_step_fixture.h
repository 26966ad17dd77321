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
        g_GS_Changes.m_ai2_progress_count = 0;
        g_GS_Changes.m_bl_ai2_command_done = 0;
        std::srand(7);
    }
    void TearDown() override
    {
        g_GS_Changes.m_ai2_progress_count = 0;
        Command_test::TearDown();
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
    // Makes every command refused before anything changes.
    static void refuse_commands() { g_change_nr_current_O = -1; }
};

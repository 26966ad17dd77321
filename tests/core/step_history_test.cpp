/*
 * Follows the step history through the waves of an animation, the end of a replay and the passing
 * of a turn. A fixture paints two players and replaces the engine clock with a fake one, so end
 * times can be compared exactly. The tests issue a command or set the animation fields by hand,
 * call the next stage themselves and then read the mode, the wave cells and the history counters.
 */
#include "command_fixture.h"
#include "platform/engine/clock.h"

namespace {

class Waves : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        // Time now moves only when the fake clock is changed, which lets a test compare a wave's
        // end with the current time plus an exact length.
        vx::set_clock(&m_clock);
        gpGI->m_players[0].m_ally_nr = 0;
        row(5, 4, 8, 1);
        unit(4, 5, EM::e_capital);
        unit(5, 5, EM::e_unit1);
        land(12, 7, 2, EM::e_capital);
        can_act(5, 5, 1, 1);
        settle();
    }
    void TearDown() override
    {
        // The clock is a member of this fixture, so the engine must let go of its pointer before
        // the object is destroyed.
        vx::set_clock(nullptr);
        Command_test::TearDown();
    }
    vx::FakeClock m_clock;
};

TEST_F(Waves, a_command_plays_one_wave_and_ends_when_the_next_wave_is_asked_for)
{
    g_GS_Changes.m_anim_factor = 1.0f;
    // The destination comes first and the origin second: the soldier goes from (5,5) to (6,5), as
    // m_tiles confirms with 5 at index 0 and 6 at index 2.
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 3);
    EXPECT_EQ(g_change_nr_previou, 0);
    ASSERT_EQ(g_GS_Changes.m_wave_cells.size(), 1u);
    const CCell_changes_Move_Wave_Extended& cell = g_GS_Changes.m_wave_cells.front();
    EXPECT_EQ(cell.m_tiles[0], 5);
    EXPECT_EQ(cell.m_tiles[2], 6);
    EXPECT_EQ(cell.m_kind, 2);
    EXPECT_EQ(cell.m_wave_nr, 1);
    // A factor of 1 gives a wave of 2000 ms, so the 0.035 used in the next test gives 70 ms.
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, vx::engine_ms() + 2000);
    // The command's only cell belongs to wave 1. Stepping the number on leaves nothing to play, so
    // the call below ends the animation.
    ++g_GS_Changes.m_wave_nr;
    g_GS_Changes.f_Animation_start_next_wave(0);
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 0);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    EXPECT_TRUE(g_GS_Changes.m_wave_cells.empty());
}

TEST_F(Waves, short_waves_show_nothing_and_end_at_once)
{
    for (const float factor : {0.0f, 0.035f}) {
        SCOPED_TRACE(factor);
        SetUp();
        g_GS_Changes.m_anim_factor = factor; // 70 ms or less
        ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
        EXPECT_EQ(g_GS_Changes.m_animation_mode, 0);
        EXPECT_TRUE(g_GS_Changes.m_wave_cells.empty());
        EXPECT_TRUE(g_GS_Changes.m_moves_list.empty());
        TearDown();
    }
    // The last pass has torn the fixture down, so it is built again for the TearDown that the test
    // framework runs after the body.
    SetUp();
}

TEST_F(Waves, the_end_of_a_turn_replay_keeps_only_the_final_state)
{
    g_GS_Changes.f_collapse_history_to_bot_turn_start();
    // The unit is placed in entry 1 only, so finding it in entry 0 afterwards shows which state
    // survived.
    g_GS_Changes.m_steps_history[1].m_step.m_map_units.f_at(6, 5) = EM::e_unit2;
    g_GS_Changes.m_animation_mode = 4;
    g_GS_Changes.f_Animation_ended_all(false);
    ASSERT_EQ(g_GS_Changes.m_steps_history.size(), 1u);
    EXPECT_EQ(g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(6, 5), EM::e_unit2);
    EXPECT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(g_change_nr_current_O, 0);
    EXPECT_EQ(g_change_nr_previou, 0);
    EXPECT_EQ(g_GS_Changes.m_cell_changes.size(), 1u);
}

TEST_F(Waves, end_turn_asks_for_the_pass_and_the_coins_of_the_turn_end)
{
    g_GS_Changes.m_auto_move_kind_asked = 3;
    // A value other than 0 is needed first, or the reset checked below would not be visible.
    g_GS_Changes.f_pass_the_turn();
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 0);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_after_animation, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_asked, 1);
    // Both coin phases were set to 2 and the coins' flight ran at once: the turn-end drop ends it.
    EXPECT_EQ(g_GS_Changes.m_coins_phase[0], 0);
    EXPECT_EQ(g_GS_Changes.m_coins_phase[1], 0);
}

} // namespace

/*
 * Exercises the bot step that sends soldiers onto trees inside their own province. The tests paint
 * units on a one-row province, mark those that may act, settle the map and run the step's setup,
 * then its execute while the province has work. The setup leaves a steps map and a list of units
 * keyed by steps in the shared g_GS_Changes, and several tests stop after it to read them. Refused
 * moves, a lost province and repeated setups are covered too.
 */
#include "bot_step_fixture.h"

namespace {

// Player 1: row 5 from its capital (4,5) to (11,5), rows 4 and 6 sea; player 2 far off on row 8.
class Creep_step : public Bot_step_test
{
protected:
    void SetUp() override
    {
        Bot_step_test::SetUp();
        own_row_to(11);
        row(8, 4, 7, 2);
        unit(4, 8, EM::e_capital);
    }
    // A tree on (10,5) and a soldier on (7,5) that can act.
    static void tree_in_reach_of_a_soldier()
    {
        // Tree and soldier stand three steps apart, within the move distance of four, so a single
        // move is enough.
        unit(10, 5, EM::e_tree);
        unit(7, 5, EM::e_unit1);
        can_act(7, 5, 1, 1);
        settle();
    }
    // The step's set-up for the province, without its moves.
    static void set_up_step()
    {
        // The setup takes no argument, so the province has to be named here first.
        g_GS_Changes.m_ai2_current_province = k_province;
        g_GS_Changes.f_ai2__step___02__move_units_to_creep__setup();
    }
    // Returns how many times the execute ran; 0 means the setup found nothing to do.
    static int run() { return run_step(k_province, &CGame_Step_Changes::f_ai2__step___02__move_units_to_creep__setup, &CGame_Step_Changes::f_ai2__step___02__move_units_to_creep); }
};

TEST_F(Creep_step, unit_in_reach_of_a_tree_clears_it)
{
    tree_in_reach_of_a_soldier();
    run();
    EXPECT_EQ(unit_on(10, 5), EM::e_unit1);
    EXPECT_EQ(unit_on(7, 5), EM::e_empty);
    EXPECT_GE(g_GS_Changes.m_ai2_progress_count, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
}

TEST_F(Creep_step, unit_out_of_reach_walks_as_near_as_it_can)
{
    // The longer row puts the tree eight steps from the soldier on (5,5), so a full move to (9,5)
    // still leaves four.
    row(5, 12, 13, 1);
    unit(13, 5, EM::e_tree);
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    settle();
    run();
    ASSERT_EQ(unit_on(13, 5), EM::e_tree);
    EXPECT_EQ(unit_on(9, 5), EM::e_unit1) << "four steps, its move distance, towards the tree";
    // A new setup in the same turn must not list the moved soldier again.
    set_up_step();
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0) << "a unit that moved cannot act again this turn";
    EXPECT_TRUE(g_GS_Changes.m_ai2_units_by_steps.empty());
}

TEST_F(Creep_step, unit_no_nearer_than_the_first_mover_waits_for_the_next_setup)
{
    unit(5, 5, EM::e_tree);
    unit(11, 5, EM::e_tree);
    for (int x : {7, 9}) { // both two steps from a tree
        unit(x, 5, EM::e_unit1);
        can_act(x, 5, 1, 1);
    }
    settle();
    // After the first unit goes its two steps, the other is no nearer than that, so one execute
    // ends the work.
    EXPECT_EQ(run(), 1);
    // Both units are equally near a tree, so either may be the first mover.
    const int cleared = (unit_on(5, 5) == EM::e_unit1) + (unit_on(11, 5) == EM::e_unit1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(g_GS_Changes.m_ai2_progress_count, 2) << "one move, and once more for stopping";
    run();
    EXPECT_EQ(unit_on(5, 5), EM::e_unit1);
    EXPECT_EQ(unit_on(11, 5), EM::e_unit1);
}

TEST_F(Creep_step, no_work_without_creep_or_without_units_able_to_act)
{
    struct Case { const char* name; bool tree; bool acts; };
    for (const Case c : {Case{"no creep", false, true}, Case{"unit may not act", true, false}}) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp() once; each case starts again on a fresh map and
        // closes it with TearDown(). The SetUp() after the loop leaves a state for the framework's
        // own TearDown().
        SetUp();
        if (c.tree)
            unit(10, 5, EM::e_tree);
        unit(7, 5, EM::e_unit1);
        if (c.acts)
            can_act(7, 5, 1, 1);
        settle();
        const Game_state_copy before = Game_state_copy::f_take();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
        EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
        TearDown();
    }
    SetUp();
}

TEST_F(Creep_step, creep_behind_a_farm_is_reached_past_it)
{
    unit(11, 5, EM::e_tree);
    unit(10, 5, EM::e_farm);
    unit(9, 5, EM::e_unit1);
    can_act(9, 5, 1, 1);
    settle();
    set_up_step();
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.count(CBPT(10, 5)), 0u);
    // The count runs through the farm tile, (11,5) to (10,5) to (9,5), which gives 2 although the
    // farm has no entry itself.
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(9, 5)), 2);
    run();
    EXPECT_EQ(unit_on(10, 5), EM::e_farm);
    EXPECT_EQ(unit_on(11, 5), EM::e_unit1) << "the unit passes the farm onto the tree";
}

// Steps found only as far as the units that were there do not answer for a unit farther away.
TEST_F(Creep_step, a_unit_beyond_the_kept_steps_gets_its_own)
{
    unit(11, 5, EM::e_tree);
    unit(9, 5, EM::e_unit1);
    can_act(9, 5, 1, 1);
    settle();
    set_up_step();
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(9, 5)), 2);
    unit(9, 5, EM::e_empty);
    // Emptying the tile does not by itself take the soldier off the units able to act, so that
    // entry is erased as well.
    step().m_units_able_to_act.erase(CBPT(9, 5));
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    g_GS_Changes.f_ai2__step___02__move_units_to_creep__setup();
    // 11 - 5 = 6 steps, beyond the 2 that were enough for the first setup.
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(5, 5)), 6);
    ASSERT_EQ(g_GS_Changes.m_ai2_units_by_steps.size(), 1u);
    EXPECT_TRUE(g_GS_Changes.m_ai2_units_by_steps.begin()->second == CBPT(5, 5));
}

TEST_F(Creep_step, refused_move_is_no_progress_and_ends_the_work)
{
    tree_in_reach_of_a_soldier();
    refuse_commands();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
    EXPECT_EQ(g_GS_Changes.m_ai2_progress_count, 0);
    // The fixture starts this limit at 0, so 9999 was written during the run and the refused move
    // left it there.
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_limit, 9999);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_command_done, 0);
}

TEST_F(Creep_step, lost_province_ends_the_work)
{
    tree_in_reach_of_a_soldier();
    set_up_step();
    ASSERT_EQ(g_GS_Changes.m_bl_ai2_province_active, 1);
    // The province disappears between setup and execute, so the execute meets a list whose
    // province is gone and has to clear it.
    now().m_countries_list.erase(k_province);
    g_GS_Changes.f_ai2__step___02__move_units_to_creep();
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
    EXPECT_TRUE(g_GS_Changes.m_ai2_units_by_steps.empty());
}

} // namespace

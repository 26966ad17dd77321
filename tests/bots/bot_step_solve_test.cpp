/*
 * Exercises the bot step that deals with problem tiles, here trees inside the province or on its
 * border. The setup ranks them in a map ordered by key, and the execute then uses units in the
 * first pass and purchases in the second. The tests check the ranking, both ways of solving a
 * tile, and that a refusal or an empty list ends the work.
 */
#include "bot_step_fixture.h"

namespace {

// Player 1: row 5 from its capital (4,5) to (9,5); (10,5) is land without owner holding a tree.
class Solve_step : public Bot_step_test
{
protected:
    void SetUp() override
    {
        Bot_step_test::SetUp();
        own_row_to(9);
        land(10, 5, E_map_color::e_no_owner, EM::e_tree);
        gpGI->m_max_attack = 4;
        gpGI->m_max_defence = 4;
        gpGI->m_max_move_distance = 4;
        gpGI->m_max_protect_radius = 1;
    }
    static int run(bool second_pass)
    {
        return run_step_in_pass(second_pass, &CGame_Step_Changes::f_ai2__step___05__solve_problem_tiles__setup, &CGame_Step_Changes::f_ai2__step___05__solve_problem_tiles);
    }
};

TEST_F(Solve_step, own_creep_comes_before_the_border)
{
    unit(6, 5, EM::e_tree);
    // The soldier is two steps from either tree, so distance does not settle which one it takes.
    unit(8, 5, EM::e_unit1);
    can_act(8, 5, 1, 1);
    settle();
    g_GS_Changes.m_ai2_current_province = k_province;
    // This setup is run by itself so that the ranking can be read before run() repeats it and the
    // execute uses it up.
    g_GS_Changes.f_ai2__step___05__solve_problem_tiles__setup();
    ASSERT_EQ(g_GS_Changes.m_ai2_tiles_by_key.size(), 2u);
    // The last entry has the greatest key. Its value is a tile number packed the way a province id
    // is, although (6,5) holds no capital.
    EXPECT_EQ(std::prev(g_GS_Changes.m_ai2_tiles_by_key.end())->second, gf_province_id(6, 5));
    run(false);
    EXPECT_EQ(unit_on(6, 5), EM::e_unit1);
    EXPECT_EQ(unit_on(10, 5), EM::e_tree) << "the only unit has acted";
}

TEST_F(Solve_step, second_pass_buys_a_soldier_onto_the_border_tile)
{
    settle();
    money(4, 5, 100);
    run(true);
    EXPECT_EQ(owner_on(10, 5), 1);
    EXPECT_TRUE(gf_is_soldier_type(unit_on(10, 5)));
    EXPECT_LT(province(4, 5).m_money, 100);
}

TEST_F(Solve_step, no_problem_tiles_means_no_work)
{
    // Repainting the tile without a unit takes away the tree; a bare free tile on the border gives
    // this step no work.
    land(10, 5, E_map_color::e_no_owner);
    settle();
    EXPECT_EQ(run(false), 0);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
}

TEST_F(Solve_step, refused_commands_end_the_work)
{
    unit(8, 5, EM::e_unit1);
    can_act(8, 5, 1, 1);
    settle();
    money(4, 5, 100);
    refuse_commands();
    EXPECT_EQ(run(false), 1);
    EXPECT_EQ(run(true), 1);
    EXPECT_EQ(owner_on(10, 5), E_map_color::e_no_owner);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_command_done, 0);
}

} // namespace

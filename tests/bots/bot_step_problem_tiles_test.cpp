/*
 * Exercises the bot step that walks idle soldiers from deep inside a province towards its border.
 * A helper first fills the shared steps map with distances counted inward from the foreign border
 * tiles, and two tests call it directly to check the numbers. The others run setup and execute and
 * look at where the soldier ended up. Units and land must be painted before settle(), since the
 * border is worked out from the settled map.
 */
#include "bot_step_fixture.h"

namespace {

// Player 1: row 5 from its capital (4,5) to (12,5); player 2 holds (13,5), the province's only border.
class Border_step : public Bot_step_test
{
protected:
    void SetUp() override
    {
        Bot_step_test::SetUp();
        own_row_to(12);
        land(13, 5, 2);
    }
    static int run()
    {
        return run_step(k_province, &CGame_Step_Changes::f_ai2__step___03__move_units_to_problem_tiles__setup,
                        &CGame_Step_Changes::f_ai2__step___03__move_units_to_problem_tiles);
    }
    static void soldier(int x)
    {
        unit(x, 5, EM::e_unit1);
        can_act(x, 5, 1, 1);
    }
};

TEST_F(Border_step, steps_count_from_the_border_and_leave_buildings_out)
{
    unit(12, 5, EM::e_farm);
    settle();
    g_GS_Changes.m_ai2_current_province = k_province;
    f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(13, 5)), 0);
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.count(CBPT(12, 5)), 0u);
    // The farm on (12,5) gets no entry but is still counted through: 13 - 11 = 2. The capital on
    // (4,5) is left out in the same way.
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(11, 5)), 2);
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.count(CBPT(4, 5)), 0u);
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(5, 5)), 8);
}

// The steps found for the province are taken again while it keeps its land, with the buildings of
// the moment left out, and found anew once its land changed.
TEST_F(Border_step, kept_steps_follow_the_buildings_and_the_land)
{
    settle();
    g_GS_Changes.m_ai2_current_province = k_province;
    f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(12, 5)), 1);
    // The farm is placed without a change of land, so the kept steps still hold and just this tile
    // must drop out.
    unit(12, 5, EM::e_farm);
    f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.count(CBPT(12, 5)), 0u) << "a farm built since";
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(11, 5)), 2);
    // The border moves one tile outward, which makes every distance one greater: (11,5) goes from
    // 2 to 3, and (5,5) is at 14 - 5 = 9.
    land(13, 5, 1);
    land(14, 5, 2);
    settle();
    f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(14, 5)), 0);
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(13, 5)), 1);
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(11, 5)), 3);
    EXPECT_EQ(g_GS_Changes.m_ai2_steps_map.at(CBPT(5, 5)), 9);
}

TEST_F(Border_step, unit_deep_inside_walks_towards_the_border)
{
    soldier(5);
    settle();
    run();
    EXPECT_EQ(unit_on(5, 5), EM::e_empty);
    // The soldier starts eight steps from the border and goes its full move of four, 5 + 4 = 9.
    EXPECT_EQ(unit_on(9, 5), EM::e_unit1);
    EXPECT_EQ(g_GS_Changes.m_ai2_progress_count, 0) << "a move inside the province captures nothing";
}

TEST_F(Border_step, units_that_may_stay_are_left_alone)
{
    struct Case { const char* name; int x; bool island; };
    // From (10,5) the foreign tile is three steps away, within one move, and from (12,5) it is
    // next door. With the sea on (13,5) there is no border to walk to.
    const Case cases[] = {
        {"reaches foreign land", 10, false},
        {"next to the border", 12, false},
        {"no border at all", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.island)
            land(13, 5, E_map_color::e_sea);
        soldier(c.x);
        settle();
        const Game_state_copy before = Game_state_copy::f_take();
        run();
        EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
        EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
        TearDown();
    }
    SetUp();
}

TEST_F(Border_step, refused_move_ends_the_work)
{
    soldier(5);
    settle();
    refuse_commands();
    // The refused move is tried once, and the soldier keeps its tile.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(unit_on(5, 5), EM::e_unit1);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_command_done, 0);
}

} // namespace

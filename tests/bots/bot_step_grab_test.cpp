/*
 * Exercises the bot step that takes land outside the province, by moving units in the first pass
 * and by buying the cheapest soldier in the second. Each run goes through the setup and then the
 * execute while there is work. Targets, tile distances and the distance limit live in the shared
 * controller, so tests write them between SetUp() and the run. The last test calls the switch for
 * the uncovered-attack mode directly, without running the step.
 */
#include "bot_step_fixture.h"

namespace {

// Player 1: row 5 from its capital (4,5) to (9,5); land without owner from (10,5) to (12,5).
class Grab_step : public Bot_step_test
{
protected:
    void SetUp() override
    {
        Bot_step_test::SetUp();
        own_row_to(9);
        row(5, 10, 12, E_map_color::e_no_owner);
        g_GS_Changes.m_bl_bot_thinking = 1;
        gpGI->m_cheapest_soldier_price = 10;
        gpGI->m_cheapest_soldier_money_change = -2;
    }
    void TearDown() override
    {
        // The fixture's reset does not touch this flag, so it is lowered here before the next
        // test.
        g_GS_Changes.m_bl_bot_thinking = 0;
        Bot_step_test::TearDown();
    }
    static int run(bool second_pass)
    {
        return run_step_in_pass(second_pass, &CGame_Step_Changes::f_ai2__step___04__grab_territory__setup, &CGame_Step_Changes::f_ai2__step___04__grab_territory);
    }
};

TEST_F(Grab_step, unit_takes_the_free_tile_next_to_most_own_land)
{
    unit(8, 5, EM::e_unit1);
    can_act(8, 5, 1, 1);
    settle();
    // The first pass works with units already on the map; the soldier goes two tiles, from (8,5)
    // to (10,5).
    run(false);
    EXPECT_EQ(owner_on(10, 5), 1);
    EXPECT_EQ(unit_on(10, 5), EM::e_unit1);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
}

TEST_F(Grab_step, grab_distance_limits_the_targets)
{
    struct Case { const char* name; int known_distance; bool taken; };
    const Case cases[] = {
        {"distance worked out from own land", -1, true},
        {"distance within the limit", 1, true},
        {"distance beyond the limit", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        unit(8, 5, EM::e_unit1);
        can_act(8, 5, 1, 1);
        settle();
        // Own tiles count as distance 0, the base from which the distance of the free tile next to
        // them is worked out.
        for (const CBPT& t : now().m_countries_list.at(k_province).m_tiles)
            g_GS_Changes.m_ai2_tiles_distance[t] = 0;
        // -1 stands for no entry. The step must then work out 1 from the neighbouring (9,5) and
        // store it; an entry already there is kept, even the 2 that exceeds the limit.
        if (c.known_distance >= 0)
            g_GS_Changes.m_ai2_tiles_distance[CBPT(10, 5)] = c.known_distance;
        // This replaces the fixture's 200, so that a distance of 1 passes and 2 fails.
        g_GS_Changes.m_ai2_grab_distance_max = 1;
        run(false);
        EXPECT_EQ(owner_on(10, 5), c.taken ? 1 : E_map_color::e_no_owner);
        EXPECT_EQ(g_GS_Changes.m_ai2_tiles_distance.at(CBPT(10, 5)), c.known_distance >= 0 ? c.known_distance : 1);
        TearDown();
    }
    SetUp();
}

TEST_F(Grab_step, second_pass_buys_the_cheapest_soldier_onto_the_border)
{
    settle();
    // The purse is filled after settling; with no soldier on the map, the capture has to come from
    // a purchase.
    money(4, 5, 100);
    run(true);
    EXPECT_EQ(owner_on(10, 5), 1);
    EXPECT_EQ(unit_on(10, 5), EM::e_unit1);
    EXPECT_LT(province(4, 5).m_money, 100);
    EXPECT_TRUE(g_GS_Changes.m_ai2_target_tiles.empty()) << "one purchase per setup";
}

TEST_F(Grab_step, no_work_without_units_or_money)
{
    settle();
    // One less than the cheapest soldier's price of 10, so the second pass cannot buy, and the
    // first has no unit to move.
    money(4, 5, 9);
    const Game_state_copy before = Game_state_copy::f_take();
    EXPECT_EQ(run(false), 0);
    EXPECT_EQ(run(true), 0);
    EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
}

TEST_F(Grab_step, refused_commands_end_the_work)
{
    unit(8, 5, EM::e_unit1);
    can_act(8, 5, 1, 1);
    settle();
    money(4, 5, 100);
    refuse_commands();
    // A single execute in each pass shows that a refusal ends the work instead of being tried
    // until the bound of 50.
    EXPECT_EQ(run(false), 1);
    EXPECT_EQ(run(true), 1);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_command_done, 0);
}

TEST_F(Grab_step, uncovered_mode_is_held_once_asked)
{
    const int i = CInfluence_maps::f_index(6, 5);
    // Threat 3 against protection 1 makes the tile uncovered: the call with false gives mode 2 and
    // records 3 as the strongest threat, and the call with true raises the mode to 3.
    g_GS_Changes.m_influence_maps.m_threat[i] = 3;
    g_GS_Changes.m_influence_maps.m_protection[i] = 1;
    g_GS_Changes.m_ai2_uncovered_tiles = {CBPT(6, 5)};
    f_ai2__test_ant_switch__under_uncovered_attack__mode(false);
    EXPECT_EQ(g_GS_Changes.m_ai2_uncovered_mode, 2);
    EXPECT_EQ(g_GS_Changes.m_ai2_uncovered_threat_max, 3);
    f_ai2__test_ant_switch__under_uncovered_attack__mode(true);
    EXPECT_EQ(g_GS_Changes.m_ai2_uncovered_mode, 3);
    // Protection now equals the threat, yet mode 3 stays. Only after the mode is set back to 0
    // does the same call look at the tile afresh and drop it from the set.
    g_GS_Changes.m_influence_maps.m_protection[i] = 3;
    f_ai2__test_ant_switch__under_uncovered_attack__mode(false);
    EXPECT_EQ(g_GS_Changes.m_ai2_uncovered_mode, 3);
    g_GS_Changes.m_ai2_uncovered_mode = 0;
    f_ai2__test_ant_switch__under_uncovered_attack__mode(false);
    EXPECT_EQ(g_GS_Changes.m_ai2_uncovered_mode, 0) << "a protected tile is no longer uncovered";
    EXPECT_TRUE(g_GS_Changes.m_ai2_uncovered_tiles.empty());
}

} // namespace

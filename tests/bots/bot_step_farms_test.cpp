/*
 * Exercises the bot step that buys farms, and the check for soldiers with moves and attacks left
 * that goes with it. A test places its units, then calls purse(), which settles the map and writes
 * the province's money, net income and farm allowance, and finally run(), which makes one call of
 * the step. The results are read from the map, the purse and the shared province_active flag,
 * which the step must clear whether or not it bought.
 */
#include "bot_step_fixture.h"

namespace {

// Player 1: row 5 from its capital (4,5) to (12,5); (5,5) is the capital's only land neighbour.
class Farm_step : public Bot_step_test
{
protected:
    void SetUp() override
    {
        Bot_step_test::SetUp();
        own_row_to(12);
    }
    // Settles the map and gives the province its money, net income and farm allowance.
    static void purse(int money_, int net_income, int allowance)
    {
        // Settling comes first so that the figures written below are the ones the step finds.
        settle();
        CCountries_List_E& p = step().m_countries_list.at(k_province);
        p.m_money = money_;
        p.m_net_income = net_income;
        p.m_farm_allowance = allowance;
    }
    static void run()
    {
        g_GS_Changes.m_ai2_current_province = k_province;
        // This step is run without a setup, so the flag is raised by hand; the tests then check
        // that the step lowers it.
        g_GS_Changes.m_bl_ai2_province_active = 1;
        g_GS_Changes.f_ai2__step___07__build_farms__may_be_moving_unit();
    }
};

TEST_F(Farm_step, buys_one_farm_next_to_the_capital)
{
    purse(100, 0, 2);
    run();
    EXPECT_EQ(unit_on(5, 5), EM::e_farm);
    // The first farm costs 12: 100 - 12 = 88.
    EXPECT_EQ(province(4, 5).m_money, 88);
    EXPECT_EQ(province(4, 5).m_farm_allowance, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
}

TEST_F(Farm_step, next_farm_goes_next_to_a_farm_and_costs_more)
{
    unit(5, 5, EM::e_farm);
    purse(100, 0, 2);
    run();
    EXPECT_EQ(unit_on(6, 5), EM::e_farm);
    // With one farm standing the price is 14: 100 - 14 = 86.
    EXPECT_EQ(province(4, 5).m_money, 86);
}

TEST_F(Farm_step, buys_nothing_without_allowance_money_or_room)
{
    struct Case { const char* name; int money, net_income, allowance, farm_limit; bool buys; };
    // The money cases sit on either side of a boundary. 11 is one short of the price of 12; at a
    // loss of 10 a turn, 36 leaves 24 after the purchase and is refused, while 37 leaves 25 and is
    // accepted.
    const Case cases[] = {
        {"no allowance", 100, 0, 0, 200, false},
        {"money below the price", 11, 0, 2, 200, false},
        {"farm limit reached", 100, 0, 2, 0, false},
        {"upkeep outlasts the money", 36, -10, 2, 200, false},
        {"money lasts the look-ahead turns", 37, -10, 2, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        purse(c.money, c.net_income, c.allowance);
        // Each case writes its own limit, so the 0 of the third cannot carry over into the fourth.
        gpGI->m_farm_limit = c.farm_limit;
        const Game_state_copy before = Game_state_copy::f_take();
        run();
        EXPECT_EQ(unit_on(5, 5), c.buys ? EM::e_farm : EM::e_empty);
        if (!c.buys) {
            EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
        }
        EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
        TearDown();
    }
    SetUp();
}

TEST_F(Farm_step, soldier_able_to_act_is_moved_off_the_farm_tile)
{
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    purse(100, 0, 2);
    run();
    EXPECT_EQ(unit_on(5, 5), EM::e_farm);
    // The soldier's new tile is left open; the count must be exactly one, so it was neither lost
    // nor doubled.
    int soldiers = 0;
    for (int x = 6; x <= 12; ++x)
        soldiers += unit_on(x, 5) == EM::e_unit1;
    EXPECT_EQ(soldiers, 1);
}

TEST_F(Farm_step, tile_of_a_soldier_that_may_not_act_gets_no_farm)
{
    // Without can_act() the soldier cannot leave the capital's only land neighbour, so the step
    // has no site and the game must stay unchanged.
    unit(5, 5, EM::e_unit1);
    purse(100, 0, 2);
    const Game_state_copy before = Game_state_copy::f_take();
    run();
    EXPECT_TRUE(gf_same_game(before, Game_state_copy::f_take()));
}

TEST_F(Farm_step, refused_purchase_keeps_the_allowance)
{
    purse(100, 0, 2);
    refuse_commands();
    run();
    EXPECT_EQ(step().m_step.m_map_units.f_at(5, 5), EM::e_empty);
    EXPECT_EQ(step().m_countries_list.at(k_province).m_farm_allowance, 2);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
}

TEST_F(Farm_step, soldier_counts_as_movable_only_with_moves_and_attacks_left)
{
    unit(6, 5, EM::e_unit1);
    settle();
    EXPECT_FALSE(f_bl_province_has_movable_units_with___move_AND_attack__points(k_province));
    // No moves but one attack left is not enough; both must be above zero.
    can_act(6, 5, 0, 1);
    EXPECT_FALSE(f_bl_province_has_movable_units_with___move_AND_attack__points(k_province));
    can_act(6, 5, 1, 1);
    EXPECT_TRUE(f_bl_province_has_movable_units_with___move_AND_attack__points(k_province));
    EXPECT_FALSE(f_bl_province_has_movable_units_with___move_AND_attack__points(0));
}

} // namespace

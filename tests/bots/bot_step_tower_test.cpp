/*
 * Exercises the bot step that buys towers, together with two helpers behind it: one scores how
 * much a tile needs protection, the other lists the undefended tiles around a spot. Step tests
 * settle the map, set the money, run setup and execute, and count towers on the province's row.
 * Helper tests set their inputs directly and read the score or the sets.
 */
#include "bot_step_fixture.h"

namespace {

// Player 1: row 5 from its capital (4,5) to (12,5) with a farm on (7,5), under no threat.
class Tower_step : public Bot_step_test
{
protected:
    void SetUp() override
    {
        Bot_step_test::SetUp();
        own_row_to(12);
        unit(7, 5, EM::e_farm);
        gpGI->m_best_tower_type = EM::e_tower3;
        gpGI->m_best_tower_defence = 3;
        gpGI->m_cheapest_tower_type = EM::e_tower2;
        // Price and upkeep are asked of the controller instead of typed in, so they agree with
        // what a purchase costs.
        gpGI->m_cheapest_tower_price = g_GS_Changes.f_get_unit_price___on_map(0, EM::e_tower2);
        gpGI->m_cheapest_tower_money_change = g_GS_Changes.f_get_unit_support_on_map(0, EM::e_tower2);
        gpGI->m_max_protect_radius = 1;
    }
    static int run() { return run_step(k_province, &CGame_Step_Changes::f_ai2__step___06__build_a_tower__setup, &CGame_Step_Changes::f_ai2__step___06__build_a_tower); }
    static int towers()
    {
        int n = 0;
        // Counts over the whole row and accepts every tower type, so the tests do not fix where or
        // which tower is bought.
        for (int x = 4; x <= 12; ++x)
            n += gf_is_tower_type(unit_on(x, 5));
        return n;
    }
};

TEST_F(Tower_step, tile_needs_count_farms_threats_and_foreign_neighbours)
{
    land(13, 5, 2);
    settle();
    g_GS_Changes.m_ai2_current_province = k_province;
    f_ai2__current_province_tile_tower_protect_needs__pt__update(CBPT(7, 5));
    f_ai2__current_province_tile_tower_protect_needs__pt__update(CBPT(12, 5));
    f_ai2__current_province_tile_tower_protect_needs__pt__update(CBPT(9, 5));
    EXPECT_EQ(g_GS_Changes.m_ai2_tower_needs.at(CBPT(7, 5)), g_GS_Changes.f_get_unit_support_on_map(7, 5));
    // A plain own tile scores 1, as (9,5) does; the foreign neighbour on (13,5) adds 10, giving
    // 11. The farm tile scores what its support comes to.
    EXPECT_EQ(g_GS_Changes.m_ai2_tower_needs.at(CBPT(12, 5)), 1 + 10);
    EXPECT_EQ(g_GS_Changes.m_ai2_tower_needs.at(CBPT(9, 5)), 1);
}

TEST_F(Tower_step, province_with_a_farm_buys_one_tower_away_from_the_capital)
{
    settle();
    money(4, 5, 200);
    // run_step() gives up at 50 executes, so a smaller count proves that the step ended by itself.
    EXPECT_LT(run(), 50);
    EXPECT_EQ(towers(), 1);
    EXPECT_EQ(unit_on(5, 5), EM::e_empty) << "never next to the capital";
    EXPECT_LT(province(4, 5).m_money, 200);
    EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
}

// The strongest uncovered threat of an earlier turn (or game) is gone at the turn's start: it must
// not keep the province from its tower.
TEST_F(Tower_step, a_threat_left_from_an_earlier_turn_does_not_stop_the_tower)
{
    settle();
    money(4, 5, 200);
    // The fixture has set this to 0, so the old threat is planted here. The turn-start step must
    // clear it before run(), which starts at the tower step's own setup.
    g_GS_Changes.m_ai2_uncovered_threat_max = 99;
    g_GS_Changes.f_ai2__step___01__setup_only_once();
    run();
    EXPECT_EQ(towers(), 1);
}

TEST_F(Tower_step, no_tower_without_farms_money_or_on_refusal)
{
    struct Case { const char* name; bool farm; int money; bool refuse; };
    // Each case takes away one thing from the purchase that succeeds above: the farm, the money,
    // or the acceptance of the command.
    const Case cases[] = {
        {"no farm", false, 200, false},
        {"no money", true, 0, false},
        {"refused purchase", true, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.farm)
            unit(7, 5, EM::e_empty);
        settle();
        money(4, 5, c.money);
        if (c.refuse)
            refuse_commands();
        EXPECT_LT(run(), 50);
        EXPECT_EQ(towers(), 0);
        EXPECT_EQ(g_GS_Changes.m_bl_ai2_province_active, 0);
        TearDown();
    }
    SetUp();
}

TEST_F(Tower_step, undefended_tiles_within_the_radius)
{
    settle();
    const auto set_maps = [](int x, int objects, int threat_) {
        g_GS_Changes.m_influence_maps.m_protection_by_objects[CInfluence_maps::f_index(x, 5)] = objects;
        g_GS_Changes.m_influence_maps.m_threat[CInfluence_maps::f_index(x, 5)] = threat_;
    };
    set_maps(9, 0, 2);  // undefended
    set_maps(10, 2, 3); // undefended, a defence-2 tower would not help
    set_maps(11, 0, 0);
    set_maps(12, 0, 4); // beyond the radius
    std::set<CBPT> undefended, still;
    // From (9,5) a radius of 2 reaches (11,5) but not (12,5), three away. A defence of 2 meets the
    // threat of 2 on (9,5), but falls short of the 3 on (10,5), which therefore lands in the
    // second set too.
    f_count_undefended_T_Q(CBPT(9, 5), 2, 2, undefended, still);
    EXPECT_EQ(undefended, (std::set<CBPT>{CBPT(9, 5), CBPT(10, 5)}));
    EXPECT_EQ(still, (std::set<CBPT>{CBPT(10, 5)}));
    // With 0 in second place the result is empty although (9,5) is still undefended, and the tiles
    // from the earlier call are cleared out.
    f_count_undefended_T_Q(CBPT(9, 5), 0, 2, undefended, still);
    EXPECT_TRUE(undefended.empty());
}

} // namespace

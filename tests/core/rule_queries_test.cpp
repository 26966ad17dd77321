#include "core_fixture.h"

namespace {

class Rule_query_test : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        gf_set_map_size(10, 6);
        g_current_Player_nr = 1;
    }
    static void put_unit(int x, int y, int type) { g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(x, y) = uint8_t(type); }
};

TEST_F(Rule_query_test, money_change_of_a_tile_includes_the_land_income)
{
    struct Case { int type, money_change; };
    const Case cases[] = {{1, 1}, {6, 5}, {7, 1}, {4, 0}, {5, -1}, {8, -5}, {9, 0}, {11, -5}, {12, -53}};
    for (const Case c : cases) {
        put_unit(6, 4, c.type);
        EXPECT_EQ(g_GS_Changes.f_get_unit_money_change_on_tile(6, 4), c.money_change) << "type " << c.type;
    }
}

TEST_F(Rule_query_test, prices_and_support_of_types_and_tiles)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    EXPECT_EQ(gsc.f_get_unit_price___on_map(0, EM::e_unit2), 20);
    EXPECT_EQ(gsc.f_get_unit_price___on_map(0, 0), 9999);
    EXPECT_EQ(gsc.f_get_unit_price___on_map(0, 35), 9999);
    EXPECT_EQ(gsc.f_get_unit_support_on_map(0, 0), -9999);
    EXPECT_EQ(gsc.f_get_unit_support_on_map(0, 35), -9999);

    put_unit(6, 4, EM::e_unit2);
    g_GS_Changes.m_steps_history[0].m_step.m_units_own_values[1][CBPT(6, 4)].m_attack = 9;
    EXPECT_EQ(gsc.f_get_unit_price___on_map(6, 4), 20) << "own values carry no price";
    EXPECT_EQ(gsc.f_get_unit_price___on_map(200, 4), 9999) << "a tile outside the grid in use";

    g_change_nr_current_A = 1; // no current snapshot
    EXPECT_EQ(gsc.f_get_unit_price___on_map(6, 4), 9999);
    EXPECT_EQ(gsc.f_get_unit_price___on_map(0, EM::e_unit2), 20);
}

TEST_F(Rule_query_test, rules_are_read_in_the_current_players_row)
{
    g_Game_Rules__current.m_units_mods[3][EM::e_unit1].m_price = 13;
    g_current_Player_nr = 3;
    EXPECT_EQ(g_GS_Changes.f_get_unit_price___on_map(0, EM::e_unit1), 13);
    g_current_Player_nr = 12; // names no row: the spare row 0
    EXPECT_EQ(g_GS_Changes.f_get_unit_price___on_map(0, EM::e_unit1), 10);
}

TEST_F(Rule_query_test, attribute_of_a_unit_or_a_type)
{
    gpGI = new CGame_Info();
    gpGI->m_max_move_distance = 4;
    CGame_Step_Changes& gsc = g_GS_Changes;
    put_unit(6, 4, EM::e_unit1);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 6, 4), 4) << "the rules value";
    g_GS_Changes.m_steps_history[0].m_step.m_units_own_values[1][CBPT(6, 4)].m_move_distance = 6;
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 6, 4), 6);
    EXPECT_EQ(gpGI->m_max_move_distance, 6);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(4, 6, 4), -9999);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_defence, 0, EM::e_unit4), 4);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_defence, 0, 35), -9999);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_defence, 6, 0), -9999);
}

} // namespace

/*
 * Checks the read-only questions put to the rules and the current snapshot: prices, support, unit
 * attributes, type groups, merges, rewards and tile facts. Each test writes the few values it
 * needs straight into history entry 0, the rules or the game info, and then asks g_GS_Changes.
 * Many queries take two numbers that mean a tile, or a unit type when the first is 0. Bad input is
 * answered with a marker value, and the marker differs from query to query.
 */
#include "core_fixture.h"
#include "core/map_marks.h"

#include <cstring>
#include <set>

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
    void TearDown() override
    {
        // The selection is kept in the global g_map_marks and one test sets a selected unit there,
        // so it is cleared before the next test can see it.
        g_map_marks.f_reset_selection_and_highlights();
        Core_test::TearDown();
    }
    // Writes the unit type of one tile in history entry 0 and nothing else. A test that needs a
    // colour, own values or a province sets them itself.
    static void put_unit(int x, int y, int type) { g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(x, y) = uint8_t(type); }
};

// Type 1 shows the bare land income of 1, and the other results are that 1 plus the unit's own
// effect: 6 gives 1 + 4 = 5, 8 gives 1 - 6 = -5 and 12 gives 1 - 54 = -53.
TEST_F(Rule_query_test, money_change_of_a_tile_includes_the_land_income)
{
    struct Case { int type, money_change; };
    const Case cases[] = {{1, 1}, {6, 5}, {7, 1}, {4, 0}, {5, -1}, {8, -5}, {9, 0}, {11, -5}, {12, -53}};
    for (const Case c : cases) {
        put_unit(6, 4, c.type);
        EXPECT_EQ(g_GS_Changes.f_get_unit_money_change_on_tile(6, 4), c.money_change) << "type " << c.type;
    }
}

// Types 0 and 35 lie just outside the known range. The failing price is very high and the failing
// support very low, so an unknown type looks neither affordable nor profitable.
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

    // Only entry 0 exists, so index 1 leaves no snapshot. A price by tile needs one to learn the
    // type, while a price by type needs the rules alone and still gives 20.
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
    // Reading a unit's own distance of 6 has also raised the shared maximum from 4. Searches for
    // units around a tile use that maximum as their bound, so a lower value would miss this unit.
    EXPECT_EQ(gpGI->m_max_move_distance, 6);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(4, 6, 4), -9999);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_defence, 0, EM::e_unit4), 4);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_defence, 0, 35), -9999);
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_defence, 6, 0), -9999);
}

TEST_F(Rule_query_test, type_sets_over_every_byte)
{
    const CGame_Step_Changes& gsc = g_GS_Changes;
    const std::set<int> creep{2, 3, 4, 16, 17, 18, 19, 20, 21};
    const std::set<int> soldier{5, 8, 10, 12};
    const std::set<int> tower{9, 11, 23};
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    // Going over all 256 values also covers 0 and the numbers above 34, which must belong to no
    // group.
    for (int t = 0; t < 256; ++t) {
        const uint8_t type = uint8_t(t);
        const bool is_soldier = soldier.count(t) != 0;
        const bool is_tower = tower.count(t) != 0;
        EXPECT_EQ(gsc.f_if_unit_is_a_creep(type), int(creep.count(t))) << t;
        EXPECT_EQ(gsc.f_if_unit_is_a_tower(type), int(is_tower)) << t;
        EXPECT_EQ(gsc.f_if_unit_is_a_farm(type), int(t == 6)) << t;
        EXPECT_EQ(gsc.f_if_unit_is_a_bubble(type), int(t >= 24 && t <= 34)) << t;
        EXPECT_EQ(gsc.f_get_unit_selectable(type), int(is_soldier || is_tower)) << t;
        EXPECT_EQ(gsc.f_get_unit_captureable(type), int(is_soldier || is_tower || t == 6)) << t;
    }
    EXPECT_EQ(gsc.f_get_unit_downgrade_value(EM::e_unit2), EM::e_unit1);
    EXPECT_EQ(gsc.f_get_unit_downgrade_value(EM::e_unit3), EM::e_unit2);
    EXPECT_EQ(gsc.f_get_unit_downgrade_value(EM::e_unit4), EM::e_unit3);
    EXPECT_EQ(gsc.f_get_unit_downgrade_value(EM::e_unit1), 0);
    EXPECT_EQ(gsc.f_get_unit_downgrade_value(EM::e_tower2), 0);
}

// The soldiers 5, 8, 10 and 12 count as strengths 1 to 4, and a merge adds them: 5 + 8 is 1 + 2 =
// 3, so 10. A sum above 4, as in 8 + 10, or a partner that is no soldier gives 1, the answer for
// no merge.
TEST_F(Rule_query_test, merges_need_the_may_have_entry_of_the_result)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    auto& may_have = g_GS_Changes.m_steps_history[0].m_step.m_may_have;
    // Merges look at the table in the snapshot, not at the one in the rules, so it is filled
    // first. may_have is a reference to the array, and sizeof therefore gives the size of the
    // whole table.
    std::memcpy(may_have, g_Game_Rules__current.m_may_have, sizeof may_have);
    struct Case { int a, b, result; };
    const Case cases[] = {{8, 5, 10}, {5, 8, 10}, {5, 5, 8}, {8, 8, 12}, {5, 10, 12}, {8, 10, 1}, {12, 5, 1}, {5, 9, 1}};
    for (const Case c : cases)
        EXPECT_EQ(gsc.f_get_merge_result(uint8_t(c.a), uint8_t(c.b)), c.result) << c.a << "+" << c.b;
    may_have[1][EM::e_unit4] = 0;
    EXPECT_EQ(gsc.f_get_merge_result(5, 10), 1);
    g_change_nr_current_A = 1;
    EXPECT_EQ(gsc.f_get_merge_result(5, 5), 1) << "no current snapshot";
}

TEST_F(Rule_query_test, rewards_vision_and_farm_price)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    EXPECT_EQ(gsc.f_get_destroyed_unit_reward(EM::e_tree), 3) << "no game info";
    EXPECT_EQ(gsc.f_get_destroyed_unit_reward(EM::e_zombi4), 6);
    EXPECT_EQ(gsc.f_get_destroyed_unit_reward(EM::e_grave), 0);
    gpGI = new CGame_Info();
    gpGI->m_bl_rule_flag_3 = false;
    EXPECT_EQ(gsc.f_get_destroyed_unit_reward(EM::e_tree), 0);

    g_GS_Changes.m_steps_history[0].m_step.m_turn_nr = 12;
    EXPECT_EQ(gsc.f_get_vision_range_player(1), 3);
    EXPECT_EQ(gsc.f_get_vision_range_unit(35), 5);
    EXPECT_EQ(gsc.f_get_vision_range_unit(EM::e_unit1), 1);

    CCountries_List_E province;
    province.m_farms_Q = 3;
    // The price is looked up through the farm count stored under the province id. An id without an
    // entry and the id 0 both give 0, so 0 means no price here, not a free farm.
    g_GS_Changes.m_steps_history[0].m_countries_list[gf_province_id(6, 4)] = province;
    EXPECT_EQ(gsc.f_get_farm_price_for_province(EM::e_farm, gf_province_id(6, 4)), 18);
    EXPECT_EQ(gsc.f_get_farm_price_for_province(EM::e_farm, gf_province_id(7, 4)), 0);
    EXPECT_EQ(gsc.f_get_farm_price_for_province(EM::e_farm, 0), 0);
}

TEST_F(Rule_query_test, tile_facts_alliances_and_units_able_to_act)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    CGame_Step_Full& s = g_GS_Changes.m_steps_history[0];
    gpGI = new CGame_Info();
    gpGI->m_players.resize(2);
    // Players are numbered from 1 and the list from 0, so entry 1 belongs to colour 2, the owner
    // of (10,5). Colour 3 would need entry 2, past the end of a list of two, and gets 0.
    gpGI->m_players[1].m_ally_nr = 4;
    s.m_step.m_map_color.f_at(10, 5) = 2;
    s.m_step.m_map_color.f_at(6, 4) = E_map_color::e_no_owner;
    put_unit(10, 5, EM::e_unit2);
    put_unit(6, 4, EM::e_empty);
    EXPECT_EQ(gsc.f_get_color__on_map(10, 5), 2);
    EXPECT_EQ(gsc.f_get_color__on_map(0, 5), -1);
    EXPECT_EQ(gsc.f_get_unit_type__on_map(10, 5), EM::e_unit2);
    EXPECT_EQ(gsc.f_if_unit_is_empty__on_map(6, 4), 1);
    EXPECT_EQ(gsc.f_if_unit_is_a_creep__on_map(6, 4), -1) << "empty land";
    EXPECT_EQ(gsc.f_if_unit_is_a_creep__on_map(10, 5), 0);
    EXPECT_EQ(gsc.f_if_unit_is_movable__on_map(10, 5), 1);
    EXPECT_EQ(gsc.f_if_unit_is_movable__on_map(6, 4), -1);
    EXPECT_EQ(gsc.f_get_ally_nr__on_map(10, 5), 4);
    // A packed tile has x in the high byte and y in the low one: 0x0A is 10 and 0x05 is 5.
    EXPECT_EQ(gsc.f_get_ally_nr__on_map(uint16_t(0x0A05)), 4) << "tile (10, 5)";
    EXPECT_EQ(gsc.f_get_ally_nr__on_map(6, 4), 0) << "neutral land";
    EXPECT_EQ(gsc.f_get_ally_nr1__from_color1(3), 0) << "beyond the player list";

    // The order is attacks, then moves, as the next two checks show. A tile with no entry has 0 of
    // both.
    s.m_units_able_to_act[CBPT(10, 5)] = CAM_pts{0, 1};
    EXPECT_EQ(gsc.f_unit_moves_left(10, 5), 1);
    EXPECT_EQ(gsc.f_unit_attacks_left(10, 5), 0);
    EXPECT_EQ(gsc.f_unit_moves_left(6, 4), 0);
    g_map_marks.m_selected_unit_cell = {EM::e_unit2, 10, 5};
    EXPECT_EQ(gsc.f_bl_if_selected_unit_can_move(), 1);
    EXPECT_EQ(gsc.f_bl_if_selected_unit_can_attack(), 0);
    g_change_nr_current_A = 1;
    EXPECT_EQ(gsc.f_unit_moves_left(10, 5), 0) << "no current snapshot";
}

TEST_F(Rule_query_test, own_values_of_a_unit)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    auto& own = g_GS_Changes.m_steps_history[0].m_step.m_units_own_values[1];
    put_unit(6, 4, EM::e_unit2);
    // The whole-array query gives an empty C_unit for a tile without own values, whereas the query
    // for a single attribute falls back to the rules of the type.
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_arr__on_map__or_def(6, 4), C_unit{}) << "not the rules values";
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_arr__on_map__or_def(0, EM::e_unit2).m_attack, 2) << "rules of the type";
    EXPECT_EQ(gsc.f_if_unit_is_a_bubble__on_map(6, 4), -9999);

    C_unit bubble{};
    // 24 + 256 is 280, whose low byte is 24. The flag turns 7 into 1, and an unknown attribute or
    // a null target is ignored.
    gsc.f_set_unit_ibb_modifier_val__on_map__or_def(UMT::e_type, 24 + 256, &bubble);
    gsc.f_set_unit_ibb_modifier_val__on_map__or_def(UMT::e_flag_11, 7, &bubble);
    gsc.f_set_unit_ibb_modifier_val__on_map__or_def(4, 9, &bubble);
    gsc.f_set_unit_ibb_modifier_val__on_map__or_def(UMT::e_attack, 9, nullptr);
    EXPECT_EQ(bubble.m_type, 24) << "the low byte";
    EXPECT_EQ(bubble.m_flag_11, 1);
    own[CBPT(6, 4)] = bubble;
    EXPECT_EQ(gsc.f_get_unit_ibb_modifier_arr__on_map__or_def(6, 4), bubble);
    // The map still says unit2 on this tile, so the answer comes from the type in the own values.
    EXPECT_EQ(gsc.f_if_unit_is_a_bubble__on_map(6, 4), 1);
}

} // namespace

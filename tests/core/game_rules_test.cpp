/*
 * Pins down the default rules table and what the two resets restore or leave alone. The tests
 * change g_Game_Rules__current by hand, call g_units_mods_def_reset or f_data_reset and compare
 * with fixed numbers. The classic flag is input to both resets: it is set first, and the reset
 * then works out the rules variant, while the unit reset also decides which units may be had. The
 * last test needs no global state and checks access to one unit's attributes by number.
 */
#include "core_fixture.h"

namespace {

using Rules_test = Core_test;

// One line of the expected default table. The first seven values are compared with the unit inside
// a record, while price and money change belong to the record around it.
struct Expected_unit
{
    int type, move_distance, moves, attacks, attack, defence, creep_chance, price, money_change;
};

TEST_F(Rules_test, defaults_in_every_row)
{
    const CGame_Rules& rules = g_Game_Rules__current;
    EXPECT_EQ(rules.m_start_money, 10);
    // Two switches are on by default and the others are off. The message counts them from 1, so
    // index 0 is reported as switch 1.
    for (int s = 0; s < e_rule_switches_Q; ++s)
        EXPECT_EQ(rules.m_switches[s], (s == e_rule_non_close_attack || s == e_rule_neutral_protect) ? 1 : 0) << "switch " << s + 1;
    EXPECT_EQ(rules.m_bubble_switches[0], 1);
    EXPECT_EQ(rules.m_bubble_switches[1], 1);
    EXPECT_EQ(rules.m_rules_variant, 1);

    // Only the types listed here have their numbers checked. As an example, type 5 moves 4 tiles,
    // has one move and one attack per turn, attack 1 and defence 1, costs 10 and changes the money
    // by -2.
    const Expected_unit expected[] = {
        {1, 0, 0, 0, 0, 0, 0, 0, 1},   {2, 0, 0, 0, 0, 0, 60, 0, 0},   {3, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, 0, 0, 0, 0, 0, 40, 0, 0},  {5, 4, 1, 1, 1, 1, 0, 10, -2},  {6, 0, 0, 0, 0, 0, 0, 12, 5},
        {7, 0, 0, 0, 2, 1, 0, 0, 1},   {8, 4, 1, 1, 2, 2, 0, 20, -6},  {9, 0, 0, 0, 2, 2, 0, 15, -1},
        {10, 4, 1, 1, 3, 3, 0, 30, -18}, {11, 0, 0, 0, 3, 3, 0, 50, -6}, {12, 4, 1, 1, 5, 4, 0, 40, -54},
        {13, 0, 0, 0, 0, 0, 0, 0, 0},  {21, 0, 0, 0, 0, 3, 0, 0, 0},   {23, 0, 0, 0, 1, 1, 0, 0, 0},
        {33, 0, 0, 0, 0, 2, 0, 0, 0},
    };
    // The defaults do not depend on the row, so one expected table serves for each of them.
    for (int row = 0; row < CGame_Rules::k_rows; ++row) {
        for (const Expected_unit& e : expected) {
            const C_unit_mods_record& r = rules.m_units_mods[row][e.type];
            EXPECT_EQ(r.m_unit.m_type, e.type);
            EXPECT_EQ(r.m_unit.m_vision, 1);
            EXPECT_EQ(r.m_unit.m_protect_radius, 1);
            EXPECT_EQ(r.m_unit.m_move_distance, e.move_distance) << "type " << e.type;
            EXPECT_EQ(r.m_unit.m_moves_per_turn, e.moves);
            EXPECT_EQ(r.m_unit.m_attacks_per_turn, e.attacks);
            EXPECT_EQ(r.m_unit.m_attack, e.attack) << "type " << e.type;
            EXPECT_EQ(r.m_unit.m_defence, e.defence) << "type " << e.type;
            EXPECT_EQ(r.m_unit.m_creep_chance, e.creep_chance);
            EXPECT_EQ(r.m_price, e.price) << "type " << e.type;
            EXPECT_EQ(r.m_money_change, e.money_change) << "type " << e.type;
        }
        // This loop also covers the types absent from the table above: the seven types 5, 6 and 8
        // to 12 may be had, and flag 11 is set for types 24 to 31 alone.
        for (int t = 0; t < EM::k_types_Q; ++t) {
            const bool may_have = t == 5 || t == 6 || t == 8 || t == 9 || t == 10 || t == 11 || t == 12;
            EXPECT_EQ(rules.m_may_have[row][t], may_have) << "row " << row << " type " << t;
            EXPECT_EQ(rules.m_units_mods[row][t].m_unit.m_flag_11, t >= 24 && t <= 31) << "type " << t;
        }
        // Type 0 means no unit, and its record must stay all zero.
        const C_unit_mods_record& none = rules.m_units_mods[row][0];
        EXPECT_EQ(none.m_unit, C_unit{});
        EXPECT_EQ(none.m_price, 0);
    }
    EXPECT_EQ(rules.m_pictures[0], "");
    EXPECT_EQ(rules.m_pictures[4], "tree");
    EXPECT_EQ(rules.m_pictures[17], "grave");
    EXPECT_EQ(rules.m_pictures[22], "");
    EXPECT_EQ(rules.m_pictures[23], "tower1");
    EXPECT_EQ(rules.m_pictures[31], "b/bub_1_7");
    EXPECT_EQ(rules.m_pictures[34], "b/bub_4_0");
}

TEST_F(Rules_test, classic_rules_forbid_farms_and_tower3)
{
    // The rule flags read at the end live in gpGI, so the object has to exist before the reset
    // runs.
    gpGI = new CGame_Info();
    g_Game_Rules__current.m_bl_classic_rules = 1;
    g_units_mods_def_reset();
    EXPECT_EQ(g_Game_Rules__current.m_rules_variant, 0);
    for (int row = 0; row < CGame_Rules::k_rows; ++row) {
        EXPECT_EQ(g_Game_Rules__current.m_may_have[row][EM::e_farm], 0);
        EXPECT_EQ(g_Game_Rules__current.m_may_have[row][EM::e_tower3], 0);
        EXPECT_EQ(g_Game_Rules__current.m_may_have[row][EM::e_unit1], 1);
    }
    EXPECT_FALSE(gpGI->m_bl_rule_flag_1);
    EXPECT_FALSE(gpGI->m_bl_rule_flag_2);
    EXPECT_FALSE(gpGI->m_bl_rule_flag_3);
}

TEST_F(Rules_test, reset_restores_listed_values_and_keeps_unlisted_price_and_flag_11)
{
    CGame_Rules& rules = g_Game_Rules__current;
    rules.m_units_mods[3][EM::e_unit1].m_price = 99;
    rules.m_units_mods[3][EM::e_unit1].m_unit.m_attack = 7;
    rules.m_units_mods[3][EM::e_grave].m_price = 7;        // not in the default table
    // Flag 11 survives the reset while the money change of the same record goes back to 0. A
    // record is thus not rebuilt as a whole; values are restored one by one.
    rules.m_units_mods[3][EM::e_zombi1].m_unit.m_flag_11 = 1;
    rules.m_units_mods[3][EM::e_zombi1].m_money_change = 4;
    rules.m_pictures[EM::e_tree] = "palm";
    g_units_mods_def_reset();
    EXPECT_EQ(rules.m_units_mods[3][EM::e_unit1].m_price, 10);
    EXPECT_EQ(rules.m_units_mods[3][EM::e_unit1].m_unit.m_attack, 1);
    EXPECT_EQ(rules.m_units_mods[3][EM::e_grave].m_price, 7);
    EXPECT_EQ(rules.m_units_mods[3][EM::e_zombi1].m_unit.m_flag_11, 1);
    EXPECT_EQ(rules.m_units_mods[3][EM::e_zombi1].m_money_change, 0);
    EXPECT_EQ(rules.m_pictures[EM::e_tree], "tree");
}

TEST_F(Rules_test, data_reset_restores_switches_and_money_but_not_the_classic_flag)
{
    CGame_Rules& rules = g_Game_Rules__current;
    rules.m_start_money = 25;
    rules.m_switches[e_rule_attack_ally] = 1;
    rules.m_switches[e_rule_neutral_protect] = 0;
    rules.m_bubble_switches[1] = 0;
    // The classic flag is a choice for the game and no default, so the reset keeps it. It shows in
    // the variant, which comes out as 0 here and is 1 when the flag is off.
    rules.m_bl_classic_rules = 1;
    rules.f_data_reset();
    EXPECT_EQ(rules.m_start_money, 10);
    EXPECT_EQ(rules.m_switches[e_rule_attack_ally], 0);
    EXPECT_EQ(rules.m_switches[e_rule_neutral_protect], 1);
    EXPECT_EQ(rules.m_bubble_switches[1], 1);
    EXPECT_EQ(rules.m_bl_classic_rules, 1);
    EXPECT_EQ(rules.m_rules_variant, 0);
}

TEST_F(Rules_test, construction_touches_no_other_global)
{
    gpGI = new CGame_Info();
    // The flag is set by hand so that a constructor writing to gpGI would be noticed. The new
    // object must still fill its own table, as the -54 shows.
    gpGI->m_bl_rule_flag_2 = false;
    const CGame_Rules fresh;
    EXPECT_FALSE(gpGI->m_bl_rule_flag_2);
    EXPECT_EQ(fresh.m_units_mods[5][EM::e_unit4].m_money_change, -54);
}

TEST(Unit_attributes, by_kind)
{
    C_unit u;
    // Numeric attributes are stored in one byte, so 0x105 = 261 is cut to 5. A flag is brought to
    // 0 or 1, so 7 reads back as 1.
    u.f_set_by_kind(UMT::e_attack, 0x105);
    u.f_set_by_kind(UMT::e_flag_10, 7);
    u.f_set_by_kind(4, 9); // no kind 4
    EXPECT_EQ(u.f_get_by_kind(UMT::e_attack), 5);
    EXPECT_EQ(u.f_get_by_kind(UMT::e_flag_10), 1);
    // An unknown kind reads as -9999, which no one-byte attribute can hold.
    EXPECT_EQ(u.f_get_by_kind(4), -9999);
    EXPECT_EQ(u.f_get_by_kind(13), -9999);
    // Comparing the whole unit proves that the write with kind 4 went nowhere: only the two values
    // set above differ from zero.
    EXPECT_EQ(u, (C_unit{0, 0, 0, 0, 0, 0, 5, 0, 1, 0, 0}));
}

} // namespace

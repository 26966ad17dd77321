#include "small_map_fixture.h"

namespace {

// Player 1: capital (4,5), unit1 (5,5), empty (6,5). The enemy: empty (7,5), farm (7,4), unit2 (8,4),
// and a lone tree at (5,6) next to the unit1.
class Influence_test : public Small_map_test
{
protected:
    static void paint_front(int enemy)
    {
        land(4, 5, 1, EM::e_capital);
        land(5, 5, 1, EM::e_unit1);
        land(6, 5, 1);
        land(7, 5, enemy);
        land(7, 4, enemy, EM::e_farm);
        land(8, 4, enemy, EM::e_unit2);
        land(5, 6, enemy, EM::e_tree);
    }
};

TEST_F(Influence_test, reach_and_threat_across_a_front)
{
    for (const int enemy : {2, 8}) {
        for (const bool non_close : {false, true}) {
            paint_front(enemy);
            rule(e_rule_non_close_attack, non_close);
            step().m_units_able_to_act.clear();
            can_act(5, 5, 1, 1);
            settle();
            const char* what = non_close ? "non-close attacks on" : "close attacks only";
            EXPECT_EQ(reach(5, 6), 1) << what << ": adjacent, whatever it holds";
            EXPECT_EQ(reach(7, 5), 1) << what << ": two steps in, empty";
            EXPECT_EQ(reach(7, 4), non_close ? 1 : 0) << what << ": two steps in, a farm";
            EXPECT_EQ(reach(8, 4), 0) << what << ": behind enemy land";
            EXPECT_EQ(reach(6, 5), 0) << "own tiles are never reached";
            // The enemy unit2 has no moves recorded and still threatens what its rings touch.
            EXPECT_EQ(threat(6, 5), 2) << "enemy " << enemy;
            EXPECT_EQ(threat(5, 5), 0) << "rings do not go on from the current player's land";
            EXPECT_EQ(threat(7, 5), 0) << "the enemy's own tiles";
        }
    }
}

TEST_F(Influence_test, a_unit_that_cannot_act_reaches_nothing)
{
    paint_front(2);
    for (const auto& [attacks, moves] : {std::pair{0, 1}, std::pair{1, 0}}) {
        step().m_units_able_to_act.clear();
        can_act(5, 5, attacks, moves);
        settle();
        EXPECT_EQ(reach(5, 6), 0) << attacks << " attacks, " << moves << " moves";
        EXPECT_EQ(reach(7, 5), 0) << attacks << " attacks, " << moves << " moves";
    }
}

TEST_F(Influence_test, neutral_and_sea_towers)
{
    land(10, 3, E_map_color::e_no_owner, EM::e_tower1);
    land(11, 3, E_map_color::e_no_owner);
    land(10, 5, E_map_color::e_no_owner);
    step().m_step.m_map_units.f_at(9, 6) = EM::e_tower2; // on the sea
    for (const bool neutral_protect : {false, true}) {
        rule(e_rule_neutral_protect, neutral_protect);
        settle();
        EXPECT_EQ(protection(10, 3), 1);
        EXPECT_EQ(protection(11, 3), neutral_protect ? 1 : 0) << "a neutral unit's neighbours";
        EXPECT_EQ(protection(9, 6), 2);
        EXPECT_EQ(protection_by_objects(10, 5), 2) << "a tower on the sea always covers unowned land";
        EXPECT_EQ(protection(9, 5), 0) << "sea next to it";
    }
}

TEST_F(Influence_test, refresh_without_a_current_snapshot_changes_nothing)
{
    land(10, 3, E_map_color::e_no_owner, EM::e_tower1);
    settle();
    g_map_marks.m_bl_influence_fresh = 0;
    g_change_nr_current_A = 3;
    g_GS_Changes.CInfluence_on_cells_map__f_refresh();
    g_change_nr_current_A = 0;
    EXPECT_EQ(protection(10, 3), 1);
    EXPECT_EQ(g_map_marks.m_bl_influence_fresh, 0);
}

TEST_F(Influence_test, a_far_enemy_threatens_with_its_own_move_distance)
{
    land(4, 5, 1, EM::e_capital);
    land(5, 5, 1);
    for (int x = 6; x <= 11; ++x)
        land(x, 5, 2, x == 11 ? EM::e_unit1 : EM::e_empty);
    settle();
    EXPECT_EQ(threat(5, 5), 0) << "six steps away, four to go";
    C_unit far = g_Game_Rules__current.m_units_mods[1][EM::e_unit1].m_unit;
    far.m_move_distance = 6;
    step().m_step.m_units_own_values[1][CBPT(11, 5)] = far; // read in the current player's row
    settle();
    EXPECT_EQ(threat(5, 5), 1);
}

// A refresh reads a unit's own protect radius when the unit protects and its own move distance when
// it may attack, and each value it reads raises the game info's largest; a refresh with nothing
// changed raises them again after a new set-up lowered them.
TEST_F(Influence_test, own_values_read_raise_the_largest_values)
{
    gpGI->m_max_move_distance = 4;
    gpGI->m_max_protect_radius = 1;
    land(4, 5, 1, EM::e_capital);
    land(5, 5, 1, EM::e_unit1); // the current player's, not able to act
    land(8, 5, 2, EM::e_unit1);
    land(9, 5, 2, EM::e_farm); // neither protects nor attacks
    auto& own = step().m_step.m_units_own_values[1];
    C_unit values = g_Game_Rules__current.m_units_mods[1][EM::e_unit1].m_unit;
    values.m_move_distance = 9;
    values.m_protect_radius = 9;
    own[CBPT(9, 5)] = values;
    values.m_move_distance = 7;
    values.m_protect_radius = 3;
    own[CBPT(5, 5)] = values;
    settle();
    EXPECT_EQ(gpGI->m_max_protect_radius, 3);
    EXPECT_EQ(gpGI->m_max_move_distance, 4) << "a unit that cannot act does not attack";
    values.m_move_distance = 6;
    values.m_protect_radius = 1;
    own[CBPT(8, 5)] = values;
    settle();
    EXPECT_EQ(gpGI->m_max_move_distance, 6);
    gpGI->m_max_move_distance = 4;
    gpGI->m_max_protect_radius = 1;
    settle();
    EXPECT_EQ(gpGI->m_max_move_distance, 6);
    EXPECT_EQ(gpGI->m_max_protect_radius, 3);
}

} // namespace

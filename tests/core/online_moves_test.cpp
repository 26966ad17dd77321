/*
 * Plays commands on the fixture's board, lets f_prepare_user_moves_for_sending turn them into move
 * records, and checks which records remain and in which wave each one plays. A move that depends
 * on an earlier one gets a later wave, while unrelated moves share one. The order matters: place
 * units, settle(), issue the commands, prepare, then read moves(). The last test goes the other
 * way and checks which received records may enter the same list.
 */
#include "turn_moves_fixture.h"

#include <functional>

namespace {

TEST_F(Turn_moves, a_chain_plays_in_order_and_stays_without_followers_are_dropped)
{
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 2);
    settle();
    ASSERT_TRUE(cmd(EM::e_tower2, 9, 5, 9, 5));  // stays on its tile: nothing to animate
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    ASSERT_TRUE(cmd(EM::e_unit1, 7, 5, 6, 5));   // starts where the move before ended
    g_GS_Changes.f_prepare_user_moves_for_sending(1, 0);
    const std::vector<CCell_changes_Move_Wave> list = moves();
    // Three commands leave two records. The size is asserted first because the lines below index
    // the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_to_x, 6);
    EXPECT_EQ(list[0].m_wave_nr, 1);
    EXPECT_EQ(list[1].m_to_x, 7);
    EXPECT_EQ(list[1].m_wave_nr, 2);
}

// A soldier bought onto an empty own tile stands there: its purchase is shown only when a later
// move ends on it, and a move on from it starts from a tile the player had at the turn's start.
TEST_F(Turn_moves, a_soldier_bought_onto_an_own_tile_shows_only_when_a_move_ends_on_it)
{
    unit(9, 5, EM::e_unit1);
    can_act(9, 5, 1, 1);
    settle();
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5));
    ASSERT_TRUE(cmd(EM::e_unit1, 7, 5, 6, 5)); // the bought soldier moves on
    ASSERT_TRUE(cmd(EM::e_unit1, 8, 5));
    ASSERT_TRUE(cmd(EM::e_unit1, 8, 5, 9, 5)); // merges into the bought one
    EXPECT_EQ(unit_on(8, 5), EM::e_unit2);
    g_GS_Changes.f_prepare_user_moves_for_sending(1, 0);
    const std::vector<CCell_changes_Move_Wave> list = moves();
    // Four commands give three records: the purchase on (6,5) is dropped because the soldier left
    // and nothing ended there.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_from_x, 6);
    EXPECT_EQ(list[0].m_wave_nr, 1);
    // A purchase has the same start and end tile and is told from a move by its flag.
    EXPECT_EQ(list[1].m_from_x, 8);
    EXPECT_EQ(list[1].m_to_x, 8);
    EXPECT_EQ(list[1].m_bl_purchase, 1);
    EXPECT_EQ(list[1].m_wave_nr, 1);
    EXPECT_EQ(list[2].m_from_x, 9);
    // The merge must wait until the bought soldier is shown on (8,5), hence wave 2.
    EXPECT_EQ(list[2].m_wave_nr, 2);
}

TEST_F(Turn_moves, independent_moves_share_the_first_wave)
{
    unit(5, 5, EM::e_unit1);
    unit(8, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    can_act(8, 5, 1, 1);
    settle();
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    ASSERT_TRUE(cmd(EM::e_unit1, 9, 5, 8, 5));
    g_GS_Changes.f_prepare_user_moves_for_sending(1, 0);
    const std::vector<CCell_changes_Move_Wave> list = moves();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_wave_nr, 1);
    // Neither move starts or ends on a tile of the other, so nothing has to wait.
    EXPECT_EQ(list[1].m_wave_nr, 1);
}

TEST_F(Turn_moves, received_records_outside_the_valid_sets_are_refused_whole)
{
    CCell_changes_Move_Wave good;
    good.m_from_x = 5;
    good.m_from_y = 5;
    good.m_to_x = 6;
    good.m_to_y = 5;
    good.m_owner_after = 2;
    good.m_bl_not_purchase = 1;
    good.m_unit_types[0] = EM::e_unit1;
    good.m_kind = 2;
    ASSERT_TRUE(g_GS_Changes.f_is_valid_received_move(good));
    // Each entry spoils one field of a record known to be valid, so a refusal can be blamed on
    // that field. Kind is tried on both sides, 0 and 8.
    const std::vector<std::function<void(CCell_changes_Move_Wave&)>> faults = {
        [](CCell_changes_Move_Wave& m) { m.m_to_x = 0; },
        [](CCell_changes_Move_Wave& m) { m.m_from_x = 100; },
        [](CCell_changes_Move_Wave& m) { m.m_to_y = 11; },
        [](CCell_changes_Move_Wave& m) { m.m_kind = 0; },
        [](CCell_changes_Move_Wave& m) { m.m_kind = 8; },
        [](CCell_changes_Move_Wave& m) { m.m_unit_types[2] = 35; },
        [](CCell_changes_Move_Wave& m) { m.m_owner_after = 5; },
        [](CCell_changes_Move_Wave& m) { m.m_owner_after = E_map_color::e_sea; },
        [](CCell_changes_Move_Wave& m) { m.m_bl_purchase = 7; },
    };
    g_GS_Changes.m_moves_list.assign(1, good);
    for (size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(i);
        CCell_changes_Move_Wave bad = good;
        faults[i](bad);
        EXPECT_FALSE(g_GS_Changes.f_is_valid_received_move(bad));
        // The good record comes first, so a list filled record by record would have changed before
        // the bad one was met. The size must stay 1.
        EXPECT_FALSE(g_GS_Changes.f_take_received_moves({good, bad}));
        EXPECT_EQ(g_GS_Changes.m_moves_list.size(), 1u);
    }
    CCell_changes_Move_Wave unowned = good;
    unowned.m_owner_after = E_map_color::e_no_owner;
    EXPECT_TRUE(g_GS_Changes.f_take_received_moves({good, unowned}));
    // The list held one record before. Two now means the received moves replace it; appending
    // would give three.
    EXPECT_EQ(g_GS_Changes.m_moves_list.size(), 2u);
}

} // namespace

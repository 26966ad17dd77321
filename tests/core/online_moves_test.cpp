#include "command_fixture.h"
#include "online/nmpe2.h"

#include <functional>

namespace {

class Turn_moves : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        row(5, 4, 9, 1);
        unit(4, 5, EM::e_capital);
        settle();
        money(4, 5, 100);
    }
    static std::vector<CCell_changes_Move_Wave> moves()
    {
        return {g_GS_Changes.m_moves_list.begin(), g_GS_Changes.m_moves_list.end()};
    }
};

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
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_from_x, 6);
    EXPECT_EQ(list[0].m_wave_nr, 1);
    EXPECT_EQ(list[1].m_from_x, 8);
    EXPECT_EQ(list[1].m_to_x, 8);
    EXPECT_EQ(list[1].m_bl_purchase, 1);
    EXPECT_EQ(list[1].m_wave_nr, 1);
    EXPECT_EQ(list[2].m_from_x, 9);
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
        EXPECT_FALSE(g_GS_Changes.f_take_received_moves({good, bad}));
        EXPECT_EQ(g_GS_Changes.m_moves_list.size(), 1u);
    }
    CCell_changes_Move_Wave unowned = good;
    unowned.m_owner_after = E_map_color::e_no_owner;
    EXPECT_TRUE(g_GS_Changes.f_take_received_moves({good, unowned}));
    EXPECT_EQ(g_GS_Changes.m_moves_list.size(), 2u);
}

TEST_F(Turn_moves, an_ended_online_turn_records_both_maps_and_the_moves)
{
    g__SW.m_bl_online_game = 1;
    g_new_game_asked_network = 1;
    gpGI->m_players[0].m_ally_nr = 0;
    land(12, 7, 2, EM::e_capital); // a second side, so that the game goes on
    unit(5, 5, EM::e_unit1);
    can_act(5, 5, 1, 1);
    settle();
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5, 5, 5));
    g_GS_Changes.f_prepare_user_moves_for_sending(1, 0);
    NMPE2 controller;
    controller.m_my_seat = 1;
    g_p_nmpe_2 = &controller;
    g_GS_Changes.f_send_current_ended_turn_moves_to_others_participants(1);
    g_p_nmpe_2 = nullptr;
    EXPECT_EQ(g__SW.m_send_recording, 0);
    ASSERT_EQ(g__SW.m_send_ready, 1);
    const auto& sent = g__SW.m_send_sets[1].m_by_type;
    for (int type : {11, 12, 13}) {
        ASSERT_GT(sent[type].size(), 8u) << type;
        EXPECT_EQ(sent[type][3], type);
        EXPECT_EQ(sent[type][6], 2) << "player 1";
        EXPECT_EQ(sent[type].back(), 0);
    }
    EXPECT_EQ(sent[11][7], 2) << "more parts follow";
    EXPECT_EQ(sent[12].size(), 67 + 2 * size_t(CMap::m_w) * size_t(CMap::m_h) + 8 * 2) << "both provinces' money";
}

} // namespace

// The ended turn of an online game recorded as stories for the other devices.
#include "../core/turn_moves_fixture.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

namespace {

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

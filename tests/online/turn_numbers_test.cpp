// The game turn number of an online game, game turn after game turn: this device plays its own
// player's turns and takes a scripted peer's, which the peer stamps with the number its own
// device counts (player 1 opens every game turn). At every turn start both show the same number,
// and this device's ended turns go out with the number they were played in.
#include "online_test_support.h"

#include "common/screens.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "game_story_texts.h"
#include "online/game_data_codec.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "shell/online_game_data.h"
#include "tests/support/generated_game.h"

#include <gtest/gtest.h>

namespace {

class OnlineTurnNumbers : public ::testing::Test {
protected:
    vx::FakeClock clock;
    NMPE2 controller;

    void SetUp() override
    {
        vx::set_clock(&clock);
        clock.advance(10'000);
    }
    void TearDown() override
    {
        g_p_nmpe_2 = nullptr;
        g__TD__fastest_participant_0 = -1;
        g__TD__I_am_the_fastest_participant = false;
        gf_reset_core_globals();
        g_Scene_now = 0;
        vx::set_clock(nullptr);
    }
    // Humans on both devices; player `mine` is this device's (seat 2), every other one the
    // peer's (seat 1).
    void start_online_game(int players, int mine, bool fastest_here)
    {
        ASSERT_TRUE(vxt::gf_start_generated_game(std::vector<int>(size_t(players), 0), 30001, 1, [&] {
            for (int p = 1; p <= players; ++p) {
                gpGI->m_players[size_t(p - 1)].m_bl_local = p == mine;
                gpGI->m_players[size_t(p - 1)].m_participant_index = p == mine ? 2 : 1;
            }
        }));
        vxt::gf_seat_in_a_room_of_two(controller, 2);
        g_p_nmpe_2 = &controller;
        g__SW.m_bl_online_game = 1;
        g_new_game_asked_network = 1;
        g__TD__fastest_participant_0 = fastest_here ? 1 : 0;
        g__TD__I_am_the_fastest_participant = fastest_here;
        g_Scene_now = 4;
    }
    // The turn number this device's last ended turn went out with.
    static int turn_sent()
    {
        if (g__SW.m_send_ready == 0)
            return -1;
        for (int type : {e_story_map_01, e_story_map_01_start})
            if (const auto& story = g__SW.m_send_sets[size_t(g__SW.m_send_ready)].m_by_type[type]; story.size() >= 7)
                return gf_field_value(story[4], story[5]); // after the version and the protocol bytes
        return -1;
    }
    // The peer's ended turn without moves, one story; its replay passes the turn on.
    static void peer_plays(int turn, int player)
    {
        g__SW.f_get_story_data___make_call(1, vxt::gf_map_story_text(0, e_story_map_01, turn, player, 0));
        gf_tick_received_game_data();
        ASSERT_EQ(g_GS_Changes.m_animation_mode, 4) << "the peer's turn is taken";
        g_GS_Changes.f_Animation_end_now();
    }
};

TEST_F(OnlineTurnNumbers, BothDevicesShowTheSameTurnAtEveryTurnStart)
{
    const struct {
        const char* what;
        int players, mine;
        bool player_1_in_game, fastest_here;
    } table[] = {
        {"player 1 is the peer's", 2, 2, true, false},
        {"player 1 is this device's", 2, 1, true, true},
        {"player 1 is out, the peer plays last and grows the plants", 3, 2, false, false},
        {"player 1 is out, this device plays last and grows the plants", 3, 3, false, true},
        {"player 1 is out, this device plays last, the peer's device grows the plants", 3, 3, false, false},
    };
    for (const auto& k : table) {
        SCOPED_TRACE(k.what);
        SetUp();
        start_online_game(k.players, k.mine, k.fastest_here);
        ASSERT_EQ(g_current_Player_nr, 1);
        if (!k.player_1_in_game) {
            gpGI->m_players[0].m_bl_in_game = false;
            g_GS_Changes.f_current_Player_Turn__pass(false);
        }
        for (int turn = 1; turn <= 3; ++turn) {
            for (int player = k.player_1_in_game ? 1 : 2; player <= k.players; ++player) {
                ASSERT_EQ(g_current_Player_nr, player) << "game turn " << turn;
                EXPECT_EQ(gf__get_current_turn_nr(), turn) << "player " << player << "'s turn start";
                if (player == k.mine) {
                    g_GS_Changes.f_current_Player_Turn__pass(true);
                    EXPECT_EQ(turn_sent(), turn) << "the turn of player " << player << " as sent";
                } else {
                    peer_plays(turn, player);
                }
            }
        }
        EXPECT_EQ(gf__get_current_turn_nr(), 4);
        EXPECT_TRUE(g__SW.f_online_game_in_progress());
        TearDown();
    }
}

} // namespace

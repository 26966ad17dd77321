// An online set-up through the frame loop: this device with the message layer and the main
// scene's online steps, and a scripted peer that writes its seat's stories with the codec.
#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_generator.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "online_test_support.h"
#include "shell/online_hand_over.h"
#include "shell/online_setup.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Global because the hook for the shown values is a plain function pointer and cannot carry a
// fixture with it.
std::vector<int> g_shown_values;
const std::vector<int>* shown_values() { return &g_shown_values; }

// Puts two devices into a complete room, then joins one of them, me, to the global message layer
// and the set-up code. The peer stays a bare device whose stories the tests write by hand. What me
// sends is read from the peer's reached_everyone, and what the peer sends shows in g__SW, the
// panel rows and g_Scene_now.
class OnlineSetupFlow : public ::testing::Test {
protected:
    // One backend is enough here, as the room itself is tested elsewhere. It is declared before
    // the world that refers to it.
    std::unique_ptr<vx::db::Backend> backend = vxt::test_backends().front().make();
    vxt::OnlineWorld world{*backend};
    vxt::OnlineDevice& me = world.add_device();
    vxt::OnlineDevice& peer = world.add_device();

    void SetUp() override
    {
        me.c().f_switch_to_M_N(3, 2);
        peer.c().f_switch_to_M_N(3, 2);
        ASSERT_TRUE(world.run_until([&] { return me.c().m_state == 5 && peer.c().m_state == 5; }));
        g__SW = C_story_wrapper();
        g_p_nmpe_2 = &me.c();
        // Only me reports to the message layer from here on; the peer keeps the callbacks of the
        // test world, which record what reaches it.
        me.c().m_cb_some_player_left_the_game = &gf_cb_some_player_left_the_game;
        me.c().m_cb_all_P_said_they_got_my_Story = &gf_cb_all_P_said_they_got_my_Story;
        me.c().m_cb_I_recieved_a_new_Story__and_all_others = &gf_cb_I_recieved_a_new_Story__and_all_others;
        g_p_sw_shown_dialog_values = &shown_values;
        g_network_game_status__OLD = 5;
        g_new_game_asked_network = 1;
        g__md___online_game_players_Q = 2;
        me.c().m_active_players_Q = 2;
        g__SW.f_reset_data__all(true);
        // One row for each seat number, 0 to 8, with eight values like the row shown below. The
        // 127s stand for a row not received yet.
        g__TD_start_panels_v_v_v[1].assign(9, Bytes(8, 127));
        g_shown_values = {3, 1, 2, 0, 9, 1, 1, 4};
        make_game();
        g_Scene_now = 3;
    }
    void TearDown() override
    {
        g_p_nmpe_2 = nullptr;
        g_p_sw_shown_dialog_values = nullptr;
        g__SW = C_story_wrapper();
        g__TD_start_panels_v_v_v.clear();
        delete gpGI;
        gpGI = nullptr;
        g_new_game_asked_network = 0;
        g__md___online_game_players_Q = 0;
        g_network_game_status__OLD = 0;
        g_ms_map_creation_my_time = 0;
        g_GS_Changes.m_bl_game_running = 0;
        g_Scene_now = 0;
    }
    // Players 0 and 1 take seats 1 and 2 in order, as the set-up gives them.
    void make_game()
    {
        gpGI = new CGame_Info();
        for (int i = 0; i < 2; ++i) {
            CPlayer_Info p;
            p.m_bl_human = true;
            p.m_name = "P" + std::to_string(i + 1);
            gf_give_online_seat(p, i);
            gpGI->m_players.push_back(p);
        }
    }
    // Sends one story from the peer's seat. The whole header goes along here, as the call expects
    // the reserved first byte, and a closing zero ends the body.
    void peer_sends(int type, const Bytes& body)
    {
        auto header = gf_story_header(type, 0, 0, 0);
        std::string story(header.begin(), header.end());
        story.append(body.begin(), body.end());
        story.push_back('\0');
        peer.c().f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(story);
    }
    void peer_sends_speeds(const std::vector<uint16_t>& speeds)
    {
        const std::string text = gf_speed_story_text(speeds);
        peer_sends(e_story_speed, Bytes(text.begin(), text.end()));
    }
    // Runs this device's online steps in each frame before asking for the result, as the frame
    // loop of the game would. With world.run_for or world.run_until these steps stand still.
    bool run_until(const std::function<bool()>& done, int max_ms = 5000)
    {
        return world.run_until(
            [&] {
                gf_tick_online_story_sending();
                gf_tick_online_speed_steps();
                return done();
            },
            max_ms);
    }
    int peer_seat() const { return peer.c().m_my_seat; }
};

TEST_F(OnlineSetupFlow, AgreedRowMovesTheSetUpOnAndFindsMyPlayer)
{
    // The first press sends my row but cannot move on, because the peer's row is still all 127.
    gf_online_start_new_game_pressed(1, false);
    EXPECT_EQ(g_Scene_now, 3) << "the peer's row is not known yet";
    ASSERT_TRUE(run_until([&] { return !peer.reached_everyone.empty(); })) << "my row reaches the peer";
    Bytes got;
    // Seven header bytes come before the body, as the reserved first byte is already gone on
    // arrival.
    ASSERT_TRUE(gf_read_panel_story_body(peer.reached_everyone.back().second.substr(7), got));
    EXPECT_EQ(got, Bytes(g_shown_values.begin(), g_shown_values.end()));

    Bytes differing(g_shown_values.begin(), g_shown_values.end());
    differing[2] = 7;
    peer_sends(1, gf_panel_story_body(differing));
    ASSERT_TRUE(run_until([&] { return g__SW.m_panel_last_sender[1] != 0; }));
    gf_online_start_new_game_pressed(1, false);
    EXPECT_EQ(g_Scene_now, 3) << "a differing row holds the set-up";

    // Nine values instead of eight.
    peer_sends(1, gf_panel_story_body(Bytes(9, 1)));
    // A refused row leaves nothing to wait for, so a fixed time is given for it to arrive.
    world.run_for(1500);
    EXPECT_EQ(g__TD_start_panels_v_v_v[1][peer_seat()], differing) << "a row of the wrong length is refused";

    Bytes equal(g_shown_values.begin(), g_shown_values.end());
    equal[0] = 99; // position 0 is not compared
    peer_sends(1, gf_panel_story_body(equal));
    ASSERT_TRUE(run_until([&] { return g__TD_start_panels_v_v_v[1][peer_seat()] == equal; }));
    // Cleared so that the press itself has to find my player again from my seat.
    me.c().m_my_player_index = -1;
    gf_online_start_new_game_pressed(1, false);
    EXPECT_EQ(g_Scene_now, 20);
    EXPECT_EQ(me.c().m_my_player_index, me.c().m_my_seat - 1) << "my player is the one on my seat";
}

TEST_F(OnlineSetupFlow, SpeedsPickTheFastestDevice)
{
    me.c().m_my_player_index = me.c().m_my_seat - 1;
    const int peer_player = peer_seat() - 1;
    // My own speed is the time this device took to make the map, so a smaller number is faster.
    g_ms_map_creation_my_time = 700;
    g_Scene_now = 10;
    ASSERT_TRUE(run_until([&] { return !peer.reached_everyone.empty(); }));
    EXPECT_EQ(g_Scene_now, 11) << "waiting for the peer's speed";
    // The peer's text claims 1 for my player too. Taken over, it would beat the peer's 400 and
    // make me the fastest; my own 700 has to stand.
    std::vector<uint16_t> speeds(2, 1);
    speeds[peer_player] = 400;
    peer_sends_speeds(speeds);
    ASSERT_TRUE(run_until([&] { return g_Scene_now != 11; }));
    EXPECT_EQ(g_Scene_now, 14) << "the faster peer hands out the map";
    EXPECT_EQ(g__TD__fastest_participant_0, peer_player);
    EXPECT_FALSE(g__TD__I_am_the_fastest_participant);
}

TEST_F(OnlineSetupFlow, SilentPeerBecomesABotOfThisDevice)
{
    me.c().m_my_player_index = me.c().m_my_seat - 1;
    const int peer_player = peer_seat() - 1;
    gpGI->m_bot_level_setting = 2;
    gpGI->m_players[me.c().m_my_player_index].m_speed = 900;
    gpGI->m_players[peer_player].m_speed = 300;
    // Works out the order from the speeds set above: 300 beats 900, so the peer starts as the
    // fastest device.
    g__SW.f_manage_fastest_online_players_list();
    ASSERT_EQ(g__TD__fastest_participant_0, peer_player);
    // A running online game in its own scene: here a lost player has to be replaced, not just
    // taken off a list.
    g__SW.m_bl_online_game = 1;
    g_GS_Changes.m_bl_game_running = 1;
    g_Scene_now = 4;
    peer.ticking = false;
    // 20 seconds cover the 12 seconds of silence after which the peer is dropped. My state then
    // goes to 0, as nobody is left in the room.
    ASSERT_TRUE(world.run_until([&] { return me.c().m_state == 0; }, 20000));
    const CPlayer_Info& left = gpGI->m_players[peer_player];
    EXPECT_FALSE(left.m_bl_human);
    EXPECT_TRUE(left.m_bl_local);
    // The level comes from the game's setting for bots, 2 above, as a human player brings none
    // along.
    EXPECT_EQ(left.m_bot_level, 2);
    EXPECT_NE(left.m_name, "P" + std::to_string(peer_player + 1));
    // The peer held this role until it left, so it has to pass to the device that remains.
    EXPECT_TRUE(g__TD__I_am_the_fastest_participant);
}

} // namespace

// The message layer: story headers, the dispatcher's checks, the publishing rule of the main
// scene with its acknowledgements, and leaving an online game.
#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "online_test_support.h"
#include "shell/online_hand_over.h"
#include "support/db_test_support.h"
#include "view/game_screen_play.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(StoryHeader, KnownAnswers)
{
    struct Case {
        int type, turn, player;
        uint8_t flag;
        Bytes header;
    };
    // The header is the place for the version, two protocol bytes, the type, the turn as two
    // digits to base 126, the player and the flag, with digits, player and flag raised by one.
    // Turn 200 gives 2 and 0x4B. Turn 15876 = 126 * 126 no longer fits two digits and comes out
    // like turn 0.
    const std::vector<Case> table = {
        {1, 0, 0, 0, {0x41, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}},
        {13, 200, 2, 31, {0x41, 0x05, 0x01, 0x0D, 0x02, 0x4B, 0x03, 0x20}},
        {11, 15876, 1, 1, {0x41, 0x05, 0x01, 0x0B, 0x01, 0x01, 0x02, 0x02}},
    };
    for (const Case& k : table) {
        const auto header = gf_story_header(k.type, k.turn, k.player, k.flag);
        EXPECT_EQ(Bytes(header.begin(), header.end()), k.header) << k.type;
    }
}

// Replaces the global wrapper with a new one around each test and gives it a controller with two
// active seats; nothing here reaches a backend.
class StoryLayer : public ::testing::Test {
protected:
    NMPE2 controller;
    void SetUp() override
    {
        g__SW = C_story_wrapper();
        g_p_nmpe_2 = &controller;
        controller.m_seats.resize(3);
        controller.m_seats[1].m_bl_active = 1;
        controller.m_seats[2].m_bl_active = 1;
        controller.m_my_seat = 1;
    }
    void TearDown() override
    {
        // The controller ends with the fixture, so the global pointer is cleared first.
        g_p_nmpe_2 = nullptr;
        g__SW = C_story_wrapper();
    }
};

TEST_F(StoryLayer, DispatcherChecksTheHeader)
{
    struct Case {
        const char* what;
        Bytes text;
        int handled;
        bool stopping;
    };
    // The texts begin at the protocol bytes, as the channel delivers them. In the moves row the
    // type is 13, the turn digits 1 and 4 mean 3, player 3 means 2, flag 32 means 31, and the 9 is
    // the body. Seven bytes are a header without a body and are refused.
    const std::vector<Case> table = {
        {"panel story", {5, 1, 1, 1, 1, 1, 1, 9}, 1, false},
        {"speed story", {5, 1, 10, 1, 1, 1, 1, 9}, 10, false},
        {"moves story", {5, 1, 13, 1, 4, 3, 32, 9}, 13, false},
        {"older protocol", {4, 1, 1, 1, 1, 1, 1, 9}, 0, false},
        {"newer protocol", {6, 1, 1, 1, 1, 1, 1, 9}, 0, true},
        {"seven bytes", {5, 1, 1, 1, 1, 1, 1}, 0, false},
        {"type 0", {5, 1, 0, 1, 1, 1, 1, 9}, 0, false},
        {"type 14", {5, 1, 14, 1, 1, 1, 1, 9}, 0, false},
        {"byte 0 inside", {5, 1, 1, 1, 1, 0, 1, 9}, 0, false},
        {"byte above 127", {5, 1, 1, 1, 1, 1, 1, 200}, 0, false},
        {"header digit 127", {5, 1, 1, 127, 1, 1, 1, 9}, 0, false},
        // Last: bad data leaves the room.
        {"no protocol of any version", {5, 9, 1, 1, 1, 1, 1, 9}, 0, true},
    };
    for (const Case& k : table) {
        // The mark stays set once raised, so it is cleared for each row to show which text raised
        // it: a newer protocol does, an older one is only ignored.
        g__SW.m_bl_stopping = 0;
        // A returned type says that the story was dispatched, not that its content was kept: the
        // panel row's body is a single byte, which is no complete pair of digits.
        EXPECT_EQ(g__SW.f_get_story_data___make_call(2, text_of(k.text)), k.handled) << k.what;
        EXPECT_EQ(g__SW.m_bl_stopping != 0, k.stopping) << k.what;
    }
    // The same panel story was handled as type 1 above, so the 0 is due to the missing controller
    // alone.
    g_p_nmpe_2 = nullptr;
    EXPECT_EQ(g__SW.f_get_story_data___make_call(2, text_of(table[0].text)), 0) << "no controller";
}

TEST_F(StoryLayer, AcknowledgementEmptiesTheMatchingBuffer)
{
    C_story_wrapper& sw = g__SW;
    const Bytes story = {'A', 5, 1, 3, 1, 1, 1, 1, 0};
    // Set 1 is the publishing one, yet types 0 and 3 are emptied in set 0 below and type 11 in set
    // 1.
    sw.m_send_publishing = 1;
    sw.m_send_sets[0].m_by_type[0] = story;
    sw.m_send_sets[0].m_by_type[3] = story;
    sw.m_send_sets[1].m_by_type[11] = story;
    // Type 3 went out as version 7; after 127 more stories type 11 goes out as 7 again.
    sw.m_sent_versions[3] = 7;
    sw.m_version_in_flight = 7;
    gf_cb_all_P_said_they_got_my_Story(7);
    EXPECT_TRUE(sw.m_send_sets[0].m_by_type[3].empty());
    // The version has to be forgotten along with the buffer. If type 3 still held 7, the next
    // acknowledgement of 7 could be matched to it and type 11 would stay full.
    EXPECT_EQ(sw.m_sent_versions[3], 0);
    EXPECT_EQ(sw.m_version_in_flight, 0);
    sw.m_sent_versions[11] = 7;
    gf_cb_all_P_said_they_got_my_Story(7);
    EXPECT_TRUE(sw.m_send_sets[1].m_by_type[11].empty()) << "the wrapped version empties the real buffer";
    // 0 is a real type here, so a search for the matching version must not start at 1 or treat 0
    // as nothing found.
    sw.m_sent_versions[0] = 9;
    gf_cb_all_P_said_they_got_my_Story(9);
    EXPECT_TRUE(sw.m_send_sets[0].m_by_type[0].empty()) << "type 0 is emptied too";
    // Type 5 has a buffer but was never given a version, so 42 matches nothing and the text must
    // stay for sending.
    sw.m_send_sets[0].m_by_type[5] = story;
    sw.m_version_in_flight = 42;
    gf_cb_all_P_said_they_got_my_Story(42);
    EXPECT_EQ(sw.m_send_sets[0].m_by_type[5], story) << "a version of no type only ends the flight";
    EXPECT_EQ(sw.m_version_in_flight, 0);
}

// Runs the message layer over a real channel between two devices. The wrapper is a global and
// serves only a; b merely records what reaches it.
TEST(StoryPublishing, OneStoryAtATimeTypesInOrder)
{
    auto backend = vxt::test_backends().front().make();
    vxt::OnlineWorld world(*backend);
    vxt::OnlineDevice& a = world.add_device();
    vxt::OnlineDevice& b = world.add_device();
    a.c().f_switch_to_M_N(3, 2);
    b.c().f_switch_to_M_N(3, 2);
    ASSERT_TRUE(world.run_until([&] { return a.c().m_active_players_Q == 2 && b.c().m_active_players_Q == 2; }));
    g__SW = C_story_wrapper();
    g_p_nmpe_2 = &a.c();
    // The new callback does two jobs: it records the version for the test and passes it on to the
    // message layer. Without the second call the buffer would never be emptied and type 13 would
    // never go.
    a.c().m_cb_all_P_said_they_got_my_Story = [&](uint16_t version) {
        a.all_have_mine.push_back(version);
        gf_cb_all_P_said_they_got_my_Story(version);
    };
    C_story_wrapper& sw = g__SW;
    const Bytes map_story = {'A', 5, 1, 11, 1, 2, 2, 2, 'm', 0};
    const Bytes moves_story = {'A', 5, 1, 13, 1, 2, 2, 32, 'u', 0};
    // Nothing is sent by the tick until this mark is set, and both stories are then waiting at
    // once.
    sw.m_send_ready = 1;
    sw.m_send_sets[1].m_by_type[11] = map_story;
    sw.m_send_sets[1].m_by_type[13] = moves_story;

    gf_tick_online_story_sending();
    // 0 means that nothing is in flight, so the check that follows proves that a story has really
    // left.
    const uint16_t first = sw.m_version_in_flight;
    ASSERT_NE(first, 0);
    EXPECT_EQ(sw.m_sent_versions[11], first);
    EXPECT_EQ(sw.m_sent_versions[13], 0) << "only type 11 goes";
    gf_tick_online_story_sending();
    EXPECT_EQ(sw.m_version_in_flight, first) << "nothing more while the first is in flight";

    ASSERT_TRUE(world.run_until([&] {
        // The sending tick is called inside the condition, so it gets its turn each time the world
        // checks it.
        gf_tick_online_story_sending();
        return sw.m_sent_versions[13] != 0;
    }, 3000));
    // Type 13 could leave only after type 11 was acknowledged, so by now the first buffer is
    // empty.
    EXPECT_TRUE(sw.m_send_sets[1].m_by_type[11].empty());
    EXPECT_EQ(a.all_have_mine.front(), first);
    ASSERT_TRUE(world.run_until([&] { return b.reached_everyone.size() == 2; }, 3000));
    // The receiver sees the story without its first byte, the version, and without its last, the
    // closing zero.
    EXPECT_EQ(b.reached_everyone[0].second, text_of(Bytes(map_story.begin() + 1, map_story.end() - 1)));
    EXPECT_EQ(b.reached_everyone[1].second, text_of(Bytes(moves_story.begin() + 1, moves_story.end() - 1)));
    // Cleared before the world that owns a's controller is destroyed.
    g_p_nmpe_2 = nullptr;
    g__SW = C_story_wrapper();
}

TEST(StoryLeaving, LeaveEndsTheRoomAndResetsTheLayer)
{
    auto backend = vxt::test_backends().front().make();
    vxt::OnlineWorld world(*backend);
    vxt::OnlineDevice& a = world.add_device();
    vxt::OnlineDevice& b = world.add_device();
    a.c().f_switch_to_M_N(3, 2);
    b.c().f_switch_to_M_N(3, 2);
    ASSERT_TRUE(world.run_until([&] { return a.c().m_state == 5 && b.c().m_state == 5; }));
    g_p_nmpe_2 = &a.c();
    // The layer, the controller and the running game are all given leftovers first, so the checks
    // below show a real reset and not values that were at rest already.
    g__SW.m_bl_online_game = 1;
    g__SW.m_send_sets[0].m_by_type[1] = {'A', 5, 1, 1, 1, 1, 1, 1, 0};
    g__SW.m_version_in_flight = 3;
    g__TD__fastest_participant_0 = 1;
    g_GS_Changes.m_bl_game_running = 1;
    g_GS_Changes.m_ai2_step = 3;
    g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 0;
    a.c().m_error = 2;

    // One call has to end the room, clear the error, empty the layer and stop the game.
    g__SW.f_leave_the_game();
    EXPECT_EQ(a.c().m_state, 0);
    EXPECT_EQ(a.c().m_error, 0);
    EXPECT_TRUE(g__SW.m_send_sets[0].m_by_type[1].empty());
    EXPECT_EQ(g__SW.m_version_in_flight, 0);
    EXPECT_EQ(g__TD__fastest_participant_0, -1);
    // The panel table is set up afresh and not just emptied.
    EXPECT_EQ(g__TD_start_panels_v_v_v.size(), 14u);
    EXPECT_EQ(g_GS_Changes.m_bl_game_running, 0);
    EXPECT_EQ(g_GS_Changes.m_ai2_step, 0) << "no bot turn goes on";
    EXPECT_EQ(g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked, 1);
    // 2000 ms is well below the silence limit of at least 10000 ms in the channel tests, so the
    // partner must learn of the departure from the exit itself.
    ASSERT_TRUE(world.run_until([&] { return b.c().m_state == 0; }, 2000)) << "the partner sees me go";
    EXPECT_EQ(b.players_left, 1);
    g_p_nmpe_2 = nullptr;
    g__SW = C_story_wrapper();
}

} // namespace

namespace {

// Drives the controller's state by hand, without a backend, and watches what one tick makes of
// each change.
TEST(OnlineStatusReaction, ScreensFollowTheControllerState)
{
    NMPE2 c;
    g_p_nmpe_2 = &c;
    g_network_game_status__OLD = 0;
    g_new_game_asked_network = 1;
    g_Scene_now = 2;
    struct Step {
        int state;
        int screen;
        int participants;
    };
    c.m_seats.resize(3);
    c.m_seats[1].m_bl_active = c.m_seats[2].m_bl_active = 1;
    // States 3 and 4 share screen 19. State 5 opens screen 3 and counts the two active seats; the
    // return to 0 leads to screen 2 but leaves that count at 2.
    for (const Step& k : {Step{3, 19, 0}, Step{4, 19, 0}, Step{5, 3, 2}, Step{0, 2, 2}}) {
        c.m_state = k.state;
        // Set again for each step, so the screens are seen to follow the state even while the
        // layer is stopping.
        g__SW.m_bl_stopping = 1;
        gf_tick_online_controller();
        EXPECT_EQ(g_Scene_now, k.screen) << k.state;
        EXPECT_EQ(g__md___online_game_players_Q, k.participants) << k.state;
        // The tick remembers the state it has handled, which is how the next one can tell a
        // change.
        EXPECT_EQ(g_network_game_status__OLD, k.state);
    }
    // The test never sets this number; the tick gets it from the active seats.
    EXPECT_EQ(c.m_active_players_Q, 2);
    // The participant count that outlived state 0 and the request for a network game are cleared
    // only here.
    gf_reset_online_state();
    EXPECT_EQ(g__md___online_game_players_Q, 0);
    EXPECT_EQ(g_new_game_asked_network, 0);
    // The controller is a local variable, so the global must not keep its address after the test.
    g_p_nmpe_2 = nullptr;
    g_network_game_status__OLD = 0;
    g_Scene_now = 0;
    g__SW = C_story_wrapper();
}

} // namespace

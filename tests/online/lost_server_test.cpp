// A room of two in which one device loses the server (its writes refused, or its link cut) or
// one seat falls silent: a loss within the offline limit lets the room go on, a longer one makes
// that device leave as having lost the server itself, while the other sees a partner leave.
#include "online_test_support.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

namespace {

using vxt::OnlineDevice;
using vxt::OnlineWorld;

// Far more operations than a test makes, so the refusals last until the count is set again.
constexpr int k_refusals_for_ever = 1'000'000;

class LostServer : public ::testing::TestWithParam<vxt::NamedBackend> {
protected:
    // Forms the room here and not in a constructor, because a failed ASSERT in SetUp() keeps the
    // test body from running.
    void SetUp() override
    {
        a.c().f_switch_to_M_N(3, 2);
        b.c().f_switch_to_M_N(3, 2);
        ASSERT_TRUE(world.run_until([&] { return in_room(a) && in_room(b); }));
    }
    // State 5 alone is not enough: the room must also still count two active players.
    static bool in_room(OnlineDevice& d) { return d.c().m_state == 5 && d.c().m_active_players_Q == 2; }
    // Returns the version given to the story; the tests take 0 as a story not accepted. The first
    // letter fills the reserved byte and the zero ends the text.
    static uint8_t send(OnlineDevice& d, const std::string& content)
    {
        return d.c().f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved("A" + content + '\0');
    }
    // Runs frames until the content is among the stories that reached everyone, from whichever
    // seat. The text is compared without the reserved byte and the final zero.
    bool received(OnlineDevice& d, const std::string& content, int max_ms)
    {
        return world.run_until(
            [&] {
                for (const auto& [seat, text] : d.reached_everyone)
                    if (text == content)
                        return true;
                return false;
            },
            max_ms);
    }
    // Fake milliseconds until `d` leaves the room; -1 when it stays `max_ms`.
    int ms_until_out(OnlineDevice& d, int max_ms)
    {
        // Each frame counts as 100 ms. A device that leaves in the fifth frame gives 500, and one
        // already out gives 0, so callers test for >= 0.
        int passed = 0;
        for (; passed <= max_ms && d.c().m_state == 5; passed += 100)
            world.frame();
        return d.c().m_state == 5 ? -1 : passed;
    }

    // The backend is declared before the world that refers to it, and the devices after the world
    // that owns them.
    std::unique_ptr<vx::db::Backend> backend = GetParam().make();
    OnlineWorld world{*backend};
    OnlineDevice& a = world.add_device();
    OnlineDevice& b = world.add_device();
};

TEST_P(LostServer, RefusedWritesAreMadeAgainAndTheStoryReachesThePartner)
{
    // The story, its acknowledgements and a heartbeat are refused once each.
    a.client.hooks->fail_next_operations(3, vx::db::Error::refused);
    ASSERT_NE(send(a, "after a refusal"), 0);
    EXPECT_TRUE(received(b, "after a refusal", 5000));
    // A further second of frames, so that a departure caused late by the refusals would still be
    // seen by the checks below.
    world.run_for(1000);
    EXPECT_TRUE(in_room(a) && in_room(b));
    EXPECT_EQ(a.players_left + b.players_left, 0);
}

TEST_P(LostServer, WritesRefusedForAWhileThenTakenAgainLetTheRoomGoOn)
{
    a.client.hooks->fail_next_operations(k_refusals_for_ever, vx::db::Error::refused);
    // The story is accepted although no write gets through at this time; it has to be kept and
    // written once the refusals end.
    ASSERT_NE(send(a, "kept for later"), 0);
    world.run_for(6000);
    // A count of 0 ends the refusals before the offline limit is reached.
    a.client.hooks->fail_next_operations(0, vx::db::Error::none);
    EXPECT_TRUE(received(b, "kept for later", 4000));
    world.run_for(2000);
    EXPECT_TRUE(in_room(a) && in_room(b));
    EXPECT_EQ(a.players_left + b.players_left, 0);
}

TEST_P(LostServer, WritesRefusedPastTheOfflineLimitLeaveTheRoomAsHavingLostTheServer)
{
    a.client.hooks->fail_next_operations(k_refusals_for_ever, vx::db::Error::refused);
    const int a_out = ms_until_out(a, 15000);
    ASSERT_GE(a_out, 0) << "a device whose writes are refused leaves the room";
    // The allowance of 1000 ms is ten frames beyond the limit. The reason stays readable after the
    // device has left.
    EXPECT_LE(a_out, int(a.c().m_ms_offline_limit) + 1000);
    EXPECT_TRUE(a.c().m_bl_lost_the_server);
    EXPECT_EQ(a.players_left, 1);
    // The partner's own writes go through, so it only sees the other seat fall silent and must not
    // report a lost server. The wait starts when the first device is out.
    ASSERT_GE(ms_until_out(b, 15000), 0) << "the partner sees the silent seat go";
    EXPECT_FALSE(b.c().m_bl_lost_the_server);
    EXPECT_EQ(b.players_left, 1);
}

// The refusals start anywhere in the heartbeat interval; the silence of the partner must never
// come before this device's own offline limit.
TEST_P(LostServer, WhenTheServerRefusesEveryonesWritesEachDeviceSaysItLostTheServer)
{
    // Ten starting points, 0 to 1800 ms, since the time of the last heartbeat before the refusals
    // decides how soon a partner looks silent.
    for (int start_ms = 0; start_ms < 2000; start_ms += 200) {
        SCOPED_TRACE(start_ms);
        // Each start needs a store and a room of its own, because the devices are out of the room
        // at the end. The fixture's room is not used here.
        std::unique_ptr<vx::db::Backend> store = GetParam().make();
        OnlineWorld room{*store};
        OnlineDevice& one = room.add_device();
        OnlineDevice& other = room.add_device();
        one.c().f_switch_to_M_N(3, 2);
        other.c().f_switch_to_M_N(3, 2);
        ASSERT_TRUE(room.run_until([&] { return in_room(one) && in_room(other); }));
        room.run_for(5000 + start_ms);
        for (OnlineDevice* d : {&one, &other})
            d->client.hooks->fail_next_operations(k_refusals_for_ever, vx::db::Error::refused);
        // Both must be out before the reasons are compared; a device that took the other's silence
        // for a departure would have the flag unset.
        ASSERT_TRUE(room.run_until([&] { return one.c().m_state != 5 && other.c().m_state != 5; }, 15000));
        EXPECT_TRUE(one.c().m_bl_lost_the_server && other.c().m_bl_lost_the_server) << "neither blames the other";
    }
}

// Here the link itself is cut, not just the writes refused, so the device has to connect again
// before it can go on.
TEST_P(LostServer, AnOutageWithinTheOfflineLimitLetsTheRoomGoOn)
{
    a.cut_link(true);
    world.run_for(5000);
    a.cut_link(false);
    // The send waits for the connection, so that the story tests the room after the outage and not
    // the keeping of unsent stories.
    ASSERT_TRUE(world.run_until([&] { return a.c().m_bl_connected != 0; }, 4000));
    ASSERT_NE(send(a, "after the outage"), 0);
    EXPECT_TRUE(received(b, "after the outage", 5000));
    EXPECT_TRUE(in_room(a) && in_room(b));
    EXPECT_EQ(a.players_left + b.players_left, 0);
}

// The same division of blame as with refused writes: the cut device reports the server, the other
// one a partner.
TEST_P(LostServer, AnOutagePastTheOfflineLimitIsTheLossOfTheDeviceThatHadIt)
{
    a.cut_link(true);
    ASSERT_GE(ms_until_out(a, 15000), 0);
    EXPECT_TRUE(a.c().m_bl_lost_the_server);
    EXPECT_EQ(a.players_left, 1);
    ASSERT_GE(ms_until_out(b, 15000), 0);
    EXPECT_FALSE(b.c().m_bl_lost_the_server) << "the device that kept the server blames no loss of its own";
    EXPECT_EQ(b.players_left, 1);
}

TEST_P(LostServer, ADismissedSeatIsReportedAsAPartnerWhoLeftAndTheRoomEndsOnBothDevices)
{
    a.c().f_dissmis_P(uint8_t(b.c().m_my_seat));
    // One frame is enough for the dismissing device, which acts on its own decision; the dismissed
    // one has to learn of it through the store and gets more time.
    world.frame();
    EXPECT_EQ(a.c().m_state, 0) << "alone in the room";
    EXPECT_EQ(a.players_left, 1);
    EXPECT_FALSE(a.c().m_bl_lost_the_server);
    ASSERT_GE(ms_until_out(b, 15000), 0) << "the dismissed device sees the room end";
    EXPECT_EQ(b.players_left, 1);
}

// Each test runs once for each game backend, and the backend's name ends the test name, so a
// failure tells which store it came from.
INSTANTIATE_TEST_SUITE_P(Backends, LostServer, ::testing::ValuesIn(vxt::game_backends()),
                         [](const auto& info) { return info.param.name; });

} // namespace

// Online play end to end, up to the agreed set-up: two game processes find each other through the
// connecting dialog and agree on the set-up and on the device that makes the map; a peer that
// agrees like a fair partner; the server's refusals of a hostile peer's writes.
#include "online_play_end_to_end.h"

#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)

namespace {

using vxt::ChildProcess;
using Online_play_end_to_end = vxt::Online_end_to_end;

TEST_F(Online_play_end_to_end, TwoPlayersFindEachOtherAgreeOnTheSetUpAndOnTheMapMaker)
{
    ChildProcess& a = player("a", vxt::online_steps_to_the_set_up("online_connecting") + ",screen=12|13|14|15|4,hold");
    // The second comes a little later, so the first one's connecting dialog waits alone.
    ChildProcess& b = player("b", "wait=2500," + vxt::online_steps_to_the_set_up() + ",screen=12|13|14|15|4,hold");
    const auto reached_the_map_hand_out = [](const ChildProcess& p) {
        for (const char* line : {"screen 12", "screen 13", "screen 14", "screen 15", "screen 4"})
            if (p.has_line(line))
                return true;
        return false;
    };
    ASSERT_TRUE(until([&] { return (reached_the_map_hand_out(a) && reached_the_map_hand_out(b)) || !a.running() || !b.running(); }, 150000))
        << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();
    for (ChildProcess* p : {&a, &b}) {
        EXPECT_TRUE(p->has_line("screen 22")) << p->output();
        EXPECT_TRUE(p->has_line("screen 3")) << p->output();
        EXPECT_TRUE(p->has_line("screen 20")) << p->output();
    }
    // One device makes the map (12), the other waits for it (14).
    EXPECT_NE(a.has_line("screen 12") || a.has_line("screen 13"), b.has_line("screen 12") || b.has_line("screen 13"))
        << outputs();
    vxt::end_without_sanitizer_reports({&a, &b});
}

TEST_F(Online_play_end_to_end, TheServerRefusesAHostilePeersOversizedStoryAndItsWriteOfTheOthersSeat)
{
    ChildProcess& a = player("a", "screen=1,tap=23,screen=2,tap=32,screen=3,hold");
    ChildProcess& peer = hostile_peer("peer", "big_story,other_seat,wait=1000");
    ASSERT_TRUE(until([&] { return !peer.running(); }, 120000)) << outputs();
    EXPECT_EQ(peer.exit_status(), 0) << outputs();
    EXPECT_TRUE(peer.has_line("room")) << outputs();
    EXPECT_TRUE(peer.has_line("big_story refused")) << outputs();
    EXPECT_TRUE(peer.has_line("other_seat refused")) << outputs();
    EXPECT_TRUE(a.running()) << outputs();
    vxt::end_without_sanitizer_reports({&a, &peer});
}

TEST_F(Online_play_end_to_end, APeerThatAgreesLikeAFairPartnerLeavesTheMapToThePlayer)
{
    ChildProcess& a = player("a", vxt::online_steps_to_the_set_up() + ",screen=12|13|14|15|4,hold");
    ChildProcess& peer = hostile_peer("peer", "agree,got=10,hold");
    ASSERT_TRUE(until([&] { return a.has_line("screen 12") || a.has_line("screen 13") || !a.running() || !peer.running(); }, 120000))
        << outputs();
    EXPECT_TRUE(a.running() && peer.running()) << outputs();
    EXPECT_TRUE(peer.line_starting("got 1 ") != "" && peer.line_starting("got 3 ") != "") << outputs();
    vxt::end_without_sanitizer_reports({&a, &peer});
}

} // namespace
#endif

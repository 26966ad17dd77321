// Online games that meet a silent partner, a server that stops for a few seconds and a server
// that refuses every write, between game processes (and a peer that joins as a real partner) on
// a Redis server of the test's own (rules on): each goes on or ends within the offline limit
// with a message that says what happened. The fixture is the one of
// online_play_end_to_end_test.cpp.
#include "online_play_end_to_end.h"

#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)
#include <chrono>
#include <csignal>

namespace {

using vxt::ChildProcess;
using Online_lost_server_end_to_end = vxt::Online_end_to_end;

// The message's first line (its text goes on after a line break).
bool said_it_lost_the_server(const ChildProcess& p) { return p.line_starting("message Connection to the server lost.") != ""; }

int turn_lines(const ChildProcess& p)
{
    int lines = 0;
    for (const std::string& line : p.lines())
        lines += line.rfind("turn ", 0) == 0 && line.find(" owners ") != std::string::npos;
    return lines;
}

bool announced_a_leaver(const ChildProcess& p)
{
    return p.line_starting("message Player “") != "" || p.has_line("message The player left the game");
}

TEST_F(Online_lost_server_end_to_end, ASilentPartnerIsGoneAtItsDeadlineAndTheGameGoesOnAgainstItsBot)
{
    // A turn limit of 10 s; the peer agrees to everything, then never sends its turn.
    ChildProcess& a = player("a", "screen=1,tap=23,screen=2,tap=32,screen=22,screen=3,slide=140:0,press=170,"
                                  "screen=20,press=171,screen=4,play=60,hold");
    ChildProcess& peer = hostile_peer("peer", "agree,got=12,hold");
    ASSERT_TRUE(until([&] { return a.has_line("screen 4") || !a.running() || !peer.running(); }, 150000)) << outputs();
    // The peer's turn comes within a's first turn of at most 10 s; then 10 s and the offline limit.
    ASSERT_TRUE(until([&] { return announced_a_leaver(a) || !a.running() || !peer.running(); }, 60000)) << outputs();
    EXPECT_FALSE(said_it_lost_the_server(a)) << outputs();
    const int at_leave = turn_lines(a);
    EXPECT_TRUE(until([&] { return turn_lines(a) > at_leave || !a.running(); }, 120000))
        << "the partner's player moves as a bot here: " << outputs();
    EXPECT_TRUE(until([&] { return peer.line_starting("room ended") != "" || !peer.running(); }, 30000)) << outputs();
    EXPECT_TRUE(peer.has_line("room ended partner gone")) << outputs();
    vxt::end_without_sanitizer_reports({&a, &peer});
}

TEST_F(Online_lost_server_end_to_end, AFiveSecondOutageResumesTheGameAndRefusedWritesSayTheConnectionIsLost)
{
    ChildProcess& a = player("a", vxt::online_steps_to_a_quick_game(true) + ",play=150,hold");
    ChildProcess& b = player("b", vxt::online_steps_to_a_quick_game(false) + ",play=150,hold");
    ASSERT_TRUE(until([&] { return (turn_lines(a) >= 3 && turn_lines(b) >= 3) || !a.running() || !b.running(); }, 240000))
        << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();

    // The server stops answering for 5 s.
    ASSERT_EQ(::kill(s_server->pid(), SIGSTOP), 0);
    const auto outage_end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    until([&] { return std::chrono::steady_clock::now() > outage_end; }, 10000);
    ASSERT_EQ(::kill(s_server->pid(), SIGCONT), 0);
    const int a_after = turn_lines(a), b_after = turn_lines(b);
    EXPECT_TRUE(until([&] { return (turn_lines(a) >= a_after + 2 && turn_lines(b) >= b_after + 2) || !a.running() || !b.running(); }, 120000))
        << "the game goes on on both devices: " << outputs();
    for (ChildProcess* p : {&a, &b}) {
        EXPECT_FALSE(announced_a_leaver(*p)) << outputs();
        EXPECT_FALSE(said_it_lost_the_server(*p)) << outputs();
    }

    // Every write refused: each device says it lost the server, within the offline limit.
    std::string why;
    ASSERT_TRUE(s_server->admin_command({"CONFIG", "SET", "maxmemory", "1"}, &why)) << why;
    const bool both_told = until([&] { return (said_it_lost_the_server(a) && said_it_lost_the_server(b)) || !a.running() || !b.running(); }, 40000);
    ASSERT_TRUE(s_server->admin_command({"CONFIG", "SET", "maxmemory", "0"}, &why)) << why;
    EXPECT_TRUE(both_told) << outputs();
    for (ChildProcess* p : {&a, &b})
        EXPECT_FALSE(announced_a_leaver(*p)) << "a device that lost the server blames no partner: " << outputs();
    vxt::end_without_sanitizer_reports({&a, &b});
}

} // namespace
#endif

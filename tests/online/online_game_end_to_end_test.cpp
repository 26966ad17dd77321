// Online games played between two game processes on a Redis server of the test's own (rules on),
// each player pressing the automatic-move buttons and End turn: both see the same map after
// every turn, and a partner who leaves is announced and its player goes on as a bot. The
// fixture is the one of online_play_end_to_end_test.cpp.
#include "online_play_end_to_end.h"

#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)
#include <sstream>
#include <tuple>

namespace {

using vxt::ChildProcess;
using Online_game_end_to_end = vxt::Online_end_to_end;

// (turn, player, owner layer digest) of every "turn T player P owners D" line, in order.
std::vector<std::tuple<int, int, std::string>> turns_seen(const ChildProcess& p)
{
    std::vector<std::tuple<int, int, std::string>> out;
    for (const std::string& line : p.lines()) {
        std::istringstream in(line);
        std::string word, owners, digest;
        int turn = 0, player = 0;
        if (in >> word >> turn >> word >> player >> owners >> digest && owners == "owners")
            out.emplace_back(turn, player, digest);
    }
    return out;
}

std::size_t turn_lines(const ChildProcess& p) { return turns_seen(p).size(); }

TEST_F(Online_game_end_to_end, BothDevicesSeeTheSameMapAfterEveryTurn)
{
    ChildProcess& a = player("a", vxt::online_steps_to_a_quick_game(true) + ",turns=8,hold", {"--png-at-turn", "3:online_same_turn_a"});
    ChildProcess& b = player("b", vxt::online_steps_to_a_quick_game(false) + ",turns=8,hold", {"--png-at-turn", "3:online_same_turn_b"});
    ASSERT_TRUE(until([&] { return (turn_lines(a) >= 14 && turn_lines(b) >= 14) || !a.running() || !b.running(); }, 240000))
        << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();
    const auto seen_a = turns_seen(a), seen_b = turns_seen(b);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(seen_a[i], seen_b[i]) << "turn line " << i << "\n" << outputs();
    EXPECT_NE(a.line_starting("picture at turn 3"), "") << outputs();
    a.kill_now();
    b.kill_now();
    EXPECT_FALSE(sanitizer_reported(a)) << a.output();
    EXPECT_FALSE(sanitizer_reported(b)) << b.output();
}

TEST_F(Online_game_end_to_end, APartnerWhoLeavesIsAnnouncedAndItsPlayerGoesOnAsABot)
{
    ChildProcess& a = player("a", vxt::online_steps_to_a_quick_game(true) + ",turns=60,hold");
    ChildProcess& b = player("b", vxt::online_steps_to_a_quick_game(false) + ",turns=60,hold");
    ASSERT_TRUE(until([&] { return turn_lines(a) >= 4 || !a.running() || !b.running(); }, 120000)) << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();
    b.kill_now();
    const auto announced = [&] {
        return a.line_starting("message Player “") != "" || a.has_line("message The player left the game");
    };
    ASSERT_TRUE(until([&] { return announced() || !a.running(); }, 60000)) << outputs();
    const std::size_t at_leave = turn_lines(a);
    // The leaver's player takes its turns on this device now: both players' turns go on.
    ASSERT_TRUE(until([&] { return turn_lines(a) >= at_leave + 4 || !a.running(); }, 120000)) << outputs();
    EXPECT_TRUE(a.running()) << outputs();
    a.kill_now();
    EXPECT_FALSE(sanitizer_reported(a)) << a.output();
}

} // namespace
#endif

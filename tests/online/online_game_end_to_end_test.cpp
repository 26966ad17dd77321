// Online games played between two game processes on a Redis server of the test's own (rules on),
// each player pressing the automatic-move buttons and End turn: both see the same map after
// every turn, a game with a bot is played to its end on both, and a partner who leaves is
// announced and the game is finished against the bot that takes its player. The fixture is the
// one of online_play_end_to_end_test.cpp.
#include "online_play_end_to_end.h"

#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)
#include <map>
#include <sstream>
#include <tuple>

namespace {

using vxt::ChildProcess;
using Online_game_end_to_end = vxt::Online_end_to_end;

// (turn, player, owner layer digest, players out of the game) of every "turn T player P owners
// D [out N...]" line, in order.
using Turn_line = std::tuple<int, int, std::string, std::string>;
std::vector<Turn_line> turns_seen(const ChildProcess& p)
{
    std::vector<Turn_line> out;
    for (const std::string& line : p.lines()) {
        std::istringstream in(line);
        std::string word, owners, digest, out_of_game;
        int turn = 0, player = 0;
        if (in >> word >> turn >> word >> player >> owners >> digest && owners == "owners") {
            std::getline(in, out_of_game);
            out.emplace_back(turn, player, digest, out_of_game);
        }
    }
    return out;
}

// Every (turn, player) that both devices showed: the same owners on both, and from the second
// turn on the same players out of the game. A device that gets several players' turns in one
// story shows only the last of them, so the two lists of turns need not be equal.
void expect_the_same_turns(const ChildProcess& a, const ChildProcess& b, const std::string& outputs)
{
    std::map<std::pair<int, int>, Turn_line> seen_by_b;
    for (const Turn_line& line : turns_seen(b))
        seen_by_b.emplace(std::pair(std::get<0>(line), std::get<1>(line)), line);
    int common = 0;
    for (const Turn_line& line : turns_seen(a)) {
        const auto other = seen_by_b.find(std::pair(std::get<0>(line), std::get<1>(line)));
        if (other == seen_by_b.end())
            continue;
        ++common;
        EXPECT_EQ(std::get<2>(line), std::get<2>(other->second)) << "turn " << std::get<0>(line) << "\n" << outputs;
        if (std::get<0>(line) >= 2) {
            EXPECT_EQ(std::get<3>(line), std::get<3>(other->second)) << "turn " << std::get<0>(line) << "\n" << outputs;
        }
    }
    EXPECT_GE(common, 4) << outputs;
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
    // Two players take turns: each device shows every turn.
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(std::tie(std::get<0>(seen_a[i]), std::get<1>(seen_a[i]), std::get<2>(seen_a[i])),
                  std::tie(std::get<0>(seen_b[i]), std::get<1>(seen_b[i]), std::get<2>(seen_b[i])))
            << "turn line " << i << "\n" << outputs();
    EXPECT_NE(a.line_starting("picture at turn 3"), "") << outputs();
    vxt::end_without_sanitizer_reports({&a, &b});
}

TEST_F(Online_game_end_to_end, APartnerWhoLeavesIsAnnouncedAndTheGameIsFinishedAgainstItsBot)
{
    ChildProcess& a = player("a", vxt::online_steps_to_a_quick_game(true) + ",play=150,hold");
    ChildProcess& b = player("b", vxt::online_steps_to_a_quick_game(false) + ",play=150,hold");
    ASSERT_TRUE(until([&] { return turn_lines(a) >= 4 || !a.running() || !b.running(); }, 120000)) << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();
    b.kill_now();
    const auto announced = [&] {
        return a.line_starting("message Player “") != "" || a.has_line("message The player left the game");
    };
    ASSERT_TRUE(until([&] { return announced() || !a.running(); }, int(vxt::k_generous_wait.count()))) << outputs();
    const std::size_t at_leave = turn_lines(a);
    // The leaver's player takes its turns on this device now, to the game's end.
    ASSERT_TRUE(until([&] { return a.line_starting("digest ") != "" || !a.running(); }, 600000)) << outputs();
    ASSERT_TRUE(a.running()) << outputs();
    EXPECT_GT(turn_lines(a), at_leave + 2) << outputs();
    EXPECT_NE(a.line_starting("ended "), "") << outputs();
    vxt::end_without_sanitizer_reports({&a, &b});
}

// Two players and a hard bot on the third colour, both players on automatic moves, to the
// game-ended screen: both devices saw the same turns and end with the same map and winner.
TEST_F(Online_game_end_to_end, AGameWithABotIsPlayedToItsEndOnBothDevices)
{
    const std::string a_steps = "screen=1,tap=23,screen=2,tap=32,screen=22,screen=3,slide=124:2,slide=117:8,"
                                "press=170,screen=20,press=171,screen=21,press=172,screen=4,play=150,"
                                "png=online_game_ended_a,hold";
    const std::string b_steps = "screen=1,tap=23,screen=2,tap=32,screen=22,screen=3,wait=6000,"
                                "press=170,screen=20,press=171,screen=21,press=172,screen=4,play=150,"
                                "png=online_game_ended_b,hold";
    ChildProcess& a = player("a", a_steps);
    ChildProcess& b = player("b", b_steps);
    const auto ended = [](const ChildProcess& p) { return p.line_starting("digest ") != ""; };
    ASSERT_TRUE(until([&] { return (ended(a) && ended(b)) || !a.running() || !b.running(); }, 600000)) << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();
    EXPECT_EQ(a.line_starting("digest "), b.line_starting("digest ")) << outputs();
    // The winner and the statistics; each device counts the game time from its own start.
    const auto result = [](const ChildProcess& p) {
        const std::string line = p.line_starting("ended ");
        return line.substr(0, line.find("Game Time"));
    };
    EXPECT_EQ(result(a), result(b)) << outputs();
    expect_the_same_turns(a, b, outputs());
    EXPECT_TRUE(until([&] {
        return a.has_line("picture online_game_ended_a written") && b.has_line("picture online_game_ended_b written");
    }, 20000)) << outputs();
    vxt::end_without_sanitizer_reports({&a, &b});
}

} // namespace
#endif

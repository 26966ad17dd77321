// The win-rate table of the bot levels: 100 games of each level against each lower level, one bot
// of each on a mid-size generated map (45 by 30 tiles), the starting player alternating, each game
// cut at a turn limit. Disabled, so the test runs do not play it; run it in a Release build with
// --gtest_also_run_disabled_tests --gtest_filter='*Win_rates*'. Each pair prints one row.
#include "../core/files_fixture.h"
#include "support/bot_game_runner.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int k_games_per_pair = 100;
constexpr int k_turns_max = 200;
constexpr int k_first_level_nr = 31001;
constexpr int k_size_scale = 3;

// (higher level, lower level)
using Level_pair = std::pair<int, int>;

class Win_rates : public Files_test, public ::testing::WithParamInterface<Level_pair>
{
protected:
    static void SetUpTestSuite()
    {
        std::printf("| higher vs lower | higher won | lower won | undecided |\n|---|---|---|---|\n");
    }
};

TEST_P(Win_rates, DISABLED_HigherLevelAgainstLower)
{
    const auto [higher, lower] = GetParam();
    // A smaller count for a quick look: VELONIX_WIN_RATE_GAMES.
    const char* games_env = std::getenv("VELONIX_WIN_RATE_GAMES");
    const int games = games_env ? std::max(1, std::atoi(games_env)) : k_games_per_pair;
    int higher_won = 0, lower_won = 0, undecided = 0;
    for (int g = 0; g < games; ++g) {
        const bool higher_first = g % 2 == 0;
        const std::vector<int> levels = higher_first ? std::vector<int>{higher, lower} : std::vector<int>{lower, higher};
        vxt::Bot_game_runner runner;
        ASSERT_TRUE(runner.start({levels, k_first_level_nr + g, k_size_scale}));
        const vxt::Bot_game_result& r = runner.play(k_turns_max);
        ASSERT_FALSE(r.turn_never_ended) << "game " << g;
        if (r.winner == 0 || g_GS_Changes.m_bl_game_running)
            ++undecided;
        else if ((r.winner == 1) == higher_first)
            ++higher_won;
        else
            ++lower_won;
    }
    std::printf("| %d vs %d | %d | %d | %d |\n", higher, lower, higher_won, lower_won, undecided);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Levels, Win_rates,
                         ::testing::Values(Level_pair{2, 1}, Level_pair{3, 1}, Level_pair{3, 2}, Level_pair{4, 1},
                                           Level_pair{4, 2}, Level_pair{4, 3}, Level_pair{5, 1}, Level_pair{5, 2},
                                           Level_pair{5, 3}, Level_pair{5, 4}));

} // namespace

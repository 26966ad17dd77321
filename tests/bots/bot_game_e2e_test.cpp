// Whole games of bots through the controller's tick: every game reaches a winner within a bounded
// number of turns, the history keeps its invariants after every command, and no slice overruns.
#include "../core/files_fixture.h"
#include "bots/bot_driver.h"
#include "core/map_view.h"
#include "support/bot_game_runner.h"

#include <ostream>
#include <string>

namespace {

class Bot_game_e2e_test : public Files_test
{
protected:
    // The provinces the commands left are those a fresh rebuild finds.
    static void expect_provinces_as_rebuilt(int turn)
    {
        CGame_Step_Full& now = *g_GS_Changes.f_current_step();
        const auto kept = now.m_countries_list;
        now.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        ASSERT_EQ(kept.size(), now.m_countries_list.size()) << "turn " << turn;
        for (const auto& [id, province] : kept) {
            ASSERT_TRUE(now.m_countries_list.count(id)) << id << " turn " << turn;
            EXPECT_EQ(province.m_tiles_Q, now.m_countries_list.at(id).m_tiles_Q) << id << " turn " << turn;
            EXPECT_EQ(province.m_color, now.m_countries_list.at(id).m_color) << id << " turn " << turn;
        }
    }
};

// A frame's worth beyond the budget: the slice checks its clock after each unit of work.
constexpr int64_t k_slice_limit_ms = bot_driver::k_slice_budget_ms + vxt::Bot_game_runner::k_frame_ms;

struct Game_case
{
    vxt::Bot_game_setup setup;
    int turns_max;
};

// "levels_2_5_scale_1"
std::string case_name(const Game_case& c)
{
    std::string name = "levels";
    for (const int level : c.setup.levels) {
        name += '_';
        name += std::to_string(level);
    }
    name += "_scale_";
    name += std::to_string(c.setup.size_scale);
    return name;
}

void PrintTo(const Game_case& c, std::ostream* out) { *out << case_name(c) << ", seed " << c.setup.level_nr; }

class Bot_game_e2e_cases : public Bot_game_e2e_test, public ::testing::WithParamInterface<Game_case>
{
};

TEST_P(Bot_game_e2e_cases, PlaysToAWinnerKeepingTheInvariants)
{
    const Game_case& c = GetParam();
    vxt::Bot_game_runner runner;
    std::string faults;
    int faulty_commands = 0;
    runner.m_after_command = [&](int records_before) {
        const std::string f = vxt::gf_bot_command_invariant_faults(records_before);
        if (!f.empty() && ++faulty_commands == 1)
            faults = f;
    };
    runner.m_after_turn = [&] { expect_provinces_as_rebuilt(runner.result().player_turns); };
    ASSERT_TRUE(runner.start(c.setup));
    const vxt::Bot_game_result& r = runner.play(c.turns_max);

    EXPECT_EQ(faulty_commands, 0) << faults;
    EXPECT_FALSE(r.turn_never_ended);
    EXPECT_FALSE(g_GS_Changes.m_bl_game_running) << "no winner after " << r.game_turns << " turns";
    ASSERT_NE(r.winner, 0);
    for (int p = 1; p <= int(c.setup.levels.size()); ++p)
        EXPECT_EQ(gpGI->f_player(p)->m_bl_in_game, p == r.winner) << p;
    EXPECT_GT(r.commands, 0);
    EXPECT_LE(r.longest_slice_ms, k_slice_limit_ms);
    // The game ended on the winner's screen, with no bot turn left pending.
    EXPECT_EQ(g_Scene_now, 16);
    EXPECT_EQ(g_GS_Changes.m_ai2_step, 0);
}

// While a finger is on the screen the slices shorten to their smaller budget.
TEST_F(Bot_game_e2e_test, AFingerDownShortensEverySlice)
{
    vxt::Bot_game_runner runner;
    ASSERT_TRUE(runner.start({{4, 5}, 30005, 1}));
    g_map_view.m_finger_down = [] { return true; }; // a viewport with a finger on it
    const vxt::Bot_game_result& r = runner.play(10);
    g_map_view.m_finger_down = nullptr;
    EXPECT_GT(r.slices, r.player_turns); // some turns took more than one slice
    EXPECT_LE(r.longest_slice_ms, bot_driver::k_slice_budget_finger_down_ms + vxt::Bot_game_runner::k_frame_ms);
    EXPECT_GT(r.longest_slice_ms, bot_driver::k_slice_budget_finger_down_ms);
}

// Playable areas of 15x10, 30x20 and 45x30 tiles; 2, 3, 4 and 8 bots; every level; two and four
// bots of level 1 alone.
INSTANTIATE_TEST_SUITE_P(Maps, Bot_game_e2e_cases,
                         ::testing::Values(Game_case{{{2, 5}, 30005, 1}, 100}, Game_case{{{3, 1, 4}, 30102, 2}, 150},
                                           Game_case{{{1, 1}, 30001, 1}, 100}, Game_case{{{1, 1, 1, 1}, 30003, 1}, 250},
                                           Game_case{{{2, 3, 4, 5}, 30203, 2}, 200},
                                           Game_case{{{5, 2, 4, 3, 5, 1, 4, 3}, 30307, 2}, 300},
                                           Game_case{{{5, 3}, 30411, 3}, 150}),
                         [](const ::testing::TestParamInfo<Game_case>& info) { return case_name(info.param); });

} // namespace

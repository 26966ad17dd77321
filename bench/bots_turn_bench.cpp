// Bots on the largest map (80 by 80 tiles, eight bots): the thinking time of one whole bot turn
// in the middle of a game, per level, and a whole game of eight bots of mixed levels. The games are
// played by the bot-game runner; its counting clock ends each slice after the same work on every
// machine, so only the wall time differs.
#include "bench_games.h"
#include "core/game_step_changes.h"
#include "tests/support/bot_game_runner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

// The sanitised Debug build runs every benchmark once as a smoke test: its games are cut short.
#ifdef NDEBUG
constexpr bool k_games_cut_short = false;
#else
constexpr bool k_games_cut_short = true;
#endif
constexpr int k_whole_game_turns_max = k_games_cut_short ? 2 : 400;

bool start_largest_bot_game(vxt::Bot_game_runner& runner, const std::vector<int>& levels)
{
    return runner.start({levels, bench_bot_game_level_nr, bench_largest_map_size_scale});
}

// Thinks out one turn of the current bot from its start, slice by slice, as the tick would.
void think_out_turn(int level)
{
    g_GS_Changes.f_collapse_history_to_bot_turn_start();
    g_GS_Changes.f_make_bot_move_Start();
    while (g_GS_Changes.m_ai2_step != 0) {
        if (level == 1)
            g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
        else
            g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
    }
}

// Eight bots of one level play some game turns (the second argument); then the turn of the bot that
// opens the next game turn is thought out again and again from the same start.
void BM_bot_turn_largest_map(benchmark::State& state)
{
    const int level = int(state.range(0));
    const int turns_before = k_games_cut_short ? 1 : int(state.range(1));
    vxt::Bot_game_runner runner;
    if (!start_largest_bot_game(runner, std::vector<int>(8, level))) {
        state.SkipWithError("no game");
        return;
    }
    runner.play(turns_before);
    if (!g_GS_Changes.m_bl_game_running) {
        state.SkipWithError("the game ended before the measured turn");
        bench_tear_down();
        return;
    }
    const CGame_Step_Full turn_start = g_GS_Changes.m_steps_history[0];
    int commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_GS_Changes.m_steps_history.assign(1, turn_start);
        g_change_nr_current_A = 0;
        std::srand(1); // every iteration draws the same chances
        const int before = runner.result().commands;
        state.ResumeTiming();
        think_out_turn(level);
        commands = runner.result().commands - before;
    }
    state.counters["commands"] = commands;
    state.counters["game_turn"] = vxt::Bot_game_runner::turn_nr();
    bench_tear_down();
}
BENCHMARK(BM_bot_turn_largest_map)->Setup(bench_reset_program)->ArgsProduct({{1, 2, 3, 4, 5}, {20, 60}})->Unit(benchmark::kMillisecond);

// A whole game of eight bots of mixed levels, through the controller's tick, to a winner or the
// turn limit. The longest turn is the wall time from one hand-over to the next: the bot's thinking
// and commands with the replay and turn pass before them.
void BM_bot_game_largest_map(benchmark::State& state)
{
    const std::vector<int> levels = {5, 2, 4, 3, 5, 2, 4, 3};
    vxt::Bot_game_result result;
    double longest_turn_ms = 0;
    for (auto _ : state) {
        vxt::Bot_game_runner runner;
        if (!start_largest_bot_game(runner, levels)) {
            state.SkipWithError("no game");
            return;
        }
        auto turn_start = std::chrono::steady_clock::now();
        runner.m_after_turn = [&] {
            const auto now = std::chrono::steady_clock::now();
            longest_turn_ms = std::max(longest_turn_ms, std::chrono::duration<double, std::milli>(now - turn_start).count());
            turn_start = now;
        };
        result = runner.play(k_whole_game_turns_max);
    }
    state.counters["longest_turn_ms"] = longest_turn_ms;
    state.counters["game_turns"] = result.game_turns;
    state.counters["bot_turns"] = result.player_turns;
    state.counters["commands"] = result.commands;
    state.counters["slices"] = result.slices;
    state.counters["winner"] = result.winner;
    bench_tear_down();
}
BENCHMARK(BM_bot_game_largest_map)->Setup(bench_reset_program)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

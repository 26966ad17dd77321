// Map generation on the largest playable area, 80 by 80 tiles with eight players, in both
// province modes, over twelve level numbers: seeds differ widely in cost. Each iteration generates
// one map of every seed; the counters give the median and the slowest seed (best of the runs).
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/map.h"
#include "core/program_init.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned k_first_seed = 30001;
constexpr int k_seeds = 12;

void set_up_eight_players()
{
    bench_set_up_eight_players();
    CMap::m_usable_w = 80;
    CMap::m_usable_h = 80;
    gpGI->create_campaign_game__update_data__before_load();
}

void BM_generate_largest_map(benchmark::State& state)
{
    set_up_eight_players();
    const bool no_owner = state.range(0) != 0;
    std::vector<double> best_ms(k_seeds, 1e30);
    for (auto _ : state) {
        for (int s = 0; s < k_seeds; ++s) {
            const auto start = std::chrono::steady_clock::now();
            std::srand(k_first_seed + unsigned(s));
            benchmark::DoNotOptimize(g_p_GSS_start->m_map_color.f_map_create_2(no_owner));
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            best_ms[size_t(s)] = std::min(best_ms[size_t(s)], took.count());
        }
    }
    std::sort(best_ms.begin(), best_ms.end());
    state.counters["median_ms"] = (best_ms[k_seeds / 2 - 1] + best_ms[k_seeds / 2]) / 2;
    state.counters["slowest_ms"] = best_ms.back();
    bench_tear_down();
}
BENCHMARK(BM_generate_largest_map)->Setup(bench_reset_program)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

// Map generation on the largest playable area, 80 by 80 tiles with eight players, in both
// province modes; each iteration is one whole generation from a fixed seed.
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/map.h"
#include "shell/program_init.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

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
    for (auto _ : state) {
        std::srand(30001);
        benchmark::DoNotOptimize(g_p_GSS_start->m_map_color.f_map_create_2(no_owner));
    }
    bench_tear_down();
}
BENCHMARK(BM_generate_largest_map)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

// A library answer of 5,000 maps, as one store read hands it over: the checked parse alone, and
// the parse filling a library table (entries, info strings, counts).
#include "library/library_snapshot.h"
#include "library/stat_s_w.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

vx::db::Value library_answer(int maps)
{
    vx::db::Value::Map nodes;
    for (int i = 0; i < maps; ++i) {
        char key[32];
        char info[96];
        std::snprintf(key, sizeof key, "-N%018d", i);
        std::snprintf(info, sizeof info, "q%d w%02d h%02d u%08x f0274_20x15_2023-01-02_10.11.12", 2 + i % 7, 10 + i % 80,
                      10 + i % 70, static_cast<unsigned>(i) * 2654435761u);
        nodes.emplace(key, vx::db::Value(vx::db::Value::Map{{"00_info", vx::db::Value(info)},
                                                            {"01_sstq", vx::db::Value(i)},
                                                            {"02_ssft", vx::db::Value(i / 2)},
                                                            {"03_s_wq", vx::db::Value(i / 3)},
                                                            {"04_s_lq", vx::db::Value(i / 4)},
                                                            {"05_s_tp", vx::db::Value(i * 6)},
                                                            {"06_rate", vx::db::Value(429496729601LL)}}));
    }
    return vx::db::Value(std::move(nodes));
}

void BM_library_parse_5000_maps(benchmark::State& state)
{
    const vx::db::Value answer = library_answer(5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(gf_parse_library_store(answer, 1));
}
BENCHMARK(BM_library_parse_5000_maps)->Unit(benchmark::kMillisecond);

void BM_library_parse_and_fill_5000_maps(benchmark::State& state)
{
    const vx::db::Value answer = library_answer(5000);
    for (auto _ : state) {
        C_Stat_S_w library(33);
        library.m_bl_store0_pending = 0;
        // The read-only store's path: entries and counts, without the writable store's housekeeping.
        benchmark::DoNotOptimize(library.f_parse_store(0, gf_parse_library_store(answer, 0)));
    }
}
BENCHMARK(BM_library_parse_and_fill_5000_maps)->Unit(benchmark::kMillisecond);

} // namespace

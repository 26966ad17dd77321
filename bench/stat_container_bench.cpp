// A per-map counter file of 100,000 entries, loaded and saved whole as the start-up loading and
// every owner's save do (well within the entry limit, measured against the 2 s budget).
#include "common/app_globals.h"
#include "library/get_settings_from_server.h"
#include "library/stat_containers.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

C_Stat_L_w filled_counters()
{
    // The path has to be set before any save or load, since the counter file's place is this path
    // followed by m_file_name. The settings store is opened in memory, while the counter file
    // itself is a real one on disk.
    g_s_WritablePath = vx::writable_path();
    vx::settings_store_open_in_memory();
    C_Stat_L_w counters(102, "stat/bench_counters");
    counters.m_bl_not_loaded = 0;
    for (int i = 0; i < 100000; ++i) {
        char key[32];
        // The multiplier is odd, so the product modulo 2^32 differs for every i and no key
        // overwrites another: 1 gives u9e3779b1, 2 gives u3c6ef362. The keys therefore also arrive
        // out of text order.
        std::snprintf(key, sizeof key, "q2 w20 h15 u%08x", static_cast<unsigned>(i) * 2654435761u);
        counters.m_data[key] = static_cast<uint64_t>(i);
    }
    return counters;
}

void BM_stat_save_100000_counters(benchmark::State& state)
{
    C_Stat_L_w counters = filled_counters();
    for (auto _ : state)
        counters.f_save();
    // The size has to be read before the next line removes the file.
    state.counters["bytes"] = static_cast<double>(vx::file_size(g_s_WritablePath + counters.m_file_name));
    vx::remove_file(g_s_WritablePath + counters.m_file_name);
}
BENCHMARK(BM_stat_save_100000_counters)->Unit(benchmark::kMillisecond);

void BM_stat_load_100000_counters(benchmark::State& state)
{
    C_Stat_L_w counters = filled_counters();
    // One untimed save puts the file in place for the loads to read.
    counters.f_save();
    std::size_t loaded = 0;
    for (auto _ : state) {
        // The same object is loaded each time with m_data still full, at first from
        // filled_counters, so the time includes whatever the load does with entries already there.
        counters.f_load();
        loaded = counters.m_data.size();
    }
    state.counters["entries"] = static_cast<double>(loaded);
    vx::remove_file(g_s_WritablePath + counters.m_file_name);
}
BENCHMARK(BM_stat_load_100000_counters)->Unit(benchmark::kMillisecond);

} // namespace

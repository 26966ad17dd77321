// The answer of one text language with 20,000 comments over 2,000 library maps: the checks,
// the store into memory, the pruning of my containers and the two cache writes.
#include "common/app_globals.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "platform/engine/file_utils.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Besides building the answer, this adds every commented map to library table 1, so the caller
// must empty that table afterwards.
vx::db::Value texts_answer(int maps, int texts_per_map)
{
    vx::db::Value::Map comments;
    for (int m = 0; m < maps; ++m) {
        char map_key[32];
        std::snprintf(map_key, sizeof map_key, "-N%018d", m);
        vx::db::Value::Map map{{"TL", vx::db::Value(40)}, {"AD", vx::db::Value(30)}};
        for (int t = 0; t < texts_per_map; ++t) {
            char push_key[32];
            // Numbering restarts for each map, so these keys are unique within one map only; the
            // same ten come back under all the others.
            std::snprintf(push_key, sizeof push_key, "-P%018d", t);
            map.emplace(push_key, vx::db::Value(vx::db::Value::Map{{"s", vx::db::Value("A fine map with a hard middle part")},
                                                                   {"o", vx::db::Value(1 + t)},
                                                                   {"e", vx::db::Value(0)},
                                                                   {"w", vx::db::Value(10)}}));
        }
        comments.emplace(map_key, vx::db::Value(std::move(map)));
        // The bare subscript is the insertion: it creates a default entry when the key is absent
        // and leaves an existing one alone.
        g__ASW.m_maps[1][map_key];
    }
    return vx::db::Value(vx::db::Value::Map{{"c", vx::db::Value(std::move(comments))}});
}

void BM_map_texts_parse_20000_texts(benchmark::State& state)
{
    // A path that is already set is kept; an empty one is filled in before the timed calls, which
    // write their caches.
    if (g_s_WritablePath.empty())
        g_s_WritablePath = vx::writable_path();
    // Must name the same table that texts_answer fills, index 1.
    g__ASW.m_table_in_use = 1;
    // No load runs here, so the not-loaded mark is taken off every set by hand before the first
    // answer is taken.
    for (C_Stat__str_set& set : g__texts_comments___seen_set)
        set.m_bl_not_loaded = 0;
    const vx::db::Value answer = texts_answer(2000, 10);
    std::vector<std::string> removals;
    // Only removals is emptied between passes. From the second pass on, the answer meets the texts
    // left by the one before, so the figure is mostly that of taking the same answer again.
    for (auto _ : state) {
        removals.clear();
        benchmark::DoNotOptimize(g__ATW.f_take_texts_answer(0, "en", answer, removals));
    }
    g__ASW.m_maps[1].clear();
    for (C_map_texts& texts : g__ATW.m_texts)
        texts.clear();
}
BENCHMARK(BM_map_texts_parse_20000_texts)->Unit(benchmark::kMillisecond);

} // namespace

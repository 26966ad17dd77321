// The embedded database store: a one-time read of the whole shared library as the library
// download does it, and the cost of keeping a 5 MB tree in its file (the main thread only marks
// the tree changed; the save runs on the store's worker).
#include "bench_db_trees.h"
#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_store.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using vx::db::Value;

// About 5 MB of JSON: 1,000 nodes of a 5 KB text each.
Value five_megabytes()
{
    Value::Map texts;
    for (int i = 0; i < 1000; ++i)
        texts.emplace("t" + std::to_string(100000 + i), Value(std::string(5000, static_cast<char>('a' + i % 26))));
    return Value(Value::Map{{"txt_v_01", Value(std::move(texts))}});
}

void BM_db_read_5000_library_maps(benchmark::State& state)
{
    auto store = vx::db::EmbeddedStore::in_memory(library_tree(5000));
    auto client = store->new_client();
    auto ref = client.database->get_reference("maps1/data");
    std::size_t maps = 0;
    for (auto _ : state) {
        auto read = ref.get_value();
        vx::run_main_thread_posts();
        const auto snapshot = read.result();
        maps = 0;
        for (const auto& [key, node] : snapshot.value().as_map())
            maps += node.child("00_info").is_string() ? 1 : 0;
        benchmark::DoNotOptimize(maps);
    }
    state.counters["maps"] = static_cast<double>(maps);
}
BENCHMARK(BM_db_read_5000_library_maps)->Unit(benchmark::kMicrosecond);

void BM_db_write_into_5mb_persisted_tree(benchmark::State& state)
{
    const std::string file = vx::writable_path() + "bench_db_tree.json";
    vx::remove_file(file);
    auto store = vx::db::EmbeddedStore::open_file(file);
    if (!store) {
        state.SkipWithError("store in use");
        return;
    }
    auto client = store->new_client();
    client.database->get_reference().set_value(five_megabytes()).release();
    store->flush();
    auto ref = client.database->get_reference("txt_v_01/t100000");
    std::int64_t n = 0;
    for (auto _ : state) {
        ref.set_value(Value(std::string(5000, static_cast<char>('a' + n++ % 26)))).release();
        vx::run_main_thread_posts();
    }
    state.counters["file_bytes"] = static_cast<double>(vx::file_size(file));
    client = {};
    store.reset();
    vx::remove_file(file);
}
BENCHMARK(BM_db_write_into_5mb_persisted_tree)->Unit(benchmark::kMicrosecond);

// What the worker does for each save of that tree: the JSON text and the file.
void BM_db_save_5mb_tree_on_the_worker(benchmark::State& state)
{
    const Value tree = five_megabytes();
    const std::string file = vx::writable_path() + "bench_db_save.json";
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::write_file(file, vx::db::tree_to_json(tree)));
    vx::remove_file(file);
}
BENCHMARK(BM_db_save_5mb_tree_on_the_worker)->Unit(benchmark::kMillisecond);

void BM_db_load_5mb_tree_file(benchmark::State& state)
{
    const std::string text = vx::db::tree_to_json(five_megabytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::db::parse_tree_json(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_db_load_5mb_tree_file)->Unit(benchmark::kMillisecond);

} // namespace

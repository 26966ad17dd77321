// The embedded database store in its file: opening a large library (the start-up's part), the
// import of a former tree.json (and its parse, which the former store paid at each start), a
// read of the whole shared library, and a single-leaf write as the main thread pays for it and
// until it is committed. The large library has 50,000 maps in an optimised build; the smoke run
// of a debug build takes 1,000.
#include "bench_db_trees.h"
#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_store.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using vx::db::Value;

#ifdef NDEBUG
constexpr int large_library = 50000;
#else
constexpr int large_library = 1000;
#endif

std::string bench_folder(const std::string& name)
{
    const std::string folder = vx::writable_path() + "bench_" + name + "/";
    std::filesystem::remove_all(folder);
    vx::create_folder(folder);
    return folder;
}

// A database file holding the library store of `maps` maps.
std::string store_file_of(int maps, const std::string& name)
{
    const std::string file = bench_folder(name) + "tree.db";
    auto store = vx::db::EmbeddedStore::open_file(file);
    if (!store)
        return {};
    auto client = store->new_client();
    client.database->get_reference().set_value(library_store_tree(maps)).release();
    store->flush();
    return file;
}

void wait_until_complete(const vx::db::Future<void>& future)
{
    while (future.status() == vx::db::FutureStatus::pending)
        vx::run_main_thread_posts();
}

void BM_db_open_store_of_library(benchmark::State& state)
{
    const int maps = static_cast<int>(state.range(0));
    const std::string file = store_file_of(maps, "open");
    for (auto _ : state) {
        auto store = vx::db::EmbeddedStore::open_file(file);
        if (!store) {
            state.SkipWithError("the store did not open");
            return;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    const auto bytes = static_cast<double>(vx::file_size(file) + std::max<std::int64_t>(vx::file_size(file + "-wal"), 0));
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["KB_per_1000_maps"] = bytes / 1e3 / maps * 1000;
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
BENCHMARK(BM_db_open_store_of_library)->Arg(large_library)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_db_import_tree_json_of_library(benchmark::State& state)
{
    const int maps = static_cast<int>(state.range(0));
    const std::string folder = bench_folder("import");
    const std::string json = folder + "source.json";
    vx::write_file(json, vx::db::tree_to_json(library_store_tree(maps)));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string store_folder = bench_folder("import_store");
        std::filesystem::copy_file(json, store_folder + vx::db::EmbeddedStore::import_name);
        state.ResumeTiming();
        auto store = vx::db::EmbeddedStore::open_file(store_folder + "tree.db");
        if (!store || vx::file_exists(store_folder + vx::db::EmbeddedStore::import_name)) {
            state.SkipWithError("not imported");
            return;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["json_MB"] = static_cast<double>(vx::file_size(json)) / 1e6;
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(vx::writable_path() + "bench_import_store");
}
BENCHMARK(BM_db_import_tree_json_of_library)->Arg(large_library)->Unit(benchmark::kMillisecond)->Iterations(1);

// For comparison, what the former JSON file cost each start-up: its whole text parsed.
void BM_db_parse_tree_json_of_library(benchmark::State& state)
{
    const std::string text = vx::db::tree_to_json(library_store_tree(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::db::parse_tree_json(text));
    state.counters["json_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_db_parse_tree_json_of_library)->Arg(large_library)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_db_read_5000_library_maps(benchmark::State& state)
{
    const std::string file = store_file_of(5000, "read");
    auto store = vx::db::EmbeddedStore::open_file(file);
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
    client = {};
    store.reset();
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
BENCHMARK(BM_db_read_5000_library_maps)->Unit(benchmark::kMicrosecond);

// A store of 5,000 library maps opened from its file, with a client and one map counter.
struct Open_library_store {
    std::string file = store_file_of(5000, "write");
    std::shared_ptr<vx::db::EmbeddedStore> store = vx::db::EmbeddedStore::open_file(file);
    vx::db::Client client = store->new_client();
    vx::db::Reference counter = client.database->get_reference("maps1/data/-N000000000000000042/01_sstq");

    ~Open_library_store()
    {
        store->flush();
        client = {};
        store.reset();
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    }
};

// What a write costs the main thread: the tree in memory, the listeners, the hand-over.
void BM_db_single_leaf_write_on_the_main_thread(benchmark::State& state)
{
    Open_library_store open;
    std::int64_t n = 0;
    for (auto _ : state) {
        open.counter.set_value(Value(++n)).release();
        vx::run_main_thread_posts();
    }
}
BENCHMARK(BM_db_single_leaf_write_on_the_main_thread)->Unit(benchmark::kMicrosecond);

// From the write to its completion: the commit on the disk.
void BM_db_single_leaf_write_until_committed(benchmark::State& state)
{
    Open_library_store open;
    std::int64_t n = 0;
    for (auto _ : state)
        wait_until_complete(open.counter.set_value(Value(++n)));
}
BENCHMARK(BM_db_single_leaf_write_until_committed)->Unit(benchmark::kMillisecond);

} // namespace

// The networked store on a server of its own on loopback: a write's round trip, the time from
// one client's write to another's listener, a read of the whole library (5,000 maps, 35,000
// leaves), and a room's heartbeat while other clients read the library over and over.
#include "bench_db_trees.h"
#include "platform/backend/redis/redis_backend.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/main_thread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vx::db::Value;

struct BenchServer {
    std::string folder;
    std::unique_ptr<vx::db::redis::LocalServer> server;
    std::unique_ptr<vx::db::Backend> backend;
    BenchServer()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velonix-bench-redis-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern;
        vx::db::redis::ServerOptions options{folder, "127.0.0.1", 0, false};
        options.open_tree = true; // the figures are of the client and the tree's functions
        server = vx::db::redis::LocalServer::start(options);
        if (!server)
            return;
        vx::db::redis::ServerAddress address;
        address.host = server->host();
        address.port = server->port();
        address.user = vx::db::redis::LocalServer::client_user;
        address.password = server->client_password();
        backend = vx::db::redis::make_redis_backend(address);
    }
    ~BenchServer()
    {
        backend.reset();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

BenchServer& bench_server()
{
    static BenchServer instance;
    return instance;
}

template <typename T>
bool wait(const vx::db::Future<T>& future)
{
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (future.status() == vx::db::FutureStatus::pending) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        vx::run_main_thread_posts();
    }
    return true;
}

void seed_library_once(vx::db::Database& database)
{
    static bool seeded = false;
    if (seeded)
        return;
    auto done = database.get_reference("maps1").set_value(library_tree(5000).child("maps1"));
    seeded = wait(done) && done.error() == vx::db::Error::none;
}

void BM_redis_set_round_trip(benchmark::State& state)
{
    auto& bench = bench_server();
    if (!bench.backend) {
        state.SkipWithError("no redis-server");
        return;
    }
    auto client = bench.backend->new_client();
    auto ref = client.database->get_reference("v2/GR/1/uidOne/o1");
    std::int64_t n = 0;
    for (auto _ : state)
        wait(ref.set_value(Value(++n)));
}
BENCHMARK(BM_redis_set_round_trip)->Unit(benchmark::kMicrosecond);

class LatestValue : public vx::db::ValueListener {
public:
    void OnValueChanged(const vx::db::DataSnapshot& snapshot) override { latest = snapshot.value().as_int64(); }
    std::int64_t latest = -1;
};

void BM_redis_write_to_other_listener(benchmark::State& state)
{
    auto& bench = bench_server();
    if (!bench.backend) {
        state.SkipWithError("no redis-server");
        return;
    }
    auto writer = bench.backend->new_client();
    auto reader = bench.backend->new_client();
    auto listener = std::make_shared<LatestValue>();
    reader.database->get_reference("v2/GR/1/uidTwo/o2").add_value_listener(listener);
    auto ref = writer.database->get_reference("v2/GR/1/uidTwo/o2");
    std::int64_t n = 0;
    for (auto _ : state) {
        ref.set_value(Value(++n)).release();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (listener->latest != n && std::chrono::steady_clock::now() < end)
            vx::run_main_thread_posts();
    }
    reader.database->get_reference("v2/GR/1/uidTwo/o2").remove_all_value_listeners();
}
BENCHMARK(BM_redis_write_to_other_listener)->Unit(benchmark::kMicrosecond);

void BM_redis_read_5000_library_maps(benchmark::State& state)
{
    auto& bench = bench_server();
    if (!bench.backend) {
        state.SkipWithError("no redis-server");
        return;
    }
    auto client = bench.backend->new_client();
    seed_library_once(*client.database);
    auto ref = client.database->get_reference("maps1/data");
    std::size_t maps = 0;
    for (auto _ : state) {
        auto read = ref.get_value();
        wait(read);
        maps = read.result().children_count();
    }
    state.counters["maps"] = static_cast<double>(maps);
}
BENCHMARK(BM_redis_read_5000_library_maps)->Unit(benchmark::kMillisecond);

// A room's heartbeat write while two other clients keep reading the library: the slowest
// round trip says whether heartbeats keep their time (the server runs one call at a time).
void BM_redis_heartbeat_during_library_reads(benchmark::State& state)
{
    auto& bench = bench_server();
    if (!bench.backend) {
        state.SkipWithError("no redis-server");
        return;
    }
    auto player = bench.backend->new_client();
    seed_library_once(*player.database);
    std::atomic<bool> stop{false};
    std::vector<vx::db::Client> readers = {bench.backend->new_client(), bench.backend->new_client()};
    std::vector<std::thread> threads;
    for (auto& reader : readers)
        threads.emplace_back([&stop, database = reader.database] {
            // Reads keep one call queued at a time; their answers are never collected.
            while (!stop) {
                auto read = database->get_reference("maps1/data").get_value();
                while (!stop && read.status() == vx::db::FutureStatus::pending)
                    std::this_thread::sleep_for(1ms);
                read.release();
            }
        });
    auto ref = player.database->get_reference("v2/waiting_for_game/1/uidOne/n");
    std::int64_t n = 0;
    std::vector<double> round_trips_ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wait(ref.set_value(Value(++n)));
        round_trips_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    stop = true;
    for (auto& thread : threads)
        thread.join();
    // The slowest shows a stall, and on a loaded machine any preemption too; the 99th
    // percentile shows what heartbeats meet again and again.
    std::sort(round_trips_ms.begin(), round_trips_ms.end());
    if (!round_trips_ms.empty()) {
        state.counters["p99_ms"] = round_trips_ms[round_trips_ms.size() * 99 / 100];
        state.counters["slowest_ms"] = round_trips_ms.back();
    }
}
BENCHMARK(BM_redis_heartbeat_during_library_reads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

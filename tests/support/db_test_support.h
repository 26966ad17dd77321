#pragma once
// Test support for the realtime database: the backends the contract suite runs on, waiting on
// the main-thread deliveries, trees from JSON text, and listeners that record what they hear.
#include "platform/backend/db_backend.h"
#include "platform/backend/redis/redis_client.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vx::db::redis {
class LocalServer;
}

namespace vxt {

using BackendFactory = std::function<std::unique_ptr<vx::db::Backend>()>;

struct NamedBackend {
    std::string name;
    BackendFactory make;
};

inline void PrintTo(const NamedBackend& backend, std::ostream* out)
{
    *out << backend.name;
}

// Every backend this build can start for tests, each time with a fresh tree: the embedded
// store in memory, and a Redis server of the test process's own on a free loopback port.
std::vector<NamedBackend> test_backends();

// The test process's Redis server (started at the first call) and a client address on it.
const vx::db::redis::LocalServer& redis_test_server();
vx::db::redis::ServerAddress redis_test_address();

// Runs the main thread's posted work until `done` holds; false after `timeout_ms` of real time.
bool pump_until(const std::function<bool()>& done, int timeout_ms = 5000);
// Runs posted work for a short while so late events would have arrived.
void pump_for(int ms = 50);

template <typename T>
bool wait_for(const vx::db::Future<T>& future, int timeout_ms = 5000)
{
    return pump_until([&] { return future.status() != vx::db::FutureStatus::pending; }, timeout_ms);
}

// The tree of a JSON text; fails the running test when the text is refused.
vx::db::Value tree(const std::string& json);
// Replaces the whole tree through `database` and waits for the write.
void seed(vx::db::Database& database, const std::string& json);
// Reads a path and waits; an invalid snapshot when the read failed.
vx::db::DataSnapshot read(vx::db::Database& database, const std::string& path);

class RecordingValueListener : public vx::db::ValueListener {
public:
    void OnValueChanged(const vx::db::DataSnapshot& snapshot) override { values.push_back(snapshot.value()); }
    void OnCancelled(vx::db::Error error) override { cancelled.push_back(error); }
    std::vector<vx::db::Value> values;
    std::vector<vx::db::Error> cancelled;
};

// Records events as "added k", "changed k", "removed k".
class RecordingChildListener : public vx::db::ChildListener {
public:
    void OnChildAdded(const vx::db::DataSnapshot& child) override { record("added", child); }
    void OnChildChanged(const vx::db::DataSnapshot& child) override { record("changed", child); }
    void OnChildRemoved(const vx::db::DataSnapshot& child) override { record("removed", child); }
    void OnCancelled(vx::db::Error error) override { cancelled.push_back(error); }
    std::vector<std::string> events;
    std::vector<vx::db::Value> values;
    std::vector<vx::db::Error> cancelled;

private:
    void record(const char* kind, const vx::db::DataSnapshot& child)
    {
        events.push_back(std::string(kind) + " " + child.key());
        values.push_back(child.value());
    }
};

} // namespace vxt

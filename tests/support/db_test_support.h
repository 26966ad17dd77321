#pragma once
// Test support for the realtime database: the backends the contract suite runs on, waiting on
// the main-thread deliveries, trees from JSON text, and listeners that record what they hear.
#include "platform/backend/db_backend.h"
#include "platform/backend/redis/redis_client.h"
#include "support/real_time_wait.h"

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

// The stores the game's own code runs on, each time with a fresh tree: the embedded store in
// memory, and a Redis server with its access rules, where every player must sign in.
std::vector<NamedBackend> game_backends();
// A signed-in client of `backend` that sets up a test's tree: it stands for other players and
// the operator, so on the Redis server of game_backends() it writes past the rules.
vx::db::Client fixture_writer(vx::db::Backend& backend);

// The test process's Redis servers (each started at its first call) and client addresses on
// them: without access rules (the contract suite writes anywhere, unsigned), and with them.
const vx::db::redis::LocalServer& redis_test_server();
vx::db::redis::ServerAddress redis_test_address();
const vx::db::redis::LocalServer& redis_rules_server();
vx::db::redis::ServerAddress redis_rules_address();
// The address of `server` for its client user.
vx::db::redis::ServerAddress client_address(const vx::db::redis::LocalServer& server);
// Points the process's backend (VELONIX_DATABASE, opened at the backend app's next start) at
// the store named as in game_backends(); the Redis one is emptied first.
void choose_game_store(const std::string& name);
// The names of game_backends(), as test parameters.
std::vector<std::string> game_store_names();
// "VELONIX_DATABASE=..." and "VELONIX_DATABASE_PASSWORD=..." for a game process on `server`.
std::vector<std::string> database_environment(const vx::db::redis::LocalServer& server);

// Runs the main thread's posted work until `done` holds; false after `timeout_ms` of real time.
bool pump_until(const std::function<bool()>& done, int timeout_ms = int(k_generous_wait.count()));
// Runs posted work for a short while so late events would have arrived.
void pump_for(int ms = 50);
// Waits, running nothing, until some work is posted to the main thread; false after
// `timeout_ms`. A frame on a networked store waits so for what the frame would take.
bool wait_for_posts(int timeout_ms);

template <typename T>
bool wait_for(const vx::db::Future<T>& future, int timeout_ms = int(k_generous_wait.count()))
{
    return pump_until([&] { return future.status() != vx::db::FutureStatus::pending; }, timeout_ms);
}

// Waits until every operation `database` issued before has been applied: a read issued now
// goes out after them (a networked store sends in order, transactions first settling).
void settle(vx::db::Database& database);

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

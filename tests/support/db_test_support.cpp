/*
 * Gives tests their database backends and waits for the answers. Both Redis servers sit in
 * function-local statics and serve the whole process, so the Redis factories and
 * choose_game_store() empty the tree before handing it on. Requests return futures, and the
 * helpers that wait on them go through wait_for(), which runs the posted main-thread work between
 * its checks of the future.
 */
#include "support/db_test_support.h"

#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_store.h"
#include "platform/backend/redis/redis_backend.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace vxt {

namespace {

// A Redis server of the test process's own in a temporary folder, stopped and removed at exit.
struct TestServer {
    std::string folder;
    std::unique_ptr<vx::db::redis::LocalServer> server;
    ~TestServer()
    {
        // The server ends before its folder is removed, so it no longer uses the files there.
        server.reset();
        if (!folder.empty()) {
            // With an error code remove_all reports a failure instead of throwing, which would end
            // the process from a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

// Starts a server only while `instance` holds none: later calls return the same one and ignore
// `open_tree`. A failed start throws and leaves the pointer null.
const vx::db::redis::LocalServer& started(TestServer& instance, bool open_tree)
{
    if (!instance.server) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velonix-redis-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so afterwards the string is the real
        // folder's path.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the test's Redis server");
        instance.folder = pattern;
        std::string why;
        vx::db::redis::ServerOptions options{instance.folder, "127.0.0.1", 0, false};
        options.open_tree = open_tree;
        // The two flags are opposites: only the server with rules takes fixture writers, which
        // fixture_writer() registers there.
        options.fixture_writers = !open_tree;
        // The games of the tests run on fake clocks, far ahead of the server's.
        options.play_time_slack_units = 1000000;
        instance.server = vx::db::redis::LocalServer::start(options, &why);
        if (!instance.server)
            throw std::runtime_error("the test's Redis server did not start: " + why);
    }
    return *instance.server;
}

} // namespace

const vx::db::redis::LocalServer& redis_test_server()
{
    static TestServer instance;
    return started(instance, true);
}

const vx::db::redis::LocalServer& redis_rules_server()
{
    static TestServer instance;
    return started(instance, false);
}

vx::db::redis::ServerAddress client_address(const vx::db::redis::LocalServer& server)
{
    vx::db::redis::ServerAddress address;
    address.host = server.host();
    address.port = server.port();
    address.user = vx::db::redis::LocalServer::client_user;
    address.password = server.client_password();
    return address;
}

vx::db::redis::ServerAddress redis_test_address()
{
    return client_address(redis_test_server());
}

vx::db::redis::ServerAddress redis_rules_address()
{
    return client_address(redis_rules_server());
}

std::vector<std::string> database_environment(const vx::db::redis::LocalServer& server)
{
    const auto address = client_address(server);
    // The password stays out of the URL and travels in its own variable.
    return {"VELONIX_DATABASE=redis://" + address.user + "@" + address.host + ":" + std::to_string(address.port),
            "VELONIX_DATABASE_PASSWORD=" + address.password};
}

void choose_game_store(const std::string& name)
{
    // Both variables go first, so a name other than "redis" leaves no server address from an
    // earlier test behind.
    unsetenv("VELONIX_DATABASE");
    unsetenv("VELONIX_DATABASE_PASSWORD");
    if (name != "redis")
        return;
    EXPECT_TRUE(redis_rules_server().clear());
    for (const std::string& entry : database_environment(redis_rules_server())) {
        // Splits at the first '=' only, so a value may hold more of them: "A=b=c" sets A to "b=c".
        const auto equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

std::vector<std::string> game_store_names()
{
    return {"embedded", "redis"};
}

// The embedded store kept in a database file of its own, new for each backend.
std::unique_ptr<vx::db::Backend> embedded_backend_in_a_file()
{
    static int made = 0;
    // The counter gives contract-store-0, contract-store-1 and so on within a process; a folder of
    // that name left by an earlier run is removed before the open.
    const std::string folder = vx::writable_path() + "contract-store-" + std::to_string(made++) + "/";
    std::filesystem::remove_all(folder);
    auto store = vx::db::EmbeddedStore::open_file(folder + "tree.db");
    EXPECT_TRUE(store) << folder;
    // A failed open has already failed the test; the store in memory lets it run on with a usable
    // backend.
    return vx::db::make_embedded_backend(store ? store : vx::db::EmbeddedStore::in_memory());
}

std::vector<NamedBackend> test_backends()
{
    // These are factories, not backends: listing them as test parameters starts no server, which
    // happens when `make` is called.
    return {{"embedded", [] { return vx::db::make_embedded_backend(vx::db::EmbeddedStore::in_memory()); }},
            {"embedded_file", embedded_backend_in_a_file},
            {"redis", [] {
                 const auto& server = redis_test_server();
                 // The server outlives each backend, so its tree is emptied at every make. A
                 // backend made earlier on it loses its data too.
                 EXPECT_TRUE(server.clear());
                 return vx::db::redis::make_redis_backend(redis_test_address());
             }}};
}

std::vector<NamedBackend> game_backends()
{
    return {{"embedded", [] { return vx::db::make_embedded_backend(vx::db::EmbeddedStore::in_memory()); }},
            {"redis", [] {
                 const auto& server = redis_rules_server();
                 EXPECT_TRUE(server.clear());
                 return vx::db::redis::make_redis_backend(redis_rules_address());
             }}};
}

vx::db::Client fixture_writer(vx::db::Backend& backend)
{
    vx::db::Client client = backend.new_client();
    auto signed_in = client.auth->sign_in_anonymously();
    EXPECT_TRUE(wait_for(signed_in));
    EXPECT_EQ(signed_in.error(), vx::db::Error::none);
    const auto user = client.auth->current_user();
    // The grant is by user id, so the sign-in has to finish first. The cast picks out Redis
    // clients; a client of the embedded store needs no grant.
    if (user && dynamic_cast<vx::db::redis::RedisClient*>(client.database.get()) != nullptr) {
        EXPECT_TRUE(redis_rules_server().add_fixture_writer(user->uid));
    }
    return client;
}

bool pump_until(const std::function<bool()>& done, int timeout_ms)
{
    // Posts run before `done` is asked, so a state that a post brings about is seen in the same
    // pass. The sleep keeps the wait from spinning.
    return run_until_in_real_time([&] { vx::run_main_thread_posts(); return done(); },
                                  [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
                                  std::chrono::milliseconds(timeout_ms));
}

void pump_for(int ms)
{
    // A condition that never holds makes the pump last the full time, so its false result means
    // nothing here.
    pump_until([] { return false; }, ms);
}

bool wait_for_posts(int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // The queue is looked at before the clock, so work already posted gives true even with a
    // timeout of 0.
    while (vx::pending_main_thread_posts() == 0) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

vx::db::Value tree(const std::string& json)
{
    std::string why;
    auto parsed = vx::db::parse_tree_json(json, &why);
    EXPECT_TRUE(parsed.has_value()) << why << " in " << json;
    return parsed ? *parsed : vx::db::Value();
}

void seed(vx::db::Database& database, const std::string& json)
{
    auto done = database.get_reference().set_value(tree(json));
    ASSERT_TRUE(wait_for(done));
    ASSERT_EQ(done.error(), vx::db::Error::none);
}

void settle(vx::db::Database& database)
{
    // Only the arrival of the answer matters, so neither its value nor its error is looked at.
    auto answer = database.get_reference("settled").get_value();
    EXPECT_TRUE(wait_for(answer));
}

vx::db::DataSnapshot read(vx::db::Database& database, const std::string& path)
{
    auto answer = database.get_reference(path).get_value();
    // A timeout and a database error look alike to the caller: both give a default snapshot, and
    // neither fails the test.
    if (!wait_for(answer) || answer.error() != vx::db::Error::none)
        return {};
    return answer.result();
}

} // namespace vxt

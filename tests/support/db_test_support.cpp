#include "support/db_test_support.h"

#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_store.h"
#include "platform/backend/redis/redis_backend.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/main_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace vxt {

namespace {

// The test process's own Redis server in a temporary folder, stopped and removed at exit.
struct TestServer {
    std::string folder;
    std::unique_ptr<vx::db::redis::LocalServer> server;
    ~TestServer()
    {
        server.reset();
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

} // namespace

const vx::db::redis::LocalServer& redis_test_server()
{
    static TestServer instance;
    if (!instance.server) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velonix-redis-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the test's Redis server");
        instance.folder = pattern;
        std::string why;
        vx::db::redis::ServerOptions options{instance.folder, "127.0.0.1", 0, false};
        options.open_tree = true; // the contract suite writes anywhere, unsigned
        instance.server = vx::db::redis::LocalServer::start(options, &why);
        if (!instance.server)
            throw std::runtime_error("the test's Redis server did not start: " + why);
    }
    return *instance.server;
}

vx::db::redis::ServerAddress redis_test_address()
{
    const auto& server = redis_test_server();
    vx::db::redis::ServerAddress address;
    address.host = server.host();
    address.port = server.port();
    address.user = vx::db::redis::LocalServer::client_user;
    address.password = server.client_password();
    return address;
}

std::vector<NamedBackend> test_backends()
{
    return {{"embedded", [] { return vx::db::make_embedded_backend(vx::db::EmbeddedStore::in_memory()); }},
            {"redis", [] {
                 const auto& server = redis_test_server();
                 EXPECT_TRUE(server.clear());
                 return vx::db::redis::make_redis_backend(redis_test_address());
             }}};
}

bool pump_until(const std::function<bool()>& done, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (true) {
        vx::run_main_thread_posts();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pump_for(int ms)
{
    pump_until([] { return false; }, ms);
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

vx::db::DataSnapshot read(vx::db::Database& database, const std::string& path)
{
    auto answer = database.get_reference(path).get_value();
    if (!wait_for(answer) || answer.error() != vx::db::Error::none)
        return {};
    return answer.result();
}

} // namespace vxt

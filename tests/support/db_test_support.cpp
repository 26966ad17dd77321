#include "support/db_test_support.h"

#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_store.h"
#include "platform/engine/main_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vxt {

std::vector<NamedBackend> test_backends()
{
    return {{"embedded", [] { return vx::db::make_embedded_backend(vx::db::EmbeddedStore::in_memory()); }}};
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

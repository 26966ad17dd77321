// The embedded store's file, its sign-in and the process's database modules.
#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"
#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_client.h"
#include "platform/backend/embedded_store.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/db_test_support.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using vx::db::EmbeddedStore;
using vx::db::Error;
using vx::db::Value;

constexpr const char* typed_tree =
    R"({"m":{"big":9223372036854775807,"low":-9223372036854775808,"nine":9,"ninef":9.0,)"
    R"("neg0":-0.0,"tiny":5e-324,"s":"a\u0000b\u0001\"\\/é","t":true,"f":false}})";

class EmbeddedStoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::clear_main_thread_posts();
        folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        file = folder + "tree.json";
    }
    void TearDown() override { vx::clear_main_thread_posts(); }

    Value stored_after_reopen()
    {
        auto store = EmbeddedStore::open_file(file);
        EXPECT_TRUE(store);
        if (!store)
            return {};
        auto client = store->new_client();
        return vxt::read(*client.database, "").value();
    }

    std::string folder;
    std::string file;
};

TEST_F(EmbeddedStoreFile, ARestartKeepsValuesAndTypes)
{
    const Value written = vxt::tree(typed_tree);
    {
        auto store = EmbeddedStore::open_file(file);
        ASSERT_TRUE(store);
        auto client = store->new_client();
        vxt::seed(*client.database, typed_tree);
    }
    EXPECT_TRUE(stored_after_reopen() == written);
    std::string text;
    ASSERT_TRUE(vx::read_file(file, text));
    EXPECT_NE(text.find(R"("nine":9,"ninef":9.0)"), std::string::npos) << text;
}

TEST_F(EmbeddedStoreFile, ChangesReachTheFileWithoutAFlush)
{
    auto store = EmbeddedStore::open_file(file);
    ASSERT_TRUE(store);
    auto client = store->new_client();
    vxt::seed(*client.database, R"({"a":1})");
    EXPECT_TRUE(vxt::pump_until(
        [&] {
            std::string text;
            return vx::read_file(file, text) && text == R"({"a":1})";
        },
        4000));
}

TEST_F(EmbeddedStoreFile, ACorruptFileIsSetAsideAndTheStoreStartsEmpty)
{
    const std::string deep = std::string(40, '{') + std::string(40, '}');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", std::string(typed_tree).substr(0, 40)},
        {"not JSON", "garbage"},
        {"top level array", "[1,2]"},
        {"top level number", "5"},
        {"array inside", R"({"a":[1]})"},
        {"key breaking the rules", R"({"a.b":1})"},
        {"repeated key", R"({"a":1,"a":2})"},
        {"integer beyond 64 bits", R"({"a":18446744073709551616})"},
        {"integer beyond int64", R"({"a":9223372036854775808})"},
        {"number out of range", R"({"a":1e999})"},
        {"string not UTF-8", "{\"a\":\"\xff\"}"},
        {"nested too deep", deep},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(vx::write_file(file, c.text));
        auto store = EmbeddedStore::open_file(file);
        ASSERT_TRUE(store) << c.name;
        ASSERT_FALSE(store->set_aside_path().empty()) << c.name;
        std::string kept;
        EXPECT_TRUE(vx::read_file(store->set_aside_path(), kept) && kept == c.text) << c.name;
        EXPECT_FALSE(vx::file_exists(file)) << c.name;
        auto client = store->new_client();
        EXPECT_FALSE(vxt::read(*client.database, "").exists()) << c.name;
        vxt::seed(*client.database, R"({"new":1})");
        store->flush();
        std::string text;
        EXPECT_TRUE(vx::read_file(file, text) && text == R"({"new":1})") << c.name;
        client = {};
        store.reset();
        vx::remove_file(file);
    }
}

TEST_F(EmbeddedStoreFile, EmptyObjectsAndNullsStandForAbsentNodes)
{
    ASSERT_TRUE(vx::write_file(file, R"({"a":{},"b":null,"c":{"d":{}},"e":1})"));
    EXPECT_TRUE(stored_after_reopen() == vxt::tree(R"({"e":1})"));
}

TEST_F(EmbeddedStoreFile, ASecondOpeningOfTheSameStoreIsRefused)
{
    auto first = EmbeddedStore::open_file(file);
    ASSERT_TRUE(first);
    std::string why;
    EXPECT_FALSE(EmbeddedStore::open_file(file, &why));
    EXPECT_NE(why.find("in use by another process"), std::string::npos) << why;
    first.reset();
    EXPECT_TRUE(EmbeddedStore::open_file(file)) << "free again once closed";
}

TEST_F(EmbeddedStoreFile, TheSignedInUserIsKeptAcrossRestarts)
{
    const std::string user_file = folder + "user";
    std::string uid;
    {
        vx::db::EmbeddedAuth auth(user_file);
        EXPECT_FALSE(auth.current_user());
        auto signed_in = auth.sign_in_anonymously();
        ASSERT_TRUE(vxt::wait_for(signed_in));
        ASSERT_TRUE(auth.current_user());
        uid = auth.current_user()->uid;
        EXPECT_TRUE(vx::db::is_user_id(uid)) << uid;
        EXPECT_EQ(auth.current_user()->display_name, "");
        auth.sign_in_anonymously();
        EXPECT_EQ(auth.current_user()->uid, uid) << "a second sign-in keeps the user";
    }
    vx::db::EmbeddedAuth again(user_file);
    ASSERT_TRUE(again.current_user());
    EXPECT_EQ(again.current_user()->uid, uid);
    EXPECT_NE(vx::db::EmbeddedAuth().sign_in_anonymously().status(), vx::db::FutureStatus::invalid);
}

class ProcessDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::clear_main_thread_posts();
        vx::backend_app_destroy();
        std::filesystem::remove_all(vx::writable_path() + "rtdb");
        unsetenv("VELONIX_DATABASE");
    }
    void TearDown() override
    {
        vx::backend_app_destroy();
        unsetenv("VELONIX_DATABASE");
        vx::clear_main_thread_posts();
    }
};

TEST_F(ProcessDatabase, ModuleStartUpGivesBothHandlesInsideTheCall)
{
    vx::db::Auth* auth = nullptr;
    vx::db::Database* database = nullptr;
    auto start = [&] {
        auth = nullptr;
        database = nullptr;
        vx::backend_start_modules({[&] { return (auth = vx::backend_auth()) ? 0 : 1; },
                                   [&] { return (database = vx::backend_database()) ? 0 : 1; }})
            .release();
    };
    start();
    EXPECT_EQ(auth, nullptr) << "no handles without the backend app";
    EXPECT_EQ(database, nullptr);
    vx::backend_app_create();
    start();
    ASSERT_NE(auth, nullptr);
    ASSERT_NE(database, nullptr);

    auth->sign_in_anonymously().release();
    const std::string uid = auth->current_user()->uid;
    auto written = database->get_reference("kept").set_value(Value(9.0));
    ASSERT_TRUE(vxt::wait_for(written));
    vx::backend_app_destroy();

    vx::backend_app_create();
    start();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(vxt::read(*database, "kept").value(), Value(9.0));
    ASSERT_TRUE(auth->current_user());
    EXPECT_EQ(auth->current_user()->uid, uid);
}

TEST_F(ProcessDatabase, ARedisAddressOpensTheNetworkedStoreAndABadOneIsRefusedWithoutItsPassword)
{
    setenv("VELONIX_DATABASE", "redis://player:secret@127.0.0.1:port", 1);
    vx::backend_app_create();
    EXPECT_EQ(vx::backend_database(), nullptr);
    EXPECT_EQ(vx::backend_auth(), nullptr);
    const std::string problem = vx::backend_database_problem();
    EXPECT_NE(problem.find("redis://"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
    vx::backend_app_destroy();

    const auto address = vxt::redis_test_address();
    ASSERT_TRUE(vxt::redis_test_server().clear());
    const std::string url = "redis://" + address.user + "@" + address.host + ":" + std::to_string(address.port);
    setenv("VELONIX_DATABASE", url.c_str(), 1);
    setenv("VELONIX_DATABASE_PASSWORD", address.password.c_str(), 1);
    vx::backend_app_create();
    ASSERT_NE(vx::backend_database(), nullptr) << vx::backend_database_problem();
    auto written = vx::backend_database()->get_reference("settings/01").set_value(Value(5));
    ASSERT_TRUE(vxt::wait_for(written));
    EXPECT_EQ(written.error(), Error::none);
    EXPECT_EQ(vxt::read(*vx::backend_database(), "settings/01").value(), Value(5));
    unsetenv("VELONIX_DATABASE_PASSWORD");
}

TEST_F(ProcessDatabase, AStoreHeldByAnotherProcessLeavesTheGameWithoutADatabase)
{
    vx::create_folder(vx::writable_path() + "rtdb/");
    auto other = EmbeddedStore::open_file(vx::writable_path() + "rtdb/tree.json");
    ASSERT_TRUE(other);
    vx::backend_app_create();
    EXPECT_EQ(vx::backend_database(), nullptr);
    EXPECT_NE(vx::backend_database_problem().find("in use"), std::string::npos);
}

} // namespace

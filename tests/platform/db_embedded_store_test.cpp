// The embedded store's database file, its sign-in and the process's database modules.
#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"
#include "platform/backend/db_tree_file.h"
#include "platform/backend/embedded_client.h"
#include "platform/backend/embedded_store.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/db_test_support.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vx::db::EmbeddedStore;
using vx::db::Error;
using vx::db::Value;

constexpr const char* typed_tree =
    R"({"m":{"big":9223372036854775807,"low":-9223372036854775808,"nine":9,"ninef":9.0,)"
    R"("neg0":-0.0,"tiny":5e-324,"s":"a\u0000b\u0001\"\\/é","t":true,"f":false}})";

// Reads the rows of a store's database as another program would, beside the open store.
std::map<std::string, std::string> rows_of(const std::string& file)
{
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT path, type, quote(value) FROM leaf", -1, &query, nullptr);
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW)
            rows[std::string(static_cast<const char*>(sqlite3_column_blob(query, 0)), sqlite3_column_bytes(query, 0))] =
                std::to_string(sqlite3_column_int(query, 1)) + ":" +
                reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return rows;
}

bool run_sql(const std::string& file, const char* sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A file of `size` bytes that is junk from its first byte, without taking the disk space.
void write_sparse_junk(const std::string& file, std::size_t size)
{
    vx::write_file(file, std::string(4096, 'j'));
    ::truncate(file.c_str(), static_cast<off_t>(size));
}

std::string bytes_of(const std::string& file)
{
    std::string bytes;
    vx::read_file(file, bytes, std::size_t(1) << 30);
    return bytes;
}

class EmbeddedStoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::clear_main_thread_posts();
        vx::take_file_problems();
        folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        file = folder + "tree.db";
        json = folder + "tree.json";
    }
    void TearDown() override
    {
        vx::clear_main_thread_posts();
        vx::take_file_problems();
    }

    Value stored_after_reopen()
    {
        auto store = EmbeddedStore::open_file(file);
        EXPECT_TRUE(store);
        if (!store)
            return {};
        auto client = store->new_client();
        return vxt::read(*client.database, "").value();
    }

    void write_store(const std::string& tree)
    {
        auto store = EmbeddedStore::open_file(file);
        ASSERT_TRUE(store);
        auto client = store->new_client();
        vxt::seed(*client.database, tree);
    }

    std::string folder;
    std::string file;
    std::string json;
};

TEST_F(EmbeddedStoreFile, ARestartKeepsValuesAndTypesOneRowPerLeaf)
{
    write_store(typed_tree);
    EXPECT_TRUE(stored_after_reopen() == vxt::tree(typed_tree));
    const auto rows = rows_of(file);
    EXPECT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.at("m/nine"), "2:9");
    EXPECT_EQ(rows.at("m/ninef"), "3:9.0");
    EXPECT_EQ(rows.at("m/t"), "1:1");
    EXPECT_EQ(rows.at("m/s"), "4:X'61006201225C2FC3A9'");
}

TEST_F(EmbeddedStoreFile, AWriteIsInTheFileWhenItCompletesAndTouchesOnlyItsLeaves)
{
    auto store = EmbeddedStore::open_file(file);
    ASSERT_TRUE(store);
    auto client = store->new_client();
    vxt::seed(*client.database, R"({"a":{"b":1,"c":{"d":2}},"ab":3,"a0":4})");
    // A write below a leaf replaces the leaf; a write of a node replaces everything below it.
    auto written = client.database->get_reference().update_children(
        {{"a/c", Value(5)}, {"ab/x", Value("y")}, {"a0", Value()}});
    ASSERT_TRUE(vxt::wait_for(written));
    EXPECT_EQ(written.error(), Error::none);
    const std::map<std::string, std::string> expected{{"a/b", "2:1"}, {"a/c", "2:5"}, {"ab/x", "4:X'79'"}};
    EXPECT_EQ(rows_of(file), expected);
    EXPECT_TRUE(vxt::read(*client.database, "").value() == vxt::tree(R"({"a":{"b":1,"c":5},"ab":{"x":"y"}})"));
}

TEST_F(EmbeddedStoreFile, ReadsAndWritesCompleteInTheOrderTheyWereIssued)
{
    auto store = EmbeddedStore::open_file(file);
    ASSERT_TRUE(store);
    auto client = store->new_client();
    std::vector<int> order;
    auto ref = client.database->get_reference("n");
    for (int i = 0; i < 20; ++i) {
        if (i % 3 == 0)
            ref.get_value().on_complete([&order, i](const auto&) { order.push_back(i); });
        else
            ref.set_value(Value(i)).on_complete([&order, i](const auto&) { order.push_back(i); });
    }
    ASSERT_TRUE(vxt::pump_until([&] { return order.size() == 20; })) << "every operation completes";
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[std::size_t(i)], i);
}

TEST_F(EmbeddedStoreFile, ATreeJsonIsImportedOnceAndRenamed)
{
    ASSERT_TRUE(vx::write_file(json, R"({"a":{},"b":null,"c":{"d":{}},"e":1,"m":{"x":9.0,"y":"z"}})"));
    ASSERT_TRUE(vx::write_file(json + ".Ab12Cd", "half a save"));
    const Value expected = vxt::tree(R"({"e":1,"m":{"x":9.0,"y":"z"}})");
    EXPECT_TRUE(stored_after_reopen() == expected);
    EXPECT_FALSE(vx::file_exists(json));
    EXPECT_FALSE(vx::file_exists(json + ".Ab12Cd")) << "a killed save's temporary file is removed";
    EXPECT_TRUE(vx::file_exists(json + ".imported"));
    EXPECT_EQ(rows_of(file).size(), 3u);
    EXPECT_TRUE(stored_after_reopen() == expected) << "from the database, not imported again";
    EXPECT_TRUE(vx::take_file_problems().empty());
}

TEST_F(EmbeddedStoreFile, ADamagedTreeJsonIsSetAsideAndTheStoreStartsEmpty)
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
        ASSERT_TRUE(vx::write_file(json, c.text));
        auto store = EmbeddedStore::open_file(file);
        ASSERT_TRUE(store) << c.name;
        const auto problems = vx::take_file_problems();
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_EQ(problems[0].problem, vx::FileProblem::store_set_aside);
        EXPECT_TRUE(bytes_of(problems[0].path) == c.text) << c.name << ": kept whole";
        EXPECT_FALSE(vx::file_exists(json)) << c.name;
        auto client = store->new_client();
        EXPECT_FALSE(vxt::read(*client.database, "").exists()) << c.name;
        client = {};
        store.reset();
        vx::remove_file(problems[0].path);
    }
}

// A valid store, then each way its file can be unusable: the file is set aside whole, the
// player is told, the store starts empty and works, and nothing beside it is touched.
TEST_F(EmbeddedStoreFile, AnUnusableDatabaseFileIsSetAsideAndTheStoreStartsEmpty)
{
    write_store(R"({"a":1,"s":")" + std::string(5000, 'x') + R"("})");
    const std::string good = bytes_of(file);
    // The header names the page size; the second page starts there, with its kind of page.
    const std::size_t page_size =
        std::size_t(static_cast<unsigned char>(good[16])) << 8 | static_cast<unsigned char>(good[17]);
    ASSERT_GT(good.size(), page_size);
    const auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    const struct {
        const char* name;
        std::function<void()> make;
        bool regular;
    } cases[] = {
        {"truncated", [&] { vx::write_file(file, good.substr(0, page_size + 100)); }, true},
        {"header flipped", [&] { vx::write_file(file, with(3, 'X')); }, true},
        {"page flipped", [&] { vx::write_file(file, with(page_size, '\x42')); }, true},
        {"junk of 70 MB", [&] { write_sparse_junk(file, 70u << 20); }, true},
        {"another program's database", [&] { run_sql(file, "CREATE TABLE t(x); INSERT INTO t VALUES (1);"); }, true},
        {"a row of an unknown type", [&] {
             vx::write_file(file, good);
             run_sql(file, "INSERT INTO leaf VALUES (X'62', 9, 1)");
         }, true},
        {"a row whose value is not its type", [&] {
             vx::write_file(file, good);
             run_sql(file, "INSERT INTO leaf VALUES (X'62', 2, 'text')");
         }, true},
        {"a row with a bad path", [&] {
             vx::write_file(file, good);
             run_sql(file, "INSERT INTO leaf VALUES (X'622E63', 2, 1)");
         }, true},
        {"a row inside a leaf", [&] {
             vx::write_file(file, good);
             run_sql(file, "INSERT INTO leaf VALUES (X'612F62', 2, 1)");
         }, true},
        {"a folder", [&] { vx::create_folder(file); }, false},
        {"a pipe", [&] { ::mkfifo(file.c_str(), 0600); }, false},
        {"a link to /dev/zero", [&] { ::symlink("/dev/zero", file.c_str()); }, false},
    };
    ASSERT_TRUE(vx::write_file(folder + "user", "kept"));
    for (const auto& c : cases) {
        std::filesystem::remove_all(file);
        vx::remove_file(file + "-wal");
        vx::remove_file(file + "-shm");
        c.make();
        const std::string before = c.regular ? bytes_of(file) : std::string();
        auto store = EmbeddedStore::open_file(file);
        ASSERT_TRUE(store) << c.name;
        ASSERT_FALSE(store->set_aside_path().empty()) << c.name;
        const auto problems = vx::take_file_problems();
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_EQ(problems[0].problem, vx::FileProblem::store_set_aside) << c.name;
        EXPECT_EQ(problems[0].path, store->set_aside_path()) << c.name;
        if (c.regular)
            EXPECT_TRUE(bytes_of(store->set_aside_path()) == before) << c.name << ": kept whole";
        else
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(store->set_aside_path()))) << c.name;
        auto client = store->new_client();
        EXPECT_FALSE(vxt::read(*client.database, "").exists()) << c.name;
        vxt::seed(*client.database, R"({"new":1})");
        client = {};
        store.reset();
        EXPECT_TRUE(stored_after_reopen() == vxt::tree(R"({"new":1})")) << c.name;
        EXPECT_EQ(bytes_of(folder + "user"), "kept") << c.name;
        std::filesystem::remove_all(problems[0].path);
    }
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

// A player id file that holds no id is set aside whole, and the sign-in makes a new id; nothing
// beside it is touched, and a killed write's temporary file is removed.
TEST_F(EmbeddedStoreFile, ADamagedPlayerIdIsSetAsideAndANewOneMade)
{
    const std::string user = folder + "user";
    const std::string id = "AbCdEfGhIjKlMnOpQrStUvWxYz01";
    const struct {
        const char* name;
        std::function<void()> make;
        bool regular;
    } cases[] = {
        {"truncated", [&] { vx::write_file(user, id.substr(0, 20)); }, true},
        {"a flipped byte", [&] { vx::write_file(user, "AbCdEfGhIjKlMnOpQrStUvWx#z01"); }, true},
        {"huge", [&] { vx::write_file(user, id + std::string(1u << 20, 'A')); }, true},
        {"a folder", [&] { vx::create_folder(user); }, false},
        {"a pipe", [&] { ::mkfifo(user.c_str(), 0600); }, false},
        {"a link to /dev/zero", [&] { ::symlink("/dev/zero", user.c_str()); }, false},
    };
    ASSERT_TRUE(vx::write_file(folder + "settings.json", "{}"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(user);
        c.make();
        ASSERT_TRUE(vx::write_file(user + ".Xy12Zq", id));
        const std::string before = c.regular ? bytes_of(user) : std::string();
        vx::db::EmbeddedAuth auth(user);
        const auto problems = vx::take_file_problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].problem, vx::FileProblem::user_set_aside);
        ASSERT_FALSE(problems[0].path.empty());
        if (c.regular)
            EXPECT_TRUE(bytes_of(problems[0].path) == before) << "kept whole";
        else
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(problems[0].path)));
        EXPECT_FALSE(auth.current_user());
        ASSERT_TRUE(vxt::wait_for(auth.sign_in_anonymously()));
        ASSERT_TRUE(auth.current_user());
        EXPECT_EQ(bytes_of(user), auth.current_user()->uid) << "the new id is kept";
        EXPECT_FALSE(vx::file_exists(user + ".Xy12Zq"));
        EXPECT_EQ(bytes_of(folder + "settings.json"), "{}");
        std::filesystem::remove_all(problems[0].path);
    }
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
    auto other = EmbeddedStore::open_file(vx::writable_path() + "rtdb/tree.db");
    ASSERT_TRUE(other);
    vx::backend_app_create();
    EXPECT_EQ(vx::backend_database(), nullptr);
    EXPECT_NE(vx::backend_database_problem().find("in use"), std::string::npos);
}

} // namespace

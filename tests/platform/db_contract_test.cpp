// What every database backend must do, run on each backend the build can start.
#include "platform/backend/db_backend.h"
#include "platform/backend/db_rules.h"
#include "platform/engine/main_thread.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

using vx::db::Client;
using vx::db::DataSnapshot;
using vx::db::Error;
using vx::db::FutureStatus;
using vx::db::TransactionResult;
using vx::db::Value;
using vxt::RecordingChildListener;
using vxt::RecordingValueListener;

class DatabaseContract : public ::testing::TestWithParam<vxt::NamedBackend> {
protected:
    void SetUp() override
    {
        vx::clear_main_thread_posts();
        backend = GetParam().make();
        a = backend->new_client();
        b = backend->new_client();
    }
    void TearDown() override
    {
        a = {};
        b = {};
        backend.reset();
        vx::clear_main_thread_posts();
    }

    Error write(Client& client, const std::string& path, Value value)
    {
        auto done = client.database->get_reference(path).set_value(std::move(value));
        EXPECT_TRUE(vxt::wait_for(done)) << path;
        return done.error();
    }

    std::unique_ptr<vx::db::Backend> backend;
    Client a;
    Client b;
};

// Adds one to an integer, starts a missing node at 1, aborts on anything else.
TransactionResult increment(Value& value)
{
    if (value.is_null()) {
        value = Value(1);
        return TransactionResult::success;
    }
    if (!value.is_int64())
        return TransactionResult::abort;
    value = Value(value.as_int64() + 1);
    return TransactionResult::success;
}

TEST_P(DatabaseContract, ValuesComeBackWithTheirExactType)
{
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"smallest int64", Value(std::numeric_limits<std::int64_t>::min())},
        {"2^62", Value(std::int64_t{1} << 62)},
        {"integer 9", Value(9)},
        {"double 9.0", Value(9.0)},
        {"control byte", Value("\x01")},
        {"empty string", Value("")},
        {"zero byte inside", Value(std::string("a\0b", 3))},
        {"1 MiB string", Value(std::string(vx::db::max_string_bytes, 'x'))},
        {"boolean", Value(true)},
        {"map", vxt::tree(R"({"i":9,"d":9.0,"s":{"t":"u"}})")},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(write(a, "values/v", c.value), Error::none) << c.name;
        const DataSnapshot got = vxt::read(*b.database, "values/v");
        ASSERT_TRUE(got.is_valid()) << c.name;
        EXPECT_EQ(got.value().type(), c.value.type()) << c.name;
        EXPECT_TRUE(got.value() == c.value) << c.name;
        EXPECT_EQ(got.key(), "v");
    }
    EXPECT_FALSE(Value(9) == Value(9.0));
}

TEST_P(DatabaseContract, ASnapshotKeepsItsValueWhileTheTreeChanges)
{
    vxt::seed(*a.database, R"({"maps":{"k1":{"00_info":"one"},"k2":{"01_sstq":1}}})");
    const DataSnapshot before = vxt::read(*b.database, "maps");
    ASSERT_EQ(write(a, "maps/k1/00_info", Value("changed")), Error::none);
    ASSERT_EQ(write(a, "maps/k2", Value()), Error::none);
    EXPECT_EQ(before.value(), vxt::tree(R"({"k1":{"00_info":"one"},"k2":{"01_sstq":1}})"));
    EXPECT_EQ(vxt::read(*b.database, "maps").value(), vxt::tree(R"({"k1":{"00_info":"changed"}})"));
}

TEST_P(DatabaseContract, WritesThatBreakTheRulesAreRefusedWhole)
{
    vxt::seed(*a.database, R"({"keep":{"x":1}})");
    std::string deep = "d";
    for (std::size_t i = 1; i < vx::db::max_depth; ++i)
        deep += "/d";
    const struct {
        const char* name;
        std::string path;
        Value value;
    } cases[] = {
        {"NaN", "keep/x", Value(std::nan(""))},
        {"infinity", "keep/x", Value(std::numeric_limits<double>::infinity())},
        {"string over 1 MiB", "keep/x", Value(std::string(vx::db::max_string_bytes + 1, 'x'))},
        {"string not UTF-8", "keep/x", Value("\xff")},
        {"dot in a key", "keep/a.b", Value(1)},
        {"hash in a key", "keep/a#", Value(1)},
        {"dollar in a key", "keep/$a", Value(1)},
        {"bracket in a key", "keep/a[0]", Value(1)},
        {"empty key", "keep//x", Value(1)},
        {"control character in a key", "keep/a\x01", Value(1)},
        {"key of 257 bytes", "keep/" + std::string(257, 'k'), Value(1)},
        {"33 keys deep", deep + "/e", Value(1)},
        {"map reaching 33 keys deep", deep, vxt::tree(R"({"e":1})")},
        {"bad key inside a map", "keep", vx::db::Value(Value::Map{{"a.b", Value(1)}})},
        {"info path", ".info/connected", Value(false)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write(a, c.path, c.value), Error::refused) << c.name;
    EXPECT_EQ(write(a, deep, Value(1)), Error::none) << "32 keys deep is allowed";
    EXPECT_EQ(write(a, "keep/" + std::string(256, 'k'), Value(1)), Error::none) << "a key of 256 bytes is allowed";
    EXPECT_EQ(vxt::read(*b.database, "keep/x").value(), Value(1));
}

TEST_P(DatabaseContract, RemovingIsQuietForAbsentNodesAndEmptiedParentsVanish)
{
    vxt::seed(*a.database, R"({"a":{"b":{"c":1}},"k":1})");
    auto root = std::make_shared<RecordingChildListener>();
    b.database->get_reference().add_child_listener(root);
    vxt::pump_for();
    ASSERT_EQ(root->events, (std::vector<std::string>{"added a", "added k"}));

    auto absent = a.database->get_reference("no/such/node").remove_value();
    ASSERT_TRUE(vxt::wait_for(absent));
    EXPECT_EQ(absent.error(), Error::none);
    auto removed = a.database->get_reference("a/b/c").remove_value();
    ASSERT_TRUE(vxt::wait_for(removed));
    vxt::pump_for();
    EXPECT_EQ(root->events, (std::vector<std::string>{"added a", "added k", "removed a"}));
    EXPECT_EQ(vxt::read(*b.database, "").value(), vxt::tree(R"({"k":1})"));
}

TEST_P(DatabaseContract, AnUpdateGivesOneEventPerChangedChildOrChangesNothing)
{
    auto room = std::make_shared<RecordingChildListener>();
    b.database->get_reference("room").add_child_listener(room);
    auto root = a.database->get_reference();
    auto first = root.update_children({{"room/o1", Value(1)}, {"room/v1", Value("x")}, {"room/g1", Value("s")}});
    ASSERT_TRUE(vxt::wait_for(first));
    vxt::pump_until([&] { return room->events.size() >= 3; });
    vxt::pump_for();
    EXPECT_EQ(room->events, (std::vector<std::string>{"added g1", "added o1", "added v1"}));

    room->events.clear();
    auto second = root.update_children({{"room/o1", Value(2)}, {"room/v1", Value("x")}});
    ASSERT_TRUE(vxt::wait_for(second));
    vxt::pump_until([&] { return !room->events.empty(); });
    vxt::pump_for();
    EXPECT_EQ(room->events, (std::vector<std::string>{"changed o1"}));

    room->events.clear();
    auto bad = root.update_children({{"room/o1", Value(3)}, {"room/bad.key", Value(1)}});
    auto overlapping = root.update_children({{"room/o1", Value(4)}, {"room", Value(5)}});
    ASSERT_TRUE(vxt::wait_for(bad));
    ASSERT_TRUE(vxt::wait_for(overlapping));
    EXPECT_EQ(bad.error(), Error::refused);
    EXPECT_EQ(overlapping.error(), Error::refused);
    vxt::pump_for();
    EXPECT_TRUE(room->events.empty());
    EXPECT_EQ(vxt::read(*b.database, "room/o1").value(), Value(2));
}

TEST_P(DatabaseContract, PushKeysFromSeveralClientsSortInCreationOrder)
{
    Client c = backend->new_client();
    Client* clients[] = {&a, &b, &c};
    std::vector<std::string> keys;
    for (int i = 0; i < 10000; ++i)
        keys.push_back(clients[i % 3]->database->get_reference("list").push_child().key());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(keys[i].size(), 20u);
        ASSERT_EQ(keys[i].find_first_not_of("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"),
                  std::string::npos);
        if (i > 0) {
            ASSERT_LT(keys[i - 1], keys[i]) << "key " << i;
        }
    }
    EXPECT_FALSE(vxt::read(*a.database, "list").exists()) << "a push key writes nothing";
}

TEST_P(DatabaseContract, ListenersStartWithTheCurrentValueAndHearOnlyChanges)
{
    vxt::seed(*a.database, R"({"s":{"b":2,"a":1}})");
    auto value = std::make_shared<RecordingValueListener>();
    auto children = std::make_shared<RecordingChildListener>();
    auto absent = std::make_shared<RecordingValueListener>();
    a.database->get_reference("s").add_value_listener(value);
    a.database->get_reference("s").add_child_listener(children);
    a.database->get_reference("nothing").add_value_listener(absent);
    vxt::pump_until([&] { return !value->values.empty() && children->events.size() >= 2 && !absent->values.empty(); });
    vxt::pump_for();
    ASSERT_EQ(value->values, (std::vector<Value>{vxt::tree(R"({"a":1,"b":2})")}));
    EXPECT_EQ(children->events, (std::vector<std::string>{"added a", "added b"}));
    EXPECT_EQ(absent->values, (std::vector<Value>{Value()}));

    ASSERT_EQ(write(a, "s/a", Value(1)), Error::none);
    vxt::pump_for();
    EXPECT_EQ(value->values.size(), 1u) << "an unchanged value sends nothing";
    EXPECT_EQ(children->events.size(), 2u);

    ASSERT_EQ(write(b, "s/b", Value()), Error::none);
    vxt::pump_until([&] { return children->events.size() >= 3 && value->values.size() >= 2; });
    EXPECT_EQ(children->events.back(), "removed b") << "another client's removal reaches the listener";
    EXPECT_EQ(value->values.back(), vxt::tree(R"({"a":1})"));
    ASSERT_EQ(write(a, "s/a", Value(1.0)), Error::none);
    vxt::pump_until([&] { return children->events.size() >= 4; });
    EXPECT_EQ(children->events.back(), "changed a") << "9 and 9.0 differ, so do 1 and 1.0";
}

TEST_P(DatabaseContract, RemovedListenersAndReleasedFuturesGetNothing)
{
    auto value = std::make_shared<RecordingValueListener>();
    auto children = std::make_shared<RecordingChildListener>();
    auto ref = a.database->get_reference("r");
    ref.add_value_listener(value);
    ref.add_child_listener(children);
    auto queued = b.database->get_reference("r/x").set_value(Value(1));
    ref.remove_value_listener(value);
    ref.remove_all_child_listeners();
    bool called = false;
    auto read = ref.get_value();
    read.on_complete([&](const auto&) { called = true; });
    read.release();
    vxt::pump_for();
    EXPECT_TRUE(value->values.empty());
    EXPECT_TRUE(children->events.empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(read.status(), FutureStatus::invalid);
    ASSERT_TRUE(vxt::wait_for(queued));
}

TEST_P(DatabaseContract, TransactionsCountEveryIncrementAndRetryStaleTries)
{
    Client c = backend->new_client();
    std::vector<vx::db::Future<DataSnapshot>> done(300);
    std::vector<std::thread> threads;
    Client* clients[] = {&a, &b, &c};
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                done[static_cast<std::size_t>(t * 100 + i)] =
                    clients[t]->database->get_reference("count").run_transaction(increment);
        });
    for (auto& thread : threads)
        thread.join();
    for (auto& future : done) {
        ASSERT_TRUE(vxt::wait_for(future));
        ASSERT_EQ(future.error(), Error::none);
    }
    EXPECT_EQ(vxt::read(*a.database, "count").value(), Value(300));

    auto created = a.database->get_reference("fresh").run_transaction(increment);
    ASSERT_TRUE(vxt::wait_for(created));
    EXPECT_EQ(created.result().value(), Value(1)) << "a missing node starts from null";

    ASSERT_EQ(write(a, "text", Value("t")), Error::none);
    auto aborted = a.database->get_reference("text").run_transaction(increment);
    ASSERT_TRUE(vxt::wait_for(aborted));
    EXPECT_EQ(aborted.error(), Error::aborted);
    EXPECT_EQ(vxt::read(*b.database, "text").value(), Value("t"));

    int tries = 0;
    b.hooks->stale_next_transaction(Value(3));
    auto retried = b.database->get_reference("count").run_transaction([&tries](Value& v) {
        ++tries;
        return increment(v);
    });
    ASSERT_TRUE(vxt::wait_for(retried));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(vxt::read(*a.database, "count").value(), Value(301));
}

TEST_P(DatabaseContract, WhileDisconnectedReadsTimeOutAndWritesWaitInOrder)
{
    auto connected = std::make_shared<RecordingValueListener>();
    b.database->get_reference(vx::db::connected_path).add_value_listener(connected);
    auto heard = std::make_shared<RecordingValueListener>();
    a.database->get_reference("w/a").add_value_listener(heard);
    vxt::pump_for();

    b.database->set_timeout_ms(150);
    b.hooks->set_link_up(false);
    const auto start = std::chrono::steady_clock::now();
    auto read = b.database->get_reference("w").get_value();
    auto counted = b.database->get_reference("w/n").run_transaction(increment);
    auto ref = b.database->get_reference("w");
    auto writes = {ref.child("a").set_value(Value(1)), ref.child("a").set_value(Value(2)),
                   ref.child("b").set_value(Value("x")), ref.child("b").remove_value()};
    ASSERT_TRUE(vxt::wait_for(read));
    ASSERT_TRUE(vxt::wait_for(counted));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(read.error(), Error::timeout);
    EXPECT_EQ(counted.error(), Error::timeout);
    EXPECT_FALSE(vxt::read(*a.database, "w").exists()) << "held writes are not applied yet";

    b.hooks->set_link_up(true);
    for (const auto& write : writes) {
        ASSERT_TRUE(vxt::wait_for(write));
        EXPECT_EQ(write.error(), Error::none);
    }
    vxt::pump_for();
    EXPECT_EQ(vxt::read(*a.database, "w").value(), vxt::tree(R"({"a":2})"));
    EXPECT_EQ(heard->values, (std::vector<Value>{Value(), Value(1), Value(2)}));
    EXPECT_EQ(connected->values, (std::vector<Value>{Value(true), Value(false), Value(true)}));
}

TEST_P(DatabaseContract, InjectedFailuresChangeNothing)
{
    b.hooks->fail_next_operations(1, Error::disconnected);
    EXPECT_EQ(write(b, "f", Value(1)), Error::disconnected);
    EXPECT_FALSE(vxt::read(*a.database, "f").exists());
    EXPECT_EQ(write(b, "f", Value(2)), Error::none);
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseContract, ::testing::ValuesIn(vxt::test_backends()),
                         [](const auto& info) { return info.param.name; });

} // namespace

// What the networked store adds to the contract: delivery of every commit in server order,
// reconnection, lost replies, values across processes, the address and the server's users.
#include "platform/backend/db_rules.h"
#include "platform/backend/embedded_client.h"
#include "platform/backend/redis/redis_backend.h"
#include "platform/backend/redis/redis_codec.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/main_thread.h"
#include "support/child_process.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <random>
#include <set>

namespace {

using vx::db::Client;
using vx::db::DataSnapshot;
using vx::db::Error;
using vx::db::TransactionResult;
using vx::db::Value;
using vx::db::redis::RedisClient;
using vxt::RecordingChildListener;
using vxt::RecordingValueListener;

// Used by the tests on servers that don't hold a room to its owner's uid.
// PlayersWriteOnlyWhatIsTheirsAndARefusedCallChangesNothing hides it with a local of the same
// name, built from real uids.
constexpr const char* room = "v2/GR/3/uidOne";

// The answer of a raw command as the client user: a status, error or text, or an array's texts.
std::vector<std::string> raw_answer(redisContext* raw, const std::vector<std::string>& args)
{
    // Pointers and lengths are passed separately so that arguments with zero bytes go out whole.
    // The pointers refer into args, which must stay unchanged until the command has been sent.
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    auto* reply = static_cast<redisReply*>(redisCommandArgv(raw, static_cast<int>(args.size()), argv.data(), lengths.data()));
    // hiredis returns null when the connection fails. The text "no reply" makes the caller's
    // comparison fail with a readable message.
    if (reply == nullptr)
        return {"no reply"};
    std::vector<std::string> texts;
    // Elements without a text, such as integers, become empty strings, so positions in the result
    // match positions in the reply.
    if (reply->type == REDIS_REPLY_ARRAY)
        for (std::size_t i = 0; i < reply->elements; ++i)
            texts.emplace_back(reply->element[i]->str != nullptr ? std::string(reply->element[i]->str, reply->element[i]->len) : "");
    else
        texts.emplace_back(reply->str != nullptr ? std::string(reply->str, reply->len) : "");
    // The texts were copied above, so the reply can go.
    freeReplyObject(reply);
    // An empty array still gives one empty text, which lets callers use .at(0) without a check.
    if (texts.empty())
        texts.emplace_back();
    return texts;
}

// A connection of the client user to `server`, signed in with its password.
redisContext* raw_client(const vx::db::redis::LocalServer& server)
{
    // The caller owns the context and ends it with redisFree. A failed connection or sign-in marks
    // the test as failed but still returns the context. AUTH is tried only when the connection
    // itself came up.
    redisContext* raw = redisConnect(server.host().c_str(), server.port());
    if (raw == nullptr || raw->err != 0 ||
        raw_answer(raw, {"AUTH", vx::db::redis::LocalServer::client_user, server.client_password()}).at(0) != "OK")
        ADD_FAILURE() << "no raw connection";
    return raw;
}

// Three clients of one backend on the server that the tests share. Tests usually write through one
// client and listen or read through another, so that what is seen has passed through the server.
class RedisStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::clear_main_thread_posts();
        // The server outlives each test, so its data is emptied before the clients are made.
        ASSERT_TRUE(vxt::redis_test_server().clear());
        backend = vx::db::redis::make_redis_backend(vxt::redis_test_address());
        for (auto& client : clients)
            client = backend->new_client();
    }
    void TearDown() override
    {
        // Clients are let go before the backend that made them, and the remaining posts are
        // dropped after both.
        for (auto& client : clients)
            client = {};
        backend.reset();
        vx::clear_main_thread_posts();
    }

    // The cast gives access to the test hooks of RedisClient, such as lose_next_reply and
    // set_link_up; it relies on these clients being Redis ones.
    RedisClient& redis(int i) { return *std::dynamic_pointer_cast<RedisClient>(clients[i].database); }
    vx::db::Database& db(int i) { return *clients[i].database; }
    // Waits until client `i` has done what was asked of it so far: its listeners subscribed and
    // started from their first read, whose events are then delivered.
    void answered(int i)
    {
        ASSERT_TRUE(redis(i).wait_answered(vxt::k_generous_wait)) << "client " << i << " answered";
        // Being answered only means that the events are queued. Running the posts here delivers
        // the first ones before the test goes on.
        vx::run_main_thread_posts();
    }

    // Waits for the write and hands back its error, so a test can expect a refusal as well as
    // success. Only a write that never finishes fails here.
    Error write(int i, const std::string& path, Value value)
    {
        auto done = db(i).get_reference(path).set_value(std::move(value));
        EXPECT_TRUE(vxt::wait_for(done)) << path;
        return done.error();
    }

    std::unique_ptr<vx::db::Backend> backend;
    Client clients[3];
};

TEST_F(RedisStore, EveryListenerHearsEveryCommitInServerOrderItsOwnToo)
{
    std::shared_ptr<RecordingChildListener> heard[3];
    for (int i = 0; i < 3; ++i) {
        heard[i] = std::make_shared<RecordingChildListener>();
        db(i).get_reference(room).add_child_listener(heard[i]);
        // Each listener must have started before the first write. Otherwise its first read could
        // already contain some values, and the count of events would fall short.
        answered(i);
    }
    constexpr int writes = 1000;
    std::vector<vx::db::Future<void>> done;
    // Nothing is awaited between the writes, so the three writers' commits overlap and the order
    // among them is decided by the server alone.
    for (int n = 1; n <= writes; ++n)
        for (int i = 0; i < 3; ++i)
            done.push_back(db(i).get_reference(room).child("c" + std::to_string(i)).set_value(Value(n)));
    for (const auto& future : done)
        ASSERT_TRUE(vxt::wait_for(future));
    // Three writers with 1000 values each make 3000 events for every listener, its own client's
    // writes included.
    ASSERT_TRUE(vxt::pump_until([&] {
        return heard[0]->events.size() == 3 * writes && heard[1]->events.size() == 3 * writes &&
               heard[2]->events.size() == 3 * writes;
    }));
    // Listener 0 serves as the measure: if 1 and 2 equal it, all three heard the same order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heard[i]->events, heard[0]->events) << "listener " << i << " heard another order";
        EXPECT_EQ(heard[i]->values, heard[0]->values) << "listener " << i;
    }
    // Each writer's values arrive one by one, without a gap.
    std::map<std::string, std::int64_t> last;
    // An event reads like "changed c1"; the part after the space is the key. last[key] starts at 0
    // for a new key, so each writer must begin with 1 and rise by exactly 1; a lost, doubled or
    // swapped value breaks the chain.
    for (std::size_t e = 0; e < heard[0]->events.size(); ++e) {
        const std::string key = heard[0]->events[e].substr(heard[0]->events[e].find(' ') + 1);
        ASSERT_EQ(heard[0]->values[e].as_int64(), last[key] + 1) << heard[0]->events[e];
        last[key] = heard[0]->values[e].as_int64();
    }
}

TEST_F(RedisStore, ChildEventsFollowEachCommitAndForgedNotificationsBringNothing)
{
    auto heard = std::make_shared<RecordingChildListener>();
    db(1).get_reference(room).add_child_listener(heard);
    answered(1);
    auto seat = db(0).get_reference(room).child("o2");
    // The three changes are sent without waiting. If they were merged, the listener would hear a
    // single "added o2" holding 2; it has to hear all three.
    std::vector<vx::db::Future<void>> done = {seat.set_value(Value(1)), seat.remove_value(), seat.set_value(Value(2))};
    for (const auto& future : done)
        ASSERT_TRUE(vxt::wait_for(future));
    ASSERT_TRUE(vxt::pump_until([&] { return heard->events.size() == 3; }));
    EXPECT_EQ(heard->events, (std::vector<std::string>{"added o2", "removed o2", "added o2"}));

    // These messages go out on notification channels with no write behind them, one on the room's
    // channel and one on a channel of no known path.
    ASSERT_TRUE(vxt::redis_test_server().admin_command({"PUBLISH", std::string("vxc:") + room, room}));
    ASSERT_TRUE(vxt::redis_test_server().admin_command({"PUBLISH", "vxc:other", "vxc:other"}));
    // An event that should not come can't be waited for, so the test gives it 200 ms to appear
    // before counting.
    vxt::pump_for(200);
    EXPECT_EQ(heard->events.size(), 3u) << "a notification without a commit brings no event";
}

TEST_F(RedisStore, AHeldSubscriberConnectionLosesNothing)
{
    auto heard = std::make_shared<RecordingValueListener>();
    db(1).get_reference(room).child("o1").add_value_listener(heard);
    answered(1);
    // With the subscriber connection held for a second, the five writes below are likely to be
    // committed while client 1 can't hear of them.
    redis(1).hold_subscriber(std::chrono::milliseconds(1000));
    answered(1);
    for (int n = 1; n <= 5; ++n)
        ASSERT_EQ(write(0, std::string(room) + "/o1", Value(n)), Error::none);
    // Six values: the null that the listener started with, then one for each of the five writes.
    // Reading just the newest value after the hold would give only two.
    ASSERT_TRUE(vxt::pump_until([&] { return heard->values.size() == 6; }));
    EXPECT_EQ(heard->values, (std::vector<Value>{Value(), Value(1), Value(2), Value(3), Value(4), Value(5)}));
}

TEST_F(RedisStore, AfterTheServerDropsTheClientsTheyReconnectAndCatchUp)
{
    auto connected = std::make_shared<RecordingValueListener>();
    auto heard = std::make_shared<RecordingChildListener>();
    db(1).get_reference(vx::db::connected_path).add_value_listener(connected);
    db(1).get_reference(room).add_child_listener(heard);
    answered(1);
    // The command closes the connections of the client user, so the writing client 0 is cut off as
    // well as the listening client 1.
    ASSERT_TRUE(vxt::redis_test_server().admin_command({"CLIENT", "KILL", "USER", vx::db::redis::LocalServer::client_user}));
    // The list starts with the true heard before the cut, so three values mean down once and up
    // again once.
    ASSERT_TRUE(vxt::pump_until([&] { return connected->values.size() == 3; }));
    EXPECT_EQ(connected->values, (std::vector<Value>{Value(true), Value(false), Value(true)}));
    // The write goes through client 0 after its own reconnection, and the event shows that client
    // 1 listens to the room again without a new add_child_listener.
    ASSERT_EQ(write(0, std::string(room) + "/g1", Value("x")), Error::none);
    ASSERT_TRUE(vxt::pump_until([&] { return heard->events.size() == 1; }));
    EXPECT_EQ(heard->events, (std::vector<std::string>{"added g1"})) << "the subscription came back";
}

TEST_F(RedisStore, AServerThatStopsAnsweringShowsAsDisconnectedAfterThreeSeconds)
{
    auto connected = std::make_shared<RecordingValueListener>();
    db(1).get_reference(vx::db::connected_path).add_value_listener(connected);
    answered(1);
    // A pause leaves the connections open while commands go unanswered. The client therefore sees
    // no closed socket and can only notice by its own waiting.
    ASSERT_TRUE(vxt::redis_test_server().admin_command({"CLIENT", "PAUSE", "4500", "ALL"}));
    const auto paused = std::chrono::steady_clock::now();
    // The false has to come while the pause of 4.5 s lasts; the limit of 6 s leaves a loaded
    // machine some room.
    ASSERT_TRUE(vxt::pump_until([&] { return connected->values.size() == 2; }, 6000));
    // The floor lies half a second below the 3 s wait, so that the test doesn't hang on exact
    // timing while still catching a client that gives up at once.
    EXPECT_GE(std::chrono::steady_clock::now() - paused, std::chrono::milliseconds(2500)) << "a ping waits 3 s";
    // Once the pause is over the client must return to true by itself.
    ASSERT_TRUE(vxt::pump_until([&] { return connected->values.size() == 3; }, 8000));
    EXPECT_EQ(connected->values, (std::vector<Value>{Value(true), Value(false), Value(true)}));
}

TEST_F(RedisStore, ChangesMadeWhileAwayArriveAsTheirCommitsOrAsOneDifference)
{
    vxt::seed(db(0), R"({"v2":{"GR":{"3":{"uidOne":{"o1":1,"v1":"a"}}}}})");
    auto heard = std::make_shared<RecordingChildListener>();
    db(1).get_reference(room).add_child_listener(heard);
    answered(1);
    // The first read brought the seeded children as events; they are dropped so that only the
    // changes made while away are counted.
    heard->events.clear();

    redis(1).set_link_up(false);
    // The writes begin only when the client knows that it is cut off. Before that, one of them
    // might still arrive over the live connection.
    ASSERT_TRUE(vxt::pump_until([&] { return !redis(1).connected(); })) << "the link cut";
    auto ref = db(0).get_reference(room);
    for (auto done : {ref.child("o1").set_value(Value(2)), ref.child("g1").set_value(Value("s")),
                      ref.child("v1").remove_value()})
        ASSERT_TRUE(vxt::wait_for(done));
    redis(1).set_link_up(true);
    ASSERT_TRUE(vxt::pump_until([&] { return heard->events.size() == 3; }));
    // Three commits arrive as three events in the order they were made, which a comparison of the
    // room before and after could not promise.
    EXPECT_EQ(heard->events, (std::vector<std::string>{"changed o1", "added g1", "removed v1"}));

    // More commits than the log keeps: the listener reads the room anew.
    heard->events.clear();
    redis(1).set_link_up(false);
    ASSERT_TRUE(vxt::pump_until([&] { return !redis(1).connected(); })) << "the link cut";
    std::vector<vx::db::Future<void>> many;
    // The values 3 to 399 make 397 commits and the removal below one more, 398 in all.
    for (int n = 3; n < 400; ++n)
        many.push_back(ref.child("o1").set_value(Value(n)));
    many.push_back(ref.child("g1").remove_value());
    for (const auto& done : many)
        ASSERT_TRUE(vxt::wait_for(done));
    redis(1).set_link_up(true);
    // The 398 commits shrink to two events, because only the difference between the old and the
    // new room is reported.
    ASSERT_TRUE(vxt::pump_until([&] { return heard->events.size() == 2; }));
    // The extra wait would bring out a third event, had the commits also been replayed one by one.
    vxt::pump_for(100);
    EXPECT_EQ(heard->events, (std::vector<std::string>{"removed g1", "changed o1"}));
    // The last event is "changed o1", so the last value recorded is the final 399 and none of
    // those between.
    EXPECT_EQ(heard->values.back(), Value(399));
}

TEST_F(RedisStore, ALargeReadComesInSlicesYetShowsOneCommit)
{
    // 6,000 leaves take three slices; a writer keeps setting the first and the last map's
    // counters together in one call, so every consistent reading shows them equal.
    Value library;
    // Counting from 10000 gives every key five digits, "-N10000" to "-N15999", so their text order
    // is also their number order and the two watched maps are the first and the last.
    for (int i = 0; i < 6000; ++i)
        library.assign(std::vector<std::string>{"-N" + std::to_string(10000 + i), "01_sstq"}, Value(0));
    auto seeded = db(0).get_reference("maps1/data").set_value(library);
    ASSERT_TRUE(vxt::wait_for(seeded));
    std::atomic<bool> stop{false};
    // Counts the writer's finished rounds, so the test can tell that it was really busy during the
    // reads.
    std::atomic<int> written{0};
    std::thread writer([&] {
        for (int n = 1; !stop; ++n) {
            // The third leaf goes to x0, x1 or x2 in a map that already exists. It changes the
            // shape of the data in the middle while the number of maps stays 6000.
            auto done = db(1).get_reference("maps1/data").update_children(
                {{"-N10000/01_sstq", Value(n)}, {"-N15999/01_sstq", Value(n)}, {"-N12000/x" + std::to_string(n % 3), Value(n)}});
            // The wait also ends on stop, so the join below is not held up by a commit still under
            // way.
            while (!stop && done.status() == vx::db::FutureStatus::pending)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++written;
        }
    });
    std::set<std::int64_t> seen;
    for (int i = 0; i < 6; ++i) {
        // If the slices of this read came from different commits, the first map could show n and
        // the last n + 1.
        const Value read = vxt::read(db(0), "maps1/data").value();
        ASSERT_EQ(read.as_map().size(), 6000u);
        const Value& first = read.child("-N10000").child("01_sstq");
        EXPECT_EQ(first, read.child("-N15999").child("01_sstq")) << "one commit";
        seen.insert(first.as_int64());
    }
    stop = true;
    // The thread uses locals of this test, so it must have ended before they go.
    writer.join();
    EXPECT_GT(written.load(), 6) << "the writer went on during the reads";
    // More than one counter value among the six reads shows that they did not all fall on the same
    // commit, which would make the equality above easy to meet.
    EXPECT_GT(seen.size(), 1u) << "the reads saw the writer's commits";
}

// The library's shard through writes of every shape: small and large values, nodes past a
// group's leaves or bytes, keys whose byte order differs from the tree's ("a", "a b", "a-b",
// "a/"), a write below a leaf, removals and replaced subtrees. After each, the reads inside the
// shard (which go by its packed index) give what the writes made.
TEST_F(RedisStore, ReadsInsideAShardGiveWhatEveryKindOfWriteMade)
{
    Value::Map many;
    // A hundred small leaves, k1000 to k1099, make a node large by their number.
    for (int i = 0; i < 100; ++i)
        many.emplace("k" + std::to_string(1000 + i), Value(i));
    Value::Map wide;
    // Ten values of 900 bytes make 9000 bytes, so this node is large by its bytes although it has
    // few leaves.
    for (int i = 0; i < 10; ++i)
        wide.emplace("w" + std::to_string(i), Value(std::string(900, static_cast<char>('a' + i))));
    const std::string big(2000, 'B');
    // The steps build on each other and their order matters: the removals of k1010 and w0, for
    // example, need the nodes written by earlier steps.
    const struct {
        const char* what;
        std::string path;           // relative to maps1
        std::vector<std::pair<std::string, Value>> update; // empty: remove `path`
    } steps[] = {
        {"a map's seven leaves", "data/-Na",
         {{"00_info", Value("q2 w20 h15 u0000abcd f001")}, {"01_sstq", Value(1)}, {"02_ssft", Value(2)},
          {"03_s_wq", Value(3)}, {"04_s_lq", Value(4)}, {"05_s_tp", Value(5.5)}, {"06_rate", Value(true)}}},
        {"a node of 100 leaves", "data", {{"-Nb", Value(many)}}},
        {"a large file", "serv_stor", {{"-Na", Value(big)}}},
        {"a small value grows large", "data/-Na", {{"00_info", Value(big)}, {"01_sstq", Value(2)}}},
        {"a large value shrinks", "data/-Na", {{"00_info", Value("short")}}},
        {"keys out of byte order", "data/-Nc",
         {{"a", Value(1)}, {"a-b/c", Value(2)}, {"a b", Value(3)}, {"ab/x", Value("y")}, {"a!", Value(false)}}},
        {"leaves past a group's bytes", "data", {{"-Nd", Value(wide)}}},
        {"removals in a full node", "data/-Nb",
         {{"k1010", Value()}, {"k1011", Value()}, {"k1090", Value()}, {"k1099", Value()}, {"k2000", Value(7)}}},
        {"removals of large and small leaves", "data/-Nd", {{"w0", Value()}, {"w9", Value()}, {"x", Value(1)}}},
        {"a write below a leaf", "data/-Nc/a", {{"deeper", Value(5)}}},
        {"a subtree replaced", "data", {{"-Nb", Value(Value::Map{{"only", Value(1)}})}}},
        {"a leaf at the shard's root", "", {{"top", Value(9)}}},
        {"a node removed", "data/-Nd", {}},
        {"the data removed", "data", {}},
    };
    // The expected tree is kept here in memory and given the same changes as the store, so each
    // read has something to be compared with that never went through Redis.
    Value model;
    // Turns a path below maps1 into its segments; the empty path gives none and so stands for the
    // model's root.
    auto at = [](const std::string& relative) {
        std::vector<std::string> segments;
        vx::db::split_path(relative, segments);
        return segments;
    };
    for (const auto& step : steps) {
        const std::string base = step.path.empty() ? "maps1" : "maps1/" + step.path;
        // A step without updates removes its path; the others go out as a single update_children
        // call.
        vx::db::Future<void> done = step.update.empty() ? db(0).get_reference(base).remove_value()
                                                        : db(0).get_reference(base).update_children(step.update);
        ASSERT_TRUE(vxt::wait_for(done)) << step.what;
        ASSERT_EQ(done.error(), Error::none) << step.what;
        // The model takes the step's path followed by the relative one: "data/-Nc" with "a-b/c"
        // becomes data, -Nc, a-b, c. A null value removes that place, as it does in the store.
        for (const auto& [relative, value] : step.update) {
            auto segments = at(step.path);
            for (auto& segment : at(relative))
                segments.push_back(segment);
            model.assign(segments, value);
        }
        if (step.update.empty())
            model.assign(at(step.path), Value());
        // After every step all these places are read, not only the one just written, so damage to
        // a neighbour shows too. They include the root, a single leaf, a leaf that later becomes a
        // node, and a path that never exists. Reading through client 1 keeps the writer's own
        // knowledge out of it.
        for (const std::string path : {"", "data", "data/-Na", "data/-Nb", "data/-Nc", "data/-Nd", "data/-Na/01_sstq",
                                        "data/-Nc/a", "serv_stor", "top", "nothing"})
            EXPECT_EQ(vxt::read(db(1), path.empty() ? "maps1" : "maps1/" + path).value(), model.at(at(path)))
                << step.what << ": maps1/" << path;
    }
}

// The packed read's slices, called as the client user with every slice size: groups, the
// path's own group and the listed leaves come whole, and a cursor of another path is refused.
TEST_F(RedisStore, PackedSlicesOfAnySizeGiveTheWholeSubtree)
{
    Value::Map maps;
    // Each map has two small leaves and a file of 1500 to 1504 bytes, so the subtree mixes values
    // that differ greatly in size.
    for (int i = 0; i < 5; ++i)
        maps.emplace("-N" + std::to_string(i), Value(Value::Map{{"00_info", Value("info " + std::to_string(i))},
                                                                {"01_sstq", Value(i)},
                                                                {"file", Value(std::string(1500 + i, 'F'))}}));
    ASSERT_TRUE(vxt::wait_for(db(0).get_reference("maps1/data").set_value(Value(maps))));
    // These add a leaf directly under data, beside the maps, and one directly under maps1, so that
    // inner nodes have leaves of their own. The whole tree now has 5 * 3 + 2 = 17 leaves.
    ASSERT_TRUE(vxt::wait_for(db(0).get_reference("maps1").update_children({{"data/own", Value(1)}, {"x", Value(2)}})));
    redisContext* raw = raw_client(vxt::redis_test_server());
    for (const std::string path : {"maps1", "maps1/data", "maps1/data/-N3", "maps1/data/-N3/file", "maps1/none"}) {
        // The plain read gives the whole subtree in one reply and serves as the measure for the
        // slices. %b takes a pointer and a length, so paths are passed by their exact size.
        auto* whole = static_cast<redisReply*>(redisCommand(raw, "FCALL_RO vx_read 0 %b", path.data(), path.size()));
        ASSERT_NE(whole, nullptr);
        Value expected;
        // The 1 skips the reply's first element, which is not a leaf.
        ASSERT_TRUE(vx::db::redis::decode_leaves(*whole, 1, path, expected));
        freeReplyObject(whole);
        // Sizes 1 to 3 put the cut at many different places, while 1000 should need no second
        // slice for 17 leaves. The size is sent as text, as every argument is.
        for (const std::string count : {"1", "2", "3", "1000"}) {
            Value tree;
            std::string cursor;
            int slices = 0;
            // An empty cursor asks for the first slice, each reply names the next one, and an
            // empty cursor in a reply ends the loop. The limit of 100 is far above what 17 leaves
            // need and stops a cursor that would run in circles.
            do {
                auto* reply = static_cast<redisReply*>(redisCommand(raw, "FCALL_RO vx_read_packed 0 %b %b %b", path.data(),
                                                                    path.size(), cursor.data(), cursor.size(),
                                                                    count.data(), count.size()));
                ASSERT_NE(reply, nullptr);
                // The slice is still used after its reply is freed, so take_packed must leave
                // nothing in it that points into the reply.
                vx::db::redis::PackedSlice slice;
                EXPECT_TRUE(vx::db::redis::take_packed(*reply, slice)) << path;
                freeReplyObject(reply);
                // The slices add up in one tree, so a leaf that two slices leave between them
                // would be missing at the end.
                vx::db::redis::add_packed(slice, path, tree);
                cursor = slice.cursor;
            } while (!cursor.empty() && ++slices < 100);
            EXPECT_EQ(tree, expected) << path << " in slices of " << count;
        }
    }
    // Cursors for places outside "maps1/data", or of no known form. "pmaps1/datax" is the subtle
    // one: its path begins with the text "maps1/data" and yet does not lie below that node, so
    // comparing beginnings alone would let it pass.
    for (const std::string cursor : {"gmaps0/data", "xmaps1", "q", "pmaps1/datax"})
        EXPECT_EQ(raw_answer(raw, {"FCALL_RO", "vx_read_packed", "0", "maps1/data", cursor, "10"}).at(0), "malformed slice")
            << cursor;
    redisFree(raw);
}

TEST_F(RedisStore, AServerWithoutPackedReadsIsReadInLeafSlices)
{
    Value::Map maps;
    // 1200 maps with two leaves each give the 2400 leaves that the slices are counted from below.
    for (int i = 0; i < 1200; ++i)
        maps.emplace("-N" + std::to_string(10000 + i), Value(Value::Map{{"01_sstq", Value(i)}, {"02_ssft", Value(-i)}}));
    ASSERT_TRUE(vxt::wait_for(db(0).get_reference("maps1/data").set_value(Value(maps))));
    // The same data read while the server still has packed reads is the measure for the slower
    // way.
    const Value packed = vxt::read(db(0), "maps1/data").value();
    ASSERT_EQ(packed.as_map().size(), 1200u);

    // The loaded library as an older server has it: without vx_read_packed.
    const auto& server = vxt::redis_test_server();
    redisContext* admin = redisConnect(server.host().c_str(), server.port());
    ASSERT_EQ(raw_answer(admin, {"AUTH", "admin", server.admin_password()}).at(0), "OK");
    // Asks the server for the library's own source, so the altered copy made below differs from
    // the loaded one in nothing but a single line.
    auto* listed = static_cast<redisReply*>(redisCommand(admin, "FUNCTION LIST WITHCODE LIBRARYNAME velonix"));
    ASSERT_TRUE(listed != nullptr && listed->type == REDIS_REPLY_ARRAY && listed->elements == 1);
    std::string code;
    const redisReply* library = listed->element[0];
    // A library is described as a flat list of names and values in turn, so the loop goes by twos
    // and takes the value after "library_code".
    for (std::size_t i = 0; i + 1 < library->elements; i += 2)
        if (std::string(library->element[i]->str, library->element[i]->len) == "library_code")
            code.assign(library->element[i + 1]->str, library->element[i + 1]->len);
    freeReplyObject(listed);
    // The full code is kept in code, because the shared server gets it back at the end.
    std::string older = code;
    const std::string registration = "redis.register_function{ function_name = 'vx_read_packed'";
    const auto at = older.find(registration);
    ASSERT_NE(at, std::string::npos);
    // Erases from the registration's start up to the line's end and leaves the line break. The
    // function's body stays in the library but can no longer be called by name.
    older.erase(at, older.find('\n', at) - at);
    ASSERT_EQ(raw_answer(admin, {"FUNCTION", "LOAD", "REPLACE", older}).at(0), "velonix");

    // The slow log, with no threshold, names every function the read called.
    ASSERT_EQ(raw_answer(admin, {"CONFIG", "SET", "slowlog-log-slower-than", "0"}).at(0), "OK");
    // Emptied after the threshold is set, so that the commands sent so far don't take up places in
    // the log.
    ASSERT_EQ(raw_answer(admin, {"SLOWLOG", "RESET"}).at(0), "OK");
    // Client 1 has not read anything in this test yet, so it has to find out for itself that
    // vx_read_packed is missing.
    EXPECT_EQ(vxt::read(db(1), "maps1/data").value(), packed);
    auto* log = static_cast<redisReply*>(redisCommand(admin, "SLOWLOG GET 100"));
    ASSERT_TRUE(log != nullptr && log->type == REDIS_REPLY_ARRAY);
    std::multiset<std::string> called;
    for (std::size_t i = 0; i < log->elements; ++i) {
        // The fourth field of a slow log entry holds the command's arguments. For FCALL and
        // FCALL_RO the argument at 1 is the function's name; other commands add their own words to
        // the set, which the counts below don't ask for.
        const redisReply* args = log->element[i]->element[3];
        if (args->elements > 1)
            called.insert(std::string(args->element[1]->str, args->element[1]->len));
    }
    freeReplyObject(log);
    // A client that tried the missing function before every slice would be counted twice here.
    EXPECT_EQ(called.count("vx_read_packed"), 1u) << "refused once";
    // 2400 leaves make one slice of 2000 and one of 400.
    EXPECT_EQ(called.count("vx_read_slice"), 2u) << "2,400 leaves in slices of 2,000";
    EXPECT_EQ(called.count("vx_read"), 0u) << "no read in one call";
    // The server is shared with the other tests, so both the threshold and the full library are
    // put back.
    EXPECT_EQ(raw_answer(admin, {"CONFIG", "SET", "slowlog-log-slower-than", "10000"}).at(0), "OK");
    EXPECT_EQ(raw_answer(admin, {"FUNCTION", "LOAD", "REPLACE", code}).at(0), "velonix");
    redisFree(admin);
}

TEST_F(RedisStore, MutationsWhoseReplyIsLostApplyOnce)
{
    std::vector<vx::db::Future<DataSnapshot>> done;
    for (int n = 0; n < 100; ++n)
        for (int i = 0; i < 3; ++i) {
            // In every round of ten, client 0 loses the reply in the first, client 1 in the second
            // and client 2 in the third. That makes ten lost replies for each client, 30 in 300
            // transactions.
            if (n % 10 == i)
                redis(i).lose_next_reply();
            // The clients all raise the same number at once, so a transaction may find its value
            // outdated and run its function again. The function must depend on nothing but the
            // value it is given.
            done.push_back(db(i).get_reference("count").run_transaction([](Value& value) {
                value = Value(value.as_int64() + 1);
                return TransactionResult::success;
            }));
        }
    for (const auto& future : done) {
        ASSERT_TRUE(vxt::wait_for(future, 20000));
        ASSERT_EQ(future.error(), Error::none);
    }
    // 100 rounds of three clients give exactly 300. A call applied again after its reply was lost
    // would push the sum above that, and one given up would leave it below.
    EXPECT_EQ(vxt::read(db(0), "count").value(), Value(300));

    redis(0).lose_next_reply();
    // The key is known before anything is written, so a repeated write goes to the same place.
    // Exactly one child must be in the list afterwards.
    auto set = db(0).get_reference("list").push_child();
    ASSERT_EQ(write(0, "list/" + set.key(), Value(1)), Error::none);
    EXPECT_EQ(vxt::read(db(1), "list").value().as_map().size(), 1u);
}

// Run by ValuesCrossProcesses in a child process: writes the table's values to the parent's
// server (VELONIX_DATABASE names it) and exits.
TEST(RedisWriterProcess, WritesTheValuesTable)
{
    // Both variables are required. An address alone may be set for other reasons, and an ordinary
    // run of all tests must not write these values.
    const char* url = std::getenv("VELONIX_DATABASE");
    if (url == nullptr || std::getenv("VELONIX_REDIS_WRITER") == nullptr)
        GTEST_SKIP() << "runs only as another test's child process";
    auto address = vx::db::redis::configured_address(url);
    ASSERT_TRUE(address.has_value());
    auto backend = vx::db::redis::make_redis_backend(*address);
    auto writer = backend->new_client();
    vxt::seed(*writer.database, R"({"x":{"min":-9223372036854775808,"big":4611686018427387904,"nine":9,"ninef":9.0,"c":"\u0001"}})");
    // The longest string allowed goes separately from the small values, so its own error can be
    // checked.
    auto mib = writer.database->get_reference("x/mib").set_value(Value(std::string(vx::db::max_string_bytes, 'm')));
    ASSERT_TRUE(vxt::wait_for(mib));
    ASSERT_EQ(mib.error(), Error::none);
}

TEST_F(RedisStore, ValuesCrossProcesses)
{
    // The environment carries the address of the parent's server, and the second variable lets the
    // writer test run instead of skipping itself.
    std::vector<std::string> environment = vxt::database_environment(vxt::redis_test_server());
    environment.push_back("VELONIX_REDIS_WRITER=1");
    auto writer = vxt::ChildProcess::start("RedisWriterProcess.*", environment);
    ASSERT_TRUE(writer);
    // The values may be read only after the child has ended well; until then some of them might
    // not be written.
    ASSERT_TRUE(writer->exited_well(30000));
    const Value got = vxt::read(db(1), "x").value();
    // Limits of the integer range, a whole number stored as an integer and again as a double, and
    // a control character: values that a careless text form would change on the way between two
    // processes.
    EXPECT_TRUE(got.child("min") == Value(std::numeric_limits<std::int64_t>::min()));
    EXPECT_TRUE(got.child("big") == Value(std::int64_t{1} << 62));
    EXPECT_TRUE(got.child("nine") == Value(9));
    EXPECT_TRUE(got.child("ninef") == Value(9.0));
    EXPECT_TRUE(got.child("c") == Value("\x01"));
    EXPECT_EQ(got.child("mib").as_string().size(), vx::db::max_string_bytes);
}

TEST_F(RedisStore, SignInGivesAServerMadeUidAndOnlyItsOwnTokenIsAccepted)
{
    auto signed_in = clients[0].auth->sign_in_anonymously();
    ASSERT_TRUE(vxt::wait_for(signed_in));
    ASSERT_EQ(signed_in.error(), Error::none);
    const auto user = clients[0].auth->current_user();
    ASSERT_TRUE(user.has_value());
    EXPECT_TRUE(vx::db::is_user_id(user->uid)) << user->uid;
    ASSERT_TRUE(vxt::wait_for(clients[1].auth->sign_in_anonymously()));
    // Two clients of one backend are two players, each with a uid of its own.
    EXPECT_NE(clients[1].auth->current_user()->uid, user->uid);
    EXPECT_EQ(write(0, "v2/waiting_for_game/1/" + user->uid + "/n", Value(1)), Error::none);

    // Tokens this server did not make: forged, or made by another server for the same uid.
    std::string folder = (std::filesystem::temp_directory_path() / "velonix-redis-other-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // Port 0 leaves the choice of the port to the start; the real one is read with port() below.
    auto other = vx::db::redis::LocalServer::start({folder, "127.0.0.1", 0, false});
    ASSERT_TRUE(other);
    // Host and user are those of the shared server; only the port and the password differ for the
    // second one.
    auto other_address = vxt::redis_test_address();
    other_address.port = other->port();
    other_address.password = other->client_password();
    RedisClient elsewhere(other_address);
    std::optional<vx::db::redis::Credentials> foreign;
    // The callback fills foreign later, while pump_until runs the posts, so foreign has to live
    // until then.
    elsewhere.sign_in([&foreign](std::optional<vx::db::redis::Credentials> got) { foreign = got; });
    ASSERT_TRUE(elsewhere.wait_connected(std::chrono::milliseconds(3000)));
    ASSERT_TRUE(vxt::pump_until([&] { return foreign.has_value(); }));
    // The second server has served its purpose once it has handed out a uid and a token.
    other.reset();
    std::filesystem::remove_all(folder);

    // One token is invented, the other is genuine but from the second server. Both are presented
    // with the uid the second server gave.
    for (const auto& token : {std::string(40, 'a'), foreign->token}) {
        redis(2).set_credentials({foreign->uid, token});
        // The path used here, x, must still be empty at the end, while y below takes the write
        // made after the new sign-in.
        EXPECT_EQ(write(2, "v2/waiting_for_game/1/x/n", Value(1)), Error::refused);
        // Refused, the player signs in anew, and its next write carries a token of this server.
        ASSERT_TRUE(vxt::pump_until([&] { return clients[2].auth->current_user().has_value(); }));
        // The new sign-in may not simply take over the uid that the refused credentials claimed.
        EXPECT_NE(clients[2].auth->current_user()->uid, foreign->uid);
        EXPECT_EQ(write(2, "v2/waiting_for_game/1/y/n", Value(1)), Error::none);
    }
    EXPECT_FALSE(vxt::read(db(0), "v2/waiting_for_game/1/x").exists()) << "a refused call changes nothing";
}

TEST(RedisExpiry, ASilentWaitingEntryGoesAtTheListsNextWriteAndSilentRoomsExpire)
{
    vx::clear_main_thread_posts();
    std::string folder = (std::filesystem::temp_directory_path() / "velonix-redis-expiry-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    vx::db::redis::ServerOptions options{folder, "127.0.0.1", 0, false};
    // The two limits are kept apart so that they can be observed one after the other: a single
    // entry goes after 1 s of silence, a whole shard after 2 s.
    options.entry_expiry_seconds = 1;
    options.shard_expiry_seconds = 2;
    // The values and uids written here are made up, such as a plain 1 in o1, which a server with
    // its access rules refuses.
    options.open_tree = true;
    std::string why;
    auto server = vx::db::redis::LocalServer::start(options, &why);
    ASSERT_TRUE(server) << why;
    auto address = vxt::redis_test_address();
    address.port = server->port();
    address.password = server->client_password();
    {
        auto backend = vx::db::redis::make_redis_backend(address);
        auto a = backend->new_client();
        auto b = backend->new_client();
        const std::string list = "v2/waiting_for_game/2";
        auto heard = std::make_shared<RecordingChildListener>();
        b.database->get_reference(list).add_child_listener(heard);
        // The listener must have started before the first write, or "added uidA" and "changed
        // uidA" could reach it as one event.
        ASSERT_TRUE(std::dynamic_pointer_cast<RedisClient>(b.database)->wait_answered(vxt::k_generous_wait)) << "the listener started";
        // True only when the write has both finished in time and succeeded.
        auto write = [](Client& client, const std::string& path, Value value) {
            auto done = client.database->get_reference(path).set_value(std::move(value));
            return vxt::wait_for(done) && done.error() == Error::none;
        };
        ASSERT_TRUE(write(a, list + "/uidA/n", Value(1)));
        ASSERT_TRUE(write(a, list + "/uidA/f", Value("x")));
        ASSERT_TRUE(write(b, list + "/uidB/n", Value(1)));
        ASSERT_TRUE(write(b, std::string(room) + "/o1", Value(1)));
        // 1.3 s lies between the two limits: uidA's entry has been silent for too long, while the
        // list itself has not yet expired.
        vxt::pump_for(1300);
        // uidB's entry is just as old as uidA's, but this write renews it, so only uidA's goes.
        ASSERT_TRUE(write(b, list + "/uidB/n", Value(2)));
        EXPECT_EQ(vxt::read(*b.database, list).value(), vxt::tree(R"({"uidB":{"n":2}})"));
        // Five events: two for uidA's two leaves, one for uidB, then the removal of uidA followed
        // by the change that caused it.
        ASSERT_TRUE(vxt::pump_until([&] { return heard->events.size() == 5; }));
        EXPECT_EQ(heard->events, (std::vector<std::string>{"added uidA", "changed uidA", "added uidB", "removed uidA",
                                                           "changed uidB"}))
            << "the removal is part of the write's commit";

        // 2.3 s without a write take both the room and the list past the shard limit of 2 s.
        vxt::pump_for(2300);
        EXPECT_FALSE(vxt::read(*a.database, room).exists());
        EXPECT_FALSE(vxt::read(*a.database, list).exists());
        // Nobody writes at this point, so there is no commit to announce the removal; the client
        // has to notice it by itself, within 3 s.
        ASSERT_TRUE(vxt::pump_until([&] { return heard->events.size() == 6; }, 3000)) << "the poll sees the list gone";
        EXPECT_EQ(heard->events.back(), "removed uidB");
    }
    // The inner block has ended, so the clients and their backend are gone before the server is.
    server.reset();
    std::filesystem::remove_all(folder);
    vx::clear_main_thread_posts();
}

// A server with its access rules, and signed-in players on it.
class RedisRules : public ::testing::Test {
protected:
    // The upper half is 0x0105, which the rules demand of a heartbeat, and the low 16 bits count:
    // 0x01050007. Adding 1 gives the next valid one.
    static constexpr std::int64_t heartbeat = (0x0105 << 16) | 7;

    void SetUp() override
    {
        vx::clear_main_thread_posts();
        folder = (std::filesystem::temp_directory_path() / "velonix-redis-rules-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        std::string why;
        vx::db::redis::ServerOptions options{folder, "127.0.0.1", 0, false};
        // A small limit, so that a test can reach the end of the day's uploads with a few calls.
        options.uploads_per_day = 3;
        server = vx::db::redis::LocalServer::start(options, &why);
        ASSERT_TRUE(server) << why;
        auto address = vxt::redis_test_address();
        address.port = server->port();
        address.password = server->client_password();
        backend = vx::db::redis::make_redis_backend(address);
        for (auto& player : players) {
            player = backend->new_client();
            // Each player must be signed in before its uid is read. The uids are collected in the
            // same order, so uids[i] belongs to players[i].
            ASSERT_TRUE(vxt::wait_for(player.auth->sign_in_anonymously()));
            uids.push_back(player.auth->current_user()->uid);
        }
    }
    void TearDown() override
    {
        // Players go first, then the backend, then the server they were connected to; the folder
        // is removed only when the server no longer uses it.
        for (auto& player : players)
            player = {};
        backend.reset();
        server.reset();
        std::filesystem::remove_all(folder);
        vx::clear_main_thread_posts();
    }

    // Writes as player i and returns the error, because many of these tests expect a refusal.
    Error write(int i, const std::string& path, Value value)
    {
        auto done = players[i].database->get_reference(path).set_value(std::move(value));
        EXPECT_TRUE(vxt::wait_for(done)) << path;
        return done.error();
    }

    std::string folder;
    std::unique_ptr<vx::db::redis::LocalServer> server;
    std::unique_ptr<vx::db::Backend> backend;
    Client players[4]; // two partners, a stranger, an operator
    std::vector<std::string> uids;
};

TEST_F(RedisRules, PlayersWriteOnlyWhatIsTheirsAndARefusedCallChangesNothing)
{
    // The partners' waiting entries and their room: seat 1 is the smaller uid.
    const int first = uids[0] < uids[1] ? 0 : 1;
    const int second = 1 - first;
    const std::string list = "v2/waiting_for_game/2/";
    // Both uids in rising order, with a space before, between and after. The two partners thus
    // write the same text into their entries.
    const std::string group = " " + std::min(uids[0], uids[1]) + " " + std::max(uids[0], uids[1]) + " ";
    // The room is named after the smaller uid and the path ends in a slash; where the room itself
    // is meant, the slash is cut off again.
    const std::string room = "v2/GR/" + uids[first].substr(0, 2) + "/" + uids[first] + "/";
    const std::string map = "maps1/data/-Nmap0000000000000001/";
    const std::string text = "txt_v_01/en/n/-Nmap0000000000000001/-Ntext000000000000001/";
    // Makes the fourth player an operator; in the table below it is the one that writes to
    // settings.
    ASSERT_TRUE(server->add_operator(uids[3]));
    // The order counts: both waiting entries with their group come before the room, and a map's
    // 00_info before its counters, its text and its file. Each line is written by the player who
    // has the right to it.
    const struct {
        int player;
        std::string path;
        Value value;
    } allowed[] = {
        {0, list + uids[0] + "/n", Value(heartbeat)},
        {0, list + uids[0] + "/f", Value(group)},
        {1, list + uids[1] + "/n", Value(heartbeat)},
        {1, list + uids[1] + "/f", Value(group)},
        {first, room + "o1", Value(heartbeat)},
        {second, room + "o2", Value(heartbeat)},
        {second, room + "g2", Value(std::string("\x05story\0", 7))},
        {first, room + "v1", Value("\x01\x02")},
        {3, "settings/01/k", Value(5)},
        {2, map + "00_info", Value("q1 w20 h15 u0000abcd f001")},
        {2, map + "01_sstq", Value(1)},
        {2, map + "02_ssft", Value(1)},
        {2, map + "03_s_wq", Value(1)},
        {2, map + "04_s_lq", Value(0)},
        {2, map + "05_s_tp", Value(1)},
        {2, map + "06_rate", Value((std::int64_t{1} << 32) | 1)},
        {2, text + "s", Value("a fine map")},
        {2, text + "o", Value(1)},
        {2, "maps1/serv_stor/-Nmap0000000000000001", Value("AAAA")},
    };
    // An ASSERT, because the refused cases below build on every one of these writes.
    for (const auto& c : allowed)
        ASSERT_EQ(write(c.player, c.path, c.value), Error::none) << c.path;
    // Taken after the allowed writes, so the comparison below covers all of them.
    const Value before = vxt::read(*players[0].database, "").value();

    // Each case breaks one rule and otherwise looks like an allowed write: the right player with a
    // wrong value, or a good value from the wrong player. The null values are removals. Sizes lie
    // clearly past the limit, as with the story of 600 KiB where 512 KiB are allowed.
    const struct {
        const char* name;
        int player;
        std::string path;
        Value value;
    } refused[] = {
        {"another's entry", second, list + uids[first] + "/n", Value(heartbeat + 1)},
        {"seat 2 writing g1", second, room + "g1", Value(std::string("\x05x\0", 3))},
        {"a stranger in the room", 2, room + "o3", Value(heartbeat)},
        {"the waiting-list wipe", second, "v2/waiting_for_game/2", Value()},
        {"the rooms wipe", second, "v2/GR", Value()},
        {"settings by a player", 0, "settings/01/k", Value(6)},
        {"maps0 by a player", 0, "maps0/data/Acampai/00_info", Value("q1 w20 h15 u0000abcd f001")},
        {"a second 00_info", 2, map + "00_info", Value("q1 w20 h15 u0000ffff f001")},
        {"a negative counter", 2, map + "01_sstq", Value(-1)},
        {"a 600 KiB story", first, room + "g1", Value(std::string(600 * 1024, 'x') + std::string(1, '\0'))},
        {"an 8-byte v", first, room + "v1", Value("12345678")},
        {"an o without 0x0105", first, room + "o1", Value(5)},
        {"o across 2^41", 2, text + "o", Value(std::int64_t{1} << 41)},
        {"06_rate into the kept mark", 2, map + "06_rate", Value(std::int64_t{1} << 62)},
        {"a second file", 2, "maps1/serv_stor/-Nmap0000000000000001", Value("BBBB")},
        {"an unknown path", 2, "elsewhere/x", Value(1)},
    };
    for (const auto& c : refused)
        EXPECT_EQ(write(c.player, c.path, c.value), Error::refused) << c.name;
    // Read through another player, so the answer comes from the server and not from what a refused
    // writer may still believe.
    EXPECT_TRUE(vxt::read(*players[2].database, "").value() == before) << "the tree is unchanged";

    // Without its closing slash the path names the whole room, and the null value asks for its
    // removal.
    EXPECT_EQ(write(second, room.substr(0, room.size() - 1), Value()), Error::refused) << "only uid1 removes the room";
    EXPECT_EQ(write(first, room.substr(0, room.size() - 1), Value()), Error::none) << "uid1 removes the room";
    // The room is gone at this point. The partner may still write its seat because its uid stands
    // in the group text of the waiting entries; the stranger below has no such entry.
    EXPECT_EQ(write(second, room + "o2", Value(heartbeat)), Error::none) << "the partner rejoins from the group";
    EXPECT_EQ(write(2, room + "o2", Value(heartbeat + 1)), Error::refused);
}

TEST_F(RedisRules, OverlappingSignInsMakeOnePlayerWhoseWritesAreItsOwn)
{
    // Other players have signed in during SetUp, so only the difference counts.
    const long long before = server->players_signed_in();
    Client player = backend->new_client();
    auto first = player.auth->sign_in_anonymously();
    // The second call is made before the first has been answered, which is the overlap this test
    // is about.
    auto second = player.auth->sign_in_anonymously(); // the game signs in at start and again for the settings
    ASSERT_TRUE(vxt::wait_for(first));
    ASSERT_EQ(first.error(), Error::none);
    const std::string uid = player.auth->current_user()->uid;
    // The path names the uid from the first sign-in. Had the second one brought in another
    // player's token, the server would refuse this write as one to another's entry.
    auto write = player.database->get_reference("v2/waiting_for_game/2/" + uid + "/n").set_value(Value(heartbeat));
    ASSERT_TRUE(vxt::wait_for(write) && vxt::wait_for(second));
    EXPECT_EQ(write.error(), Error::none) << "the write carries the uid the player was given";
    EXPECT_EQ(second.error(), Error::none);
    EXPECT_EQ(player.auth->current_user()->uid, uid);
    // Two calls but one more player: the second sign-in has to share the first one's result.
    EXPECT_EQ(server->players_signed_in(), before + 1) << "one player drawn";
}

TEST_F(RedisRules, CallsPastTheClientsOwnChecksAreRefusedToo)
{
    // A player's own program sends what the game's client never would, signed with its own token.
    redisContext* raw = raw_client(*server);
    // The reply is a pair, first the uid and then the token that proves it. Every later call has
    // to send both.
    const auto signed_in = raw_answer(raw, {"FCALL", "vx_sign_in", "0"});
    ASSERT_EQ(signed_in.size(), 2u);
    const std::string& uid = signed_in[0];
    const std::string& token = signed_in[1];
    // After the function's name come the number of Redis keys (0), the caller's name for itself,
    // the call's number, the uid, the token and the target. Then follow how many leaves are set
    // and, for each, its path and its value. The value's first letter is its type: "i5" is the
    // integer 5, "sA" the text A.
    auto write = [&](const std::string& path, const std::string& typed) {
        return raw_answer(raw, {"FCALL", "vx_write", "0", "raw", "1", uid, token, path, "1", path, typed}).at(0);
    };
    // Sizes stand just past their limits where possible: 1 MiB + 1 byte for a file, 4097 bytes for
    // a text, 256 bytes for an info. The double has the value 5.0, a number a counter could hold
    // as an integer, so it is refused for its type alone.
    const struct {
        const char* name;
        std::string path;
        std::string typed;
    } refused[] = {
        {"a 2 MiB file", "maps1/serv_stor/-Nbig", "s" + std::string(2 * 1024 * 1024, 'A')},
        {"a file just over 1 MiB", "maps1/serv_stor/-Nbig", "s" + std::string(1024 * 1024 + 1, 'A')},
        {"a 256-byte info", "maps1/data/-Nbig/00_info", "s" + std::string(256, 'q')},
        {"a 20-byte info", "maps1/data/-Nbig/00_info", "s" + std::string(20, 'q')},
        {"an info under a campaign key", "maps1/data/Acampgn/00_info", "s" + std::string(30, 'q')},
        {"a counter as a double", "maps1/data/-Nbig/01_sstq", "d4014000000000000"},
        {"a 4097-byte text", "txt_v_01/en/c/-Nbig/-Pk/s", "s" + std::string(4097, 't')},
        {"an entry of a forged uid", "v2/waiting_for_game/2/" + uids[0] + "/n", "i" + std::to_string(heartbeat)},
        {"a heartbeat with high bits", "v2/waiting_for_game/2/" + uid + "/n", "i" + std::to_string(heartbeat | (int64_t(1) << 40))},
        {"nine ids in f", "v2/waiting_for_game/2/" + uid + "/f", "s " + [&] {
             // Builds nine uids with a space after each; together with the leading space before
             // the call the text has the form of a group, but with too many members.
             std::string ids;
             for (int i = 0; i < 9; ++i)
                 ids += uid + " ";
             return ids;
         }()},
    };
    for (const auto& c : refused)
        EXPECT_EQ(write(c.path, c.typed), "refused") << c.name;
    // The same path that refused one byte more now takes exactly 1 MiB, which places the limit
    // between the two and shows that the path itself was never the reason.
    EXPECT_EQ(write("maps1/serv_stor/-Nbig", "s" + std::string(1024 * 1024, 'A')), "ok") << "1 MiB is allowed";
    EXPECT_EQ(write("v2/waiting_for_game/2/" + uid + "/n", "i" + std::to_string(heartbeat)), "ok");
    // The right uid with a token that isn't its own is answered with "badtoken", a different word
    // than for a broken rule.
    EXPECT_EQ(raw_answer(raw, {"FCALL", "vx_write", "0", "raw", "2", uid, std::string(40, '0'), "maps1/serv_stor/-Nx", "1",
                               "maps1/serv_stor/-Nx", "sA"})
                  .at(0),
              "badtoken");
    redisFree(raw);
    // None of the refused texts or infos left anything behind. Only serv_stor received a file, so
    // maps1/data must be empty.
    EXPECT_TRUE(vxt::read(*players[0].database, "txt_v_01").value().is_null());
    EXPECT_TRUE(vxt::read(*players[0].database, "maps1/data").value().is_null());
}

// Pings the server from a thread of its own and keeps the slowest answer (an error, such as
// BUSY from a call that never ends, counts as a very slow one).
class PingWatch {
public:
    // The connection is made on the calling thread, so a failure there is reported before the
    // pinging begins.
    explicit PingWatch(const vx::db::redis::LocalServer& server)
        : m_context(raw_client(server)), m_thread([this] { run(); })
    {
    }
    // The thread uses the context until it has ended, so the order is fixed: ask it to stop, join,
    // then free.
    ~PingWatch()
    {
        m_stop = true;
        m_thread.join();
        redisFree(m_context);
    }
    std::chrono::milliseconds slowest() const { return std::chrono::milliseconds(m_slowest_ms.load()); }
    // Counts every reply, errors too, so a caller can tell whether slowest() rests on enough
    // pings.
    int answered() const { return m_answered.load(); }

private:
    void run()
    {
        while (!m_stop) {
            const auto sent = std::chrono::steady_clock::now();
            // Something other than PONG is entered as 1,000,000 ms, far above what a test allows,
            // so an error can't pass for a quick answer.
            const bool pong = raw_answer(m_context, {"PING"}).at(0) == "PONG";
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
            // Only this thread writes the value, so reading it and storing the larger one needs no
            // exchange loop.
            m_slowest_ms = std::max<long long>(m_slowest_ms.load(), pong ? took.count() : 1000000);
            ++m_answered;
            // A short rest between pings keeps the watch itself from becoming a load on the
            // server.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    redisContext* m_context;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_slowest_ms{0};
    std::atomic<int> m_answered{0};
    // Declared last so that the context and the three counters are ready before the thread starts
    // to use them.
    std::thread m_thread;
};

TEST_F(RedisRules, HostileCallsAreRefusedWithNothingChangedWhileOthersAreServed)
{
    // What others hold: players[0]'s uploaded map with a vote and a name, players[1]'s room.
    const std::string map = "maps1/data/-Nmap0000000000000001/";
    const std::string name = "txt_v_01/en/n/-Nmap0000000000000001/-Ptext000000000000001/";
    const std::string other_room = "v2/GR/" + uids[1].substr(0, 2) + "/" + uids[1];
    // The room's leaf is written by player 1, whose uid names it; all the others come from player
    // 0.
    for (const auto& [path, value] : std::vector<std::pair<std::string, Value>>{
             {map + "00_info", Value("q1 w20 h15 u0000abcd f001 kept")},
             {map + "01_sstq", Value(0)},
             {map + "06_rate", Value(std::int64_t{1})},
             {name + "s", Value("a good name")},
             {name + "o", Value(1)},
             {other_room + "/o1", Value(heartbeat)}})
        ASSERT_EQ(write(path == other_room + "/o1" ? 1 : 0, path, value), Error::none) << path;

    // The hostile player's own program, signed in with its own token.
    redisContext* raw = raw_client(*server);
    const auto signed_in = raw_answer(raw, {"FCALL", "vx_sign_in", "0"});
    ASSERT_EQ(signed_in.size(), 2u);
    const std::string uid = signed_in[0];
    const std::string token = signed_in[1];
    const std::string own_room = "v2/GR/" + uid.substr(0, 2) + "/" + uid;
    // Each call takes a new number. With a number used before, the server could take it for the
    // repetition of an earlier call.
    int op = 0;
    // Targets are laid out flat: a path, the number of its leaves, then a path and a value for
    // each leaf, and after that the next target. A number of 0 sets no leaf and asks for the
    // path's removal.
    auto call = [&](std::vector<std::string> targets) {
        std::vector<std::string> args = {"FCALL", "vx_write", "0", "hostile", std::to_string(++op), uid, token};
        args.insert(args.end(), targets.begin(), targets.end());
        return raw_answer(raw, args).at(0);
    };
    // The common case, one target that is itself the only leaf.
    auto set = [&](const std::string& path, const std::string& typed) { return call({path, "1", path, typed}); };
    // This start raises the counter from 0 to 1, so the cases below begin from 1: i1000 is a jump
    // and i0 a step back. It also gives this player a start from which the play time is measured.
    ASSERT_EQ(set(map + "01_sstq", "i1"), "ok") << "a start counts";
    // One type letter, 512,000 bytes and a closing zero, which is within the 512 KiB (524,288
    // bytes) allowed for a story.
    const std::string story = "s" + std::string(500 * 1024, 'x') + std::string(1, '\0');
    ASSERT_EQ(set(own_room + "/g1", story), "ok") << "a story in its own room";
    // Taken after this player's two permitted writes, so from here on not one leaf may differ.
    const Value before = vxt::read(*players[2].database, "").value();

    // No call may hold the server: Redis notes every one that takes longer than the limit. Alone,
    // every call here stays far below 100 ms; the limit is set higher because a full run on a
    // loaded machine once stretched one past 100 ms by preemption alone.
    ASSERT_TRUE(server->admin_command({"CONFIG", "SET", "slowlog-log-slower-than", "500000"}));
    // Entries from before this point would otherwise be counted as slow calls at the end.
    ASSERT_TRUE(server->admin_command({"SLOWLOG", "RESET"}));
    PingWatch others(*server);
    // The first cases break the form of a call: wrong counts, a pair without its value,
    // overlapping targets, integers out of range or spelled with leading zeros, and texts that are
    // not valid UTF-8. The later ones are well formed but claim something this player has no right
    // to, such as another's name or room. For 06_rate the stored value is 1: i6 would add five to
    // the low half at once, and the other case raises the high half to 5 while the low half stays
    // at 1.
    const struct {
        const char* name;
        std::vector<std::string> targets;
    } hostile[] = {
        {"a count of -1", {map + "01_sstq", "-1", map + "01_sstq", "i2"}},
        {"a count past the arguments", {map + "01_sstq", "5", map + "01_sstq", "i2"}},
        {"a count that is no number", {map + "01_sstq", "1x", map + "01_sstq", "i2"}},
        {"an odd pair", {map + "01_sstq", "1", map + "01_sstq"}},
        {"a leaf outside its target", {map + "01_sstq", "1", "maps1/serv_stor/-Nx", "sA"}},
        {"one target inside another", {map, "0", map + "01_sstq", "1", map + "01_sstq", "i2"}},
        {"an integer past int64", {map + "01_sstq", "1", map + "01_sstq", "i92233720368547758070"}},
        {"an integer with leading zeros", {map + "01_sstq", "1", map + "01_sstq", "i02"}},
        {"a non-UTF-8 info", {"maps1/data/-Nnew/00_info", "1", "maps1/data/-Nnew/00_info", "s" + std::string(30, '\xff')}},
        {"a non-UTF-8 name", {"txt_v_01/en/n/-Nmap0000000000000001/-Pmine/s", "1", "txt_v_01/en/n/-Nmap0000000000000001/-Pmine/s", "s\xc3("}},
        {"a key holding \".\"", {"txt_v_01/en/n/-Nmap0000000000000001/-Pa.b/s", "1", "txt_v_01/en/n/-Nmap0000000000000001/-Pa.b/s", "sx"}},
        {"a huge value", {"maps1/serv_stor/-Nhuge", "1", "maps1/serv_stor/-Nhuge", "s" + std::string(3 * 1024 * 1024, 'A')}},
        {"a counter jump", {map + "01_sstq", "1", map + "01_sstq", "i1000"}},
        {"a counter set back to 0", {map + "01_sstq", "1", map + "01_sstq", "i0"}},
        {"play time past the time since the start", {map + "05_s_tp", "1", map + "05_s_tp", "i100"}},
        {"a forged vote of five keeps", {map + "06_rate", "1", map + "06_rate", "i6"}},
        {"the weight moved without a vote", {map + "06_rate", "1", map + "06_rate", "i" + std::to_string((std::int64_t{5} << 32) | 1)}},
        {"another's name rewritten", {name + "s", "1", name + "s", "sa bad name"}},
        {"another's name removed", {name.substr(0, name.size() - 1), "0"}},
        {"another's vote counter forged", {name + "o", "1", name + "o", "i2199023255553"}},
        {"a language wiped", {"txt_v_01/en", "0"}},
        {"another's room written", {other_room + "/o1", "1", other_room + "/o1", "i" + std::to_string(heartbeat + 1)}},
        {"a second room of its own", {"v2/GR/zz/" + uid + "/o1", "1", "v2/GR/zz/" + uid + "/o1", "i" + std::to_string(heartbeat)}},
        {"a story past 512 KiB", {own_room + "/g1", "1", own_room + "/g1", "s" + std::string(600 * 1024, 'x') + std::string(1, '\0')}},
    };
    // EXPECT lets all the cases run, so one that gets through doesn't hide the rest.
    for (const auto& c : hostile)
        EXPECT_EQ(call(c.targets), "refused") << c.name;
    EXPECT_TRUE(vxt::read(*players[2].database, "").value() == before) << "nothing changed";

    // One vote a player and map; uploads up to the day's limit (3 in this fixture).
    EXPECT_EQ(set(map + "06_rate", "i" + std::to_string((std::int64_t{1} << 32) | 2)), "ok") << "one keep vote of weight 1";
    EXPECT_EQ(set(map + "06_rate", "i" + std::to_string((std::int64_t{1} << 32) | 3)), "refused") << "a second vote";
    // Info and file go out together as two targets of one call, so an upload is either taken or
    // refused as a whole.
    auto upload = [&](int n) {
        const std::string key = "-Nupload" + std::to_string(n);
        const std::string info = "maps1/data/" + key + "/00_info";
        const std::string file = "maps1/serv_stor/" + key;
        return call({info, "1", info, "s" + std::string(30, 'q'), file, "1", file, "s" + std::string(1000, 'A')});
    };
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(upload(n), "ok") << n;
    // The fourth upload has the same form as the three before it, only its key is new, so nothing
    // but the day's count can be the reason.
    EXPECT_EQ(upload(3), "refused") << "past the day's uploads";

    // Stories filling a room: the change log keeps a bounded number of bytes.
    auto used_memory = [&] {
        std::string info;
        server->admin_command({"INFO", "memory"}, nullptr, &info);
        // The colon is part of the search, because other lines begin with "used_memory_" as well.
        // The 12 is the length of "used_memory:", and stoll stops at the end of the number.
        const auto at = info.find("used_memory:");
        return std::stoll(info.substr(at + 12));
    };
    const long long memory_before = used_memory();
    // Forty stories of 500 KiB come to about 19.5 MiB. A log that kept them all would break the
    // limit of 12 MiB below, while one of 4 MiB leaves plenty of room for the server's other
    // needs.
    for (int i = 0; i < 40; ++i) {
        std::string next = story;
        // Index 0 is the type letter, so index 1 is the first byte of the story. Going through the
        // alphabet makes each story differ from the one before, so every write is a real change.
        next[1] = static_cast<char>('a' + i % 26);
        ASSERT_EQ(set(own_room + "/g1", next), "ok");
    }
    EXPECT_LT(used_memory() - memory_before, 12ll << 20) << "40 stories of 500 KiB keep at most the log's 4 MiB";

    // The slowest ping says little if hardly any were answered, so more than ten are waited for
    // first.
    ASSERT_TRUE(vxt::pump_until([&] { return others.answered() > 10; }, 10000));
    std::string slow_calls;
    // The log's length is the number of commands that took over half a second inside the server
    // since the reset, the waiting on the network left out.
    ASSERT_TRUE(server->admin_command({"SLOWLOG", "LEN"}, nullptr, &slow_calls));
    EXPECT_EQ(slow_calls, "0") << "a call held the server";
    // The round trips include this loaded machine's scheduling: only a stall shows here.
    EXPECT_LT(others.slowest(), std::chrono::milliseconds(2000)) << "the server answered others throughout";
    redisFree(raw);
}

TEST(RedisAddress, ParsesTheAddressFormsAndRefusesTheRest)
{
    // The good cases show that a missing port means 6379, that a missing user stays empty and that
    // a closing slash is accepted. The bad ones have ports outside 1 to 65535, no host, another
    // scheme, or text after the port.
    const struct {
        const char* url;
        bool ok;
        const char* user;
        const char* host;
        int port;
    } cases[] = {
        {"redis://velonix@db.local:7000", true, "velonix", "db.local", 7000},
        {"redis://10.0.0.2", true, "", "10.0.0.2", 6379},
        {"redis://u:secret@h:1/", true, "u", "h", 1},
        {"redis://u@h:0", false, "", "", 0},
        {"redis://u@h:70000", false, "", "", 0},
        {"redis://u@:7000", false, "", "", 0},
        {"http://h:1", false, "", "", 0},
        {"redis://h:1x", false, "", "", 0},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto address = vx::db::redis::parse_address(c.url, &why);
        ASSERT_EQ(address.has_value(), c.ok) << c.url;
        if (!c.ok) {
            // A refusal has to give a reason, and that reason must not repeat a password.
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(why.find("secret"), std::string::npos);
            continue;
        }
        EXPECT_EQ(address->user, c.user) << c.url;
        EXPECT_EQ(address->host, c.host) << c.url;
        EXPECT_EQ(address->port, c.port) << c.url;
    }
    // The password is parsed into a field of its own and kept apart from the user.
    EXPECT_EQ(vx::db::redis::parse_address("redis://u:secret@h:1")->password, "secret");
}

TEST(RedisServerUsers, TheClientUserRunsOnlyTheFunctionsAndAWrongPasswordIsRefused)
{
    const auto& server = vxt::redis_test_server();
    auto address = vxt::redis_test_address();
    address.password = "wrong";
    RedisClient refused(address);
    // With a wrong password the client never counts as connected; half a second is given in case
    // it would.
    EXPECT_FALSE(refused.wait_connected(std::chrono::milliseconds(500)));

    RedisClient allowed(vxt::redis_test_address());
    EXPECT_TRUE(allowed.wait_connected(std::chrono::milliseconds(3000)));

    // Raw commands as the client user.
    const auto client = vxt::redis_test_address();
    // This connection is made without signing in, so its first command runs as the default user.
    redisContext* raw = redisConnect(client.host.c_str(), client.port);
    ASSERT_TRUE(raw != nullptr && raw->err == 0);
    auto answer = [raw](std::vector<std::string> args) { return raw_answer(raw, args).at(0); };
    // Redis begins the error with "NOAUTH " for a connection that has to sign in first; the seven
    // characters include the space.
    EXPECT_EQ(answer({"GET", "vx:shards"}).substr(0, 7), "NOAUTH ") << "the default user is off";
    EXPECT_EQ(answer({"AUTH", client.user, client.password}), "OK");
    // The list covers wiping, listing, scripts, settings and other clients. It also has a direct
    // write into one of the store's own hashes, which would go round the checks that the functions
    // make.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"FLUSHALL"}, {"KEYS", "*"}, {"FUNCTION", "LIST"}, {"CONFIG", "GET", "*"},
          {"EVAL", "return 1", "0"}, {"MONITOR"}, {"SET", "elsewhere", "1"}, {"SCAN", "0"},
          {"HSET", "vx:{settings}:v", "settings/01", "i1"}, {"CLIENT", "LIST"}, {"SCRIPT", "FLUSH"}})
        EXPECT_EQ(answer(command).substr(0, 7), "NOPERM ") << command[0];
    EXPECT_EQ(answer({"PING"}), "PONG");
    // The same kind of write succeeds through vx_write. This server takes it with an empty uid and
    // token.
    EXPECT_EQ(answer({"FCALL", "vx_write", "0", "raw", "1", "", "", "settings/01", "1", "settings/01", "i1"}), "ok")
        << "the functions are the way in";
    redisFree(raw);
    (void)server;
}

} // namespace

namespace {

TEST(RedisValueText, HostileValuesAreRefusedAndGoodOnesComeBackExactly)
{
    using vx::db::redis::decode_scalar;
    using vx::db::redis::encode_scalar;
    // Each value has exactly one accepted spelling, so "i007", "i-0" and hex digits in upper case
    // are refused although a number could be read from them. 9223372036854775808 is one more than
    // an int64 can hold, and a double needs all 16 hex digits and a finite value.
    const struct {
        const char* name;
        std::string text;
    } refused[] = {
        {"no type", ""},          {"unknown type", "x1"},         {"int with text", "i12x"},
        {"int too big", "i9223372036854775808"},                 {"bool with text", "tt"},
        {"short double", "d3ff"}, {"NaN bits", "d7ff8000000000000"}, {"infinity bits", "d7ff0000000000000"},
        {"leading zeros", "i007"}, {"minus zero", "i-0"},      {"upper-case hex", "d3FF0000000000000"},
        {"not UTF-8", "s\xff"},   {"over 1 MiB", "s" + std::string(vx::db::max_string_bytes + 1, 'x')},
    };
    for (const auto& c : refused) {
        Value out;
        EXPECT_FALSE(decode_scalar(c.text, out)) << c.name;
    }
    // Values that are easily damaged on the way: the smallest integer, negative zero, the smallest
    // positive double, 9 as a double and as an integer, and a text with a zero byte inside.
    for (const Value& value : {Value(std::numeric_limits<std::int64_t>::min()), Value(-0.0), Value(5e-324), Value(9.0),
                               Value(9), Value(false), Value(std::string("a\0b", 3))}) {
        Value out;
        ASSERT_TRUE(decode_scalar(encode_scalar(value), out));
        EXPECT_TRUE(out == value);
    }
}

} // namespace

namespace {

// Texts made of pieces that sit on the edges of the key and value rules.
std::string edgy_text(std::mt19937& random)
{
    // Numbers around the int64 limit, characters that matter in paths, control characters, valid
    // and malformed UTF-8, and hex digits for doubles. Joined together they make further cases:
    // "-" and "0" become "-0".
    static const char* const pieces[] = {
        "0", "1", "-", "9", "007", "9223372036854775807", "9223372036854775808", "a", "Z", " ", "/", ".", "#", "$",
        "[", "]", "\x01", "\x1f", "\x7f", "\xc2\x80", "\xc2\xa0", "\xc3\xa9", "\xe0\x80\x80", "\xed\xa0\x80",
        "\xef\xbf\xbf", "\xf0\x9f\x98\x80", "\xf4\x90\x80\x80", "\xf5", "\xff", "\xc0\xaf", "\xe2\x82", "ff", "FF",
        "7ff0000000000000", "3ff0000000000000", "fff8000000000000", "8000000000000000", "0123456789abcdef"};
    std::string text;
    // Zero to four pieces, so the empty text occurs too.
    const int count = static_cast<int>(random() % 5);
    for (int i = 0; i < count; ++i)
        text += pieces[random() % std::size(pieces)];
    // The pieces are C strings and end at a zero byte, so that byte has to be added separately, in
    // about one text of eight.
    if (random() % 8 == 0)
        text.push_back('\0');
    return text;
}

TEST(RedisStorable, TheServerStoresExactlyWhatTheClientsCanRead)
{
    // The server's checks and the client's are two codings of one definition: every value and
    // key either both take or both refuse, and what the server takes reads back exactly.
    redisContext* raw = raw_client(vxt::redis_test_server());
    ASSERT_TRUE(vxt::redis_test_server().clear());
    // The fixed seed makes every run try the same texts, so a disagreement can be repeated.
    std::mt19937 random(55);
    int op = 0;
    int taken = 0;
    auto check = [&](const std::string& path, const std::string& typed) {
        std::vector<std::string> segments;
        vx::db::Value value;
        // The client's side of the comparison: the path must split into at least one segment and
        // the value must decode.
        const bool readable = vx::db::split_path(path, segments) && !segments.empty() &&
                              vx::db::redis::decode_scalar(typed, value);
        // Each write has a new number, and path is both the target and its only leaf.
        const std::string answer =
            raw_answer(raw, {"FCALL", "vx_write", "0", "agree", std::to_string(++op), "", "", path, "1", path, typed}).at(0);
        // An ASSERT inside the lambda leaves only this one check; the loop goes on with the next
        // text.
        ASSERT_EQ(answer, readable ? "ok" : "refused") << "path \"" << path << "\" value \"" << typed << "\"";
        if (!readable)
            return;
        ++taken;
        // What the server took is read back over the same raw connection and compared with the
        // value the client's decoder made from the original text.
        auto* reply = static_cast<redisReply*>(redisCommand(raw, "FCALL_RO vx_read 0 %b", path.data(), path.size()));
        ASSERT_NE(reply, nullptr);
        vx::db::Value tree;
        EXPECT_TRUE(vx::db::redis::decode_leaves(*reply, 1, path, tree));
        EXPECT_TRUE(tree == value) << "path \"" << path << "\" value \"" << typed << "\"";
        freeReplyObject(reply);
    };
    // The last letter, x, is not a type, so a share of the values is refused by that alone.
    const std::string kinds = "tfidsx";
    for (int i = 0; i < 1500; ++i) {
        // Values get a fresh path each, so one can't affect the next. Keys are tried below agree/k
        // with the plain value "t"; a text holding "/" becomes several segments there, and an
        // empty one leaves the path ending in a slash.
        check("agree/v" + std::to_string(i), std::string(1, kinds[random() % kinds.size()]) + edgy_text(random));
        check("agree/k/" + edgy_text(random), "t");
    }
    // A key of 256 bytes and one of 257, on the two sides of a limit; the check is that server and
    // client draw the line at the same place.
    check("agree/" + std::string(256, 'k'), "t");
    check("agree/" + std::string(257, 'k'), "t");
    std::string deep = "agree";
    // "agree" and 31 times "/d" make 32 segments; the second check below adds a 33rd.
    for (int i = 1; i < 32; ++i)
        deep += "/d";
    check(deep, "t");
    check(deep + "/d", "t");
    // The longest text allowed and then one byte more, both at the same path.
    check("agree/big", "s" + std::string(vx::db::max_string_bytes, 'x'));
    check("agree/big", "s" + std::string(vx::db::max_string_bytes + 1, 'x'));
    // About 3000 texts are tried. If nearly all were refused, the two sides would agree without
    // much having been tested.
    EXPECT_GT(taken, 500) << "the table reaches both sides";
    redisFree(raw);
}

TEST(RedisStorable, ABadLeafInAReplyIsLeftOutAndTheRestStays)
{
    // A reply ["", "a/good", "i1", "a/bad", "i007", "a/b.c", "t", "a/more", "sok"].
    const char resp[] = "*9\r\n$0\r\n\r\n$6\r\na/good\r\n$2\r\ni1\r\n$5\r\na/bad\r\n$4\r\ni007\r\n"
                        "$5\r\na/b.c\r\n$1\r\nt\r\n$6\r\na/more\r\n$3\r\nsok\r\n";
    // The reader parses the bytes as if they had come from a server, which allows a reply with
    // leaves that the server's own checks would not have stored.
    redisReader* reader = redisReaderCreate();
    // The array's size includes the terminating zero of the literal, which isn't part of the
    // reply.
    redisReaderFeed(reader, resp, sizeof(resp) - 1);
    void* object = nullptr;
    ASSERT_EQ(redisReaderGetReply(reader, &object), REDIS_OK);
    ASSERT_NE(object, nullptr);
    Value tree;
    // The call succeeds in spite of the two bad leaves: "i007" has a leading zero and "b.c" holds
    // a dot. Decoding starts at element 1, after the empty text at the front.
    EXPECT_TRUE(vx::db::redis::decode_leaves(*static_cast<redisReply*>(object), 1, "a", tree));
    // Keys in the tree are relative to "a", so "a/good" becomes "good".
    EXPECT_EQ(tree, vxt::tree(R"({"good":1,"more":"ok"})"));
    freeReplyObject(object);
    redisReaderFree(reader);
}

TEST(RedisStorable, ABadLeafOrGroupInAPackedReplyIsLeftOutAndTheRestStays)
{
    // Groups at "a" (a good leaf, a bad key, an integer with leading zeros), at "a/n" (cut
    // short), at "other" (outside "a"), at "a/m" and one without its node; then a loose good
    // leaf and one without a value.
    using namespace std::string_literals;
    // Writes one text in the protocol's form, with its length computed, so the texts can be
    // changed without counting bytes: "sok" gives "$3", a line break, "sok" and another line
    // break.
    auto bulk = [](const std::string& text) { return "$" + std::to_string(text.size()) + "\r\n" + text + "\r\n"; };
    // A group is its node, a zero byte, then keys and values in turn, each after its length:
    // "4:good2:i1" is good = 1. The literals are split after each \0 on purpose, since a digit
    // directly behind it would be read as part of the escape. The s suffix keeps the zero bytes in
    // the string.
    const std::string resp = "*4\r\n:4\r\n" + bulk("ga/m") + "*5\r\n" + bulk("a\0"s "4:good2:i13:b.c1:t1:x4:i007") +
                             bulk("a/n\0"s "1:k3:sok9:cut") + bulk("other\0"s "1:k1:f") +
                             bulk("a/m\0"s "1:k17:d3ff0000000000000") + bulk("no zero here") + "*4\r\n" +
                             bulk("a/loose") + bulk("sfree") + bulk("a/bad") + bulk("");
    redisReader* reader = redisReaderCreate();
    redisReaderFeed(reader, resp.data(), resp.size());
    void* object = nullptr;
    ASSERT_EQ(redisReaderGetReply(reader, &object), REDIS_OK);
    ASSERT_NE(object, nullptr);
    vx::db::redis::PackedSlice slice;
    // The reply as a whole has the right shape, so it is taken; judging its single groups and
    // leaves must not make the call fail.
    EXPECT_TRUE(vx::db::redis::take_packed(*static_cast<redisReply*>(object), slice));
    // Freed before the slice is used, which shows that the slice holds its own copy of what it
    // needs.
    freeReplyObject(object);
    redisReaderFree(reader);
    // The reply's first two elements: the commit's number, and the cursor from which the next
    // slice would go on.
    EXPECT_EQ(slice.commit, 4);
    EXPECT_EQ(slice.cursor, "ga/m");
    Value tree;
    vx::db::redis::add_packed(slice, "a", tree);
    // From the group at "a" only good remains, and "a/m" gives m with k = 1.0. The group at "a/n"
    // is dropped entirely, even its readable first pair, because its end is missing. Of the loose
    // leaves the one with a value stays.
    EXPECT_EQ(tree, Value(Value::Map{{"good", Value(1)}, {"m", Value(Value::Map{{"k", Value(1.0)}})}, {"loose", Value("free")}}));
}

} // namespace

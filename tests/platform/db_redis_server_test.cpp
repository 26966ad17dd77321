// The networked store's server as an operator runs it (data kept in its folder): a restart keeps
// what players wrote, a start waits for a large data set to load, a signal stops it cleanly and
// the wrapper's death ends it.
#include "platform/backend/redis/redis_backend.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/main_thread.h"
#include "support/child_process.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using vx::db::Error;
using vx::db::Value;

// mkdtemp writes the real name over the six X's in the string's own buffer, so folder names an
// existing directory afterwards. The slash added at the end is what callers rely on when they
// append a bare file name, as in options.folder + "redis.log".
std::string temporary_folder(const char* name)
{
    std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(folder.data()) == nullptr)
        ADD_FAILURE() << "no temporary folder";
    return folder + "/";
}

// A file that can't be opened gives an empty text and no error. process_ended depends on this:
// when the /proc entry has vanished, it simply finds no state in the text.
std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gone, or a zombie waiting for whoever adopted it.
bool process_ended(pid_t pid)
{
    // Signal 0 delivers nothing and only asks whether the process exists. Just ESRCH means it is
    // gone; another error, such as a missing permission, still means a process is there.
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    // A zombie still answers kill(pid, 0), so its state has to come from /proc.
    const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
    // The state letter follows the program's name in parentheses, and that name may itself hold ")
    // ", hence the search from the end. In "123 (redis-server) Z 1" the match is at 17 and the
    // letter at 19.
    const auto state = stat.rfind(") ");
    return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] == 'Z';
}

// Waits on a condition with a generous real-time limit.
bool eventually(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30))
{
    // The steady clock keeps the limit right even if the system's time is set during the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the limit, so one that already holds succeeds at once.
    // Nothing here runs the main thread's posts, so a condition that waits for a delivered
    // callback would not be met by this loop.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A rules server that keeps its data, started and started again on one folder and port.
class RedisKeptData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Posts left over from an earlier test would otherwise run inside this one.
        vx::clear_main_thread_posts();
        options.folder = temporary_folder("velonix-redis-kept");
        options.keep_data = true;
        start();
    }
    void TearDown() override
    {
        // The server keeps its data in the folder, so it is stopped before the folder is removed.
        stop();
        std::filesystem::remove_all(options.folder);
        vx::clear_main_thread_posts();
    }

    void start()
    {
        // ASSERT_TRUE leaves only start() when the server doesn't come up; backend then stays
        // unset and the reason given by the server is in the failure's text.
        std::string why;
        server = vx::db::redis::LocalServer::start(options, &why);
        ASSERT_TRUE(server) << why;
        // The port actually used goes back into the options, so a later start() asks for the same
        // one.
        options.port = server->port();
        // The backend's own player keeps its uid and token in a file, as the game's does in its
        // writable folder.
        backend = vx::db::redis::make_redis_backend(vxt::client_address(*server), options.folder + "player");
    }
    // SIGTERM, as the wrapper's stop and an operator's kill send it.
    void stop()
    {
        // The backend goes before the server it talks to, and the posts it left are dropped last
        // so that none of them runs against the next backend.
        backend.reset();
        server.reset();
        vx::clear_main_thread_posts();
    }
    // Signs in the backend's own player, whose file in the folder survives stop(). That is why a
    // second call after a restart can be compared with the uid of the first.
    std::string signed_in()
    {
        EXPECT_TRUE(vxt::wait_for(backend->auth().sign_in_anonymously()));
        return backend->auth().current_user()->uid;
    }
    // Keys in values may be paths of several segments below path. A refusal is returned for the
    // test to judge; only a write that doesn't finish in time fails here.
    Error write(const std::string& path, std::vector<std::pair<std::string, Value>> values)
    {
        auto done = backend->database().get_reference(path).update_children(values);
        EXPECT_TRUE(vxt::wait_for(done)) << path;
        return done.error();
    }

    vx::db::redis::ServerOptions options;
    std::unique_ptr<vx::db::redis::LocalServer> server;
    std::unique_ptr<vx::db::Backend> backend;
};

TEST_F(RedisKeptData, ARestartKeepsTheLibraryVotesTextsAndARoom)
{
    const std::string uid = signed_in();
    // The room lies under the first two characters of its owner's uid: "abXY" gives
    // "v2/GR/ab/abXY".
    const std::string room = "v2/GR/" + uid.substr(0, 2) + "/" + uid;
    // The upper half is 0x0105 and the lower 16 bits count: this is 0x01050003, and the heartbeat
    // + 1 written after the restart is 0x01050004, with the upper half untouched.
    const std::int64_t heartbeat = (0x0105 << 16) | 3;
    ASSERT_EQ(write("maps1", {{"data/-Nkept/00_info", Value("q1 w20 h15 u0000abcd f001 kept")},
                              {"data/-Nkept/01_sstq", Value(0)},
                              {"serv_stor/-Nkept", Value("AAAA")}}),
              Error::none);
    ASSERT_EQ(write("maps1/data/-Nkept", {{"06_rate", Value((std::int64_t{1} << 32) | 1)}}), Error::none);
    ASSERT_EQ(write("txt_v_01/en/n/-Nkept", {{"TL", Value(1)}, {"-Ptext/s", Value("kept name")}, {"-Ptext/o", Value(1)}}),
              Error::none);
    // The explicit length 7 keeps the closing zero byte, which a plain C string would lose.
    ASSERT_EQ(write(room, {{"o1", Value(heartbeat)}, {"g1", Value(std::string("\x05story\0", 7))}}), Error::none);
    const Value before = vxt::read(backend->database(), "").value();
    // Without this check two empty trees would pass as "everything read back".
    ASSERT_FALSE(before.is_null());

    stop();
    start();
    EXPECT_EQ(signed_in(), uid) << "the player's sign-in holds across the restart";
    EXPECT_TRUE(vxt::read(backend->database(), "").value() == before) << "everything read back";
    EXPECT_EQ(write(room, {{"o1", Value(heartbeat + 1)}}), Error::none) << "the room goes on";
    // NOPERM is the prefix Redis gives to a command its access lists deny.
    EXPECT_EQ(file_text(options.folder + "redis.log").find("NOPERM"), std::string::npos)
        << "the replay refused nothing";
}

// What a server kept from before the shards' packed indexes: the same leaves without the
// index's keys (found by their patterns, since their prefix is the server's secret).
bool drop_packed_indexes(const vx::db::redis::LocalServer& server)
{
    // The script returns how many keys it deleted. "0" counts as a failure, so a test can't go on
    // believing an index was dropped when there was none.
    std::string dropped;
    return server.admin_command({"EVAL",
                                 "local n = 0 for _, pattern in ipairs({'*:g', '*:x', '*:gn'}) do "
                                 "for _, k in ipairs(redis.call('KEYS', pattern)) do redis.call('DEL', k) n = n + 1 end end "
                                 "return n",
                                 "0"},
                                nullptr, &dropped) &&
           dropped != "0";
}

// Whether the library shard's packed index is of its latest commit.
bool library_indexed(const vx::db::redis::LocalServer& server)
{
    // The script finds the key ending in "{maps1}:n", cuts off its last letter and appends "gn" to
    // reach the index's number. Equal numbers answer 1; a missing key on either side, or a failed
    // call, ends as false.
    std::string answer;
    server.admin_command({"EVAL",
                          "local n = redis.call('KEYS', '*{maps1}:n')[1] "
                          "return n and redis.call('GET', n) == redis.call('GET', string.sub(n, 1, -2) .. 'gn') and 1 or 0",
                          "0"},
                         nullptr, &answer);
    return answer == "1";
}

TEST_F(RedisKeptData, ALibraryKeptWithoutItsIndexReadsTheSameAndIsIndexedAtTheNextStartOrWrite)
{
    signed_in();
    for (const std::string key : {"-Nkept1", "-Nkept2", "-Nkept3"})
        ASSERT_EQ(write("maps1", {{"data/" + key + "/00_info", Value("q1 w20 h15 u0000abcd f001 " + key)},
                                  {"data/" + key + "/01_sstq", Value(0)},
                                  {"serv_stor/" + key, Value(std::string(3000, 'A'))}}),
                  Error::none);
    // Both lambdas reach backend through the fixture when they are called, so they go on working
    // after the restart has replaced it.
    auto library = [&] { return vxt::read(backend->database(), "maps1").value(); };
    auto data = [&] { return vxt::read(backend->database(), "maps1/data").value(); };
    const Value before = library();
    const Value before_data = data();
    // The index must be there first, or dropping it below would prove nothing.
    ASSERT_TRUE(library_indexed(*server));

    ASSERT_TRUE(drop_packed_indexes(*server));
    EXPECT_FALSE(library_indexed(*server));
    EXPECT_EQ(library(), before) << "read by its leaves";
    EXPECT_EQ(data(), before_data);
    stop();
    start();
    EXPECT_TRUE(library_indexed(*server)) << "indexed at the start";
    EXPECT_EQ(library(), before);
    EXPECT_EQ(data(), before_data);

    // This time the server keeps running, so only the write that follows can bring the index back.
    ASSERT_TRUE(drop_packed_indexes(*server));
    ASSERT_EQ(write("maps1/data/-Nkept2", {{"01_sstq", Value(1)}}), Error::none);
    EXPECT_TRUE(library_indexed(*server)) << "indexed by the write";
    // The expected tree is the old one with a single leaf changed. An index rebuilt from the
    // written leaf alone would lose the other maps and show up here.
    Value after = before;
    after.assign(std::vector<std::string>{"data", "-Nkept2", "01_sstq"}, Value(1));
    EXPECT_EQ(library(), after);
}

TEST_F(RedisKeptData, AStartAfterALargeDataSetWaitsForItToLoad)
{
    // Redis takes a good part of a second to load 300,000 keys again.
    ASSERT_TRUE(server->admin_command(
        {"EVAL", "for i = 1, 300000 do redis.call('SET', 'bulk:' .. i, string.rep('x', 40)) end return 1", "0"}));
    stop();
    start();
    std::string keys;
    ASSERT_TRUE(server->admin_command({"DBSIZE"}, nullptr, &keys));
    // At least 300,000, since the store may hold keys of its own beside the bulk ones.
    EXPECT_GE(std::stoll(keys), 300000);
    signed_in();
    EXPECT_EQ(write("maps1/data/-Nafter", {{"01_sstq", Value(0)}}), Error::none) << "the functions are loaded";
}

#ifdef VELONIX_DB_SERVER
// The wrapper scripts/db-server runs, on a free loopback port.
class RedisWrapper : public ::testing::Test {
protected:
    void SetUp() override { folder = temporary_folder("velonix-db-server"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Starts the wrapper; the server's process id once it listens, -1 when it never does.
    pid_t start()
    {
        wrapper = vxt::ChildProcess::start_program(
            {VELONIX_DB_SERVER, "--folder", folder, "--bind", "127.0.0.1", "--port", std::to_string(free_port())}, {});
        if (!wrapper)
            return -1;
        // The wrapper reports the server in a line such as "db-server: redis-server 4242". The
        // prefix is cut off and 4242 returned; no such line within 30 s gives -1.
        const auto line = wrapper->read_line_starting("db-server: redis-server ", 30000);
        if (!line)
            return -1;
        return static_cast<pid_t>(std::stol(line->substr(std::string("db-server: redis-server ").size())));
    }
    // Binding to port 0 lets the kernel pick an unused port, which getsockname then reads back.
    // The socket is closed before returning so that the server can bind that port itself.
    static int free_port()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        // The port is in network byte order in the address, hence ntohs.
        return ntohs(address.sin_port);
    }

    std::string folder;
    std::unique_ptr<vxt::ChildProcess> wrapper;
};

TEST_F(RedisWrapper, SigtermStopsTheServerCleanly)
{
    // The server's id is taken while the wrapper lives, because the test has to follow the process
    // after the wrapper has gone.
    const pid_t redis = start();
    ASSERT_GT(redis, 0) << (wrapper ? wrapper->output() : "no wrapper");
    ::kill(wrapper->pid(), SIGTERM);
    EXPECT_TRUE(wrapper->exited_well(60000)) << wrapper->output();
    // The server was started by the wrapper and not by this process, so its end is polled for and
    // can't be waited on as a child's.
    EXPECT_TRUE(eventually([&] { return process_ended(redis); })) << "the server ended";
    const std::string log = file_text(folder + "redis.log");
    EXPECT_NE(log.find("ready to exit, bye bye"), std::string::npos) << "a clean shutdown:\n" << log;
    EXPECT_NE(log.find("DB saved on disk"), std::string::npos) << "its data saved";
}

TEST_F(RedisWrapper, TheWrappersDeathEndsTheServer)
{
    const pid_t redis = start();
    ASSERT_GT(redis, 0) << (wrapper ? wrapper->output() : "no wrapper");
    wrapper->kill_now();
    EXPECT_TRUE(eventually([&] { return process_ended(redis); })) << "redis-server " << redis << " outlived its wrapper";
    // The last line of the log shows that the server went through its own shutdown and was not
    // simply cut off.
    EXPECT_NE(file_text(folder + "redis.log").find("ready to exit, bye bye"), std::string::npos) << "a clean shutdown";
}
#endif

} // namespace

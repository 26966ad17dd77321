// The embedded store killed mid-write: a writer process is killed at random points of its
// writes, again and again, and after each kill the store opens, whole, with every write the
// writer was told had completed.
#include "platform/backend/embedded_store.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/main_thread.h"
#include "support/db_test_support.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using vx::db::Value;

// The kills of one run: VELONIX_STORE_KILLS when set (the full figure is 200).
int kill_rounds()
{
    const char* set = std::getenv("VELONIX_STORE_KILLS");
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : 40;
}

struct Writer {
    pid_t pid = -1;
    int reports = -1;
    std::string pending;
    std::int64_t last_reported = 0;
};

Writer start_writer(const std::string& file)
{
    Writer writer;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return writer;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    char* argv[] = {const_cast<char*>(VELONIX_STORE_WRITER), const_cast<char*>(file.c_str()), nullptr};
    if (posix_spawn(&writer.pid, VELONIX_STORE_WRITER, &actions, nullptr, argv, environ) != 0)
        writer.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    writer.reports = pipe_ends[0];
    return writer;
}

// Reads what the writer printed; false at the end of its output.
bool read_reports(Writer& writer)
{
    char buffer[4096];
    const ssize_t n = ::read(writer.reports, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return true;
    if (n <= 0)
        return false;
    writer.pending.append(buffer, std::size_t(n));
    for (auto end = writer.pending.find('\n'); end != std::string::npos; end = writer.pending.find('\n')) {
        writer.last_reported = std::stoll(writer.pending.substr(0, end));
        writer.pending.erase(0, end + 1);
    }
    return true;
}

TEST(EmbeddedStoreCrash, EveryCompletedWriteSurvivesAKillAndTheStoreOpensEachTime)
{
    vx::clear_main_thread_posts();
    const std::string folder = vxt::fresh_test_folder();
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "tree.db";
    std::mt19937 random(57);
    std::int64_t reported = 0;
    const int rounds = kill_rounds();
    for (int round = 0; round < rounds; ++round) {
        Writer writer = start_writer(file);
        ASSERT_GT(writer.pid, 0);
        // Killed after a few completed writes, at some point of the next ones.
        const std::int64_t kill_after = reported + 1 + std::int64_t(random() % 4);
        while (writer.last_reported < kill_after && read_reports(writer)) {
        }
        ASSERT_GE(writer.last_reported, kill_after) << "round " << round << ": the writer stopped by itself";
        ::usleep(useconds_t(random() % 3000));
        ::kill(writer.pid, SIGKILL);
        while (read_reports(writer)) {
        }
        ::close(writer.reports);
        int status = 0;
        ::waitpid(writer.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        reported = writer.last_reported;

        auto store = vx::db::EmbeddedStore::open_file(file);
        ASSERT_TRUE(store) << "round " << round;
        ASSERT_EQ(store->set_aside_path(), "") << "round " << round << ": the store was damaged";
        auto client = store->new_client();
        const Value tree = vxt::read(*client.database, "").value();
        const std::int64_t stored = tree.child("a").as_int64();
        ASSERT_GE(stored, reported) << "round " << round << ": a completed write was lost";
        ASSERT_EQ(tree.child("b"), tree.child("a")) << "round " << round << ": half an update";
        reported = stored;
    }
    EXPECT_TRUE(vx::take_file_problems().empty());
}

} // namespace

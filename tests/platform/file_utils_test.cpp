/*
 * Runs the file functions against real files: choosing the writable folder, replacing and reading
 * whole files, listing, removing and finding assets. Each test gets a fresh folder and builds
 * paths by appending to it. Asynchronous calls do their work on a worker and post the completion
 * to the main thread queue, so a test first waits for the file work and then runs the posts. That
 * queue and the search paths outlive a test, so the fixture clears them.
 */
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = vxt::fresh_test_folder();
        // Stops the test, since an empty prefix would turn all paths below into ones relative to
        // the working directory.
        ASSERT_FALSE(m_folder.empty());
        // A completion left over from an earlier test could refer to locals that are gone.
        vx::clear_main_thread_posts();
        vx::clear_search_paths();
    }
    void TearDown() override { vx::clear_search_paths(); }

    // Lets the worker finish, then steps one frame.
    static void finish_file_work_and_step_a_frame()
    {
        // Waiting comes first: run the other way round, the queue could still be empty and the
        // completion would be missed.
        vx::wait_for_file_work();
        vx::run_main_thread_posts();
    }

    // Ends with a slash, as the tests append names directly.
    std::string m_folder;
};

// Sets or unsets a variable for one scope, restoring it afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable, while an empty string sets it to empty. The name is kept
    // as a pointer, so it must outlive the object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    // Holds no value if the variable was unset, which is not the same as set to an empty string.
    std::optional<std::string> m_old;
};

} // namespace

TEST_F(FileUtilsTest, TheWritableFolderFollowsTheEnvironmentEndsWithASlashAndExists)
{
    const std::string root = m_folder;
    // A null pointer means the variable is unset, "" that it is set but empty; both make the
    // choice move on to the next variable.
    struct Case {
        const char* data_dir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // VELONIX_DATA_DIR wins and is used as it is; XDG_DATA_HOME gets velonix/ added and HOME gets
    // .local/share/velonix/. A slash already at the end is not doubled: "HOME/" gives HOME/.local
    // and so on.
    const Case cases[] = {
        {"DATA", "XDG/", "HOME", root + "DATA/"},
        {"DATA/", nullptr, nullptr, root + "DATA/"},
        {"", "XDG", "HOME", root + "XDG/velonix/"},
        {nullptr, "", "HOME/", root + "HOME/.local/share/velonix/"},
    };
    // A set variable is placed under this test's folder; an empty one stays empty.
    auto under_root = [&root](const char* value) { return *value ? root + value : std::string(); };
    for (const Case& c : cases) {
        // The helper reads the first character, so null has to be sorted out before the call.
        const std::string data_dir = c.data_dir ? under_root(c.data_dir) : "";
        const std::string xdg = c.xdg ? under_root(c.xdg) : "";
        const std::string home = c.home ? under_root(c.home) : "";
        ScopedEnv env_data("VELONIX_DATA_DIR", c.data_dir ? data_dir.c_str() : nullptr);
        ScopedEnv env_xdg("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        ScopedEnv env_home("HOME", c.home ? home.c_str() : nullptr);
        EXPECT_EQ(vx::writable_path(), c.expected);
        // The test creates none of these folders itself, so finding one shows that asking for the
        // path made it.
        EXPECT_TRUE(vx::folder_exists(c.expected)) << c.expected;
    }
}

TEST_F(FileUtilsTest, WholeFilesAreWrittenReplacedReadSizedAndRemoved)
{
    const std::string path = m_folder + "games/local/last_game.vlx";
    // Zero bytes and a newline would be lost or changed by string or text handling, and the zero
    // at the end checks the length.
    const std::vector<std::uint8_t> bytes = {0x56, 0x00, 0xFF, 0x0A, 0x00};

    EXPECT_FALSE(vx::write_file(path, bytes)); // the folder is not there yet
    EXPECT_FALSE(vx::file_exists(path));
    EXPECT_FALSE(vx::file_exists(path + ".tmp"));
    // A missing file gives -1, which keeps it apart from an empty one with size 0.
    EXPECT_EQ(vx::file_size(path), -1);

    ASSERT_TRUE(vx::create_folder(m_folder + "games/local/"));
    EXPECT_TRUE(vx::create_folder(m_folder + "games/local/")); // already there
    ASSERT_TRUE(vx::write_file(path, std::string(40000, 'x')));
    // Five bytes replace 40000; a write over the old content without cutting it would leave a size
    // of 40000.
    ASSERT_TRUE(vx::write_file(path, bytes));
    EXPECT_TRUE(vx::file_exists(path));
    EXPECT_FALSE(vx::file_exists(m_folder + "games/local/")); // a folder is not a file
    EXPECT_EQ(vx::file_size(path), 5);
    EXPECT_FALSE(vx::file_exists(path + ".tmp"));

    // Starts filled, so a read that appended instead of replacing would show.
    std::vector<std::uint8_t> read_back = {1, 2, 3};
    ASSERT_TRUE(vx::read_file(path, read_back));
    EXPECT_EQ(read_back, bytes);
    EXPECT_LT(read_back.capacity(), 1024u) << "a small file read holds no room for more"; // pictures keep their bytes
    // A failed read must leave the caller's buffer alone, so callers can preset a fallback.
    std::string missing = "kept";
    EXPECT_FALSE(vx::read_file(path + "x", missing));
    EXPECT_EQ(missing, "kept");

    ASSERT_TRUE(vx::write_file(path, std::vector<std::uint8_t>{})); // an empty file is a file too
    EXPECT_EQ(vx::file_size(path), 0);

    EXPECT_TRUE(vx::remove_file(path));
    EXPECT_FALSE(vx::remove_file(path));
    EXPECT_FALSE(vx::file_exists(path));
}

// Peak memory of this process so far, in KiB.
long peak_memory_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is a high-water mark that never falls, so a difference shows
    // even memory already given back.
    return usage.ru_maxrss;
}

// A read takes no more than its bound, never waits on a pipe and never reads a device: a 1 GiB
// sparse file, a pipe and a link to /dev/zero are refused at once, reading nothing.
TEST_F(FileUtilsTest, ReadsRefuseLargeFilesPipesAndDevicesAtOnce)
{
    const std::string big = m_folder + "big.vlx";
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Growing the file this way writes no data, so the 1 GiB takes almost no disk space. The cast
    // makes the shift happen in off_t.
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);
    ::close(fd);
    const std::string pipe = m_folder + "settings.json";
    // Nobody opens the writing end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string zero = m_folder + "zero";
    // The device never reports an end, so reading until the end would not stop.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);

    const long peak_before = peak_memory_kib();
    for (const std::string& path : {big, pipe, zero}) {
        std::string out = "kept";
        EXPECT_FALSE(vx::read_file(path, out)) << path;
        EXPECT_EQ(out, "kept");
    }
    // 64 x 1024 KiB is 64 MiB, far below the 1 GiB that loading the big file would take.
    EXPECT_LT(peak_memory_kib() - peak_before, 64 * 1024);

    const std::string small = m_folder + "small";
    ASSERT_TRUE(vx::write_file(small, std::string(100, 's')));
    std::vector<std::uint8_t> bytes;
    // The last argument is the largest size accepted, itself included: 100 bytes fail at 99 and
    // pass at 100.
    EXPECT_FALSE(vx::read_file(small, bytes, 99));
    EXPECT_TRUE(vx::read_file(small, bytes, 100));
    EXPECT_EQ(bytes.size(), 100u);
}

// Writers of one file never share a temporary file: two processes replacing it in a loop both
// always succeed, a reader always finds one writer's whole content, and nothing else is left.
TEST_F(FileUtilsTest, TwoProcessesReplacingOneFileNeverBreakIt)
{
    const std::string path = m_folder + "last_game.vlx";
    // Different letters and lengths let the reader tell a mixed or cut file from either whole one.
    const std::string contents[2] = {std::string(70000, 'a'), std::string(50000, 'b')};
    // Written before the fork, so the reader finds a file from its first try.
    ASSERT_TRUE(vx::write_file(path, contents[0]));
    // Taken before the fork, so both writers and the reader stop at the same moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        ASSERT_GE(children[k], 0);
        // The child reports through its exit code and leaves with _exit, which skips the exit
        // handlers and buffered output it inherited from the test process.
        if (children[k] == 0) {
            int failed = 0;
            while (std::chrono::steady_clock::now() < deadline)
                failed += !vx::write_file(path, contents[k]);
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    int reads = 0, broken = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string text;
        ++reads;
        // The text is compared only after a successful read; a failed read counts as broken too,
        // since the file must never be absent.
        broken += !vx::read_file(path, text) || (text != contents[0] && text != contents[1]);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so it is checked that it exited at all.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(broken, 0);
    // Both writers have ended by now, so a second entry could only be a temporary file left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(FileUtilsTest, TheListingCompletesOnTheMainThreadWithWhatIsThere)
{
    const std::string folder = m_folder + "vlx_files/";
    // One call makes both levels, vlx_files and sub.
    ASSERT_TRUE(vx::create_folder(folder + "sub"));
    ASSERT_TRUE(vx::write_file(folder + "my map 20261226 1005.vlx", "a"));
    ASSERT_TRUE(vx::write_file(folder + "notes.vlx.bak", "b"));

    std::optional<std::vector<std::string>> listed;
    std::thread::id ran_on;
    vx::list_files_async(folder, [&](std::vector<std::string> paths) {
        listed = std::move(paths);
        ran_on = std::this_thread::get_id();
    });
    vx::wait_for_file_work();
    // The work is done at this point, yet the callback must not have run: it may touch state that
    // belongs to the main thread.
    EXPECT_FALSE(listed) << "the completion waits for a frame boundary";
    vx::run_main_thread_posts();

    ASSERT_TRUE(listed);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    // Directory order is not fixed, so the list is sorted before comparing. Subfolders are listed
    // too, marked by a slash at the end.
    std::sort(listed->begin(), listed->end());
    EXPECT_EQ(*listed, (std::vector<std::string>{folder + "my map 20261226 1005.vlx", folder + "notes.vlx.bak",
                                                 folder + "sub/"}));
}

TEST_F(FileUtilsTest, ListingAnEmptyOrMissingFolderGivesAnEmptyList)
{
    for (const std::string& folder : {m_folder, m_folder + "missing/"}) {
        // The optional tells a completion with an empty list from one that never came.
        std::optional<std::vector<std::string>> listed;
        vx::list_files_async(folder, [&](std::vector<std::string> paths) { listed = std::move(paths); });
        finish_file_work_and_step_a_frame();
        ASSERT_TRUE(listed) << folder;
        EXPECT_TRUE(listed->empty()) << folder;
    }
}

TEST_F(FileUtilsTest, AsynchronousRemovalReportsOnTheMainThreadAndRunsBeforeALaterListing)
{
    const std::string path = m_folder + "q4 w20 h15 u1234abcd";
    ASSERT_TRUE(vx::write_file(path, "map"));

    std::vector<bool> results;
    std::optional<std::vector<std::string>> listed;
    vx::remove_file_async(path, [&](bool ok) { results.push_back(ok); });
    // The second removal finds nothing and reports false, so the results also prove that requests
    // run in the order they were made.
    vx::remove_file_async(path, [&](bool ok) { results.push_back(ok); });
    vx::list_files_async(m_folder, [&](std::vector<std::string> paths) { listed = std::move(paths); });
    vx::wait_for_file_work();
    EXPECT_TRUE(results.empty());
    vx::run_main_thread_posts();

    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(vx::file_exists(path));
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
}

TEST_F(FileUtilsTest, AssetsAreFoundThroughTheSearchPathsInOrder)
{
    ASSERT_TRUE(vx::create_folder(m_folder + "art/png"));
    ASSERT_TRUE(vx::create_folder(m_folder + "res/png"));
    ASSERT_TRUE(vx::write_file(m_folder + "res/png/coin.png", "c"));
    ASSERT_TRUE(vx::write_file(m_folder + "art/png/heart.png", "h"));
    ASSERT_TRUE(vx::write_file(m_folder + "res/png/heart.png", "h"));

    // No search path is set yet, so even an existing picture is not found by its relative name.
    EXPECT_EQ(vx::full_path_for_asset("png/coin.png"), "");
    // One path lacks the slash at the end and the other has it; both must join correctly.
    vx::add_search_path(m_folder + "art");
    vx::add_search_path(m_folder + "res/");
    EXPECT_EQ(vx::full_path_for_asset("png/coin.png"), m_folder + "res/png/coin.png");
    // The picture lies in both folders, and the path added first wins.
    EXPECT_EQ(vx::full_path_for_asset("png/heart.png"), m_folder + "art/png/heart.png");
    EXPECT_EQ(vx::full_path_for_asset("png/none.png"), "");
    // The name exists under both paths but is a folder, which does not count as an asset.
    EXPECT_EQ(vx::full_path_for_asset("png"), "");
    // An absolute path comes back unchanged, without going through the search paths.
    EXPECT_EQ(vx::full_path_for_asset(m_folder + "res/png/coin.png"), m_folder + "res/png/coin.png");
}

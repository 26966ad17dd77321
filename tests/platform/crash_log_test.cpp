/*
 * Tests the crash log, a process-wide channel that appends text lines to one file and moves older
 * ones to a second file named with ".1" when a size limit is reached. The tests write through the
 * channel and read the files back separately, often while it is still open, to see what has really
 * arrived.
 */
#include "platform/backend/crash_log.h"
#include "platform/engine/file_utils.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

class CrashLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        m_file = folder + "crash.log";
    }
    // The channel outlives the fixture, so an open log would otherwise carry over into the next
    // test.
    void TearDown() override { vx::crash_log_close(); }

    static std::vector<std::string> lines_of(const std::string& path)
    {
        std::string text;
        vx::read_file(path, text);
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string m_file;
};

} // namespace

TEST_F(CrashLogTest, LinesAreOnFileAtOnceAndNothingIsWrittenWhileClosed)
{
    vx::crash_log_line("before the start");
    ASSERT_TRUE(vx::crash_log_start_file(m_file));
    EXPECT_TRUE(vx::crash_log_is_open());
    vx::crash_log_line("0001===8162  f_enter_exit_edit_mode");
    vx::crash_log_line("");
    // Read before the close, so lines still held in a buffer would be missing. The empty line
    // counts as a line of its own, and the one logged before the start is dropped, not kept for
    // later.
    EXPECT_EQ(lines_of(m_file), (std::vector<std::string>{"0001===8162  f_enter_exit_edit_mode", ""}));

    vx::crash_log_close();
    EXPECT_FALSE(vx::crash_log_is_open());
    vx::crash_log_line("after the close");
    ASSERT_TRUE(vx::crash_log_start_file(m_file)); // a restart appends
    vx::crash_log_line("next run");
    EXPECT_EQ(lines_of(m_file), (std::vector<std::string>{"0001===8162  f_enter_exit_edit_mode", "", "next run"}));
}

TEST_F(CrashLogTest, TheFileRotatesPastItsLimitAndStaysBounded)
{
    // With its newline a line takes 18 or 19 bytes, so at most five fit into 100. Thirty lines
    // therefore force several rotations, each replacing the previous ".1" file.
    ASSERT_TRUE(vx::crash_log_start_file(m_file, 100));
    std::vector<std::string> written;
    for (int i = 0; i < 30; ++i) {
        written.push_back("line " + std::to_string(i) + " of the log");
        vx::crash_log_line(written.back());
        // Checked after every line, so the file has to rotate before a line would take it over the
        // limit, not afterwards.
        EXPECT_LE(vx::file_size(m_file), 100);
    }
    const std::vector<std::string> current = lines_of(m_file);
    const std::vector<std::string> previous = lines_of(m_file + ".1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_LE(vx::file_size(m_file + ".1"), 100);
    EXPECT_EQ(current.back(), written.back());
    // The two files hold the newest lines without a gap.
    std::vector<std::string> kept = previous;
    kept.insert(kept.end(), current.begin(), current.end());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), written.end() - long(kept.size())));
}

TEST_F(CrashLogTest, AFileThatCannotBeOpenedLeavesTheChannelClosed)
{
    // The folders in this path do not exist, and starting the log does not create them.
    EXPECT_FALSE(vx::crash_log_start_file(m_file + ".d/missing/crash.log"));
    EXPECT_FALSE(vx::crash_log_is_open());
    vx::crash_log_line("nowhere");
}

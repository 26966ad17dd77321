/*
 * Checks the call trace by reading back the log file it writes. Each test starts with a fresh
 * file, a reset counter and tracing switched on, so line numbers begin at 0001. A line is written
 * and counted only while tracing is allowed and the log is open.
 */
#include "common/call_trace.h"
#include "platform/backend/crash_log.h"
#include "platform/engine/file_utils.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

class CallTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        m_file = folder + "crash.log";
        ASSERT_TRUE(vx::crash_log_start_file(m_file, 64 * 1024 * 1024));
        gf_call_trace_reset_counter();
        g_bl_call_trace_allowed = true;
    }
    // Tracing is a global switch, so it is turned off again before the log closes and does not
    // leak into other tests.
    void TearDown() override
    {
        g_bl_call_trace_allowed = false;
        vx::crash_log_close();
    }

    // The file is read while the log is still open, so the tests rely on written lines being
    // visible in it at once.
    std::vector<std::string> lines() const
    {
        std::string text;
        vx::read_file(m_file, text);
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    std::string m_file;
};

int f_update_edited_map_colors_units_Q(int x)
{
    // The macro writes the entry line here and the exit line when the function's scope ends, after
    // the inside line below.
    GF_CALL_TRACE(9043);
    gf_trace_inside(9044, "f_update_edited_map_colors_units_Q");
    return x + 1;
}

} // namespace

TEST_F(CallTraceTest, EntryInsideAndExitLinesHaveTheirExactFormats)
{
    gf_trace_entry(8162, "f_enter_exit_edit_mode");
    EXPECT_EQ(f_update_edited_map_colors_units_Q(1), 2);
    gf_trace_exit(8162, "f_enter_exit_edit_mode");
    gf_trace_inside(7, "");
    // The marks are === for entry, --- for inside and -X- for exit; the counter comes first, and a
    // number below four digits is padded, so 7 becomes 0007.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "0001===8162  f_enter_exit_edit_mode",
                           "0002===9043  f_update_edited_map_colors_units_Q",
                           "0003---9044  f_update_edited_map_colors_units_Q",
                           "0004-X-9043  f_update_edited_map_colors_units_Q",
                           "0005-X-8162  f_enter_exit_edit_mode",
                           "0006---0007  ",
                       }));
}

TEST_F(CallTraceTest, TheCounterRunsTo9999AndWrapsTo0)
{
    // With 10001 lines the counter passes its end: the 9999th line shows 9999, the next 0000 and
    // the last 0001.
    for (int i = 0; i < 10001; ++i)
        gf_trace_inside(8836, "f_update_edited_map_new_size_and_pq");
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 10001u);
    EXPECT_EQ(all[0], "0001---8836  f_update_edited_map_new_size_and_pq");
    EXPECT_EQ(all[9998], "9999---8836  f_update_edited_map_new_size_and_pq");
    EXPECT_EQ(all[9999], "0000---8836  f_update_edited_map_new_size_and_pq");
    EXPECT_EQ(all[10000], "0001---8836  f_update_edited_map_new_size_and_pq");
}

TEST_F(CallTraceTest, ALongNameIsCutToTheBuffer)
{
    const std::string name(3000, 'n');
    gf_trace_entry(12345, name.c_str()); // a number past four digits keeps all its digits
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 1u);
    // One byte of the buffer goes to the terminating zero.
    EXPECT_EQ(all[0].size(), std::size_t(g_call_trace_buffer_size - 1));
    EXPECT_EQ(all[0].substr(0, 13), "0001===12345 ");
}

TEST_F(CallTraceTest, NothingIsWrittenOrCountedWhileOffOrWithoutTheChannel)
{
    g_bl_call_trace_allowed = false;
    EXPECT_EQ(f_update_edited_map_colors_units_Q(0), 1);
    g_bl_call_trace_allowed = true;
    vx::crash_log_close();
    gf_trace_entry(1, "closed");
    ASSERT_TRUE(vx::crash_log_start_file(m_file));
    gf_trace_entry(2, "open");
    // Neither the switched-off call nor the one made with the log closed used up a number, so the
    // first line written is 0001.
    EXPECT_EQ(lines(), (std::vector<std::string>{"0001===0002  open"}));
}

TEST_F(CallTraceTest, StartUpOpensTheCrashLogInTheWritableFolderAndAllowsTheTrace)
{
    g_bl_call_trace_allowed = false;
    vx::crash_log_close();
    // Both the switch and the log were turned off above, so this call alone has to bring them
    // back.
    gf_call_trace_start();
    EXPECT_TRUE(g_bl_call_trace_allowed);
    EXPECT_TRUE(vx::crash_log_is_open());
    gf_trace_inside(1, "started");
    EXPECT_TRUE(vx::file_exists(vx::writable_path() + "crash.log"));
}

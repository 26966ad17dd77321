/*
 * Checks which analytics events reach the log file and in what form. Each test points the fixture
 * at a file in a fresh folder, logs through the process-wide analytics functions, then reads the
 * file back and parses it one line at a time. Logging returns nothing the tests look at, so the
 * file is the only evidence of what was recorded or dropped.
 */
#include "platform/backend/analytics.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <sstream>

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        m_file = folder + "analytics.jsonl";
        reset();
    }
    void TearDown() override { reset(); }

    // Runs before and after each test because the analytics channel, the app and the collection
    // switch outlive a fixture. Collection is turned on again since a test that stops early may
    // leave it off, and the next one would then record nothing.
    static void reset()
    {
        vx::analytics_stop();
        vx::backend_app_destroy();
        vx::analytics_set_collection_enabled(true);
    }

    std::vector<nlohmann::ordered_json> events() const
    {
        std::string text;
        vx::read_file(m_file, text);
        std::vector<nlohmann::ordered_json> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // With exceptions off, a malformed line comes back as a discarded value, so the check
            // below can print the line instead of the test ending in a throw. The ordered type
            // keeps keys as they stand in the file, where plain json would sort them.
            result.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
            EXPECT_FALSE(result.back().is_discarded()) << line;
        }
        // getline also accepts a last line without a newline, so the ending is checked separately;
        // without it the next event would join that line.
        EXPECT_TRUE(text.empty() || text.back() == '\n');
        return result;
    }

    std::string m_file;
};

std::int64_t now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

TEST_F(AnalyticsTest, EventsAreWrittenAsWellFormedJsonLines)
{
    vx::backend_app_create();
    ASSERT_TRUE(vx::analytics_start_file(m_file));
    const std::int64_t before = now_ms();
    vx::analytics_log_event("map_start");
    vx::analytics_log_event("screen_view", {{"e_30_ingame_Screen_Edit_mode__Set_up_players_type_and_color", ""}});
    // The newline has to be escaped, or this event would spread over two lines and break the
    // parse. "b" comes before "a" so that sorted parameters would be noticed.
    vx::analytics_log_event("quote\"s\\ and\nbreak", {{"b", "2"}, {"a", "1"}});
    // None of these is valid UTF-8: FF never occurs in it, C3 lacks its second byte and E2 82
    // lacks its third. The event must still be written, with FF replaced by U+FFFD, the bytes EF
    // BF BD.
    vx::analytics_log_event("bad \xFF utf8", {{"k\xC3", "v\xE2\x82"}});

    const std::vector<nlohmann::ordered_json> all = events();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]["event"], "map_start");
    EXPECT_FALSE(all[0].contains("params"));
    EXPECT_GE(all[0]["time_ms"].get<std::int64_t>(), before);
    EXPECT_LE(all[0]["time_ms"].get<std::int64_t>(), now_ms());
    EXPECT_EQ(all[1]["params"], (nlohmann::ordered_json{{"e_30_ingame_Screen_Edit_mode__Set_up_players_type_and_color", ""}}));
    EXPECT_EQ(all[2]["event"], "quote\"s\\ and\nbreak");
    EXPECT_EQ(all[2]["params"].begin().key(), "b"); // parameters keep their order
    EXPECT_EQ(all[3]["event"], "bad \xEF\xBF\xBD utf8");
}

TEST_F(AnalyticsTest, NothingIsRecordedWithoutTheAppOrWhileCollectionIsOff)
{
    EXPECT_FALSE(vx::analytics_start_file(m_file)); // no backend app
    EXPECT_FALSE(vx::analytics_started());
    vx::analytics_log_event("map_start");

    vx::backend_app_create();
    vx::analytics_log_event("not_started_yet");
    ASSERT_TRUE(vx::analytics_start_file(m_file));
    // Switching collection off drops events but leaves the file started, so "recorded" below needs
    // no second start.
    vx::analytics_set_collection_enabled(false);
    vx::analytics_log_event("collection_off");
    vx::analytics_set_collection_enabled(true);
    vx::analytics_log_event("recorded");
    vx::backend_app_destroy();
    vx::analytics_log_event("app_gone");

    const std::vector<nlohmann::ordered_json> all = events();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["event"], "recorded");
}

TEST_F(AnalyticsTest, TheSessionTimeOutIsKept)
{
    // 1800000 ms is 30 minutes; the value is kept even with no app created and no file started.
    vx::analytics_set_session_timeout_ms(1800000);
    EXPECT_EQ(vx::analytics_session_timeout_ms(), 1800000);
}

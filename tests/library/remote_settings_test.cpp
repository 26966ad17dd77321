// The remote settings read from "settings/01" of each of the game's stores, with a second
// client writing the node as the operator.
#include "library/get_settings_from_server.h"
#include "online/nmpe2.h"
#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/db_test_support.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using vx::db::Value;

// Each test runs once per store name, and "embedded" is the one name treated as not networked. The
// settings record and the controller are globals, so SetUp and TearDown have to put both back
// around each run.
class RemoteSettings : public ::testing::TestWithParam<std::string> {
protected:
    // Order matters here: the old backend app goes before its "rtdb" folder is removed, and the
    // store is chosen before the new app is created. The operator's client comes last because it
    // is built from the running backend process.
    void SetUp() override
    {
        vx::clear_main_thread_posts();
        vx::backend_app_destroy();
        std::filesystem::remove_all(vx::writable_path() + "rtdb");
        vxt::choose_game_store(GetParam());
        vx::backend_app_create();
        g__gsfs.f_reset();
        g_p_nmpe_2 = new NMPE2();
        operator_client = vxt::fixture_writer(*vx::backend_process());
    }
    // The operator's client is released while the backend app still exists. Posts still queued are
    // dropped before the controller is deleted, so none of them can run later with the controller
    // gone.
    void TearDown() override
    {
        g__gsfs.f_reset();
        operator_client = {};
        vx::backend_app_destroy();
        vxt::choose_game_store("embedded");
        vx::clear_main_thread_posts();
        delete g_p_nmpe_2;
        g_p_nmpe_2 = nullptr;
    }

    // Returns once the write has completed, so a test can count frames from there. A failed
    // assertion in this helper returns only from the helper; the calling test goes on.
    void write_node(const std::string& json)
    {
        auto done = operator_client.database->get_reference(C_get_settings_from_Server::m_path).set_value(vxt::tree(json));
        ASSERT_TRUE(vxt::wait_for(done));
    }
    bool networked() const { return GetParam() != "embedded"; }
    // One frame: the posted deliveries at its start, then the tick's settings block. On a
    // networked store the frame first waits a little for a delivery.
    void frame()
    {
        if (networked())
            vxt::wait_for_posts(200);
        // Deliveries run before the tick, so the tick already sees a state that a delivery has
        // changed in the same frame.
        vx::run_main_thread_posts();
        gf_tick_remote_settings_start();
    }
    // The state is compared before each frame, so a state already reached costs no frame. The
    // comparison after the loop tells arrival from running out of frames.
    bool frames_until_state(int state, int frames = 10)
    {
        for (int i = 0; i < frames && g__gsfs.m_state != state; ++i)
            frame();
        return g__gsfs.m_state == state;
    }

    vx::db::Client operator_client;
};

TEST_P(RemoteSettings, ValuesApplyByNameAndTypeWithinTheirRanges)
{
    // Each check runs after state 5 is reached. In the first case 4294967297 is 2^32 + 1, so its
    // low 32 bits are 1, while the 64-bit field keeps the whole number.
    const struct {
        const char* name;
        const char* node;
        std::function<bool()> check;
    } cases[] = {
        {"int32 key takes the low 32 bits, int64 the whole",
         R"({"maps_Q_allowed_to_upload_to_Server":4294967297,"maps_text_comment_max_q":4294967297})",
         [] { return g__gsfs.maps_Q_allowed_to_upload_to_Server == 1 && g__gsfs.maps_text_comment_max_q == 4294967297; }},
        {"a double for an integer key is ignored", R"({"maps_Q_allowed_to_upload_to_Server":2.5})",
         [] { return g__gsfs.maps_Q_allowed_to_upload_to_Server == 0; }},
        {"an integer for a float key is ignored", R"({"L_map_played___wins_to_lost_ratio__to__":5})",
         [] { return g__gsfs.L_map_played___wins_to_lost_ratio__to__ == 9.0f; }},
        {"a double for a float key applies", R"({"maps_text_name____part_for_like_10secs":0.25})",
         [] { return g__gsfs.maps_text_name____part_for_like_10secs == 0.25f; }},
        {"time limits in seconds reach the controller in ms",
         R"({"t_noSuccess_timeout_creating_the_game":30,"t_time_limit_spying_for_partner":90,"t_time_limit_looking_for_partner":30.0})",
         [] {
             // 30 and 90 seconds become 30000 and 90000 ms. The third value, 30.0, is a double for
             // an integer key, so it is ignored and that limit stays at 60000.
             return g_p_nmpe_2->m_ms_limit_state_4 == 30000 && g_p_nmpe_2->m_ms_limit_state_2 == 90000 &&
                    g_p_nmpe_2->m_ms_limit_state_3 == 60000;
         }},
        {"names outside the table change nothing", R"({"no_such_key":1,"other":2.5,"s":"text","b":true})",
         [&] { return g__gsfs.maps_Q_allowed_to_upload_to_Server == 0 && g__gsfs.timeout__to_load_home_db_file_ms == 2000; }},
        {"values outside their ranges are ignored",
         R"({"t_time_limit_looking_for_partner":86401,"t_time_limit_spying_for_partner":0,)"
         R"("timeout__to_load_home_db_file_ms":99,"maps_text_comment_part_for_new__10secs":1.5,)"
         R"("maps_text_name____part_for_ban__10secs":-0.5,"maps_Q_allowed_to_upload_to_Server":-1,)"
         R"("timeout__to_show_Server_maps_24h_stats_diff_minutes":0,"L_map_played___wins_to_lost_ratio__from":1e300})",
         [&] {
             // A value out of range is dropped, not clamped: 86401 leaves 60000 in place instead
             // of giving 86400000, and 99 leaves 2000. 1e300 is also more than a float can hold.
             return g_p_nmpe_2->m_ms_limit_state_3 == 60000 && g_p_nmpe_2->m_ms_limit_state_2 == 120000 &&
                    g__gsfs.timeout__to_load_home_db_file_ms == 2000 &&
                    g__gsfs.maps_text_comment_part_for_new__10secs == 0.5f &&
                    g__gsfs.maps_text_name____part_for_ban__10secs == 0.5f &&
                    g__gsfs.maps_Q_allowed_to_upload_to_Server == 0 &&
                    g__gsfs.timeout__to_show_Server_maps_24h_stats_diff_minutes == 1440 &&
                    g__gsfs.L_map_played___wins_to_lost_ratio__from == 0.1f;
         }},
        {"the edges of the ranges apply",
         R"({"t_time_limit_looking_for_partner":86400,"timeout__to_load_home_db_file_ms":100,)"
         R"("maps_text_comment_part_for_new__10secs":1.0,"timeout__to_show_Server_maps_24h_stats_diff_minutes":1})",
         [] {
             // Both ends of a range are inclusive. 86400 seconds give 86400000 ms, which still
             // fits a signed 32-bit integer.
             return g_p_nmpe_2->m_ms_limit_state_3 == 86400000 && g__gsfs.timeout__to_load_home_db_file_ms == 100 &&
                    g__gsfs.maps_text_comment_part_for_new__10secs == 1.0f &&
                    g__gsfs.timeout__to_show_Server_maps_24h_stats_diff_minutes == 1;
         }},
    };
    for (const auto& c : cases) {
        // Without this reset the state would still be 5 from the case before, and
        // frames_until_state would return true without running a frame. Values applied by earlier
        // cases would also leak into the checks.
        g__gsfs.f_reset();
        delete g_p_nmpe_2;
        g_p_nmpe_2 = new NMPE2();
        write_node(c.node);
        // This has to be fatal: several checks expect untouched defaults and would pass even if
        // the node had never arrived.
        ASSERT_TRUE(frames_until_state(5)) << c.name;
        EXPECT_TRUE(c.check()) << c.name;
    }
}

TEST_P(RemoteSettings, AnEmptyNodeIsAskedForAgain600TimesThenGivenUp)
{
    // Nothing has written the node in this test, so the answers are empty and the client waits in
    // state 2. The frames spent getting here are not part of the count below.
    ASSERT_TRUE(frames_until_state(2));
    int frames = 0;
    // The bound of 1000 ends the loop if the state never leaves 2; the comparison with 3 then
    // fails instead of the test hanging.
    while (g__gsfs.m_state == 2 && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(g__gsfs.m_state, 3);
    EXPECT_EQ(g__gsfs.m_retries_left, 0);
    // The embedded store answers each request in the next frame; a server's answers may share
    // a frame's deliveries with other events or come a frame later.
    if (networked())
        EXPECT_GE(frames, 601);
    else
        EXPECT_EQ(frames, 601) << "the first answer and 600 retries, one per frame";
    write_node(R"({"maps_Q_allowed_to_upload_to_Server":7})");
    frame();
    EXPECT_EQ(g__gsfs.m_state, 5) << "the listener stays attached";
    EXPECT_EQ(g__gsfs.maps_Q_allowed_to_upload_to_Server, 7);
}

TEST_P(RemoteSettings, ALaterChangeOfTheNodeAppliesAgain)
{
    write_node(R"({"maps_Q_allowed_to_upload_to_Server":4})");
    ASSERT_TRUE(frames_until_state(5));
    EXPECT_EQ(g__gsfs.maps_Q_allowed_to_upload_to_Server, 4);
    write_node(R"({"maps_Q_allowed_to_upload_to_Server":6})");
    // The state is already 5, so frames_until_state(5) would return at once without a delivery.
    // One frame is run directly instead.
    frame();
    EXPECT_EQ(g__gsfs.maps_Q_allowed_to_upload_to_Server, 6);
}

TEST_P(RemoteSettings, TheOperatorProfileReplacesTheNode)
{
    ASSERT_TRUE(frames_until_state(2));
    if (networked()) { // the admin lists the operator's account, as scripts/db-server operator does
        // The user id is read through the optional on the next line, so sign-in must have finished
        // first.
        ASSERT_TRUE(vxt::pump_until([] { return g_p_nmpe_2->m_auth->current_user().has_value(); }));
        ASSERT_TRUE(vxt::redis_rules_server().add_operator(g_p_nmpe_2->m_auth->current_user()->uid));
    }
    g__gsfs.f_send_settings_to_server();
    // Checked before another frame runs, so this is the direct effect of the send and not of a
    // delivery: 18000 seconds, held as 18000000 ms.
    EXPECT_EQ(g_p_nmpe_2->m_ms_limit_state_3, 18000000);
    EXPECT_EQ(g__gsfs.maps_text_comment_min_for_new___10secs, 10) << "kept in the record";
    ASSERT_TRUE(frames_until_state(5));
    const auto node = vxt::read(*operator_client.database, C_get_settings_from_Server::m_path).value();
    EXPECT_EQ(node.as_map().size(), 52u);
    EXPECT_EQ(node.child("maps_Q_allowed_to_upload_to_Server"), Value(20));
    EXPECT_EQ(node.child("t_time_limit_spying_for_partner"), Value(9999));
    EXPECT_EQ(node.child("L_map_played___wins_to_lost_ratio__from"), Value(-0.1));
    EXPECT_EQ(node.child("maps_text_name____min_for_like__starts"), Value(1));
    // The number's type matters as much as its value: this key takes a double, and an integer 5
    // for it is ignored in the first test.
    EXPECT_EQ(node.child("L_map_played___wins_to_lost_ratio__to__"), Value(9.0));
    // The field held 10 right after the send and holds 0 now, which shows that the record was
    // filled again from the node.
    EXPECT_EQ(g__gsfs.maps_text_comment_min_for_new___10secs, 0) << "the node's value arrived";
}

TEST_P(RemoteSettings, TheFrameLoopGoesFromStartToReceived)
{
    write_node(R"({"maps_Q_allowed_to_upload_to_Server":2})");
    vxt::EngineDriver driver;
    std::vector<int> states;
    // The tick runs from the engine's scheduler here instead of frame(). Only changes of state are
    // stored, so the expected list 1, 2, 5 does not depend on how many frames each state lasts.
    vx::director().scheduler().schedule_every_frame(nullptr, [&](float) {
        gf_tick_remote_settings_start();
        if (states.empty() || states.back() != g__gsfs.m_state)
            states.push_back(g__gsfs.m_state);
    });
    EXPECT_TRUE(vxt::step_until("the remote settings", [] { return g__gsfs.m_state == 5; }, [&] {
        if (networked())
            vxt::wait_for_posts(200);
        driver.step(1);
    }));
    EXPECT_EQ(states, (std::vector<int>{1, 2, 5}));
    EXPECT_TRUE(g_p_nmpe_2->m_bl_initialised);
    EXPECT_TRUE(g_p_nmpe_2->m_bl_connected);
    ASSERT_NE(g_p_nmpe_2->m_auth, nullptr);
    EXPECT_TRUE(g_p_nmpe_2->m_auth->current_user());
}

TEST_P(RemoteSettings, WithoutTheBackendAppTheSettingsAreGivenUp)
{
    g__gsfs.f_reset();
    vx::backend_app_destroy();
    frame();
    EXPECT_EQ(g__gsfs.m_state, 3);
    EXPECT_FALSE(g_p_nmpe_2->m_bl_initialised);
    EXPECT_EQ(g_p_nmpe_2->m_database, nullptr);
    // The second frame shows that state 3 is final here: the tick does not start over while the
    // backend app is absent.
    frame();
    EXPECT_EQ(g__gsfs.m_state, 3);
    EXPECT_EQ(g__gsfs.maps_Q_allowed_to_upload_to_Server, 0);
}

// The store name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores, and no two stores may share a name.
INSTANTIATE_TEST_SUITE_P(Stores, RemoteSettings, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

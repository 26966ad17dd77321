// The upload of my own maps to the library, read back by another user.
#include "library_fixture.h"

#include "common/base64.h"
#include "core/load_save_wrapper.h"
#include "library/map_upload.h"
#include "platform/backend/analytics.h"
#include "platform/engine/clock.h"
#include "support/bot_game_runner.h"
#include "support/core_reset.h"

#include <lzo/lzoconf.h>

namespace {

// Every test starts online with a library already read, holding one map of another user, and with
// settings that permit uploads. Tests add own maps with own_map, run frames until the upload run
// ends, and then look at the store through the other user's database, at the local sets of sent
// maps and at the analytics file.
class Upload : public LibraryDevice {
protected:
    void SetUp() override
    {
        // The base goes first because the analytics file is placed in its folder.
        LibraryDevice::SetUp();
        ASSERT_TRUE(vx::analytics_start_file(folder + "analytics.jsonl"));
        // Seeded before read_library, so the read finds a map and the condition on received maps
        // holds.
        vxt::seed_user_map(*other.database, "-Nother", "q2 w10 h08 u0000aaaa f005other");
        load_at_start();
        go_online();
        read_library();
        // At most two maps go up in one run, and the library, with one map, is far below the limit
        // of 100.
        g__gsfs.maps_Q_allowed_to_upload_to_Server = 2;
        g__gsfs.maps___allowed_to_upload_to_Server_if_uploaded_less_than = 100;
    }
    void TearDown() override
    {
        vx::analytics_stop();
        LibraryDevice::TearDown();
    }
    // An own map played enough, with a file of its own content.
    void own_map(const std::string& name, uint64_t starts = 5, uint64_t time = 30, uint64_t wins = 3, uint64_t losses = 3,
                 const std::string& content = "")
    {
        // The index in g__ALW_a selects the counter: 0 starts, 1 play time, 2 wins, 3 losses. The
        // upload judges from these whether a map was played enough.
        const uint64_t values[4] = {starts, time, wins, losses};
        for (int i = 0; i < 4; ++i)
            g__ALW_a[i].m_data[name] = values[i];
        // The default content contains the name, so maps made without explicit content differ from
        // each other and are not taken for copies.
        put("games/local/vlx_files/" + name + ".vlx", content.empty() ? name + std::string(40, 'x') : content);
    }
    static void upload_frame()
    {
        // Posted answers are delivered before the tick, so the tick already works with the state
        // they leave.
        vx::run_main_thread_posts();
        gf_tick_library_read_and_caches(false);
        vxt::pump_for(1);
    }
    // `frames` frames of the library, in which no upload is to start.
    static void upload_frames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            upload_frame();
    }
    // The library's frames until the run's uploads are over, every write answered.
    static void upload_until_the_run_ends()
    {
        // Both conditions are needed: m_bl_ready_for_next is 0 while a write is unanswered. A
        // failed ASSERT only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(vxt::step_until("the end of the upload run", [] { return g__msu.m_state == 2 && g__msu.m_bl_ready_for_next; },
                                    upload_frame));
    }
    std::vector<std::string> uploaded_names()
    {
        std::vector<std::string> names;
        const vx::db::Value data = vxt::read(*other.database, "maps1/data").value();
        for (const auto& [key, node] : data.as_map())
            if (key != "-Nother")
                names.push_back(node.child("00_info").as_string().substr(25));
        // Sorted because the nodes come in the order of their store keys, not of the map names.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Each case breaks one condition, expects a refusal, restores everything and expects permission
// again. The second check shows that the refusal came from that condition alone and that nothing
// leaks into the next case.
TEST_P(Upload, StartConditionsEachFalseAlone)
{
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"controller not initialised", [] { g_p_nmpe_2->m_bl_initialised = 0; }},
        {"not connected", [] { g_p_nmpe_2->m_bl_connected = 0; }},
        {"online game", [] { g_p_nmpe_2->m_state = 4; }},
        {"settings not arrived", [] { g__gsfs.m_state = 2; }},
        {"exchange not allowed", [] { g_app_sets_bl__exchange_data_with_Server_allowed = 0; }},
        {"built-in 0 uploads", [] { g__gsfs.maps_Q_allowed_to_upload_to_Server = 0; }},
        {"library busy", [] { g__ASW.m_state = 14; }},
        {"library large enough", [] { g__gsfs.maps___allowed_to_upload_to_Server_if_uploaded_less_than = 1; }},
        {"too many banned uploads", [] { g__ASW.m_vote_results[4] = 3; }},
        {"no maps received", [] { g__ASW.m_bl_maps_received = 0; }},
    };
    ASSERT_TRUE(gf_upload_may_run());
    for (const auto& c : cases) {
        const auto initialised = g_p_nmpe_2->m_bl_initialised;
        const auto connected = g_p_nmpe_2->m_bl_connected;
        const int state = g_p_nmpe_2->m_state;
        const C_get_settings_from_Server settings = g__gsfs;
        // For the library size the limit becomes 1, which the single seeded map already reaches:
        // the size must be below the limit, not equal to it.
        c.spoil();
        EXPECT_FALSE(gf_upload_may_run()) << c.name;
        g_p_nmpe_2->m_bl_initialised = initialised;
        g_p_nmpe_2->m_bl_connected = connected;
        g_p_nmpe_2->m_state = state;
        g__gsfs.m_state = settings.m_state;
        g__gsfs.maps_Q_allowed_to_upload_to_Server = settings.maps_Q_allowed_to_upload_to_Server;
        g__gsfs.maps___allowed_to_upload_to_Server_if_uploaded_less_than =
            settings.maps___allowed_to_upload_to_Server_if_uploaded_less_than;
        g_app_sets_bl__exchange_data_with_Server_allowed = 1;
        g__ASW.m_state = 0;
        g__ASW.m_vote_results[4] = 0;
        g__ASW.m_bl_maps_received = 1;
        ASSERT_TRUE(gf_upload_may_run()) << c.name;
    }
    g__ASW.m_bl_maps_received = 0;
    // This setting stands in for the received maps, so the upload is permitted although
    // m_bl_maps_received is 0.
    g__gsfs.maps___allowed_to_upload_to_Server_after_NO_stat_downloaded = 1;
    EXPECT_TRUE(gf_upload_may_run()) << "the override";
    g__gsfs.maps_Q_allowed_to_upload_to_Server = 0;
    // A map that qualifies is offered, so the allowed number of 0 is what keeps m_state at 0
    // through the twenty frames.
    own_map("2_10x10_a_first");
    upload_frames(20);
    EXPECT_EQ(g__msu.m_state, 0) << "the built-in 0 gives no run";
}

TEST_P(Upload, TwoPerRunInNameOrder)
{
    // Three qualifying maps are added out of order, one more than a run may send, so the result
    // shows both the sorting and the limit.
    own_map("3_12x11_c_third");
    own_map("3_12x11_a_first");
    own_map("3_12x11_b_second");
    own_map("4_20x15_2023-01-02_10.11.12", 5, 30, 3, 0); // never lost: not played enough
    own_map("3_12x11_../../../x");                       // a counter key that would leave the folder
    ASSERT_NO_FATAL_FAILURE(upload_until_the_run_ends());
    EXPECT_EQ(g__msu.m_state, 2);
    EXPECT_EQ(uploaded_names(), (std::vector<std::string>{"3_12x11_a_first", "3_12x11_b_second"}));
    // Sent maps are recorded twice: under their local name here and under the key they got in the
    // store in the next set.
    EXPECT_EQ(g__Server_my_sent_maps__Home___name.m_data, (std::set<std::string>{"3_12x11_a_first", "3_12x11_b_second"}));
    EXPECT_EQ(g__Server_my_sent_maps__Server_name.m_data.size(), 2u);
    const std::string events = file("analytics.jsonl");
    EXPECT_NE(events.find("map_uploading_BGN"), std::string::npos);
    EXPECT_NE(events.find("map_upload_1_done"), std::string::npos);
    EXPECT_NE(events.find("map_uploading_END"), std::string::npos);
    EXPECT_EQ(g__msu.m_queue.count("3_12x11_c_third"), 1u) << "the third is not considered";
}

TEST_P(Upload, TheNodeAndFileAsAnotherUserReadsThem)
{
    const std::string name = "4_20x15_2023-01-02_10.11.12";
    // The content includes unprintable bytes, which have to survive the way through base64 text.
    const std::string content = std::string(40, '\x07') + "map";
    own_map(name, 5, 30, 3, 3, content);
    const uint32_t crc = lzo_crc32(0, reinterpret_cast<const unsigned char*>(content.data()), content.size());
    const std::string info = gf_upload_info_string(name, crc);
    // 20 characters of content key, 5 for " f027" and 27 of the name make 52.
    ASSERT_EQ(info.size(), 52u);
    EXPECT_EQ(info.substr(20), std::string(" f027") + name);
    ASSERT_NO_FATAL_FAILURE(upload_until_the_run_ends());

    ASSERT_EQ(g__Server_my_sent_maps__Server_name.m_data.size(), 1u);
    const std::string key = *g__Server_my_sent_maps__Server_name.m_data.begin();
    const vx::db::Value node = vxt::read(*other.database, "maps1/data/" + key).value();
    EXPECT_EQ(node.child("00_info"), vx::db::Value(info));
    // A new node starts with its five counters at 0 but without a rating word, which first appears
    // with a vote.
    for (const char* counter : {"01_sstq", "02_ssft", "03_s_wq", "04_s_lq", "05_s_tp"})
        EXPECT_EQ(node.child(counter), vx::db::Value(0)) << counter;
    EXPECT_TRUE(node.child("06_rate").is_null());
    // The file lies apart from the node, under the same key in serv_stor, as base64 text.
    const std::string stored = vxt::read(*other.database, "maps1/serv_stor/" + key).value().as_string();
    const std::vector<unsigned char> decoded = base64_decode(stored.c_str(), static_cast<int>(stored.size()));
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), content);
    // The first 20 characters, which do not include the name, are added to the table in use at
    // once, without waiting for the next library read.
    EXPECT_EQ(g__ASW.m_content_keys[g__ASW.m_table_in_use].count(info.substr(0, 20)), 1u);
}

TEST_P(Upload, TheSameContentTwiceInARunIsSkipped)
{
    own_map("3_12x11_a_first", 5, 30, 3, 3, std::string(40, 'z'));
    own_map("3_12x11_b_copy", 5, 30, 3, 3, std::string(40, 'z'));
    own_map("2_10x08_other_content", 5, 30, 3, 3, std::string(40, 'q'));
    ASSERT_NO_FATAL_FAILURE(upload_until_the_run_ends());
    EXPECT_EQ(uploaded_names(), (std::vector<std::string>{"2_10x08_other_content", "3_12x11_a_first"}));
    EXPECT_EQ(g__Server_my_sent_maps__Home___name.m_data.count("3_12x11_b_copy"), 0u) << "not recorded as sent";
}

TEST_P(Upload, AFailedCompletionStopsTheRun)
{
    own_map("3_12x11_a_first");
    own_map("3_12x11_b_second");
    // The run is driven by hand instead of by frames, so the test can stop between the sending of
    // the first map and its answer.
    g__msu.f_start_run();
    g__msu.f_try_to_consider_first_map_as_next();
    EXPECT_EQ(g__msu.m_bl_ready_for_next, 0);
    EXPECT_EQ(g__Server_my_sent_maps__Home___name.m_data.count("3_12x11_a_first"), 1u) << "recorded before the write";
    // The real write is let go first, then its completion is called by hand with an error.
    g__msu.m_write.release();
    g__msu.f_on_write_complete(vx::db::Error::disconnected);
    EXPECT_EQ(g__msu.m_state, 2);
    EXPECT_NE(file("analytics.jsonl").find("map_uploading_ERROR"), std::string::npos);
    // With m_state at 2 further frames do not go on to the second map.
    upload_frames(5);
    EXPECT_EQ(g__Server_my_sent_maps__Home___name.m_data.count("3_12x11_b_second"), 0u);
}

// A generated map counts nowhere until it is a local map file: saved under the name the game
// gives it and played from the local list, it is uploaded like any own map.
TEST_P(Upload, AGeneratedMapSavedAndPlayedUnderItsNameIsUploaded)
{
    std::string name;
    {
        // The runner lives in its own block, so it is gone before the core globals are reset.
        vxt::Bot_game_runner runner;
        ASSERT_TRUE(runner.start({{1, 1}}));
        ASSERT_TRUE(g__LS.m_s_file_name.empty()) << "a generated map has no name";
        ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_new_name));
        // Copied out because the global is about to be reset.
        name = g__LS.m_s_file_name;
    }
    gf_reset_core_globals();
    ASSERT_TRUE(has_file("games/local/vlx_files/" + name + ".vlx")) << name;
    vx::FakeClock clock;
    vx::set_clock(&clock);
    // Six games of 10,000 ms with results 0 and 1 in turn give 6 starts, 3 losses, 3 wins and one
    // 10-second unit of play time per game.
    for (int game = 0; game < 6; ++game) {
        g__LS.m_s_file_name = name;
        g__ALW_common.f_game_event_started();
        clock.advance(10000);
        g__ALW_common.f_game_event_ended(game % 2);
    }
    // The clock is a local object, so the global pointer to it is taken back before the function
    // can return.
    vx::set_clock(nullptr);
    g__LS.m_s_file_name.clear();
    ASSERT_NO_FATAL_FAILURE(upload_until_the_run_ends());
    EXPECT_EQ(uploaded_names(), (std::vector<std::string>{name}));
}

// Every test above runs once for each store name, and the name becomes the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Stores, Upload, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

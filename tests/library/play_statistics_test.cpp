// The local play statistics, the totals, the 24-hour window, and a game on a library map whose
// counters another user changes at the same time.
#include "library_fixture.h"

#include "core/load_save_wrapper.h"
#include "core/timed_game.h"
#include "online/story_wrapper.h"
#include "platform/backend/analytics.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "support/engine_driver.h"

#include <lzo/lzoconf.h>

namespace {

constexpr const char* k_own = "4_20x15_2023-01-02_10.11.12";
constexpr const char* k_info1 = "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12";

// Time comes from a fake clock, so booked play time depends only on what a test advances. An own
// map is played by name through g__LS, a library map through its position in g__ASW, and both end
// in the same start and end events of g__ALW_common. The results are read from the local counters,
// the totals, the files in the test folder and, as the other user, the store.
class PlayStatistics : public LibraryDevice {
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        vx::set_clock(&clock);
        ASSERT_TRUE(vx::analytics_start_file(folder + "analytics.jsonl"));
    }
    void TearDown() override
    {
        vx::analytics_stop();
        // The global pointer is taken back here because the clock is a member and is destroyed
        // with the test.
        vx::set_clock(nullptr);
        LibraryDevice::TearDown();
        g__LS.m_s_file_name.clear();
    }
    void play(const std::string& name, int64_t ms, int result)
    {
        // The name is set before the start event, which notes the map being played; the play time
        // is what the clock moves between the two events.
        g__LS.m_s_file_name = name;
        g__ALW_common.f_game_event_started();
        clock.advance(ms);
        g__ALW_common.f_game_event_ended(result);
    }
    int64_t server_value(const std::string& key, const std::string& child)
    {
        // Counter changes are sent without waiting, so they have to settle before the other user
        // reads.
        settle();
        return vxt::read(*other.database, "maps1/data/" + key + "/" + child).value().as_int64();
    }
    // A library of one map, read as at a start online.
    void online_library()
    {
        // Seeded before the read, so the map is in the table when a test looks it up.
        vxt::seed_user_map(*other.database, "-Nuser1", k_info1);
        load_at_start();
        go_online();
        read_library();
        ASSERT_EQ(g__ASW.f_table_in_use().count("-Nuser1"), 1u);
    }
    void play_library_map(const std::string& key, int64_t ms, int result)
    {
        // An iterator into the table in use, valid only until that table is filled again.
        g__ASW.m_playing_map = g__ASW.f_table_in_use().find(key);
        g__ASW.m_bl_playing_library_map = 1;
        g__ALW_common.f_game_event_started();
        clock.advance(ms);
        g__ALW_common.f_game_event_ended(result);
    }

    vx::FakeClock clock;
};

// Leaving a game undecided (the play menu, another map, an online game left) books its time
// and nothing else, once.
TEST_F(PlayStatistics, LeavingAGameBooksItsPlayTimeOnly)
{
    load_at_start();
    g__LS.m_s_file_name = k_own;
    g__ALW_common.f_game_event_started();
    clock.advance(29999);
    g__SW.f_leave_the_game();
    EXPECT_EQ(g__ALW_a[1].m_data[k_own], 2u);
    // count is used because [] would create the entries it is asked about.
    EXPECT_EQ(g__ALW_a[2].m_data.count(k_own) + g__ALW_a[3].m_data.count(k_own), 0u) << "neither won nor lost";
    EXPECT_TRUE(g__ALW_common.m_map_name.empty());
    clock.advance(60000);
    // m_map_name is empty by now, so the further 60 seconds belong to no game.
    g__SW.f_leave_the_game();
    EXPECT_EQ(g__ALW_a[1].m_data[k_own], 2u) << "booked once";
}

// The game's end books a decided game through its timed-game hook: won or lost, once.
TEST_F(PlayStatistics, TheGamesEndBooksADecidedGameOnce)
{
    load_at_start();
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        g__LS.m_s_file_name = k_own;
        g__ALW_common.f_game_event_started();
        clock.advance(29999);
        // Taken before the decision, since the second round starts with the win of the first.
        const uint64_t won_before = g__ALW_a[2].m_data[k_own], lost_before = g__ALW_a[3].m_data[k_own];
        gf_timed_game_decided(won);
        EXPECT_EQ(g__ALW_a[2].m_data[k_own], won_before + (won ? 1 : 0));
        EXPECT_EQ(g__ALW_a[3].m_data[k_own], lost_before + (won ? 0 : 1));
        EXPECT_TRUE(g__ALW_common.m_map_name.empty());
        gf_timed_game_decided(won);
        EXPECT_EQ(g__ALW_a[2].m_data[k_own] + g__ALW_a[3].m_data[k_own], won_before + lost_before + 1) << "booked once";
    }
}

TEST_F(PlayStatistics, OwnMapsAndTheTotals)
{
    load_at_start();
    // A game under this name is not counted at all: neither totals nor map counters move.
    play("last_game.vlx", 60000, 1);
    for (const int64_t total : g__Stat_Total_w.m_totals)
        EXPECT_EQ(total, 0);
    EXPECT_TRUE(g__ALW_a[0].m_data.empty());

    play(k_own, 29999, 1);
    EXPECT_EQ(g__ALW_a[0].m_data[k_own], 1u);
    EXPECT_EQ(g__ALW_a[1].m_data[k_own], 2u) << "29,999 ms books 2 units";
    EXPECT_EQ(g__ALW_a[2].m_data[k_own], 1u);
    // 29 whole seconds before the end, so the stored time is that of the start.
    EXPECT_EQ(g__ALW_a[4].m_data[k_own], static_cast<uint64_t>(clock.epoch_ms() / 1000 - 29));
    // Three groups of starts, time units, wins and losses: own maps from 0, library maps from 4,
    // and a third group from 8 that here moves along with the own maps.
    const int64_t expected[12] = {1, 2, 1, 0, 0, 0, 0, 0, 1, 2, 1, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(g__Stat_Total_w.m_totals[i], expected[i]) << i;
    EXPECT_NE(file("analytics.jsonl").find("map_leave_win__NOT_Server"), std::string::npos);
    // The totals are emptied first, so the 2 below can only have been read from the file.
    g__Stat_Total_w.f_clear();
    g__Stat_Total_w.f_load_save___my_stat(0);
    EXPECT_EQ(g__Stat_Total_w.m_totals[9], 2) << "saved in stat/tot";

    // The 10-second saves keep "stat/tpc"; a game of 9,999 ms books nothing but removes it.
    g__LS.m_s_file_name = k_own;
    g__ALW_common.f_game_event_started();
    // The first tick of a running game saves at once, with 0 ms played.
    gf_tick_library_play_time_save(true);
    EXPECT_EQ(file("stat/tpc"), std::string("0 ") + k_own);
    clock.advance(9999);
    gf_tick_library_play_time_save(true);
    EXPECT_EQ(file("stat/tpc"), std::string("0 ") + k_own) << "not 10 s since the last save";
    g__ALW_common.f_game_event_ended(0);
    EXPECT_FALSE(has_file("stat/tpc"));
    // The lost game lasted less than one 10-second unit, so the loss is counted but the time stays
    // at the 2 units of the first game.
    EXPECT_EQ(g__ALW_a[1].m_data[k_own], 2u);
    EXPECT_EQ(g__ALW_a[3].m_data[k_own], 1u);
    EXPECT_EQ(g__Stat_Total_w.m_totals[11], 1);
}

TEST_F(PlayStatistics, TheRecordedTimeIsBookedAtStartUp)
{
    // The file holds milliseconds, a space and the map's name. The start-up books 25,000 / 10,000
    // = 2 whole units and then removes it.
    put("stat/tpc", std::string("25000 ") + k_own);
    load_at_start();
    EXPECT_EQ(g__ALW_a[1].m_data[k_own], 2u);
    EXPECT_EQ(g__Stat_Total_w.m_totals[1], 2);
    EXPECT_EQ(g__Stat_Total_w.m_totals[9], 2);
    EXPECT_FALSE(has_file("stat/tpc"));

    // No name, a leading space, a blank name and a letter in the number: each is dropped without
    // booking, and the file is removed all the same, so it cannot come up again at the next start.
    for (const char* bad : {"25000", " 25000 x_y", "25000    ", "2500a 4_20"}) {
        put("stat/tpc", bad);
        g__ALW_common.f_delete_and_move_last_playing_map_playing_time(false);
        EXPECT_FALSE(has_file("stat/tpc")) << bad;
        EXPECT_EQ(g__Stat_Total_w.m_totals[9], 2) << bad;
    }
}

// The program is killed 25 s into a game: the next start books the last saved play time onto
// the totals of earlier runs, which stay.
TEST_F(PlayStatistics, AnAbruptEndKeepsTheTotalsAndBooksTheSavedTime)
{
    load_at_start();
    g__Stat_Total_w.m_totals[C_Stat_Total_w::k_games_started] = 40;
    g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] = 500;
    // Saved now, so the restart has totals of earlier runs to add to.
    g__Stat_Total_w.f_load_save___my_stat(1);
    g__LS.m_s_file_name = k_own;
    g__ALW_common.f_game_event_started();
    for (int second = 0; second < 25; ++second) {
        clock.advance(1000);
        gf_tick_library_play_time_save(true);
    }
    ASSERT_EQ(file("stat/tpc"), std::string("21000 ") + k_own) << "the saves at 11 s and 22 s";

    // No end event comes before this, as with a killed program. The start was already booked (40 +
    // 1), and the recorded 21,000 ms add 2 units to 500; what was played after the last save is
    // lost.
    restart();
    EXPECT_EQ(g__Stat_Total_w.m_totals[C_Stat_Total_w::k_games_started], 41);
    EXPECT_EQ(g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance], 502);
    EXPECT_EQ(g__Stat_Total_w.m_totals[1], 2) << "own maps' play time";
    EXPECT_EQ(g__ALW_a[1].m_data[k_own], 2u);
    EXPECT_FALSE(has_file("stat/tpc"));
    // Read back from the file, to show that the booking was saved and not just held in memory.
    g__Stat_Total_w.f_load_save___my_stat(0);
    EXPECT_EQ(g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance], 502) << "saved in stat/tot";
}

TEST_P(PlayStatistics, AServerMapsTimeWaitsForTheLibrary)
{
    online_library();
    put("stat/tpc", "25000 -Nuser1");
    // The key belongs to a library map, whose time has to go to the server. While that is not
    // allowed the file is kept rather than booked or dropped.
    g_app_sets_bl__exchange_data_with_Server_allowed = 0;
    g__ALW_common.f_delete_and_move_last_playing_map_playing_time(false);
    EXPECT_TRUE(has_file("stat/tpc")) << "held while exchange is off";
    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    g__ALW_common.f_delete_and_move_last_playing_map_playing_time(false);
    EXPECT_FALSE(has_file("stat/tpc"));
    EXPECT_EQ(server_value("-Nuser1", "05_s_tp"), 2);
    // The same 2 units go to the library maps' time in my totals as well as to the server.
    EXPECT_EQ(g__Stat_Total_w.m_totals[5], 2);
}

TEST_F(PlayStatistics, TotalsFileKnownAnswers)
{
    // The last 8 of the 152 bytes depend on the totals before them, as the two known answers show.
    const auto tail = [&] { return file("stat/tot").substr(144); };
    g__Stat_Total_w.f_load_save___my_stat(1);
    EXPECT_EQ(file("stat/tot").size(), 152u);
    EXPECT_EQ(tail(), std::string("\x9C\x05\x0A\x70\0\0\0\0", 8));
    const std::pair<int, int64_t> set[] = {{0, 3}, {1, 7}, {2, 1}, {8, 3}, {9, 7}, {10, 1}};
    for (const auto& [i, v] : set)
        g__Stat_Total_w.m_totals[i] = v;
    g__Stat_Total_w.f_load_save___my_stat(1);
    EXPECT_EQ(tail(), std::string("\x4A\x0E\x64\xC3\0\0\0\0", 8));
    g__Stat_Total_w.f_load_save___my_stat(0);
    EXPECT_EQ(g__Stat_Total_w.m_totals[9], 7);

    std::string changed = file("stat/tot");
    // One bit of the data changes while the tail stays. The load then no longer accepts the file
    // and leaves every total at 0.
    changed[72] ^= 1;
    put("stat/tot", changed);
    g__Stat_Total_w.f_load_save___my_stat(0);
    for (const int64_t total : g__Stat_Total_w.m_totals)
        EXPECT_EQ(total, 0);
    put("stat/tot", file("stat/tot") + "x");
    // The previous load already left zeros, so a 5 is put in to show that this load clears the
    // totals itself.
    g__Stat_Total_w.m_totals[0] = 5;
    g__Stat_Total_w.f_load_save___my_stat(0);
    EXPECT_EQ(g__Stat_Total_w.m_totals[0], 0) << "another size";
}

TEST_F(PlayStatistics, TheTwentyFourHourWindow)
{
    C_Stat_my_maps_24h_chng_w& window = g__24h_of_my_maps_a;
    const uint64_t now = static_cast<uint64_t>(clock.epoch_ms());
    // 1440 minutes of 60,000 ms are 24 hours.
    const uint64_t cutoff = now - 1440 * 60000ULL;
    // Each sample is a key, a value and a time. The increase is the last value less the first
    // inside the window, never below 0: K1 gives 13 - 10 = 3 although it reached 14, and K2 gives
    // 0 for 8 - 10. K3 would give 49 if the sample at the cutoff counted, but it leaves a single
    // sample and so 0.
    window.m_data = {{"K1", 10, now - 3000}, {"K1", 14, now - 2000}, {"K1", 13, now - 1000},
                     {"K2", 10, now - 2000}, {"K2", 8, now - 1000}, {"K3", 1, cutoff}, {"K3", 50, now}};
    window.f_filter_oldest_vals();
    EXPECT_EQ(window.m_increase["K1"], 3u);
    EXPECT_EQ(window.m_increase["K2"], 0u);
    EXPECT_EQ(window.m_increase["K3"], 0u) << "the sample at the cutoff is outside";
    EXPECT_EQ(g__ASW.m_24h_increase_total, 3);
    window.m_bl_not_loaded = 0;
    window.f_save();
    window.f_load();
    EXPECT_EQ(window.m_data.size(), 6u) << "the load drops the sample at the cutoff";
}

TEST_P(PlayStatistics, ALibraryGameMovesTheServerCountersWhileAnotherUserPlays)
{
    online_library();
    play_library_map("-Nuser1", 25000, 1);
    // Another user plays the same map at the same time.
    auto theirs = other.database->get_reference("maps1/data/-Nuser1/01_sstq").run_transaction([](vx::db::Value& v) {
        // The new value is made from the one handed in, so the step stays right when the store
        // runs it again on a newer value.
        v = vx::db::Value(static_cast<long long>(v.as_int64() + 1));
        return vx::db::TransactionResult::success;
    });
    // The other user's change is in the store before my second game, so that game has to add to a
    // value this device did not write.
    ASSERT_TRUE(vxt::wait_for(theirs));
    play_library_map("-Nuser1", 5000, 0);
    // Two starts of mine and one of the other user. A plain write of my own count would have lost
    // theirs.
    EXPECT_EQ(server_value("-Nuser1", "01_sstq"), 3);
    EXPECT_EQ(server_value("-Nuser1", "02_ssft"), 1) << "once per player";
    EXPECT_EQ(server_value("-Nuser1", "03_s_wq"), 1);
    EXPECT_EQ(server_value("-Nuser1", "04_s_lq"), 1);
    // 25,000 ms give 2 units and 5,000 ms give none.
    EXPECT_EQ(server_value("-Nuser1", "05_s_tp"), 2);
    const C_Stat_S_e& mine = g__ASW.f_table_in_use().at("-Nuser1");
    EXPECT_EQ(mine.m_my_starts, 2u);
    EXPECT_EQ(mine.m_my_wins, 1u);
    EXPECT_EQ(mine.m_my_play_time, 2u);
    EXPECT_EQ(g__Stat_Total_w.m_totals[4], 2);
    EXPECT_EQ(g__Stat_Total_w.m_totals[6], 1);
    EXPECT_NE(file("analytics.jsonl").find("map_leave_lost_Server"), std::string::npos);
    EXPECT_NE(file("stat/s_loc"), "<none>") << "my values saved";
}

TEST_P(PlayStatistics, ALibraryGameThroughTheFrameLoop)
{
    online_library();
    // Time passes with the driver's frames here, and nothing would advance the fake clock.
    vx::set_clock(nullptr);
    vxt::EngineDriver driver;
    bool game_running = false;
    // The library's reads wait for the pass gate and for the start-up loading, while the play time
    // save runs in every frame. game_running is captured by reference, so the changes below reach
    // the callback.
    const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [&](float) {
        if (gf_tick_library_pass_gate(false)) {
            gf_tick_library_store0_read();
            if (!gf_tick_library_startup_loading())
                gf_tick_library_read_and_caches(false);
        }
        gf_tick_library_play_time_save(game_running);
    });
    g__ASW.m_playing_map = g__ASW.f_table_in_use().find("-Nuser1");
    g__ASW.m_bl_playing_library_map = 1;
    g__ALW_common.f_game_event_started();
    game_running = true;
    // 100 frames of 250 ms make a game of 25 seconds.
    driver.step(100, 250);
    EXPECT_EQ(file("stat/tpc"), "19500 -Nuser1") << "the last of the saves 10 s apart, the first at the first frame";
    g__ALW_common.f_game_event_ended(1);
    game_running = false;
    driver.step(3);
    // The callback refers to local variables, so it is removed before they go out of scope.
    vx::director().scheduler().unschedule(id);
    EXPECT_FALSE(has_file("stat/tpc"));
    EXPECT_EQ(server_value("-Nuser1", "01_sstq"), 1);
    EXPECT_EQ(server_value("-Nuser1", "02_ssft"), 1);
    EXPECT_EQ(server_value("-Nuser1", "03_s_wq"), 1);
    // Two units, although the last save of 19,500 ms holds only one: the end event books the
    // measured time, not the saved one.
    EXPECT_EQ(server_value("-Nuser1", "05_s_tp"), 2);
}

TEST_P(PlayStatistics, ThePlayedMapFollowsANewLibraryRead)
{
    online_library();
    g__ASW.m_playing_map = g__ASW.f_table_in_use().find("-Nuser1");
    g__ASW.m_bl_playing_library_map = 1;
    g__ALW_common.f_game_event_started();
    // A second read fills the other table and swaps: the played map's position moves with it.
    read_library();
    // The second swap brings the first table back into use, so the position has moved in both
    // directions.
    read_library();
    ASSERT_EQ(g__ASW.f_table_in_use().count("-Nuser1"), 1u) << g__ASW.m_table_in_use;
    // Checked with ASSERT because the next line dereferences the iterator, which must not be
    // end().
    ASSERT_NE(g__ASW.m_playing_map, g__ASW.f_table_in_use().end());
    EXPECT_EQ(g__ASW.m_playing_map->first, "-Nuser1");
    clock.advance(30000);
    g__ALW_common.f_game_event_ended(1);
    EXPECT_EQ(server_value("-Nuser1", "03_s_wq"), 1);
}

TEST_P(PlayStatistics, CountersOfAbsentNodesAndMyOwnUploads)
{
    online_library();
    // A campaign map's counters exist only once somebody counts: the first delta counts.
    g__ASW.f_inc_on_Server_value_by("Acampgn", E_Server_stat_type::e_play_time, 12);
    EXPECT_EQ(server_value("Acampgn", "05_s_tp"), 12);
    // 12 units on a map with 30 of mine leave 42.
    g__ASW.f_table_in_use().at("-Nuser1").m_my_play_time = 30;
    // A play time step counts on both sides: the server's counter and my own value in the table,
    // 30 + 12 = 42.
    g__ASW.f_inc_on_Server_value_by("-Nuser1", E_Server_stat_type::e_play_time, 12);
    EXPECT_EQ(g__ASW.f_table_in_use().at("-Nuser1").m_my_play_time, 42u);
    // My own upload changes no server counter.
    g__Server_my_sent_maps__Server_name.m_data.insert("-Nuser1");
    play_library_map("-Nuser1", 25000, 1);
    EXPECT_EQ(server_value("-Nuser1", "01_sstq"), 0);
    // Still the 12 from the direct step above; the 25 seconds just played on my own upload added
    // nothing.
    EXPECT_EQ(server_value("-Nuser1", "05_s_tp"), 12);
}

// Only the tests written with TEST_P are repeated for each store; those written with TEST_F run
// once.
INSTANTIATE_TEST_SUITE_P(Stores, PlayStatistics, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

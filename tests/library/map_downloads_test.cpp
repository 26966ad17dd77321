// Library map files: the plan of the visible page, the presence checks, the download-all walk
// and the verified write into "maps_serv/", against the embedded store.
#include "core/game_file.h"
#include "library/map_downloads.h"
#include "library_fixture.h"
#include "library/map_selection_list.h"
#include "common/base64.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "shell/library_blocks.h"
#include "common/screens.h"
#include "support/bot_game_runner.h"
#include "support/core_reset.h"
#include "support/engine_driver.h"

#include <lzo/lzoconf.h>

#include <vector>

namespace {

constexpr const char* k_file16 = "AAECAwQFBgcICQoLDA0ODw=="; // bytes 00..0F, CRC cecee288
constexpr const char* k_file10 = "AAECAwQFBgcICQ==";         // bytes 00..09, CRC 456cd746
// The eight hex digits after the u are the CRC of k_file16, so this key and that text verify
// together. Other keys over the same bytes make the check fail.
constexpr const char* k_key16 = "q2 w10 h08 ucecee288";

// The decoded form of k_file16. It is built byte by byte because the first byte is 0, where a
// string made from a plain literal would end.
std::string sixteen_bytes()
{
    std::string bytes;
    for (char c = 0; c < 16; ++c)
        bytes.push_back(c);
    return bytes;
}

// The device under test reads what other.database has seeded. A test seeds first, calls
// online_library(), then pairs each f_start_next_download() with one finish_read().
class MapDownloads : public LibraryDevice {
protected:
    // Seed the stores before calling this, since the table is filled from what the read finds. It
    // returns void because ASSERT_EQ cannot stand in a function with a result.
    void online_library()
    {
        load_at_start();
        go_online();
        read_library();
        ASSERT_EQ(g__ASW.m_table_in_use, 1);
    }
    // Runs the one-map read that was started to its end and finishes it.
    bool finish_read()
    {
        // A failed wait is only recorded here, as ASSERT_TRUE does not compile in a function
        // returning bool. The result is true just when the file passed its check and was written.
        EXPECT_TRUE(vxt::wait_for(g__ASW.m_read_one_map));
        return g__ASW.f_read_recieved__download_and_save_one_asked_Server_map();
    }
    // Uses at(), so a key missing from the table throws instead of quietly adding an empty entry.
    C_Stat_S_e& entry(const std::string& key) { return g__ASW.f_table_in_use().at(key); }
    // The folder may not exist before the first write, and is_empty() throws on a missing path, so
    // existence is tested first.
    bool any_map_file() const { return std::filesystem::exists(folder + "maps_serv") && !std::filesystem::is_empty(folder + "maps_serv"); }
};

TEST(MapDownloadPlan, TheVisiblePageWithTheSelectedRowFirst)
{
    vxt::reset_library_globals();
    C_Stat_S_w::Table& table = g__ASW.f_table_in_use();
    for (int i = 0; i < 30; ++i) {
        char key[8];
        // Two digits keep the text order of the keys equal to their numbers, so -N02 comes before
        // -N10 and the position in the list can be read from the key.
        std::snprintf(key, sizeof key, "-N%02d", i);
        C_Stat_S_e& e = table[key];
        e.m_content_key = k_key16;
        e.m_file_state = i == 12 ? 1 : 2;
    }
    // An entry without a content key has no file to look for. It takes up a row of the page but
    // appears in neither plan.
    table["-N15"].m_content_key.clear();
    for (auto it = table.begin(); it != table.end(); ++it)
        g__ASW.m_shown.push_back(it);
    const auto positions = [&](const std::vector<C_Stat_S_w::Position>& list) {
        std::vector<int> out;
        for (const auto& at : list)
            out.push_back(std::stoi(at->first.substr(2)));
        return out;
    };
    // The row values are: list shown, selected row counted from 1 (0 for none), page counted from
    // 1, rows per page, row widgets.
    struct Case { C_map_list_rows rows; std::vector<int> check, download; };
    // For page 2 the walk starts at (2 - 1) * 10 = 10 and covers 11 rows, up to 20, one more than
    // the page has. Row 15 drops out for want of a content key. Selected row 3 is position 2 and
    // goes to the front. Page 0 covers -10 to 0, which leaves only position 0.
    const Case cases[] = {
        {{true, 3, 2, 10, 50}, {2, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20}, {2, 10, 11, 13, 14, 16, 17, 18, 19, 20}},
        {{true, 0, 3, 10, 50}, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {{true, 0, 2, 10, 4}, {10, 11, 12, 13}, {10, 11, 13}},   // no more rows than row widgets
        {{true, 0, 0, 10, 50}, {0}, {0}},                      // page 0 starts 10 rows before the list
        {{true, 99, 9, 10, 50}, {}, {}},                       // past the end, selected row outside the list
    };
    table["-N12"].m_file_state = 2;
    for (const Case& c : cases) {
        // Forgets the last planned row. Without this the second call of a round, made with the
        // same rows, would return false and leave the old plan standing.
        g__ASW.m_planned_row = -1;
        ASSERT_TRUE(g__ASW.f_replan_downloads(c.rows));
        EXPECT_EQ(positions(g__ASW.m_to_check), c.check) << "page " << c.rows.m_page;
        // The file of -N12 is known to be there: only checked, never downloaded.
        table["-N12"].m_file_state = 1;
        g__ASW.m_planned_row = -1;
        g__ASW.f_replan_downloads(c.rows);
        EXPECT_EQ(positions(g__ASW.m_to_download), c.download) << "page " << c.rows.m_page;
        table["-N12"].m_file_state = 2;
        EXPECT_EQ(g__ASW.m_readers_q, 0);
    }
    // These are the rows of the last round and m_planned_row was not set back, so nothing counts
    // as changed.
    EXPECT_FALSE(g__ASW.f_replan_downloads(cases[4].rows)) << "unchanged rows plan nothing";
    g__ASW.m_bl_rebuilding = 1;
    EXPECT_TRUE(g__ASW.f_replan_downloads(cases[0].rows));
    EXPECT_TRUE(g__ASW.m_to_check.empty()) << "a list being rebuilt is not walked";
    vxt::reset_library_globals();
}

// The three refused maps each fail for a different reason: a CRC that does not match, a matching
// CRC over only 10 bytes, and an entry that leaves the table during its read. -Ngone has the same
// content key and bytes as -Ngood, so nothing but the missing entry keeps its file from being
// written.
TEST_P(MapDownloads, AVerifiedFileIsWrittenUnderItsContentKey)
{
    vxt::seed_user_map(*other.database, "-Ngood", std::string(k_key16) + " f005map_2", k_file16);
    vxt::seed_user_map(*other.database, "-Nbadcrc", "q2 w10 h08 u12345678 f005map_3", k_file16);
    vxt::seed_user_map(*other.database, "-Nshort", "q2 w10 h08 u456cd746 f005map_4", k_file10);
    vxt::seed_user_map(*other.database, "-Ngone", "q2 w10 h08 ucecee288 f005map_5", k_file16);
    online_library();
    // The argument is a point on the engine clock, here a second ahead, and not a duration.
    ASSERT_TRUE(g__ASW.f_check_files_present(vx::engine_ms() + 1000));
    for (const char* key : {"-Nbadcrc", "-Nshort", "-Ngone"}) {
        // The download plan holds iterators into the table, so the entry has to be present here;
        // -Ngone is erased only after its read has started.
        g__ASW.m_to_download = {g__ASW.f_table_in_use().find(key)};
        ASSERT_TRUE(g__ASW.f_start_next_download()) << key;
        if (std::string(key) == "-Ngone")
            g__ASW.f_table_in_use().erase(key);
        EXPECT_FALSE(finish_read()) << key;
        EXPECT_FALSE(any_map_file()) << key;
        EXPECT_EQ(g__ASW.m_read_one_map.status(), vx::db::FutureStatus::invalid) << "released whatever the outcome";
    }
    EXPECT_EQ(entry("-Nbadcrc").m_file_state, 0) << "taken again later";
    g__ASW.m_to_download = {g__ASW.f_table_in_use().find("-Ngood")};
    ASSERT_TRUE(g__ASW.f_start_next_download());
    EXPECT_TRUE(finish_read());
    EXPECT_EQ(file("maps_serv/q2 w10 h08 ucecee288"), sixteen_bytes());
    EXPECT_EQ(entry("-Ngood").m_file_state, 1);
}

// The walk follows key order, and '-' sorts before 'A': first -Nuser1, then -Nuser2, then Acampgn.
TEST_P(MapDownloads, DownloadAllReadsCampaignFilesFromTheReadOnlyStoreAndWaitsForChecks)
{
    vxt::seed_campaign_map(*other.database, "Acampgn", std::string(k_key16) + " #-500012", k_file16);
    vxt::seed_user_map(*other.database, "-Nuser1", "q2 w10 h08 u12345678 f005map_2", k_file16);
    vxt::seed_user_map(*other.database, "-Nuser2", std::string(k_key16) + " f005map_3", k_file16);
    online_library();
    g__ASW.m_bl_download_all = 1;
    EXPECT_FALSE(g__ASW.f_start_next_download()) << "the walk stops at the first entry not checked yet";
    EXPECT_EQ(g__ASW.m_downloaded_q, 0);
    // Takes the entries out of state 2, not looked for yet, at which the walk had stopped.
    g__ASW.f_check_files_present(vx::engine_ms() + 1000);
    ASSERT_TRUE(g__ASW.f_start_next_download());
    EXPECT_EQ(g__ASW.m_download_all_pos->first, "-Nuser2") << "the walk is past the taken map";
    EXPECT_FALSE(finish_read()) << "-Nuser1 fails its CRC";
    ASSERT_TRUE(g__ASW.f_start_next_download());
    EXPECT_TRUE(finish_read());
    // -Nuser2 and the campaign map have the same content key and so the same file name. With the
    // folder removed, the file found at the end can only come from the campaign map's own read.
    std::filesystem::remove_all(folder + "maps_serv");
    ASSERT_TRUE(g__ASW.f_start_next_download());
    EXPECT_TRUE(finish_read()) << "the campaign map's file comes from maps0";
    EXPECT_EQ(entry("Acampgn").m_file_state, 1);
    EXPECT_TRUE(has_file("maps_serv/q2 w10 h08 ucecee288"));
    EXPECT_EQ(g__ASW.m_download_all_pos, g__ASW.f_table_in_use().end());
    // Every started read counts, including the one of -Nuser1 that failed its CRC.
    EXPECT_EQ(g__ASW.m_downloaded_q, 3);
    EXPECT_FALSE(g__ASW.f_start_next_download());
    EXPECT_EQ(gf_library_map_file_path("Acampgn"), "maps0/serv_stor/Acampgn");
    // One character more and the key is no campaign key, so the path leads to the writable store.
    EXPECT_EQ(gf_library_map_file_path("Acampgnx"), "maps1/serv_stor/Acampgnx");
}

TEST_P(MapDownloads, AReadFailingOnADisconnectIsReplacedByTheNext)
{
    vxt::seed_user_map(*other.database, "-Nuser1", std::string(k_key16) + " f005map_2", k_file16);
    vxt::seed_user_map(*other.database, "-Nuser2", std::string(k_key16) + " f005map_3", k_file16);
    online_library();
    g__ASW.f_check_files_present(vx::engine_ms() + 1000);
    g__ASW.m_bl_download_all = 1;
    vx::db::Database& database = *g_p_nmpe_2->m_database;
    // A short timeout makes the read fail soon after the store goes offline, instead of after the
    // default time.
    database.set_timeout_ms(30);
    database.go_offline();
    ASSERT_TRUE(g__ASW.f_start_next_download());
    ASSERT_TRUE(vxt::wait_for(g__ASW.m_read_one_map));
    EXPECT_NE(g__ASW.m_read_one_map.error(), vx::db::Error::none);
    EXPECT_FALSE(g__ASW.f_read_recieved__download_and_save_one_asked_Server_map());
    // A read that arrived is released to invalid even if its file is refused; one that ended with
    // an error stays complete, and the next start must accept that.
    EXPECT_EQ(g__ASW.m_read_one_map.status(), vx::db::FutureStatus::complete) << "a failed read stays";
    database.go_online();
    database.set_timeout_ms(vx::db::Database::default_timeout_ms);
    ASSERT_TRUE(g__ASW.f_start_next_download()) << "the next read replaces it";
    EXPECT_TRUE(finish_read());
    // Both maps have the same content key, so the file -Nuser1 needs is there by now. Its state
    // stays 0 all the same, because a finished read marks only the entry it was started for.
    EXPECT_EQ(entry("-Nuser1").m_file_state, 0);
    EXPECT_EQ(entry("-Nuser2").m_file_state, 1);
}

TEST(MapFileCheck, KnownAnswersAndRefusals)
{
    // Shared by all cases on purpose: after the first one has left 16 bytes in it, a refusal must
    // empty it again.
    std::vector<unsigned char> file;
    struct Case { std::string text, key; bool ok; };
    // Besides wrong CRCs and short files, the cases cover keys that would lead out of the folder.
    // Four base64 characters give three bytes, so the last text, twice k_max_file long, would
    // decode to one and a half times the allowed size.
    const Case cases[] = {
        {k_file16, k_key16, true},
        {k_file16, "q2 w10 h08 ucecee289", false},
        {k_file10, "q2 w10 h08 u456cd746", false},  // fewer than 11 bytes
        {k_file16, "../x w10 h08 ucecee288", false},
        {k_file16, "q2 w10 h08 ucecee288/", false},
        {"", k_key16, false},
        {std::string(" ") + k_file16, k_key16, false},
        {std::string(game_file::k_max_file * 2, 'A'), k_key16, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gf_verified_map_file(c.text, c.key, file), c.ok) << c.key << " " << c.text.substr(0, 30);
        EXPECT_EQ(file.size(), c.ok ? 16u : 0u);
    }
    // This key has the right length of 20, so only the check of its last character can refuse it.
    EXPECT_EQ(gf_downloaded_map_path("q2 w10 h08 ucecee28/"), "");
}

} // namespace

namespace {

TEST_P(MapDownloads, EveryMapOfThePageArrivesOneReadAfterAnother)
{
    // Five maps of different files, none of them on the device yet.
    std::vector<std::string> keys, content_keys;
    for (int i = 0; i < 5; ++i) {
        std::string bytes = sixteen_bytes();
        // A first byte of 0x40 to 0x44 gives every map its own CRC, and with it its own content
        // key and file name.
        bytes[0] = char(0x40 + i);
        char key[40];
        std::snprintf(key, sizeof key, "q2 w10 h08 u%08x", unsigned(lzo_crc32(0, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())));
        keys.push_back("-Npage" + std::to_string(i));
        content_keys.push_back(key);
        // The encoder puts a space in front of its text. It is cut off with substr(1), since a
        // stored text that starts with a space fails the check.
        vxt::seed_user_map(*other.database, keys.back(), content_keys.back() + " f005map_" + std::to_string(i),
                           base64_encode__starts_with_extra_space(reinterpret_cast<const unsigned char*>(bytes.data()), 16).substr(1));
        vxt::seed_value(*other.database, keys.back(), "06_rate", C_Stat_S_w::k_kept_mark);
    }
    load_at_start();
    go_online();
    ASSERT_TRUE(g__LW.f_set_modes_for_entry(242));
    g_Scene_now = 25;
    g_map_list_rows = {true, 3, 1, 10, 50};
    // From here the frame loop does everything: the tick blocks read the library, build the list,
    // look for the files and start the downloads.
    g__ASW.m_bl_read_wanted = 1;
    const auto all_there = [&] {
        for (const std::string& content_key : content_keys)
            if (!has_file("maps_serv/" + content_key))
                return false;
        return true;
    };
    vxt::EngineDriver driver;
    const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [](float) { gf_tick_library_blocks(); });
    EXPECT_TRUE(vxt::step_until("the downloads of every map of the list", all_there, [&] {
        driver.step();
        vxt::pump_for(1);
    }));
    // The scheduler belongs to the shared director, so a callback left in it would go on ticking
    // in the tests that follow.
    vx::director().scheduler().unschedule(id);
    g_Scene_now = 0;
    ASSERT_EQ(g__ASW.m_shown.size(), 5u);
    // Each read uses the one m_read_one_map, so starting the next before the last is finished
    // would lose a file and leave this false.
    EXPECT_TRUE(all_there()) << "no arrived file is dropped for the next read";
    for (const std::string& key : keys)
        EXPECT_EQ(entry(key).m_file_state, 1) << key;
}

// A start after an online run, the player having refused data exchange since: the library list
// pages through the cached maps, and no map file is read until exchange is allowed again.
TEST_P(MapDownloads, NoMapIsReadWhileTheExchangeIsRefused)
{
    vxt::seed_user_map(*other.database, "-Nuser1", std::string(k_key16) + " f005map_2", k_file16);
    vxt::seed_value(*other.database, "-Nuser1", "06_rate", C_Stat_S_w::k_kept_mark);
    // This first run only fills the cache; restart() then leaves the device with the stored list
    // and no library read of its own.
    online_library();
    restart();
    go_online();
    g_app_sets_bl__exchange_data_with_Server_allowed = 0;
    ASSERT_TRUE(g__LW.f_set_modes_for_entry(242));
    g_Scene_now = 25;
    g__ASW.m_state = 16; // the map list asks for its list
    g_map_list_rows = {true, 1, 1, 10, 50};
    vxt::EngineDriver driver;
    const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [](float) { gf_tick_library_blocks(); });
    // Steps the engine until the condition holds or the limit is reached, and returns whether it
    // held.
    const auto frames_until = [&](const std::function<bool()>& done) {
        return vxt::pump_until([&] {
            driver.step();
            return done();
        }, 20000);
    };
    EXPECT_TRUE(frames_until([] { return g__ASW.m_shown.size() == 1 && g__ASW.m_shown[0]->second.m_file_state != 2; }))
        << "the cached map listed and its file looked for";
    // Gives a download several frames in which it could start. Without them the invalid status
    // below would hold merely because nothing had run yet.
    driver.step(6);
    EXPECT_EQ(g__ASW.m_read_one_map.status(), vx::db::FutureStatus::invalid) << "no map file read";
    EXPECT_FALSE(any_map_file());
    EXPECT_EQ(g__ASW.m_state, 0);
    EXPECT_TRUE(g__ASW.m_maps[1].empty()) << "nor the library";

    // Nothing else changes here, so the download that follows is due to this flag alone.
    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    EXPECT_TRUE(frames_until([&] { return has_file(std::string("maps_serv/") + k_key16); })) << "the file once exchange is allowed";
    vx::director().scheduler().unschedule(id);
    g_Scene_now = 0;
}

// The game file of a generated game of two bots.
std::vector<unsigned char> generated_game_file()
{
    vxt::Bot_game_runner runner;
    EXPECT_TRUE(runner.start({{1, 1}}));
    g__LS.f___save___current_game_to_memory();
    // Copied into a vector of its own, so the result does not depend on the globals that are reset
    // next.
    std::vector<unsigned char> bytes(g__LS.m_buffer.begin(), g__LS.m_buffer.end());
    gf_reset_core_globals();
    return bytes;
}

TEST_P(MapDownloads, ALibraryMapListedDownloadedLoadedAndPlayedThroughTheFrameLoop)
{
    const std::vector<unsigned char> game = generated_game_file();
    // Files of fewer than 11 bytes are refused, so a shorter game could never be downloaded.
    ASSERT_GT(game.size(), 11u);
    char key[32];
    // Only the CRC is taken from the game; the other parts are fixed text that gives the key its
    // required shape.
    std::snprintf(key, sizeof key, "q2 w10 h08 u%08x", unsigned(lzo_crc32(0, game.data(), game.size())));
    const std::string content_key = key;
    vxt::seed_user_map(*other.database, "-Nplay", content_key + " f005map_2",
                       base64_encode__starts_with_extra_space(game.data(), unsigned(game.size())).substr(1));
    vxt::seed_value(*other.database, "-Nplay", "06_rate", C_Stat_S_w::k_kept_mark);
    load_at_start();
    go_online();
    // The player opens the library list; the dialog shows its first page.
    ASSERT_TRUE(g__LW.f_set_modes_for_entry(242));
    g_Scene_now = 25;
    g_map_list_rows = {true, 0, 1, 10, 50};
    g__ASW.m_bl_read_wanted = 1;
    {
        vxt::EngineDriver driver;
        const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [](float) { gf_tick_library_blocks(); });
        const auto downloaded = [] {
            // Looked up anew on each call, because the entry is missing until the read ends and
            // the read may change which table is in use.
            const auto entry = g__ASW.f_table_in_use().find("-Nplay");
            return entry != g__ASW.f_table_in_use().end() && entry->second.m_file_state == 1;
        };
        EXPECT_TRUE(vxt::step_until("the download of the selected map", downloaded, [&] {
            driver.step();
            vxt::pump_for(1);
            // The row is chosen only once the map is listed. Row 1 is position 0 of m_shown, and 0
            // means that no row is selected.
            if (g__ASW.m_shown.size() == 1 && g_map_list_rows.m_row_selected == 0)
                g_map_list_rows.m_row_selected = 1; // the player selects the listed map
        }));
        vx::director().scheduler().unschedule(id);
        ASSERT_TRUE(downloaded());
    }
    ASSERT_EQ(g__ASW.m_shown.size(), 1u);
    EXPECT_EQ(g__ASW.m_shown[0]->first, "-Nplay");
    EXPECT_EQ(file("maps_serv/" + content_key), std::string(game.begin(), game.end()));
    g_Scene_now = 0;
    {
        vxt::Bot_game_runner runner;
        // The game is started by its library key; the table entry leads from there to the file
        // named by the content key.
        ASSERT_TRUE(runner.start_from_file("-Nplay", true));
        EXPECT_EQ(g__ASW.m_bl_playing_library_map, 1);
        // Must hold before the next line, as end() cannot be dereferenced.
        ASSERT_NE(g__ASW.m_playing_map, g__ASW.f_table_in_use().end());
        EXPECT_EQ(g__ASW.m_playing_map->first, "-Nplay");
        EXPECT_GE(runner.play(2).game_turns, 1);
        EXPECT_FALSE(runner.result().turn_never_ended);
    }
    gf_reset_core_globals();
    {
        vxt::Bot_game_runner runner;
        // Starting a generated game has to clear both the flag and the position that a library map
        // left behind.
        ASSERT_TRUE(runner.start({{1, 1}}));
        EXPECT_EQ(g__ASW.m_bl_playing_library_map, 0) << "a generated game after it is no library map";
        EXPECT_EQ(g__ASW.m_playing_map, g__ASW.f_table_in_use().end());
    }
    gf_reset_core_globals();
    // Loads the library map once more, so the flag has been set again before the missing key is
    // tried.
    ASSERT_TRUE(vxt::Bot_game_runner().start_from_file("-Nplay", true));
    gf_reset_core_globals();
    EXPECT_FALSE(vxt::Bot_game_runner().start_from_file("-Nmissing", true)) << "a key outside the table loads nothing";
    EXPECT_EQ(g__ASW.m_bl_playing_library_map, 0);
    gf_reset_core_globals();
}

// Runs each TEST_P once for every store name. The name becomes part of the test name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, MapDownloads, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

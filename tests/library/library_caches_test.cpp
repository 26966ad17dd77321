// The library's caches: their bytes, the files they refuse, long entries, and the offline start.
#include "library_fixture.h"

#include "platform/engine/director.h"
#include "support/engine_driver.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr const char* k_info = "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12";

// Builds expected bytes by hand, lowest first, so the file checks do not lean on the library's own
// writer: le(1, 4) is 01 00 00 00.
std::string le(uint64_t v, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// One length byte, then the text. It holds for up to 255 characters; at 256 the length would wrap
// to 0.
std::string str(const std::string& s)
{
    return std::string(1, static_cast<char>(s.size())) + s;
}

// Seven bytes: 0, 33, the kind (1 for s_srv, 2 for s_loc) and a 4-byte count.
std::string header(int kind, int32_t count)
{
    return std::string{0, 33, static_cast<char>(kind)} + le(static_cast<uint32_t>(count), 4);
}

// The info is set before the fill call because the call is given only the key, not the info.
C_Stat_S_e entry(const std::string& key, const std::string& info)
{
    C_Stat_S_e e;
    e.m_info = info;
    e.f_fill_after_down_load(g__ASW, 0, key, false);
    return e;
}

using Caches = LibraryDevice;

// Compares the three files byte for byte with hand-built images, then clears memory and loads them
// back, so a writer and a reader that share the same mistake still fail.
TEST_F(Caches, KnownAnswers)
{
    C_Stat_S_e e = entry("-NkEy", k_info);
    const uint64_t counters[5] = {1, 2, 3, 4, 5};
    e.f_set_counters(counters);
    e.m_rate = -2048;
    e.m_my_wins = 1;
    e.m_my_starts = 2;
    e.m_my_play_time = 30;
    e.m_my_last_start = 1700000000;
    g__ASW.m_maps[0]["-NkEy"] = e;
    // The entry was put in table 0, so that table is made the one in use before saving.
    g__ASW.m_table_in_use = 0;
    g__ASW.f_save_Server_stat();
    g__ASW.f_save_Local__stat();
    const uint32_t votes[5] = {1, 2, 3, 4, 5};
    std::copy(std::begin(votes), std::end(votes), g__ASW.m_vote_results);
    // Argument 1 saves the votes and 0, further down, loads them.
    g__ASW.f_load_save___my_votes(1);

    std::string srv = header(1, 1) + str("-NkEy") + str(k_info);
    for (uint64_t c = 1; c <= 5; ++c)
        srv += le(c, 8);
    // 7 header bytes + 6 for the key + 53 for the info + 40 for five 8-byte counters = 106.
    EXPECT_EQ(srv.size(), 106u);
    EXPECT_EQ(file("stat/s_srv"), srv);
    // The rate is widened as a signed number, so -2048 becomes 00 F8 followed by six FF bytes. The
    // info is not repeated here; s_loc holds only the key and 24 bytes of values.
    EXPECT_EQ(file("stat/s_loc"), header(2, 1) + str("-NkEy") + le(static_cast<uint64_t>(int64_t(-2048)), 8) + le(1, 4) +
                                      le(2, 4) + le(30, 4) + le(1700000000, 4));
    EXPECT_EQ(file("stat/l_v"), le(1, 4) + le(2, 4) + le(3, 4) + le(4, 4) + le(5, 4));

    // Memory is emptied so that the values checked below can come only from the files. s_srv is
    // loaded before s_loc, because local values are applied only to entries that already exist.
    g__ASW.m_maps[0].clear();
    std::fill(std::begin(g__ASW.m_vote_results), std::end(g__ASW.m_vote_results), 0u);
    g__ASW.f_load_Server_stat();
    g__ASW.f_load_Local__stat();
    g__ASW.f_after_load__Server_then_local_stat();
    g__ASW.f_load_save___my_votes(0);
    const C_Stat_S_e& back = g__ASW.m_maps[0].at("-NkEy");
    // The fifth counter, 5, is the play time.
    EXPECT_EQ(back.m_play_time, 5u);
    EXPECT_EQ(back.m_rate, -2048);
    EXPECT_EQ(back.m_my_last_start, 1700000000u);
    // The content key is the first 20 characters of the info, up to the space before "f".
    EXPECT_EQ(back.m_content_key, "q4 w20 h15 u1234abcd");
    EXPECT_EQ(g__ASW.m_vote_results[4], 5u);
}

TEST_F(Caches, EntriesTheFilesLeaveOutOrRefuse)
{
    // Three entries, one without a players count: the header says 3 and two follow.
    g__ASW.m_maps[0]["-Na"] = entry("-Na", k_info);
    g__ASW.m_maps[0]["-Nb"] = entry("-Nb", "x4 w20 h15 u1234abcd f001b");
    g__ASW.m_maps[0]["-Nc"] = entry("-Nc", "q2 w10 h08 u0000abcd f001c");
    g__ASW.m_table_in_use = 0;
    g__ASW.f_save_Server_stat();
    const std::string saved = file("stat/s_srv");
    EXPECT_EQ(saved.substr(0, 7), header(1, 3));
    g__ASW.f_load_Server_stat();
    // A count larger than the number of entries present is not an error; the entries that are
    // there still load.
    EXPECT_EQ(g__ASW.m_maps[0].size(), 2u);

    const std::string counters40(40, '\1');
    // A bad entry whose lengths are sound is stepped over and reading goes on, while one that runs
    // past the end stops it. The length byte 0x40, for example, promises 64 characters with only
    // three behind it.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> keys;
    } cases[] = {
        {"an info of 20 characters is skipped with its counters",
         header(1, 2) + str("-Nshort") + str("q2 w10 h08 u0000abcd") + counters40 + str("-Nnext") + str(k_info) + counters40,
         {"-Nnext"}},
        {"another type byte", std::string{0, 34, 1} + le(1, 4) + str("-Nnext") + str(k_info) + counters40, {}},
        {"another kind", header(2, 1) + str("-Nnext") + str(k_info) + counters40, {}},
        {"a truncated entry ends the reading", header(1, 2) + str("-Na") + str(k_info) + counters40 + str("-Nb") + str(k_info) + "\1\2",
         {"-Na"}},
        {"a key that runs past the end", header(1, 1) + "\x40-Na", {}},
        {"a key outside the alphabet", header(1, 2) + str("../x") + str(k_info) + counters40 + str("-Na") + str(k_info) + counters40,
         {"-Na"}},
    };
    for (const auto& c : cases) {
        put("stat/s_srv", c.bytes);
        // Each load must start from an empty table, even when the file is refused: the second case
        // expects no keys although the first left "-Nnext" behind.
        g__ASW.f_load_Server_stat();
        std::vector<std::string> keys;
        for (const auto& [key, e] : g__ASW.m_maps[0])
            keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.name;
    }

    // s_loc: a key without an entry changes nothing; an empty key is skipped with its values.
    put("stat/s_srv", header(1, 1) + str("-Na") + str(k_info) + counters40);
    g__ASW.f_load_Server_stat();
    // Rate 7, then wins, starts, play time and last start as 1 to 4, 24 bytes in all. The two
    // records before "-Na" must use up exactly that many bytes, or its values would be read from
    // the wrong place.
    const std::string values = le(7, 8) + le(1, 4) + le(2, 4) + le(3, 4) + le(4, 4);
    put("stat/s_loc", header(2, 3) + str("-Nzz") + values + std::string(1, '\0') + values + str("-Na") + values);
    g__ASW.f_load_Local__stat();
    EXPECT_EQ(g__ASW.m_maps[0].size(), 1u);
    EXPECT_EQ(g__ASW.m_maps[0].at("-Na").m_rate, 7);
    EXPECT_EQ(g__ASW.m_maps[0].at("-Na").m_my_last_start, 4u);

    // l_v of another length leaves the results as they are.
    g__ASW.m_vote_results[0] = 9;
    // A valid file is 20 bytes, five results of four bytes each, so 21 is refused whole.
    put("stat/l_v", std::string(21, '\1'));
    g__ASW.f_load_save___my_votes(0);
    EXPECT_EQ(g__ASW.m_vote_results[0], 9u);
}

TEST_F(Caches, LongKeysAndInfoStringsFitTheirImages)
{
    // One entry of 255-byte key and info: far more than the per-entry share a fixed buffer gives.
    const std::string key(255, 'k');
    const std::string info = std::string(k_info) + std::string(255 - std::strlen(k_info), 'i');
    g__ASW.m_maps[0][key] = entry(key, info);
    // A 256-character key does not fit the one-byte length. Both files leave this entry out, yet
    // their headers still count it, hence the 2 with one entry following.
    g__ASW.m_maps[0][std::string(256, 'k')] = entry("x", info);
    g__ASW.m_table_in_use = 0;
    g__ASW.f_save_Server_stat();
    g__ASW.f_save_Local__stat();
    EXPECT_EQ(file("stat/s_srv"), header(1, 2) + str(key) + str(info) + std::string(40, '\0'));
    EXPECT_EQ(file("stat/s_loc"), header(2, 2) + str(key) + std::string(24, '\0'));
}

// The library's tick blocks as the main tick runs them, once per frame.
void library_frame()
{
    gf_tick_remote_settings_start();
    if (gf_tick_library_pass_gate(false)) {
        gf_tick_library_store0_read();
        // While start-up loading still has work it takes the pass for itself; the read and the
        // cache saves wait until it reports that it is done.
        if (!gf_tick_library_startup_loading())
            gf_tick_library_read_and_caches(false);
    }
}

// Two runs share one folder. The first starts without caches, reads the library online and saves
// it; the second has no backend and must show the same map from the files.
TEST_P(Caches, AColdStartThenARestartOffline)
{
    vxt::seed_user_map(*other.database, "-Nuser1", k_info);
    // 429496729601 is 100 * 2^32 + 1, so a rate cut to 32 bits anywhere on the way would come back
    // as 1.
    vxt::seed_value(*other.database, "-Nuser1", "06_rate", 429496729601);
    auto settings = other.database->get_reference("settings/01/maps_Q_allowed_to_upload_to_Server").set_value(0);
    ASSERT_TRUE(vxt::wait_for(settings));
    int busy_starts = 0;
    int ends = 0;
    g_library_shell_hooks = {};
    g_library_shell_hooks.busy_start = [&] { ++busy_starts; };
    g_library_shell_hooks.startup_done = [&] { ++ends; };
    std::vector<int> load_frames;
    int frame_nr = 0;
    int reads = 0;
    int last_state = -1;
    {
        vxt::EngineDriver driver;
        const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [&](float) {
            ++frame_nr;
            // The four flags are summed before and after the frame; a change in the sum means a
            // file was loaded in that frame.
            const int not_loaded_before = g__ALW_a[0].m_bl_not_loaded + g__ALW_a[4].m_bl_not_loaded +
                                          g__24h_of_my_maps_a.m_bl_not_loaded + g__valued_maps_set__hided___.m_bl_not_loaded;
            const int state_before = g__ASW.m_state;
            library_frame();
            const int not_loaded_after = g__ALW_a[0].m_bl_not_loaded + g__ALW_a[4].m_bl_not_loaded +
                                         g__24h_of_my_maps_a.m_bl_not_loaded + g__valued_maps_set__hided___.m_bl_not_loaded;
            if (not_loaded_after != not_loaded_before || (g__ALW_common.m_bl_start_up_loading == 0 && state_before == 12))
                load_frames.push_back(frame_nr);
            // Counts entries into state 13, not frames spent in it, so a read that lasts several
            // frames counts once.
            if (g__ASW.m_state == 13 && last_state != 13)
                ++reads;
            last_state = g__ASW.m_state;
        });
        EXPECT_TRUE(vxt::step_until("the start-up loading and the library's read",
                                    [] { return g__ASW.m_state == 0 && g__ASW.m_bl_store1_parsed && g__ASW.m_bl_read_wanted == 0; },
                                    [&] {
                                        driver.step();
                                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                    }));
        // Extra frames give an unwanted second read the chance to show up in the count.
        driver.step(30);
        // The callback refers to this function's local variables, so it is removed before they go
        // out of scope.
        vx::director().scheduler().unschedule(id);
    }
    // With fewer than two recorded frames the loop below would check nothing.
    ASSERT_GE(load_frames.size(), 2u);
    for (std::size_t i = 1; i < load_frames.size(); ++i)
        EXPECT_EQ((load_frames[i] - load_frames[0]) % 3, 0) << "one file per pass, a pass every third frame";
    EXPECT_EQ(ends, 1);
    EXPECT_GE(busy_starts, 1);
    EXPECT_EQ(g__gsfs.m_state, 5);
    EXPECT_EQ(reads, 1) << "the library is read once per run";
    ASSERT_EQ(g__ASW.m_table_in_use, 1);
    ASSERT_TRUE(has_file("stat/s_srv"));

    // My values change (a game on the map) and are saved; then the program restarts offline.
    C_Stat_S_e& mine = g__ASW.f_table_in_use().at("-Nuser1");
    mine.m_my_wins = 3;
    mine.m_my_starts = 4;
    // The save has to come before the globals are reset, since the new wins and starts exist only
    // in memory until then.
    g__ASW.f_save_Local__stat();
    g_library_shell_hooks = {};
    g__gsfs.f_reset();
    // The backend is destroyed and not created again, which is what makes the second run offline.
    vx::backend_app_destroy();
    vxt::reset_library_globals();
    delete g_p_nmpe_2;
    g_p_nmpe_2 = new NMPE2();
    {
        vxt::EngineDriver driver;
        const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [](float) { library_frame(); });
        // A fixed 200 frames, about 66 passes at one in three, since there is no online read to
        // wait for.
        driver.step(200);
        vx::director().scheduler().unschedule(id);
    }
    EXPECT_EQ(g__gsfs.m_state, 3);
    EXPECT_EQ(g__ALW_common.m_bl_start_up_loading, 0);
    // Table 0 holds what the files gave; table 1 was in use after the online read.
    ASSERT_EQ(g__ASW.m_table_in_use, 0);
    const C_Stat_S_e& cached = g__ASW.f_table_in_use().at("-Nuser1");
    EXPECT_EQ(cached.m_my_wins, 3u);
    EXPECT_EQ(cached.m_my_starts, 4u);
    EXPECT_EQ(cached.m_rate, 429496729601);
    // The name is the info's last part without "f027": f0274_20x15_... becomes 4_20x15_...
    EXPECT_EQ(cached.m_name, "4_20x15_2023-01-02_10.11.12");
}

// The store name becomes the test's name suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, Caches, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

// The persisted containers: their file bytes, the files they refuse, and the time budget with
// its try counters.
#include "common/app_globals.h"
#include "library/get_settings_from_server.h"
#include "library/stat_instances.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Bytes are appended one at a time, so zero bytes stay in the string; a C string literal would end
// at the first one.
std::string bytes_of(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Lowest byte first: 3 gives 03 and seven zero bytes, and a value with all bits set gives eight FF
// bytes, which is also how a signed -1 is stored.
std::string le64(uint64_t v)
{
    std::string out;
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// Seven bytes: 0, the type, 0, then the count with its lowest byte first. 999999 is 0x0F423F and
// is written as 3F 42 0F 00. The count need not match the entries that follow, and some tests rely
// on that.
std::string header(int type, int32_t count)
{
    std::string out = bytes_of({0, type, 0});
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xFF));
    return out;
}

// One length byte, the key, then eight value bytes. A five-letter key therefore makes an entry of
// 14 bytes. The length has a single byte, so keys must stay within 255 bytes.
std::string counter_entry(const std::string& key, uint64_t value)
{
    return std::string(1, static_cast<char>(key.size())) + key + le64(value);
}

// Counter files of `entries` entries "k000".. with value 1.
std::string counter_file(int type, int entries)
{
    std::string out = header(type, entries);
    for (int i = 0; i < entries; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "k%04d", i);
        out += counter_entry(key, 1);
    }
    return out;
}

// The engine clock jumps far ahead after its first reading.
class JumpingClock : public vx::Clock {
public:
    // The first reading is 1000 and later ones are 1000000, so the second already shows 999000 ms
    // gone. That is over the usual budget of 2000 but under the 2000000 one test sets. The count
    // never starts over, so each load needs a new clock.
    std::int64_t engine_ms() const override { return m_reads++ == 0 ? 1000 : 1000000; }
    std::int64_t epoch_ms() const override { return 0; }

private:
    // Mutable because the clock's reading methods are const, although each reading has to be
    // counted.
    mutable std::atomic<int> m_reads{0};
};

// The containers under test are partly globals that write below a global path. The fixture points
// that path at a fresh folder, keeps settings in memory, and rebuilds the counters before and
// after each test.
class StatContainers : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        saved_path = g_s_WritablePath;
        g_s_WritablePath = folder;
        vx::settings_store_open_in_memory();
        g__gsfs.f_reset();
        for (C_Stat_L_w& counters : g__ALW_a)
            counters = C_Stat_L_w(counters.m_type, counters.m_file_name);
    }
    void TearDown() override
    {
        // Test clocks are local objects, so the global pointer is cleared here too, in case a test
        // ended before doing so.
        vx::set_clock(nullptr);
        vx::settings_store_close();
        g_s_WritablePath = saved_path;
        for (C_Stat_L_w& counters : g__ALW_a)
            counters = C_Stat_L_w(counters.m_type, counters.m_file_name);
    }

    std::string file(const std::string& name)
    {
        std::string bytes;
        return vx::read_file(folder + name, bytes) ? bytes : std::string("<none>");
    }
    void put(const std::string& name, const std::string& bytes)
    {
        vx::create_folder(folder + "stat");
        ASSERT_TRUE(vx::write_file(folder + name, bytes));
    }
    // Every counter gets a valid file of its own type, so that a later reset has something to
    // delete for each of them.
    void put_all_counter_files()
    {
        for (const C_Stat_L_w& counters : g__ALW_a)
            put(counters.m_file_name, counter_file(counters.m_type, 2));
    }
    // What a reset must leave: no files, no data, and both try counters back at 5 in memory and in
    // the settings. The default of 0 in the lookups makes an absent key fail.
    void expect_counter_files_reset()
    {
        for (const C_Stat_L_w& counters : g__ALW_a) {
            EXPECT_FALSE(vx::file_exists(folder + counters.m_file_name)) << counters.m_file_name;
            EXPECT_TRUE(counters.m_data.empty());
            EXPECT_EQ(counters.m_load_tries, 5);
            EXPECT_EQ(counters.m_save_tries, 5);
            EXPECT_EQ(vx::settings_get_integer("stat___successful_load__at_start_tries_" + std::to_string(counters.m_type), 0), 5);
            EXPECT_EQ(vx::settings_get_integer("stat___successful_saves_at_start_tries_" + std::to_string(counters.m_type), 0), 5);
        }
    }

    std::string folder;
    std::string saved_path;
};

TEST_F(StatContainers, KnownFilesAreWrittenByteExactAndLoadBack)
{
    const struct {
        const char* name;
        std::function<void()> save;
        std::string file;
        std::string bytes;
        std::function<bool()> loads_back;
    } cases[] = {
        {"set of two strings",
         [] {
             C_Stat__str_set set(12, "stat/z_pft");
             // The flag is cleared by hand because a save before the load does nothing. Loading
             // back uses a second object, so the data can only come from the file. The set is
             // sorted, which puts "abc" before "x" in the bytes.
             set.m_bl_not_loaded = 0;
             set.m_data = {"x", "abc"};
             set.f_save();
         },
         "stat/z_pft", bytes_of({0x00, 0x0C, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x01, 0x78}),
         [] {
             C_Stat__str_set set(12, "stat/z_pft");
             set.f_load();
             return set.m_data == std::set<std::string>{"abc", "x"};
         }},
        {"set of a 300-byte string",
         [] {
             // A length of 300 does not fit the single length byte, so the string is left out. The
             // header still counts it: the file says 1 entry, holds none, and loads as an empty
             // set.
             C_Stat__str_set set(12, "stat/z_pft");
             set.m_bl_not_loaded = 0;
             set.m_data = {std::string(300, 's')};
             set.f_save();
         },
         "stat/z_pft", bytes_of({0x00, 0x0C, 0x00, 0x01, 0x00, 0x00, 0x00}),
         [] {
             C_Stat__str_set set(12, "stat/z_pft");
             set.f_load();
             return set.m_data.empty() && !set.m_bl_not_loaded;
         }},
        {"counter",
         [] {
             C_Stat_L_w counters(0, "stat/l_pts");
             counters.m_bl_not_loaded = 0;
             counters.m_data = {{"4_20x15_a", 3}};
             counters.f_save();
         },
         "stat/l_pts",
         bytes_of({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 0x34, 0x5F, 0x32, 0x30, 0x78, 0x31, 0x35, 0x5F, 0x61,
                   0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
         [] {
             C_Stat_L_w counters(0, "stat/l_pts");
             counters.f_load();
             return counters.m_data == std::map<std::string, uint64_t>{{"4_20x15_a", 3}};
         }},
        {"string to string",
         [] {
             C_Stat__str_map_str texts(100, "stat/sl_smtidl_m");
             texts.m_bl_not_loaded = 0;
             // The header counts both pairs, though only K1 is written and comes back.
             texts.m_data = {{"en/c/K1", "P1"}, {"en/c/K2", ""}};
             texts.f_save();
         },
         "stat/sl_smtidl_m",
         bytes_of({0x00, 0x64, 0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0x65, 0x6E, 0x2F, 0x63, 0x2F, 0x4B, 0x31, 0x02, 0x50,
                   0x31}),
         [] {
             C_Stat__str_map_str texts(100, "stat/sl_smtidl_m");
             texts.f_load();
             return texts.m_data == std::map<std::string, std::string>{{"en/c/K1", "P1"}};
         }},
        {"two signed values",
         [] {
             C_str_map_LL_LL times(103, "stat/sl_smtidl_tlad");
             times.m_bl_not_loaded = 0;
             // The two numbers follow the key in the order 5, -1, eight bytes each.
             times.m_data = {{"en/n/K1", {5, -1}}};
             times.f_save();
         },
         "stat/sl_smtidl_tlad",
         bytes_of({0x00, 0x67, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x65, 0x6E, 0x2F, 0x6E, 0x2F, 0x4B, 0x31}) + le64(5) +
             le64(~uint64_t{0}),
         [] {
             C_str_map_LL_LL times(103, "stat/sl_smtidl_tlad");
             times.f_load();
             return times.m_data.size() == 1 && times.m_data["en/n/K1"] == C_TL_AD{.m_TL = 5, .m_AD = -1};
         }},
        {"24-hour sample",
         [] {
             C_Stat_my_maps_24h_chng_w samples;
             samples.m_bl_not_loaded = 0;
             samples.m_data = {{"K1", 10, 1700000000000}};
             samples.f_save();
         },
         "stat/d_pts",
         bytes_of({0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x4B, 0x31, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x68, 0xE5, 0xCF, 0x8B, 0x01, 0x00, 0x00}),
         [] {
             // The load keeps samples of the last 24 hours only.
             vx::FakeClock clock(1000, 1700000000000 + 60000);
             // The clock stands 60000 ms after the sample's time, so the sample is one minute old
             // and is kept. The pointer is cleared again before the local clock goes out of scope.
             vx::set_clock(&clock);
             C_Stat_my_maps_24h_chng_w samples;
             samples.f_load();
             vx::set_clock(nullptr);
             return samples.m_data.size() == 1 && samples.m_data.begin()->m_time_ms == 1700000000000u;
         }},
    };
    for (const auto& c : cases) {
        c.save();
        EXPECT_EQ(file(c.file), c.bytes) << c.name;
        EXPECT_TRUE(c.loads_back()) << c.name;
    }
}

TEST_F(StatContainers, DamagedFilesLoadWhatTheyCanAndNothingElse)
{
    // The literals are split because a hex escape takes in every hex digit after it: "\x03abc"
    // would be read as one escape, not as a length byte and three letters.
    const std::string two = header(12, 2) + "\x03" "abc" "\x01" "x";
    const struct {
        const char* name;
        std::string bytes;
        std::set<std::string> loaded;
    } cases[] = {
        {"whole file", two, {"abc", "x"}},
        {"shorter than 9 bytes", header(12, 1) + "\x01", {}},
        {"byte 0 not 0", "\x01" + two.substr(1), {}},
        {"byte 1 another type", bytes_of({0, 13, 0}) + two.substr(3), {}},
        {"byte 2 not 0", bytes_of({0, 12, 1}) + two.substr(3), {}},
        {"truncated last entry", two + "\x05" "ab", {"abc", "x"}},
        {"count field ignored by sets", header(12, 999999) + "\x03" "abc", {"abc"}},
    };
    for (const auto& c : cases) {
        put("stat/z_pft", c.bytes);
        C_Stat__str_set set(12, "stat/z_pft");
        set.f_load();
        EXPECT_EQ(set.m_data, c.loaded) << c.name;
        // Even a refused file leaves the set marked as loaded, so a later save is allowed and
        // replaces that file.
        EXPECT_FALSE(set.m_bl_not_loaded) << c.name;
    }

    // The cut keeps 42 bytes: the 7-byte header, two entries of 14 bytes, and 7 bytes of the
    // third, whose key is whole but whose value is not.
    put("stat/l_pts", counter_file(0, 3).substr(0, 7 + 2 * 13 + 9));
    // Starting at 3 makes the success visible, since a good load adds one try.
    g__ALW_a[0].m_load_tries = 3;
    g__ALW_a[0].f_load();
    EXPECT_EQ(g__ALW_a[0].m_data.size(), 2u) << "a truncated counter entry drops only itself";
    EXPECT_EQ(g__ALW_a[0].m_load_tries, 4) << "and counts as a successful load";
}

TEST_F(StatContainers, TheEntryLimitGuardsCounterFiles)
{
    put_all_counter_files();
    put("stat/l_pts", header(0, 123456) + counter_entry("a", 1));
    g__ALW_a[0].f_load();
    EXPECT_EQ(g__ALW_a[0].m_data.size(), 1u) << "123,456 loads";

    // One entry follows either header, so it is the count field that is judged: 123456 passes and
    // 123457 triggers the reset.
    put("stat/l_pts", header(0, 123457) + counter_entry("a", 1));
    // A lowered counter on a different file shows that the reset reaches all the counter files,
    // not just the one being loaded.
    g__ALW_a[1].m_load_tries = 2;
    g__ALW_a[0].f_load();
    expect_counter_files_reset();
}

TEST_F(StatContainers, SavingWaitsForTheLoadAndReplacesAFileOfAnotherType)
{
    C_Stat__str_set set(12, "stat/z_pft");
    set.m_data = {"early"};
    set.f_save();
    EXPECT_EQ(file("stat/z_pft"), "<none>") << "a save before the load does nothing";

    put("stat/z_pft", header(13, 1) + "\x03" "old");
    // The load drops "early" from memory and takes nothing from the file of type 13, but it does
    // open the way for the next save.
    set.f_load();
    EXPECT_TRUE(set.m_data.empty());
    set.m_data = {"n"};
    set.f_save();
    EXPECT_EQ(file("stat/z_pft"), header(12, 1) + "\x01" "n");
}

TEST_F(StatContainers, ALoadOverTheBudgetKeepsWhatItReadAndStopsUsingTheFile)
{
    const std::string big = counter_file(0, 600);
    put("stat/l_pts", big);
    JumpingClock clock;
    vx::set_clock(&clock);
    g__ALW_a[0].f_load();
    vx::set_clock(nullptr);
    // The budget was found spent with 512 of the 600 entries read. Those stay in memory, and the
    // load costs one try, 5 to 4, which is stored in the settings as well.
    EXPECT_EQ(g__ALW_a[0].m_data.size(), 512u);
    EXPECT_EQ(g__ALW_a[0].m_load_tries, 4);
    EXPECT_EQ(vx::settings_get_integer("stat___successful_load__at_start_tries_0", 0), 4);
    g__ALW_a[0].m_data["new"] = 1;
    // Saving now would lose the 88 entries that were never read, so the file has to stay as it
    // was.
    g__ALW_a[0].f_save();
    EXPECT_EQ(file("stat/l_pts"), big) << "the partly loaded file is not overwritten";
}

TEST_F(StatContainers, ATimeoutWithTheLastTryDeletesTheFiveCounterFiles)
{
    put_all_counter_files();
    put("stat/l_pts", counter_file(0, 600));
    // With one try left, this timeout uses it up. The counters then stand at 5 again, not 0, and
    // the files of the other counters go too.
    g__ALW_a[0].m_load_tries = 1;
    JumpingClock clock;
    vx::set_clock(&clock);
    g__ALW_a[0].f_load();
    vx::set_clock(nullptr);
    expect_counter_files_reset();
}

TEST_F(StatContainers, TheBudgetIsTheRemoteSettingReadAtEachComparison)
{
    put("stat/l_pts", counter_file(0, 600));
    // Set after the counters were built and still obeyed by the load: 999000 ms have passed by the
    // second reading, which is within 2000000, so all 600 entries arrive.
    g__gsfs.timeout__to_load_home_db_file_ms = 2000000;
    JumpingClock clock;
    vx::set_clock(&clock);
    g__ALW_a[0].f_load();
    vx::set_clock(nullptr);
    EXPECT_EQ(g__ALW_a[0].m_data.size(), 600u);
}

TEST_F(StatContainers, AFailedWriteIsNoSuccessfulSave)
{
    // A folder at the file's own path makes the write fail.
    vx::create_folder(folder + "stat/l_pts");
    // Without this the save would return early, and the test would pass without a write being
    // tried.
    g__ALW_a[0].m_bl_not_loaded = 0;
    g__ALW_a[0].m_save_tries = 3;
    g__ALW_a[0].m_data = {{"a", 1}};
    g__ALW_a[0].f_save();
    EXPECT_EQ(g__ALW_a[0].m_save_tries, 3);
    EXPECT_FALSE(vx::settings_store()->has("stat___successful_saves_at_start_tries_0"));
}

TEST_F(StatContainers, StartUpRestoresTheTryCountersOfEachFileUnderItsOwnId)
{
    vx::settings_set_integer("stat___successful_load__at_start_tries_2", 1);
    vx::settings_set_integer("stat___successful_saves_at_start_tries_20", 3);
    // The 2 in memory must not survive: with no stored key the counter becomes 5. The number at
    // the end of a key is the container's type, 20 for the 24-hour samples.
    g__ALW_a[3].m_load_tries = 2;
    gf_restore_stat_try_counters();
    EXPECT_EQ(g__ALW_a[2].m_load_tries, 1);
    EXPECT_EQ(g__ALW_a[2].m_save_tries, 5);
    EXPECT_EQ(g__ALW_a[3].m_load_tries, 5) << "5 when the key is absent";
    EXPECT_EQ(g__24h_of_my_maps_a.m_save_tries, 3);
    EXPECT_EQ(g__24h_of_my_maps_a.m_load_tries, 5);
}

} // namespace

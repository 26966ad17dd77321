// The map list's list: local files and library maps filtered by the order record and the vote
// rules, sorted by the five keys, and copied into the shown rows.
#include "common/app_switches.h"
#include "library/map_files_show_order.h"
#include "library/map_selection_list.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "platform/engine/settings_store.h"
#include "support/library_seed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the map list's two rebuild steps by hand on global state, without a scene or a server. A
// test fills the local names or the library table, sets the order record and the mode bytes, and
// calls rebuild(), which sorts, fills and returns the rows. Both steps read the same globals, so
// these are reset before and after each test of the fixture. The plain tests at the end cover the
// order record's settings and the mode bytes, and have to restore what they touch themselves.
class MapListSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::settings_store_open_in_memory();
        vxt::reset_library_globals();
        // Selects m_maps[1] as the table in use, the one add() writes to; with another index the
        // seeded maps would not be the ones sorted.
        g__ASW.m_table_in_use = 1;
    }
    void TearDown() override
    {
        vxt::reset_library_globals();
        vx::settings_store_close();
    }

    // A library map shown to everyone unless the test says otherwise.
    C_Stat_S_e& add(const std::string& key, int players = 2, int area = 70, int64_t source = 0)
    {
        C_Stat_S_e& e = g__ASW.m_maps[1][key];
        e.m_players = uint8_t(players);
        e.m_area = uint16_t(area);
        e.m_source_nr = source;
        e.m_name = key;
        // The kept mark lets a map through the vote rules. A rate of 0 would hide it while
        // inappropriate maps are off, as -Nnew in VoteRules shows.
        e.m_rate = C_Stat_S_w::k_kept_mark;
        return e;
    }
    // Runs one full rebuild and returns its rows in order: names for a local list, table keys for
    // a library list. The sort takes state 16 to 17 and the fill takes 17 to 0, so the order of
    // the calls matters.
    static std::vector<std::string> rebuild()
    {
        g__ASW.m_state = 16;
        g__ASW.f_sort_filter_changed();
        g__ASW.f_fill_iterators_vector();
        if (!g__LW.m_bl_server)
            return g__LW.m_shown_names;
        // The shown library rows are iterators into the map table, so the keys are copied out
        // before a test changes anything.
        std::vector<std::string> keys;
        for (const auto& at : g__ASW.m_shown)
            keys.push_back(at->first);
        return keys;
    }
    static void library_list(bool campaign = false, bool stat = false)
    {
        g__LW.m_bl_server = 1;
        g__LW.m_bl_campaign = campaign;
        g__LW.m_bl_my_maps_stat = stat;
    }
};

using Names = std::vector<std::string>;

// Reads players and area out of the file name: 2_10x07_a is 2 players and 10 x 7 = 70. Of the four
// names only the areas 70 and 300 land in a bucket.
TEST_F(MapListSort, LocalNamesGivePlayersAndArea)
{
    g__LW.m_listed_names = {"2_10x07_a", "3_05x06_b", "x", "8_20x15_c"};
    EXPECT_EQ(rebuild().size(), 4u);
    EXPECT_EQ(g__ASW.m_local_counts.m_players[2], 1);
    EXPECT_EQ(g__ASW.m_local_counts.m_players[8], 1) << "an unreadable players digit counts as 8 without a bucket";
    EXPECT_EQ(g__ASW.m_local_counts.m_areas[3], 1) << "area 70 is a bound: bucket 3";
    int counted = 0;
    for (int n : g__ASW.m_local_counts.m_areas)
        counted += n;
    EXPECT_EQ(counted, 2) << "area 30 and a short name count as 6400 without a bucket";

    struct Case { int area_end; int players_bgn; Names shown; };
    // Area end 7 leaves out whatever counts as 6400, here 3_05x06_b and x, while end 8 lets both
    // in. Players begin 1 then drops the two-player map.
    for (const Case& c : {Case{7, 0, {"2_10x07_a", "8_20x15_c"}}, Case{8, 1, {"3_05x06_b", "8_20x15_c", "x"}}}) {
        g__LOW.m_area_end = c.area_end;
        g__LOW.m_players_bgn = c.players_bgn;
        g__LOW.m_type_sort[0] = 30; // big maps first, then by name
        Names shown = rebuild();
        // Sorted before the comparison, so these cases check which maps pass the ranges and not
        // their order.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << "area end " << c.area_end;
    }
}

TEST_F(MapListSort, WonAndPlayedFilters)
{
    g__LW.m_listed_names = {"2_10x07_won", "2_10x07_lost"};
    g__ALW_a[2].m_data["2_10x07_won"] = 1;
    g__ALW_a[0].m_data["2_10x07_won"] = 2;
    struct Case { int won, played; Names shown; };
    // 302 and 303 are the values that filter nothing, so each of the other cases tests one filter
    // alone. With 300 neither name passes.
    for (const Case& c : {Case{306, 303, {"2_10x07_won"}}, Case{307, 303, {"2_10x07_lost"}},
                          Case{302, 305, {"2_10x07_lost"}}, Case{302, 304, {"2_10x07_won"}}, Case{300, 303, {}}}) {
        g__LOW.m_won_filter = c.won;
        g__LOW.m_played_filter = c.played;
        EXPECT_EQ(rebuild(), c.shown) << c.won << " " << c.played;
    }
    // There is one mark bit per shown row: the last case showed no rows, so no bits. The played
    // filter is still 303 here, so won filter 302 brings both rows back with two cleared bits.
    EXPECT_EQ(g__LW.m_mark_bits.size(), 0u);
    g__LOW.m_won_filter = 302;
    rebuild();
    EXPECT_EQ(g__LW.m_mark_bits, std::vector<bool>(2, false));
}

TEST_F(MapListSort, VoteRules)
{
    library_list();
    add("-Nnew").m_rate = 0;
    add("-Nkept");
    add("-Nmine").m_my_vote_state = 2;
    add("-Nhidden").m_my_vote_state = 0;
    add("-Nbanned").m_rate = C_Stat_S_w::k_banned_mark;
    // The rate packs two numbers, 8 in the upper 32 bits and 3 in the lower. A lower half of 3 is
    // enough to be shown and 2 is not; the negated value in -Nlow is hidden as well.
    add("-Ngood").m_rate = (int64_t(8) << 32) | 3;
    add("-Nfew").m_rate = (int64_t(8) << 32) | 2;
    add("-Nlow").m_rate = -((int64_t(8) << 32) | 3);
    g__LOW.m_type_sort[0] = 40; // by key only: every map has source 0
    EXPECT_EQ(rebuild(), (Names{"-Ngood", "-Nkept"}));
    g_app_sets_bl_Show_inappropriate_maps = 1;
    // The switch brings back the new, few and low rated maps only. The banned mark and my own vote
    // states 0 and 2 keep hiding a map.
    EXPECT_EQ(rebuild(), (Names{"-Nfew", "-Ngood", "-Nkept", "-Nlow", "-Nnew"}));
}

TEST_F(MapListSort, SortKeysAndDirections)
{
    library_list();
    add("-Na").m_starts_per_player = 5;
    add("-Nb").m_starts_per_player = 9;
    add("-Nc").m_starts_per_player = 1;
    add("-Nd", 2, 70, 3);
    add("-Ne", 2, 70, 7);
    struct Case { int key0; Names shown; };
    // The last digit turns the direction: 10 puts the most starts first (9, 5, 1), 40 the lowest
    // source first (0, 3, 7). Ties keep key order both ways, so under 41 the three maps of source
    // 0 stay -Na, -Nb, -Nc despite their starts of 5, 9 and 1.
    for (const Case& c : {Case{10, {"-Nb", "-Na", "-Nc", "-Nd", "-Ne"}}, Case{11, {"-Nd", "-Ne", "-Nc", "-Na", "-Nb"}},
                          Case{40, {"-Na", "-Nb", "-Nc", "-Nd", "-Ne"}}, Case{41, {"-Ne", "-Nd", "-Na", "-Nb", "-Nc"}}}) {
        g__LOW.m_type_sort[0] = c.key0;
        EXPECT_EQ(rebuild(), c.shown) << "sort key " << c.key0;
    }
}

TEST_F(MapListSort, CampaignMapsFollowTheirNumbers)
{
    library_list(true);
    add("Acmp003", 2, 70, -3);
    add("Acmp001", 8, 6400, -1); // outside the players range: campaign maps skip the ranges
    add("Acmp002", 2, 70, -2);
    // Source 0, unlike the negative numbers of the campaign maps, so campaign mode leaves it out.
    add("-Nuser");
    g__LOW.m_players_end = 0;
    EXPECT_EQ(rebuild(), (Names{"Acmp001", "Acmp002", "Acmp003"}));
}

TEST_F(MapListSort, StatisticsOfMyMaps)
{
    library_list(false, true);
    add("-Nmine1").m_name = "long name";
    add("-Nmine2").m_name = "b";
    g__24h_of_my_maps_a.m_newest["-Nmine1"] = {.m_value = 40, .m_time_ms = 1};
    g__24h_of_my_maps_a.m_newest["-Nmine2"] = {.m_value = 7, .m_time_ms = 2};
    // A statistic whose map is not in the table; it must give no row.
    g__24h_of_my_maps_a.m_newest["-Ngone"] = {.m_value = 9, .m_time_ms = 3};
    g__24h_of_my_maps_a.m_increase["-Nmine2"] = 3;
    g__ASW.m_stat_by_times = 1;
    EXPECT_EQ(rebuild(), (Names{"-Nmine1", "-Nmine2"}));
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmine1"].m_stat_text, "40");
    g__ASW.m_stat_new = 1;
    // With new starts shown, the increase decides: -Nmine2 has 3 and moves up, -Nmine1 has none
    // and goes last.
    EXPECT_EQ(rebuild(), (Names{"-Nmine2", "-Nmine1"}));
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmine1"].m_stat_text, "") << "no increase: empty";
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmine2"].m_stat_text, "+3");
    // Both are row indexes in the new order: "+3" is the longest statistic in row 0, "long name"
    // the longest name in row 1.
    EXPECT_EQ(g__LW.m_longest_stat_row, 0);
    EXPECT_EQ(g__LW.m_longest_name_row, 1);
}

// Neither step may touch its rows while a reader is counted. Each returns with the state
// unchanged, so a later call does the work; only the completed fill clears the rebuilding flag.
TEST_F(MapListSort, ReadersDeferTheRebuild)
{
    library_list();
    add("-Na");
    g__ASW.m_state = 16;
    g__ASW.m_bl_rebuilding = 1;
    g__ASW.m_readers_q = 1;
    g__ASW.f_sort_filter_changed();
    EXPECT_EQ(g__ASW.m_state, 16);
    EXPECT_TRUE(g__ASW.m_sorted.empty());
    g__ASW.m_readers_q = 0;
    g__ASW.f_sort_filter_changed();
    EXPECT_EQ(g__ASW.m_state, 17);
    g__ASW.m_readers_q = 1;
    g__ASW.f_fill_iterators_vector();
    EXPECT_TRUE(g__ASW.m_shown.empty());
    g__ASW.m_readers_q = 0;
    g__ASW.f_fill_iterators_vector();
    EXPECT_EQ(g__ASW.m_state, 0);
    EXPECT_EQ(g__ASW.m_shown.size(), 1u);
    EXPECT_EQ(g__ASW.m_bl_rebuilding, 0);
}

TEST_F(MapListSort, AModeChangeBetweenSortAndFillShowsNoLocalRowAsALibraryMap)
{
    g__LW.m_listed_names = {"2_10x07_a"};
    // The two steps are called apart, not through rebuild(), so that the mode can change between
    // them. The fill then drops the sorted local rows and still ends in state 0.
    g__ASW.m_state = 16;
    g__ASW.f_sort_filter_changed();
    library_list();
    g__ASW.f_fill_iterators_vector();
    EXPECT_TRUE(g__ASW.m_shown.empty());
    EXPECT_EQ(g__ASW.m_state, 0);
}

TEST(MapListOrder, SettingsReadRules)
{
    vx::settings_store_open_in_memory();
    struct Case { std::vector<std::pair<std::string, int>> stored; int sort[5]; int won, played; };
    // A sort value is a group in its tens and an option in its units, and each group may stand
    // once. A repeated group gives way to the first unused one with option 0: 10, 10, 10 becomes
    // 10, 20, 30. In the last case 43 is refused, 41 takes group 4, and the default 40 in the last
    // slot becomes 20.
    const Case cases[] = {
        {{{"mfsop_v_0", 10}, {"mfsop_v_1", 10}, {"mfsop_v_2", 10}, {"mfsop_v_3", 0}, {"mfsop_v_4", 40}}, {10, 20, 30, 0, 40}, 302, 303},
        {{{"mfsop__Won_by_me", 304}, {"mfsop__Played_by_me_All", 305}}, {10, 21, 31, 0, 40}, 302, 305},
        {{{"mfsop__Won_by_me", 307}, {"mfsop__Played_by_me_All", -1}}, {10, 21, 31, 0, 40}, 307, 303},
        // 32 is option 2 of a two-option group, 50 and -1 are outside 0..49: the defaults stay.
        {{{"mfsop_v_0", 32}, {"mfsop_v_1", 50}, {"mfsop_v_2", -1}}, {10, 21, 31, 0, 40}, 302, 303},
        {{{"mfsop_v_0", 43}, {"mfsop_v_1", 41}}, {10, 41, 31, 0, 20}, 302, 303},
    };
    for (const Case& c : cases) {
        // Opening again gives an empty store, so no key of the previous case is read.
        vx::settings_store_open_in_memory();
        for (const auto& [key, value] : c.stored)
            vx::settings_set_integer(key, value);
        g__LOW = g__LOW__default;
        gf_load_settings__mfsop();
        EXPECT_EQ(std::vector<int>(g__LOW.m_type_sort, g__LOW.m_type_sort + 5), std::vector<int>(c.sort, c.sort + 5));
        EXPECT_EQ(g__LOW.m_won_filter, c.won);
        EXPECT_EQ(g__LOW.m_played_filter, c.played);
    }
    g__LOW = g__LOW__default;
    vx::settings_store_close();
}

TEST(MapListOrder, SavedKeysReadBackAndRangesClamp)
{
    vx::settings_store_open_in_memory();
    g__LOW = g__LOW__default;
    g__LOW.m_type_sort[0] = 21;
    g__LOW.m_type_sort[1] = 10;
    g__LOW.m_players_bgn = -4;
    g__LOW.m_players_end = 99;
    g__LOW.m_area_bgn = 12;
    g__LOW.m_area_end = -1;
    gf_save_new_settings__mfsop();
    // Back to the defaults between saving and loading, so the values checked below can only come
    // from the store.
    g__LOW = g__LOW__default;
    gf_load_settings__mfsop();
    EXPECT_EQ(g__LOW.m_type_sort[0], 21);
    EXPECT_EQ(g__LOW.m_players_bgn, -4) << "indexes are kept as stored";
    EXPECT_EQ(g__LOW.f_players_range(), std::make_pair(2, 8));
    // Each end is clamped by itself and the two are not swapped: begin 12 gives the top bound
    // 6400, end -1 the bottom bound 4.
    EXPECT_EQ(g__LOW.f_area_range(), std::make_pair(6400, 4));
    g__LOW = g__LOW__default;
    vx::settings_store_close();
}

TEST(MapListModes, EntriesWriteTheFourBytes)
{
    struct Case { int entry; unsigned char bytes[4]; };
    for (const Case& c : {Case{245, {0, 0, 0, 0}}, Case{246, {1, 0, 0, 0}}, Case{242, {0, 1, 0, 0}}, Case{243, {0, 1, 1, 0}},
                          Case{40, {0, 1, 0, 1}}, Case{41, {0, 1, 0, 1}}}) {
        // A fresh wrapper for each entry, so a byte left by the previous one cannot make a case
        // pass.
        g__LW = C_load_delete_map_selection_list_data_wrapper();
        ASSERT_TRUE(g__LW.f_set_modes_for_entry(c.entry));
        const unsigned char got[4] = {g__LW.m_bl_edit_mode, g__LW.m_bl_server, g__LW.m_bl_campaign, g__LW.m_bl_my_maps_stat};
        EXPECT_TRUE(std::equal(got, got + 4, c.bytes)) << c.entry;
        // The counts in use follow the server byte alone, whatever the campaign and statistics
        // bytes are.
        EXPECT_EQ(g__ASW.m_counts_in_use, c.bytes[1] ? &g__ASW.m_server_counts : &g__ASW.m_local_counts);
    }
    EXPECT_FALSE(g__LW.f_set_modes_for_entry(244));
    g__LW = C_load_delete_map_selection_list_data_wrapper();
}

} // namespace

// Likes, bans and new texts on a store seeded by other users; permissions and display names.
#include "library/map_texts.h"
#include "library_fixture.h"

#include <algorithm>

namespace {

constexpr int64_t k_unit = int64_t(1) << 40;
// 2^41, the o from which a text counts as approved. The votes are what lies above it, so
// 2199023255600 is an approved text with 48.
constexpr int64_t k_approved = int64_t(1) << 41;

// Plays one user acting on texts that another client wrote, and checks three places after each
// action: the play time balance, the local records of likes, bans and own texts, and the values on
// the server. open() seeds and reads the store and builds the panel list, whose one-based rows the
// like and ban calls take. Server values are read through the other client after the writes have
// settled. The library state has to be 0, or the actions do nothing.
class MapTextActions : public LibraryDevice {
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        texts_sets_loaded();
        g__ASW.m_table_in_use = 1;
        g__ASW.m_maps[1]["-Nmap1"].m_info = "q2 w10 h10 u00000000 f005Isles";
        g_app_sets_bl_Show_inappropriate_texts = 1;
        g__ASW.m_state = 0; // the library idle
    }
    void TearDown() override
    {
        // A global switch, so it is put back before the next test.
        g_app_sets_bl_Show_inappropriate_texts = 0;
        LibraryDevice::TearDown();
    }
    // The store seeded, online, read once; the list of `kind` of -Nmap1 built.
    void open(const std::string& json, int kind)
    {
        read_map_texts(json, kind);
        // A fatal failure inside read_map_texts only leaves that function; without this check the
        // list would be built from texts that were never read.
        if (HasFatalFailure())
            return;
        g__ATW.f_set_text_iterators_vector_for_panel_list();
    }
    void balance(int64_t b) { g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] = b; }
    int64_t balance() const { return g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance]; }
    // A value as another client reads it, once this client's writes have landed.
    vx::db::Value server(const std::string& path)
    {
        // The writes are asynchronous; reading before they settle could return the old value.
        settle();
        return vxt::read(*other.database, "txt_v_01/" + path).value();
    }
    int64_t server_int(const std::string& path)
    {
        const vx::db::Value v = server(path);
        // A missing or non-integer value becomes -999, so it fails a comparison visibly and cannot
        // pass for a counter of 0.
        return v.is_int64() ? v.as_int64() : -999;
    }
    // Rows count from 1 as the like and ban calls expect. 0 means the text is not listed, which
    // those calls treat as outside the list.
    int row_of(const std::string& push_key) const
    {
        for (size_t i = 0; i < g__ATW.m_panel_list.size(); ++i)
            if (g__ATW.m_panel_list[i].m_push_key == push_key)
                return int(i) + 1;
        return 0;
    }
};

// -PA has more votes than -PB with equal weight. TL and AD both start at 4, so a changed counter
// stands out.
const char* const k_two_comments = R"({"txt_v_01": {"en": {"c": {"-Nmap1": {"TL": 4, "AD": 4,
    "-PA": {"s": "first", "o": 5, "e": 0, "w": 100},
    "-PB": {"s": "second", "o": 3, "e": 0, "w": 100}}}}}})";

TEST_P(MapTextActions, AddingChargesTheShareAndWritesTheSixPaths)
{
    struct Case {
        int64_t balance;
        bool my_map;
        int64_t balance_after, w, o;
    };
    // Half of a positive balance is charged and becomes the weight, but the weight is at least 10:
    // 100 charges 50 and writes 50, 10 charges 5 and writes 10. Zero or a debt is left as it is.
    // On my own map the charge is the same, while w and o are both k_unit.
    const Case cases[] = {
        {100, false, 50, 50, 1},
        {10, false, 5, 10, 1},
        {0, false, 0, 10, 1},
        {-7, false, -7, 10, 1},
        {100, true, 50, k_unit, k_unit},
    };
    open(k_two_comments, e_comments);
    for (const Case& c : cases) {
        balance(c.balance);
        g__ATW.m_bl_my_map = c.my_map;
        // Read before each add, since every round raises it by one on the same store. The add also
        // brings AD up to the new TL.
        const int64_t TL = g__ATW.m_TL_AD.m_data.at("en/c/-Nmap1").m_TL;
        g__ATW.f_on_Server__add_the_text("my comment");
        EXPECT_EQ(balance(), c.balance_after) << c.balance;
        const std::string K = g__ATW.m_my_texts.m_data.at("en/c/-Nmap1");
        EXPECT_EQ(server("en/c/-Nmap1/" + K + "/s").as_string(), "my comment");
        EXPECT_EQ(server_int("en/c/-Nmap1/" + K + "/w"), c.w) << c.balance;
        EXPECT_EQ(server_int("en/c/-Nmap1/" + K + "/o"), c.o);
        EXPECT_EQ(server_int("en/c/-Nmap1/" + K + "/e"), 0);
        EXPECT_EQ(server_int("en/c/-Nmap1/TL"), TL + 1);
        EXPECT_EQ(server_int("en/c/-Nmap1/AD"), TL + 1);
        // My own text counts as liked by me, recorded with the weight it was given.
        EXPECT_EQ(g__ATW.m_liked.m_data.at("en/c/-Nmap1/" + K), uint64_t(c.w));
        // One own text per map: the new one replaced the earlier one.
        EXPECT_EQ(g__ATW.f_texts(e_comments, 0).at("-Nmap1").size(), 3u);
    }
}

TEST_P(MapTextActions, ALikeMovesAndABanTakesTheLikeBack)
{
    open(k_two_comments, e_comments);
    // A like costs half the balance: 120 pays 60, which lifts -PA from 100 to 160 and its votes
    // from 5 to 6.
    balance(120);
    g__ATW.f_like_the_text(row_of("-PA"));
    EXPECT_EQ(balance(), 60);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PA/w"), 160);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PA/o"), 6);
    EXPECT_EQ(server_int("en/c/-Nmap1/TL"), 5) << "a first like counts in TL";

    // Only one text of the map holds my like, so -PA loses the 60 and the vote again. The 60 is
    // not paid back: the new like costs half of the remaining 60, which takes -PB from 100 to 130.
    g__ATW.f_like_the_text(row_of("-PB"));
    EXPECT_EQ(balance(), 30);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PA/w"), 100);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PA/o"), 5);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PB/w"), 130);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PB/o"), 4);
    EXPECT_EQ(server_int("en/c/-Nmap1/TL"), 5) << "a moved like does not count again";
    EXPECT_EQ(g__ATW.m_liked.m_data.count("en/c/-Nmap1/-PA"), 0u);

    // Liked with 30, banned at a charge of 15: w drops by 45.
    g__ATW.f_ban_the_text(row_of("-PB"));
    EXPECT_EQ(balance(), 15);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PB/w"), 85);
    EXPECT_EQ(server_int("en/c/-Nmap1/-PB/o"), 3);
    EXPECT_EQ(g__ATW.m_liked.m_data.count("en/c/-Nmap1/-PB"), 0u);
    EXPECT_EQ(g__ATW.m_banned.m_data.count("en/c/-Nmap1/-PB"), 1u);
    EXPECT_EQ(row_of("-PB"), 0) << "a banned text leaves the list";
}

// A like on another text removes my own comment of the map, and with it my like of it.
TEST_P(MapTextActions, ALikeThatRemovesMyOwnTextLeavesNoLikeOfIt)
{
    open(k_two_comments, e_comments);
    balance(100);
    g__ATW.f_on_Server__add_the_text("my comment");
    const std::string K = g__ATW.m_my_texts.m_data.at("en/c/-Nmap1");
    ASSERT_EQ(g__ATW.m_liked.m_data.count("en/c/-Nmap1/" + K), 1u);
    // Built again after the add, so that the rows match the three texts the map now has.
    g__ATW.f_set_text_iterators_vector_for_panel_list();
    g__ATW.f_like_the_text(row_of("-PA"));
    EXPECT_TRUE(server("en/c/-Nmap1/" + K).is_null()) << "my text left the server";
    // The add took 50 of the 100 and the like half of the rest, hence 25. The whole map is
    // compared, so a leftover like of my removed text would fail here.
    EXPECT_EQ(g__ATW.m_liked.m_data, (std::map<std::string, uint64_t>{{"en/c/-Nmap1/-PA", 25}}));
    // Loads the records again from what was saved, which shows that the removal reached storage
    // and not just memory.
    restart();
    EXPECT_EQ(g__ATW.m_liked.m_data.count("en/c/-Nmap1/" + K), 0u) << "nor in the saved likes";
}

TEST_P(MapTextActions, NothingIsChargedWhenTheLibraryIsNotIdleOrTheRowIsOutside)
{
    open(k_two_comments, e_comments);
    balance(100);
    g__ASW.m_state = 13;
    g__ATW.f_like_the_text(1);
    g__ATW.f_ban_the_text(1);
    EXPECT_EQ(balance(), 100);
    EXPECT_TRUE(g__ATW.m_liked.m_data.empty());
    EXPECT_TRUE(g__ATW.m_banned.m_data.empty());
    g__ASW.m_state = 0;
    // The list has two rows, so 3 is just past its end and 0 just before its start; neither may
    // charge anything.
    g__ATW.f_like_the_text(3);
    g__ATW.f_ban_the_text(0);
    EXPECT_EQ(balance(), 100);
}

TEST_F(MapTextActions, TheCounterStepTakesIntegersAndMissingValuesOnly)
{
    vx::db::Value text("x"), none, number(static_cast<long long>(INT64_MAX - 1));
    // On abort the value stays as it was, so a counter never overwrites a text.
    EXPECT_EQ(gf_text_counter_step(text, 5), vx::db::TransactionResult::abort);
    EXPECT_EQ(text.as_string(), "x");
    EXPECT_EQ(gf_text_counter_step(none, 1), vx::db::TransactionResult::success);
    EXPECT_EQ(none.as_int64(), 1);
    // The sum stops at the largest integer: INT64_MAX - 1 plus 5 gives INT64_MAX and does not wrap
    // to a negative number.
    EXPECT_EQ(gf_text_counter_step(number, 5), vx::db::TransactionResult::success);
    EXPECT_EQ(number.as_int64(), INT64_MAX);
}

TEST_P(MapTextActions, AddPermissionFollowsTheMostTextsSetting)
{
    std::string json = R"({"txt_v_01": {"en": {"c": {"-Nmap1": {)";
    // Sixteen texts of other users, keys -Pa to -Pp, to stand exactly on the limit tested below.
    for (int i = 0; i < 16; ++i)
        json += std::string(i ? "," : "") + "\"-P" + char('a' + i) + "\": {\"s\": \"c\", \"o\": 1, \"e\": 0, \"w\": 1}";
    json += "}}}}}";
    open(json, e_comments);
    struct Case {
        int64_t most;
        bool my_map;
        bool mine_here;
        bool allowed;
    };
    // The number of texts must be below the setting: 16 is below 17 but not below 16. My own map
    // is exempt, even with a setting of 0.
    const Case cases[] = {{17, false, false, true}, {16, false, false, false}, {16, true, false, true},
                          {0, false, false, false}, {0, true, false, true}};
    for (const Case& c : cases) {
        g__gsfs.maps_text_comment_max_q = c.most;
        g__ATW.m_bl_my_map = c.my_map;
        // Runs after both the setting and the flag are set, since the permission asked for next
        // has to reflect them.
        g__ATW.f_can_add_texts_on_Server_for_this_maps();
        EXPECT_EQ(g__ATW.f_allowed_to_add_the_text(), c.allowed) << c.most << c.my_map;
    }
}

TEST_P(MapTextActions, DisplayNamesTakeTheBestQualifyingName)
{
    const std::string approved = std::to_string(k_approved + 1);
    open(R"({"txt_v_01": {"en": {"n": {"-Nmap1": {
        "-Pa": {"s": "Plain", "o": 7, "e": 0, "w": 1},
        "-Pb": {"s": "Approved", "o": )" + approved + R"(, "e": 0, "w": 1},
        "-Pc": {"s": "Banned", "o": 2199023255600, "e": 0, "w": 1}}}}}})",
         e_names);
    // Without the ban -Pc would win with 48 above the approval mark against 1 for -Pb, so this
    // shows that a ban outweighs votes. Clearing the bans below turns the result round.
    g__ATW.m_banned.m_data.insert("en/n/-Nmap1/-Pc");
    g__ATW.f_refresh_name_nice(true);
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Approved");
    g__ATW.m_banned.m_data.clear();
    g__ATW.f_refresh_name_nice(false);
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Banned");
    g__ATW.f_texts(e_names, 0).clear();
    g__ATW.f_refresh_name_nice(true);
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Isles") << "the info string's name";

    g_app_sets_bl_Show_inappropriate_texts = 0;
    // The names were cleared above, so this is the only candidate. Its o of 9 is far below the
    // approval mark, and with the switch off the map falls back to its own name.
    g__ATW.f_texts(e_names, 0)["-Nmap1"]["-Pa"].m_o = 9;
    g__ATW.f_refresh_name_nice(true);
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Isles") << "unapproved names hidden";
}

TEST_P(MapTextActions, TheListCutsLongCommentsAndOrdersByVotes)
{
    // The doubled backslash leaves an escape in the JSON, which becomes a real line break when
    // parsed. The comment arrives with 100 of them.
    std::string hundred_lines;
    for (int i = 0; i < 100; ++i)
        hundred_lines += "line\\n";
    open(R"({"txt_v_01": {"en": {"c": {"-Nmap1": {
        "-Pa": {"s": "low", "o": 1, "e": 0, "w": 1},
        "-Pb": {"s": "tie", "o": 4, "e": 0, "w": 1},
        "-Pc": {"s": ")" + hundred_lines + R"(", "o": 4, "e": 0, "w": 1}}}}}})",
         e_comments);
    ASSERT_EQ(g__ATW.m_panel_list.size(), 3u);
    // -Pb and -Pc tie with 4 votes and the same weight, and the later key goes first. -Pa with 1
    // vote is last.
    EXPECT_EQ(g__ATW.m_panel_list[0].m_push_key, "-Pc");
    EXPECT_EQ(g__ATW.m_panel_list[1].m_push_key, "-Pb");
    EXPECT_EQ(g__ATW.m_panel_list[2].m_push_key, "-Pa");
    // 79 line breaks are 80 lines: the list shortens the longer comment to that.
    EXPECT_EQ(std::count(g__ATW.m_panel_list[0].m_text->m_text.begin(), g__ATW.m_panel_list[0].m_text->m_text.end(), '\n'), 79);
    EXPECT_EQ(g__ATW.m_row_longest, 0);
    EXPECT_EQ(g__ATW.m_row_most_voted, -1) << "not my map";
}

// Runs the parameterized tests once for each store and uses the store's name as the suffix, so a
// failing test names its store.
INSTANTIATE_TEST_SUITE_P(Stores, MapTextActions, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

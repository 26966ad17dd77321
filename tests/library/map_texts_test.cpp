// The texts of library maps in memory and their cache files.
#include "common/app_globals.h"
#include "library/map_texts.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/file_utils.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Both global objects these tests use outlive a test, so the fixture gives each one a fresh
// writable folder and a newly built g__ATW. A test fills the table from f_texts, saves it or runs
// a step on it, and checks the cache file or the table afterwards.
class MapTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the first assertion: when SetUp fails, the test body is skipped but
        // TearDown still runs and restores this value.
        saved_path = g_s_WritablePath;
        g_s_WritablePath = vxt::fresh_test_folder();
        ASSERT_FALSE(g_s_WritablePath.empty());
        // Destroyed and built again in place, so the global keeps its address and is still
        // destroyed just once at exit.
        g__ATW.~C_Stat_T_w();
        new (&g__ATW) C_Stat_T_w();
    }
    void TearDown() override
    {
        // g__ASW is not rebuilt, so the one count that the language test changes in it is reset by
        // hand.
        g__ASW.m_comments_q = 0;
        g__ATW.~C_Stat_T_w();
        new (&g__ATW) C_Stat_T_w();
        g_s_WritablePath = saved_path;
    }
    static C_map_text_E text(const std::string& s, int64_t o, int64_t e, int64_t w)
    {
        C_map_text_E t;
        t.m_text = s;
        t.m_o = o;
        t.m_e = e;
        t.m_w = w;
        return t;
    }
    static std::string cache_bytes(const std::string& name)
    {
        std::string bytes;
        return vx::read_file(g_s_WritablePath + name, bytes) ? bytes : "<none>";
    }
    std::string saved_path;
};

TEST(MapTextDisplay, VoteCountersShowWithoutTheirMarks)
{
    struct Case { int64_t o; const char* shown; };
    // INT64_MAX comes out smaller by exactly 2^41, so just the larger mark is taken off, not both.
    // Negative counters pass unchanged.
    for (const Case& c : {Case{(int64_t(1) << 40) + 3, "3"}, Case{(int64_t(1) << 41) + 5, "5"}, Case{-2, "-2"},
                          Case{INT64_MAX, "9223369837831520255"}, Case{INT64_MIN, "-9223372036854775808"}})
        EXPECT_EQ(C_Stat_T_w::f__printf_LL(c.o), c.shown) << c.o;
}

TEST_F(MapTexts, ACommentOf300BytesRoundTripsThroughTheCache)
{
    // The key is language code, kind, map key and text key. It is put in before the load, which
    // gives the matching text its m_bl_banned.
    g__ATW.m_banned.m_data.insert("en/c/-Nmap1/-Pkey2");
    C_map_texts& comments = g__ATW.f_texts(e_comments, 0);
    comments["-Nmap1"]["-Pkey1"] = text(std::string(300, 'x'), 7, 1, 30);
    comments["-Nmap1"]["-Pkey2"] = text("short", (int64_t(1) << 40) + 2, 0, -5);
    comments["-Nmap2"]["-Pkey3"] = text("", 1, 0, 1); // no text: not written, but counted
    g__ATW.f_save_Server_text_stat(e_comments, 0);
    const std::string bytes = cache_bytes("stat/mtsdb/en_c");
    ASSERT_GT(bytes.size(), 30u);
    // The fourth byte is 3 because the empty text of -Nmap2 is counted. The length is passed to
    // std::string because the bytes contain zeros, which would end a plain literal.
    EXPECT_EQ(bytes.substr(0, 7), std::string("\0\0\1\3\0\0\0", 7));
    EXPECT_EQ(bytes.substr(7, 8), std::string("\6\0-Nmap1", 8));
    // Lengths take two bytes, low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    EXPECT_EQ(bytes.substr(15, 10), std::string("\6\0-Pkey1\x2c\x01", 10)) << "300 is written as 2C 01";
    // Emptied so that whatever is compared below can only come from the file.
    comments.clear();
    g__ATW.f_load_Server_text_stat(e_comments, 0);
    // -Nmap2 had nothing but the empty text, so it does not come back as a map.
    ASSERT_EQ(comments.size(), 1u);
    ASSERT_EQ(comments["-Nmap1"].size(), 2u);
    const C_map_text_E& long_text = comments["-Nmap1"]["-Pkey1"];
    EXPECT_EQ(long_text.m_text, std::string(300, 'x'));
    EXPECT_EQ(long_text.m_o, 7);
    EXPECT_EQ(long_text.m_e, 1);
    EXPECT_EQ(long_text.m_w, 30);
    EXPECT_EQ(long_text.m_display, "7");
    const C_map_text_E& banned = comments["-Nmap1"]["-Pkey2"];
    EXPECT_EQ(banned.m_display, "2");
    EXPECT_EQ(banned.m_w, -5);
    EXPECT_EQ(banned.m_bl_banned, 1);
}

TEST_F(MapTexts, DamagedCachesKeepWhatCameBefore)
{
    C_map_texts& names = g__ATW.f_texts(e_names, 0);
    names["-Nmap1"]["-Pkey1"] = text("first", 1, 0, 1);
    names["-Nmap2"]["-Pkey2"] = text("second", 1, 0, 1);
    g__ATW.f_save_Server_text_stat(e_names, 0);
    // Read before the loop, which overwrites this file with each damaged variant.
    const std::string whole = cache_bytes("stat/mtsdb/en_n");
    struct Case { std::string bytes; size_t maps; };
    // Seven header bytes come first, then the two-byte length of the first map key. Zeros in bytes
    // 7 and 8 therefore stop the load before any map, while a missing last byte costs only the
    // last of the two maps.
    const Case cases[] = {
        {whole.substr(0, whole.size() - 1), 1},             // the last record cut short
        {whole.substr(0, 8), 0},                            // shorter than 9 bytes
        {whole.substr(0, 1) + "\1" + whole.substr(2), 0},   // another version
        {whole.substr(0, 7) + std::string("\0\0", 2) + whole.substr(9), 0}, // an empty map key
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(vx::write_file(g_s_WritablePath + "stat/mtsdb/en_n", c.bytes));
        names.clear();
        g__ATW.f_load_Server_text_stat(e_names, 0);
        EXPECT_EQ(names.size(), c.maps) << c.bytes.size();
    }
}

TEST_F(MapTexts, CacheFilesOnlyForCatalogueLanguages)
{
    g__ATW.m_lang_code[1] = "";
    EXPECT_EQ(g__ATW.f_cache_file_name(e_comments, 1), "");
    // The code becomes part of a path, and this one would lead out of the cache folder.
    g__ATW.m_lang_code[1] = "../x";
    EXPECT_EQ(g__ATW.f_cache_file_name(e_comments, 1), "");
    g__ATW.f_texts(e_comments, 1)["-Nmap1"]["-Pkey1"] = text("a", 1, 0, 1);
    g__ATW.f_save_Server_text_stat(e_comments, 1);
    // SetUp gave an empty folder, so a missing stat/mtsdb proves that the save without a file name
    // wrote nothing.
    EXPECT_FALSE(vx::folder_exists(g_s_WritablePath + "stat/mtsdb"));
    g__ATW.m_lang_code[1] = "ru";
    EXPECT_EQ(g__ATW.f_cache_file_name(e_names, 1), "stat/mtsdb/ru_n");
}

TEST_F(MapTexts, ASwitchFromRussianToEnglishKeepsTheRussianTexts)
{
    // The fixture does not restore mLE. All checks here are EXPECT, so a failed one still reaches
    // the last line, which puts the code back.
    const std::string saved_code = mLE.m_CurrentLanguageCode;
    g__ATW.m_lang_code[1] = "ru";
    g__ATW.m_s_lang_at_start = "ru";
    g__ATW.f_texts(e_comments, 1)["-Nmap1"]["-Pru"] = text("карта", 1, 0, 1);
    g__ATW.f_texts(e_comments, 0)["-Nmap1"]["-Pen"] = text("map", 1, 0, 1);
    // Two English maps against one Russian, so the 2 expected in m_comments_q can only come from
    // the English table.
    g__ATW.f_texts(e_comments, 0)["-Nmap2"]["-Pen2"] = text("map", 1, 0, 1);
    mLE.m_CurrentLanguageCode = "en";
    g__ATW.f_on_language_changed();
    EXPECT_EQ(g__ATW.m_lang_code[1], "ru");
    EXPECT_EQ(g__ATW.f_texts(e_comments, 1).size(), 1u);
    EXPECT_EQ(g__ATW.m_request[1], 0) << "nothing downloaded";
    EXPECT_EQ(g__ATW.f_current_text_language(), 0);
    EXPECT_EQ(g__ASW.m_comments_q, 2);
    // Index 0 stays English and index 1 holds the other language. German needs index 1, so the
    // Russian texts go and a download is requested.
    mLE.m_CurrentLanguageCode = "de";
    g__ATW.f_on_language_changed();
    EXPECT_EQ(g__ATW.m_lang_code[1], "de");
    EXPECT_TRUE(g__ATW.f_texts(e_comments, 1).empty());
    EXPECT_EQ(g__ATW.m_request[1], 1);
    EXPECT_EQ(g__ATW.f_current_text_language(), 1);
    mLE.m_CurrentLanguageCode = saved_code;
}

TEST_F(MapTexts, TheCleanerKeepsTheUnionOfBothBestSets)
{
    // o_e holds the m_o and m_e of each text, and removed holds indexes into it. A cleaning can
    // take place and still remove nothing, hence the separate flag.
    struct Case { const char* what; std::vector<std::pair<int64_t, int64_t>> o_e; int64_t TL, AD; std::set<int> removed; bool cleaned; };
    const std::vector<std::pair<int64_t, int64_t>> seven = {{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}};
    // A text stays if it is among the best six by m_o or by m_o - m_e, ties with the sixth
    // included. {100, 99} is last by difference (1) but first by total, and {10, 0} is last by
    // total but sixth by difference, so both stay. Cleaning needs TL - AD above 32: 40 - 7 = 33
    // runs, 40 - 8 = 32 does not. An AD above TL also runs.
    const Case cases[] = {
        {"the worst of both", seven, 40, 7, {0}, true},
        {"a tie with the sixth", {{10, 0}, {10, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}}, 40, 7, {}, true},
        {"new and total votes", {{100, 99}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}}, 40, 7, {}, true},
        {"32 new votes", seven, 40, 8, {}, false},
        {"six texts", {{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}}, 40, 7, {}, false},
        {"AD above TL", seven, 5, 6, {0}, true},
    };
    for (const Case& c : cases) {
        C_map_texts& comments = g__ATW.f_texts(e_comments, 0);
        comments.clear();
        for (size_t i = 0; i < c.o_e.size(); ++i)
            comments["-Nmap1"]["-P" + std::to_string(i)] = text("t", c.o_e[i].first, c.o_e[i].second, 1);
        g__ATW.m_TL_AD.m_data = {{"en/c/-Nmap1", {c.TL, c.AD}}};
        std::vector<std::string> removals;
        std::vector<std::pair<std::string, vx::db::Value>> AD_writes;
        g__ATW.f_bad_downloaded_texts_cleaner(0, removals, AD_writes);
        std::vector<std::string> expected;
        // The set yields its indexes in ascending order, the order in which the removals are
        // expected.
        for (int i : c.removed)
            expected.push_back("txt_v_01/en/c/-Nmap1/-P" + std::to_string(i));
        EXPECT_EQ(removals, expected) << c.what;
        EXPECT_EQ(comments["-Nmap1"].size(), c.o_e.size() - c.removed.size()) << c.what;
        EXPECT_EQ(AD_writes.size(), c.cleaned ? 1u : 0u) << c.what;
        // After a cleaning AD catches up with TL, so the count of new votes starts again from 0.
        EXPECT_EQ(g__ATW.m_TL_AD.m_data["en/c/-Nmap1"].m_AD, c.cleaned ? c.TL : c.AD) << c.what;
    }
}

} // namespace

// The texts of library maps in memory and their cache files.
#include "library/map_texts.h"
#include "platform/engine/file_utils.h"
#include "shell/shell_globals.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace {

class MapTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_path = g_s_WritablePath;
        g_s_WritablePath = vxt::fresh_test_folder();
        ASSERT_FALSE(g_s_WritablePath.empty());
        g__ATW.~C_Stat_T_w();
        new (&g__ATW) C_Stat_T_w();
    }
    void TearDown() override
    {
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
    for (const Case& c : {Case{(int64_t(1) << 40) + 3, "3"}, Case{(int64_t(1) << 41) + 5, "5"}, Case{-2, "-2"},
                          Case{INT64_MAX, "9223369837831520255"}, Case{INT64_MIN, "-9223372036854775808"}})
        EXPECT_EQ(C_Stat_T_w::f__printf_LL(c.o), c.shown) << c.o;
}

TEST_F(MapTexts, ACommentOf300BytesRoundTripsThroughTheCache)
{
    g__ATW.m_banned.m_data.insert("en/c/-Nmap1/-Pkey2");
    C_map_texts& comments = g__ATW.f_texts(e_comments, 0);
    comments["-Nmap1"]["-Pkey1"] = text(std::string(300, 'x'), 7, 1, 30);
    comments["-Nmap1"]["-Pkey2"] = text("short", (int64_t(1) << 40) + 2, 0, -5);
    comments["-Nmap2"]["-Pkey3"] = text("", 1, 0, 1); // no text: not written, but counted
    g__ATW.f_save_Server_text_stat(e_comments, 0);
    const std::string bytes = cache_bytes("stat/mtsdb/en_c");
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes.substr(0, 7), std::string("\0\0\1\3\0\0\0", 7));
    EXPECT_EQ(bytes.substr(7, 8), std::string("\6\0-Nmap1", 8));
    EXPECT_EQ(bytes.substr(15, 10), std::string("\6\0-Pkey1\x2c\x01", 10)) << "300 is written as 2C 01";
    comments.clear();
    g__ATW.f_load_Server_text_stat(e_comments, 0);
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
    const std::string whole = cache_bytes("stat/mtsdb/en_n");
    struct Case { std::string bytes; size_t maps; };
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
    g__ATW.m_lang_code[1] = "../x";
    EXPECT_EQ(g__ATW.f_cache_file_name(e_comments, 1), "");
    g__ATW.f_texts(e_comments, 1)["-Nmap1"]["-Pkey1"] = text("a", 1, 0, 1);
    g__ATW.f_save_Server_text_stat(e_comments, 1);
    EXPECT_FALSE(vx::folder_exists(g_s_WritablePath + "stat/mtsdb"));
    g__ATW.m_lang_code[1] = "ru";
    EXPECT_EQ(g__ATW.f_cache_file_name(e_names, 1), "stat/mtsdb/ru_n");
}

} // namespace

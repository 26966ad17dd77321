// The download of all texts of one language from a store written by several users.
#include "library/map_texts.h"
#include "library_fixture.h"
#include "platform/backend/redis/redis_server.h"

namespace {

// Downloads the texts of one language, index 0 English and 1 Russian, and checks what is kept
// locally, what is removed from the server and what is cached. The request value carries the
// control: 1 is wanted, 2 is sent, and 0 is done once the answer has been taken. Answers are
// matched against the map table in use, so a test has to list its maps before the download. What
// is left on the server is read through the other client.
class MapTextsDownload : public LibraryDevice {
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        // Marks the seen sets as loaded, since these tests fill them directly and not from files.
        for (C_Stat__str_set& set : g__texts_comments___seen_set)
            set.m_bl_not_loaded = 0;
    }
    // Takes one request through its whole course and leaves the server settled, so removals
    // started by the answer are visible to in_store() afterwards.
    void download(int language)
    {
        g__ATW.m_request[language] = 1;
        g__ATW.f_check___request_Server__maps_texts();
        ASSERT_EQ(g__ATW.m_request[language], 2);
        // The answer may be taken only once the read is complete.
        ASSERT_TRUE(vxt::wait_for(g__ATW.m_read[language]));
        g__ATW.f_read_recieved__all_maps_texts_Server_stats(language);
        EXPECT_EQ(g__ATW.m_request[language], 0);
        settle();
    }
    bool in_store(const std::string& path) { return !vxt::read(*other.database, "txt_v_01/" + path).value().is_null(); }
};

TEST_P(MapTextsDownload, BadTextsAndEmptyMapNodesAreRemovedGoodOnesStored)
{
    g__ASW.m_table_in_use = 1;
    g__ASW.m_maps[1]["-Nmap1"];
    // Only these two maps are in the library. Texts of -Nother are therefore neither stored nor
    // removed.
    g__ASW.m_maps[1]["-Nmap2"];
    // A text is removed when w or o is 0, when s is missing or when w is not an integer. -Nmap2
    // goes as a whole under "c", having counters but no text. Keys too short to be push keys, the
    // unknown kind "x" and the other language are passed over, even where their values would be
    // bad.
    vxt::seed(*other.database, R"({"txt_v_01": {
        "en": {"c": {
            "-Nmap1": {"TL": 9, "AD": 4,
                "-Pgood": {"s": "fine map", "o": 3, "e": 0, "w": 10},
                "-Pseen": {"s": "seen it", "o": 1, "e": 0, "w": 1},
                "-Pw0": {"s": "x", "o": 1, "e": 0, "w": 0},
                "-Po0": {"s": "x", "o": 0, "e": 0, "w": 5},
                "-Pnos": {"o": 1, "e": 0, "w": 5},
                "-Pwdouble": {"s": "x", "o": 1, "e": 0, "w": 2.5},
                "-Plong": {"s": "LONG", "o": 1, "e": 0, "w": 1},
                "P": {"s": "short key", "o": 0, "w": 0}},
            "-Nmap2": {"TL": 3, "AD": 3},
            "-Nother": {"-Pelse": {"s": "not in the library", "o": 1, "w": 1}},
            "ab": {"-Pk": {"o": 0}}},
          "n": {"-Nmap2": {"-Pname": {"s": "Valley", "o": 2199023255557, "e": 0, "w": 1}}},
          "x": {"-Nmap1": {"-Pk": {"o": 0}}}},
        "ru": {"c": {"-Nmap1": {"-Pru": {"s": "карта", "o": 1, "e": 0, "w": 1}}}}}})");
    // A text longer than four times the most characters a comment may have.
    auto done = other.database->get_reference("txt_v_01/en/c/-Nmap1/-Plong/s").set_value(std::string(4 * 1024 + 1, 'a'));
    ASSERT_TRUE(vxt::wait_for(done));
    // -Pgone has no text on the server. The download must drop it and leave the pruned set in the
    // next slot, checked below as index 1.
    g__texts_comments___seen_set[0].m_data = {"-Pseen", "-Pgone"};
    go_online();
    if (store() == "redis") { // a player removes only its own texts there: the cleaning is an operator's
        // The user id exists only after the sign-in has completed, so wait for it before reading
        // it.
        ASSERT_TRUE(vxt::pump_until([] { return g_p_nmpe_2->m_auth->current_user().has_value(); }));
        ASSERT_TRUE(vxt::redis_rules_server().add_operator(g_p_nmpe_2->m_auth->current_user()->uid));
    }
    download(0);

    const C_map_texts& comments = g__ATW.f_texts(e_comments, 0);
    ASSERT_EQ(comments.size(), 1u);
    // -Pgood and -Pseen. The overlong text is left out here, though it stays on the server.
    EXPECT_EQ(comments.at("-Nmap1").size(), 2u);
    EXPECT_EQ(comments.at("-Nmap1").at("-Pgood").m_text, "fine map");
    // o is 2^41 + 5: the approval mark is taken off and only the 5 votes are displayed.
    EXPECT_EQ(g__ATW.f_texts(e_names, 0).at("-Nmap2").at("-Pname").m_display, "5");
    for (const char* removed : {"en/c/-Nmap1/-Pw0", "en/c/-Nmap1/-Po0", "en/c/-Nmap1/-Pnos", "en/c/-Nmap1/-Pwdouble", "en/c/-Nmap2"})
        EXPECT_FALSE(in_store(removed)) << removed;
    for (const char* kept : {"en/c/-Nmap1/-Pgood", "en/c/-Nmap1/-Plong", "en/c/-Nmap1/P", "en/c/-Nother/-Pelse", "en/c/ab",
                             "en/x/-Nmap1", "ru/c/-Nmap1/-Pru"})
        EXPECT_TRUE(in_store(kept)) << kept;
    EXPECT_EQ(g__ASW.m_comments_q, 2);
    EXPECT_EQ(g__texts_comments___seen_set[1].m_data, std::set<std::string>{"-Pseen"});
    // The counters are kept as the server had them; they are not recounted from the two texts that
    // were stored.
    EXPECT_EQ(g__ATW.m_TL_AD.m_data.at("en/c/-Nmap1"), (C_TL_AD{.m_TL = 9, .m_AD = 4}));
    EXPECT_TRUE(has_file("stat/mtsdb/en_c"));
    EXPECT_TRUE(has_file("stat/mtsdb/en_n"));
    EXPECT_TRUE(has_file("stat/tcu/en"));
    EXPECT_TRUE(g__ATW.f_texts(e_comments, 1).empty()) << "Russian texts wait for their own language";
}

TEST_P(MapTextsDownload, PruningKeepsOnlyEntriesWhoseTextsStillExist)
{
    g__ASW.m_table_in_use = 1;
    g__ASW.m_maps[1]["-Nmap1"];
    vxt::seed(*other.database, R"({"txt_v_01": {"en": {"c": {"-Nmap1": {"-Pkeep": {"s": "a", "o": 1, "e": 0, "w": 1}}}}}})");
    // Only the ban under en/c whose text is gone may be dropped. The answer has no names part, so
    // the ban under en/n stays.
    g__ATW.m_banned.m_data = {"en/c/-Nmap1/-Pkeep", "en/c/-Nmap1/-Pgone", "en/n/-Nmap1/-Pgone"};
    // The Russian like survives, because this download says nothing about which Russian texts
    // exist.
    g__ATW.m_liked.m_data = {{"en/c/-Nmap1/-Pgone", 5}, {"ru/c/-Nmap1/-Pgone", 5}};
    g__ATW.m_my_texts.m_data = {{"en/c/-Nmap1", "-Pkeep"}, {"en/c/-Nmap9", "-Px"}};
    g__ATW.m_banned.m_bl_not_loaded = g__ATW.m_my_texts.m_bl_not_loaded = 0;
    g__ATW.m_liked.m_bl_not_loaded = 0;
    go_online();
    download(0);
    EXPECT_EQ(g__ATW.m_banned.m_data, (std::set<std::string>{"en/c/-Nmap1/-Pkeep", "en/n/-Nmap1/-Pgone"}));
    EXPECT_EQ(g__ATW.m_liked.m_data.size(), 1u);
    EXPECT_EQ(g__ATW.m_liked.m_data.count("ru/c/-Nmap1/-Pgone"), 1u);
    EXPECT_EQ(g__ATW.m_my_texts.m_data.size(), 1u);
    // A ban that is kept is also marked on the downloaded text itself.
    EXPECT_EQ(g__ATW.f_texts(e_comments, 0).at("-Nmap1").at("-Pkeep").m_bl_banned, 1);
}

TEST_F(MapTextsDownload, AnAnswerOfAnotherLanguageEndsTheRequestAndChangesNothing)
{
    std::vector<std::string> removals;
    g__ATW.f_texts(e_comments, 0)["-Nmap1"]["-Pk"].m_text = "cached";
    // The answer is tagged "ru" while English was asked for. Its text has o 0 and would normally
    // be removed, so the empty removal list shows that the answer was not looked into.
    EXPECT_EQ(g__ATW.f_take_texts_answer(0, "ru", vxt::tree(R"({"c": {"-Nmap1": {"-Pk": {"o": 0}}}})"), removals), 0);
    EXPECT_TRUE(removals.empty());
    EXPECT_EQ(g__ATW.f_texts(e_comments, 0).at("-Nmap1").at("-Pk").m_text, "cached");
}

TEST_P(MapTextsDownload, TheStartUpAsksOnceAndTheTickTakesTheAnswerAfterTheLibraryRead)
{
    vxt::seed_user_map(*other.database, "-Nmap1", "q2 w10 h08 ucecee288 f005map_2");
    // Written without an e value, and the text is accepted all the same.
    auto text = other.database->get_reference().update_children({{"txt_v_01/en/c/-Nmap1/-Pk/s", vx::db::Value("a")},
                                                                 {"txt_v_01/en/c/-Nmap1/-Pk/o", vx::db::Value(1)},
                                                                 {"txt_v_01/en/c/-Nmap1/-Pk/w", vx::db::Value(1)}});
    ASSERT_TRUE(vxt::wait_for(text));
    load_at_start();
    EXPECT_EQ(g__ATW.m_request[0], 1);
    EXPECT_EQ(g__ATW.m_request[1], 0) << "English interface: one text language";
    go_online();
    // A tick before the library is read must not send the request: the map table would not list
    // the maps yet, and their texts would be passed over.
    gf_tick_library_texts();
    EXPECT_EQ(g__ATW.m_request[0], 1) << "waits for the library's own read";
    read_library();
    EXPECT_TRUE(vxt::step_until("the read of the map texts", [] { return g__ATW.m_request[0] == 0; }, [] {
        gf_tick_library_texts();
        // Gives the asynchronous read time to arrive between two ticks.
        vxt::pump_for(1);
    }));
    EXPECT_EQ(g__ASW.m_bl_texts_read[0], 1);
    EXPECT_EQ(g__ATW.f_texts(e_comments, 0).at("-Nmap1").size(), 1u);
    EXPECT_EQ(g__ASW.m_comments_q, 1);
}

// Long comments in a script of two bytes a character, downloaded online, are all there after a
// start without the server: the cache keeps each whole.
TEST_P(MapTextsDownload, LongCommentsInCyrillicSurviveAnOfflineStart)
{
    vxt::seed_user_map(*other.database, "-Nmap1", "q2 w10 h08 ucecee288 f005map_2");
    std::string long_comment;
    // 1000 characters are 2000 bytes in UTF-8. With the key added the text has 1004 characters,
    // still within the 1024 a comment may have.
    for (int i = 0; i < 1000; ++i)
        long_comment += "ж";
    std::vector<std::pair<std::string, vx::db::Value>> writes;
    for (const char* key : {"-Pc1", "-Pc2", "-Pc3"}) {
        const std::string at = std::string("txt_v_01/en/c/-Nmap1/") + key;
        // The key at the end makes each text different, so a cut end or a mix-up of two comments
        // is noticed.
        writes.push_back({at + "/s", vx::db::Value(long_comment + key)});
        writes.push_back({at + "/o", vx::db::Value(1)});
        writes.push_back({at + "/w", vx::db::Value(1)});
    }
    auto seeded = other.database->get_reference().update_children(writes);
    ASSERT_TRUE(vxt::wait_for(seeded));
    load_at_start();
    go_online();
    read_library();
    download(0);
    ASSERT_EQ(g__ATW.f_texts(e_comments, 0).at("-Nmap1").size(), 3u);

    restart();
    const C_map_texts& cached = g__ATW.f_texts(e_comments, 0);
    // Checked first, because at() on a missing map would throw and end the test without this
    // plainer failure.
    ASSERT_EQ(cached.count("-Nmap1"), 1u);
    ASSERT_EQ(cached.at("-Nmap1").size(), 3u);
    for (const char* key : {"-Pc1", "-Pc2", "-Pc3"})
        EXPECT_EQ(cached.at("-Nmap1").at(key).m_text, long_comment + key);
}

TEST(MapTextChecks, Utf8)
{
    struct Case { std::string text; bool ok; };
    // The refused ones are, in order, an overlong form of a slash, a surrogate half, a three-byte
    // character cut after two bytes, a continuation byte on its own, and a lead byte beyond
    // U+10FFFF.
    for (const Case& c : {Case{"abc", true}, Case{"карта", true}, Case{"\xF0\x9F\x98\x80", true}, Case{"\xC0\xAF", false},
                          Case{"\xED\xA0\x80", false}, Case{"\xE0\xA4", false}, Case{"\x80", false}, Case{"\xF5\x80\x80\x80", false}})
        EXPECT_EQ(gf_is_valid_utf8(c.text), c.ok) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Stores, MapTextsDownload, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

// The shared map library read from both stores of the embedded store, written by other users.
#include "library_fixture.h"

#include "common/screens.h"
#include "library/library_snapshot.h"
#include "shell/library_blocks.h"

namespace {

// Holds 4 players, 20 x 15 cells and a name of 27 characters, the length given by the three digits
// after the f. The campaign info further down has no name but a source number.
constexpr const char* k_info1 = "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12";
constexpr const char* k_info2 = "q2 w10 h08 u0000aaaa f005map_2";
constexpr const char* k_info3 = "q3 w40 h40 u0000bbbb f005map_3";
constexpr const char* k_campaign_info = "q2 w10 h08 u0000cccc #-500012";

// The library of an earlier run: one map in the cache "stat/s_srv", nothing in memory.
void cache_one_map(const std::string& key = "-Nold")
{
    C_Stat_S_e cached;
    cached.m_info = k_info1;
    // The fields derived from the info are filled in before the entry is copied into the table, so
    // the cache gets a complete entry.
    cached.f_fill_after_down_load(g__ASW, 0, key, false);
    g__ASW.m_maps[0][key] = cached;
    g__ASW.m_table_in_use = 0;
    g__ASW.f_save_Server_stat();
    // With the memory emptied, a later load can find the map only in the cache file.
    g__ASW.m_maps[0].clear();
}

// Keeps the start and the library read apart, so that a test can save vote sets or change the
// stores between the two.
class MapLibrary : public LibraryDevice {
protected:
    void seed_library()
    {
        vx::db::Database& db = *other.database;
        vxt::seed_campaign_map(db, "Acampgn", k_campaign_info);
        vxt::seed_value(db, "Acampgn", "01_sstq", 7);
        vxt::seed_value(db, "Acampgn", "05_s_tp", 3);
        // Has a counter in the writable store but no map in the read-only one, so it must not show
        // up in the table.
        vxt::seed_value(db, "Azzzzzz", "01_sstq", 9);
        vxt::seed_user_map(db, "-Nuser1", k_info1);
        vxt::seed_user_map(db, "-Nuser2", k_info2);
        vxt::seed_user_map(db, "-Nuser3", k_info3);
        vxt::seed_value(db, "-Nuser1", "01_sstq", 12);
        vxt::seed_value(db, "-Nuser1", "02_ssft", 4);
    }
    void start_read_on_cold_start()
    {
        load_at_start();
        go_online();
    }
};

// The positions are iterators, and comparing them with end() is valid only if they belong to the
// table in use, so a new record has to set them to that table's end.
TEST(MapLibraryRecord, AFreshRecordPointsAtNoMapOfTheTableInUse)
{
    C_Stat_S_w library(33);
    EXPECT_EQ(library.m_playing_map, library.f_table_in_use().end());
    EXPECT_EQ(library.m_check_pos, library.f_table_in_use().end());
    EXPECT_EQ(library.m_download_all_pos, library.f_table_in_use().end());
    // The first read keeps no played map's key.
    C_library_node node;
    node.key = "-Nfresh";
    node.info = "q2 w10 h08 u0badf00d f005fresh";
    library.m_bl_store0_pending = 0;
    library.f_parse_store(0, {node});
    // The parse meets m_playing_map at end(), which has no key to remember and must not be
    // dereferenced.
    EXPECT_TRUE(library.m_playing_map_key.empty());
}

TEST_P(MapLibrary, BothStoresMakeTheTableInUse)
{
    seed_library();
    // Another user tries to give the campaign map an info of its own in the writable store.
    ASSERT_EQ(vxt::read(*other.database, "maps1/data/Acampgn").value().as_map().size(), 2u);
    // Only the end of this write is awaited, not its success. Whether the store takes the info or
    // refuses it, the table must show the one from the read-only store.
    auto done = other.database->get_reference("maps1/data/Acampgn/00_info").set_value("q8 w99 h99 u00000000 f004evil");
    ASSERT_TRUE(vxt::wait_for(done));
    start_read_on_cold_start();
    read_library();

    ASSERT_EQ(g__ASW.m_table_in_use, 1);
    EXPECT_EQ(g__ASW.m_bl_maps_received, 1);
    const auto& table = g__ASW.f_table_in_use();
    // One campaign map and three user maps.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.count("Azzzzzz"), 0u) << "a campaign key of the writable store makes no entry";
    const C_Stat_S_e& campaign = table.at("Acampgn");
    EXPECT_EQ(campaign.m_info, k_campaign_info);
    EXPECT_EQ(campaign.m_started_q, 7u) << "campaign counters come from the writable store";
    EXPECT_EQ(campaign.m_play_time, 3u);
    // The campaign node in the writable store was seeded with two counters only, so this mark does
    // not come from there.
    EXPECT_EQ(campaign.m_rate, C_Stat_S_w::k_kept_mark);
    // The info has no file name, so the name is made from the source number: -500012 gives 12, set
    // right in six places.
    EXPECT_EQ(campaign.m_name, "    12  VLX");
    const C_Stat_S_e& first = table.at("-Nuser1");
    EXPECT_EQ(first.m_name, "4_20x15_2023-01-02_10.11.12");
    EXPECT_EQ(first.m_content_key, "q4 w20 h15 u1234abcd");
    EXPECT_EQ(first.m_starts_per_player, 3u);
    // 20 x 15 = 300.
    EXPECT_EQ(first.m_area, 300);
    EXPECT_EQ(g__ASW.m_new_maps_q, 3);
    EXPECT_EQ(g__ASW.m_new_campaign_maps_q, 1);
    EXPECT_EQ(g__ASW.m_server_counts.m_players[4], 1);
    EXPECT_EQ(g__ASW.m_server_counts.m_areas[7], 1) << "300 is a bound: bucket 7";
    EXPECT_EQ(g__ASW.m_content_keys[1].count("q4 w20 h15 u1234abcd"), 1u);
    EXPECT_TRUE(g__ASW.m_bl_store0_parsed && g__ASW.m_bl_store1_parsed);
    EXPECT_TRUE(has_file("stat/s_srv"));
    EXPECT_TRUE(has_file("stat/s_loc"));
    // The time of this read is kept in the settings, where it holds back the next one until the
    // ask interval is over.
    EXPECT_GT(vx::settings_get_integer("lass_stat_ask", 0), 0);
}

TEST_P(MapLibrary, TheWritableStoreWaitsForTheReadOnlyOne)
{
    seed_library();
    start_read_on_cold_start();
    g__ASW.m_bl_read_wanted = 0;
    g__ASW.f_check___request_Server__maps__info_and_stat();
    // In state 13 the answers are still awaited. Both futures are complete after the two waits
    // below, yet nothing has been parsed, so from here the order of the tick calls alone decides.
    ASSERT_EQ(g__ASW.m_state, 13);
    ASSERT_TRUE(vxt::wait_for(g__ASW.m_read_store1));
    ASSERT_TRUE(vxt::wait_for(g__ASW.m_read_store0));
    // The writable store answered; the read-only store's block has not run yet.
    gf_tick_library_read_and_caches(false);
    // The writable store's answer is left alone for now: its campaign counters need the entries
    // that the read-only store brings.
    EXPECT_EQ(g__ASW.m_state, 13);
    EXPECT_TRUE(g__ASW.m_maps[1].empty());
    gf_tick_library_store0_read();
    gf_tick_library_read_and_caches(false);
    EXPECT_EQ(g__ASW.m_state, 14);
    EXPECT_EQ(g__ASW.m_table_in_use, 1);
    EXPECT_EQ(g__ASW.f_table_in_use().at("Acampgn").m_started_q, 7u);
}

TEST_P(MapLibrary, AnEmptyWritableStoreChangesNothing)
{
    vxt::seed_campaign_map(*other.database, "Acampgn", k_campaign_info);
    vxt::seed_value(*other.database, "Acampgn", "01_sstq", 7);
    // Only a refused node besides the campaign counters.
    auto done = other.database->get_reference("maps1/data/-Nshort/00_info").set_value("q2 w10 h08");
    // The info has 10 characters, too few for a content key, so the node is refused and the store
    // counts as having no user maps.
    ASSERT_TRUE(vxt::wait_for(done));
    put("maps_serv/q4 w20 h15 u1234abcd", "file");
    // This map is cached but absent from the store. If the empty answer were taken as the new
    // table, the map would count as removed, and its votes, marks and file would be cleared away
    // with it.
    cache_one_map("-Nuser1");
    for (C_Stat__str_set* set : {&g__valued_maps_set__banned__, &g__Server_maps_started, &g__Server_my_sent_maps__Server_name})
        save_set(*set, {"-Nuser1"});
    const std::string cache_before = file("stat/s_srv");

    start_read_on_cold_start();
    ASSERT_EQ(g__ASW.m_maps[0].size(), 1u);
    read_library();

    EXPECT_EQ(g__ASW.m_state, 0);
    EXPECT_EQ(g__ASW.m_table_in_use, 0) << "the cached table stays in use";
    EXPECT_EQ(g__ASW.m_bl_maps_received, 0);
    EXPECT_EQ(g__ASW.m_bl_store1_parsed, 1) << "the read has ended";
    for (C_Stat__str_set* set : {&g__valued_maps_set__banned__, &g__Server_maps_started, &g__Server_my_sent_maps__Server_name})
        EXPECT_EQ(set->m_data.count("-Nuser1"), 1u) << set->m_file_name;
    EXPECT_TRUE(has_file("maps_serv/q4 w20 h15 u1234abcd"));
    EXPECT_EQ(file("stat/s_srv"), cache_before);
}

// The first read sets up the votes, uploads and files; the stores then change, and the second read
// compares its new table with the cached one to count outcomes and drop what belongs to removed
// maps.
TEST_P(MapLibrary, VoteOutcomesBadgesAndPruningAfterARestart)
{
    seed_library();
    vxt::seed_user_map(*other.database, "-Nuser5", k_info2); // same content as -Nuser2
    start_read_on_cold_start();
    // Saved after the caches are loaded and before the read, which takes the sets into account.
    save_set(g__valued_maps_set__banned__, {"-Nuser1"});
    save_set(g__valued_maps_set__unbanned, {"-Nuser2", "-Nuser3"});
    save_set(g__Server_my_sent_maps__Server_name, {"-Nuser3", "-Nuser2"});
    save_set(g__Server_maps_started, {"-Nuser2", "-Nuser1"});
    read_library();
    ASSERT_EQ(g__ASW.f_table_in_use().size(), 5u);
    EXPECT_EQ(g__24h_of_my_maps_a.m_data.size(), 2u) << "samples of my two uploads";
    for (const char* name : {"maps_serv/q4 w20 h15 u1234abcd", "maps_serv/q2 w10 h08 u0000aaaa",
                             "maps_serv/q3 w40 h40 u0000bbbb", "maps_serv/q2 w10 h08 u0000cccc"})
        put(name, "downloaded");

    // Meanwhile: marks set by the maintainers, one map gone, one new, the campaign map gone.
    vx::db::Database& db = *other.database;
    vxt::seed_value(db, "-Nuser1", "06_rate", C_Stat_S_w::k_banned_mark);
    // A rate above the kept mark still counts as kept.
    vxt::seed_value(db, "-Nuser3", "06_rate", C_Stat_S_w::k_kept_mark + 5);
    vxt::remove_map(db, "-Nuser2");
    vxt::seed_user_map(db, "-Nuser4", "q2 w10 h10 u0000dddd f005map_4");
    auto gone = db.get_reference("maps0/data/Acampgn").remove_value();
    ASSERT_TRUE(vxt::wait_for(gone));

    // Puts table 0, loaded from the cache, back in use, so the next read has an earlier state to
    // compare with.
    restart();
    ASSERT_EQ(g__ASW.m_table_in_use, 0);
    EXPECT_EQ(g__ASW.f_table_in_use().at("-Nuser1").m_my_vote_state, 2);
    go_online();
    read_library();

    // Taken only after the read, which has changed the table in use from 0 to 1.
    const auto& table = g__ASW.f_table_in_use();
    EXPECT_EQ(g__ASW.m_table_in_use, 1);
    EXPECT_EQ(table.count("-Nuser2"), 0u);
    EXPECT_EQ(g__ASW.m_new_maps_q, 1) << "only -Nuser4 is new";
    EXPECT_EQ(g__ASW.m_vote_results[0], 1u) << "my ban on a map that got the banned mark";
    EXPECT_EQ(g__ASW.m_vote_results[1], 1u) << "my keep on a map that got the kept mark";
    EXPECT_EQ(g__ASW.m_vote_results[4], 0u) << "my banned uploads: none";
    // Five counters of four bytes each, indices 0 to 4, make 20 bytes.
    EXPECT_EQ(file("stat/l_v").size(), 20u);
    // -Nuser2 has left the library, so it leaves the sets as well.
    EXPECT_EQ(g__valued_maps_set__unbanned.m_data, (std::set<std::string>{"-Nuser3"}));
    EXPECT_EQ(g__Server_my_sent_maps__Server_name.m_data, (std::set<std::string>{"-Nuser3"}));
    EXPECT_EQ(g__Server_maps_started.m_data, (std::set<std::string>{"-Nuser1"}));
    EXPECT_TRUE(has_file("maps_serv/q4 w20 h15 u1234abcd"));
    EXPECT_TRUE(has_file("maps_serv/q2 w10 h08 u0000aaaa")) << "-Nuser5 still has that content";
    EXPECT_TRUE(has_file("maps_serv/q2 w10 h08 u0000cccc")) << "a campaign map keeps its file";

    // The other map with that content leaves too: now its file goes.
    vxt::remove_map(db, "-Nuser5");
    restart();
    go_online();
    read_library();
    // A file goes only when no map in the table has its content key any more.
    EXPECT_FALSE(has_file("maps_serv/q2 w10 h08 u0000aaaa"));
}

TEST_P(MapLibrary, MyUploadThatGetsTheBannedMarkIsCounted)
{
    seed_library();
    start_read_on_cold_start();
    save_set(g__Server_my_sent_maps__Server_name, {"-Nuser3"});
    save_set(g__valued_maps_set__unbanned, {"-Nuser2"});
    read_library();
    // A rate below the banned mark still counts as banned.
    vxt::seed_value(*other.database, "-Nuser3", "06_rate", C_Stat_S_w::k_banned_mark - 1);
    vxt::seed_value(*other.database, "-Nuser2", "06_rate", C_Stat_S_w::k_banned_mark);
    restart();
    go_online();
    read_library();
    EXPECT_EQ(g__ASW.m_vote_results[4], 1u);
    EXPECT_EQ(g__ASW.m_vote_results[3], 1u) << "my keep vote on a banned map";
    // No read follows this restart, so the count can come only from the file.
    restart();
    EXPECT_EQ(g__ASW.m_vote_results[4], 1u) << "loaded back from stat/l_v";
}

TEST_P(MapLibrary, AReadWithinTheAskIntervalKeepsTheCache)
{
    seed_library();
    // The last read is dated to this minute. With an interval of 3600 seconds the next one is due
    // in an hour, so the wish to read is dropped and the cache stays.
    vx::settings_set_integer("lass_stat_ask", static_cast<int>(gf_epoch_minutes()));
    g__gsfs.timeout__to_ask_Server_all_maps_Statistics_secs__for_guest = 3600;
    cache_one_map();
    g__ALW_common.m_bl_start_up_loading = 1;
    load_at_start();
    go_online();
    g__gsfs.timeout__to_ask_Server_all_maps_Statistics_secs__for_guest = 3600;
    read_library();
    EXPECT_EQ(g__ASW.m_state, 0);
    EXPECT_EQ(g__ASW.m_bl_read_wanted, 0);
    EXPECT_EQ(g__ASW.m_table_in_use, 0);
    EXPECT_EQ(g__ASW.f_table_in_use().count("-Nold"), 1u);
    EXPECT_EQ(g__ATW.m_request[0] + g__ATW.m_request[1], 0) << "no map texts read either";
}

// Until `done` holds, the library's tick blocks frame by frame as the main tick runs them, on the
// main menu.
bool library_ticks_until(const std::function<bool()>& done)
{
    g_Scene_now = 1;
    // The outcome is kept until the scene is set back, so a timeout does not leave the main menu
    // set for the next test.
    const bool held = vxt::pump_until([&] {
        gf_tick_library_blocks();
        return done();
    }, 20000);
    g_Scene_now = 0;
    return held;
}

// State 0 also holds before a read has begun, so the parsed and texts flags are needed to tell an
// ended read from one not started.
bool read_and_texts_ended()
{
    const C_Stat_S_w& l = g__ASW;
    return l.m_state == 0 && l.m_bl_store0_parsed && l.m_bl_store1_parsed && l.m_bl_texts_read[0] && l.m_bl_texts_read[1] &&
           g__ATW.m_request[0] == 0 && g__ATW.m_request[1] == 0;
}

// A writable store without user maps: the read ends, the cached table stays, and the map texts
// that waited for the read are taken.
TEST_P(MapLibrary, AReadWithoutUserMapsEndsWithTheTexts)
{
    cache_one_map();
    vxt::seed_campaign_map(*other.database, "Acampgn", k_campaign_info);
    // The comment is for -Nold, which only the cache knows, so it can be taken only if the cached
    // table is still in use.
    vxt::seed(*other.database, R"({"txt_v_01": {"en": {"c": {"-Nold": {"-Pc1": {"s": "hard start", "o": 1, "e": 0, "w": 5}}}}}})");
    load_at_start();
    go_online();
    EXPECT_TRUE(library_ticks_until(read_and_texts_ended));
    EXPECT_EQ(g__ASW.m_table_in_use, 0);
    EXPECT_EQ(g__ASW.m_bl_maps_received, 0);
    EXPECT_EQ(g__ASW.f_table_in_use().count("-Nold"), 1u);
    EXPECT_EQ(g__ATW.f_texts(e_comments, 0)["-Nold"]["-Pc1"].m_text, "hard start");
}

// Both reads fail: they end, and the cached table stays in use.
TEST_F(MapLibrary, FailedReadsEndAndKeepTheCache)
{
    cache_one_map();
    load_at_start();
    go_online();
    vx::db::Database& database = *g_p_nmpe_2->m_database;
    database.set_timeout_ms(30);
    database.go_offline();
    g__ASW.m_bl_read_wanted = 1;
    // The state is 0 before the read starts too; the cleared wish shows that the read was taken
    // up, and the cleared pending flag that the read-only store's part is over.
    EXPECT_TRUE(library_ticks_until([] { return g__ASW.m_state == 0 && !g__ASW.m_bl_read_wanted && !g__ASW.m_bl_store0_pending; }));
    database.go_online();
    database.set_timeout_ms(vx::db::Database::default_timeout_ms);
    // Parsed means here that the read has ended, even if it brought no data. Whatever waits for
    // the library would otherwise wait on after a failure.
    EXPECT_EQ(g__ASW.m_bl_store0_parsed, 1);
    EXPECT_EQ(g__ASW.m_bl_store1_parsed, 1);
    EXPECT_EQ(g__ASW.m_table_in_use, 0);
    EXPECT_EQ(g__ASW.f_table_in_use().count("-Nold"), 1u);
}

// Repeats every TEST_P of this fixture for each store name, which also becomes the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Stores, MapLibrary, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

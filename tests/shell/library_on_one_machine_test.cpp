// The shared library on one machine without a server, as a new player tries it: the store is
// seeded by the seeding tool's code, and the game runs three times on it. The library is read
// once per run and the upload starts right after that read, so an own map played in the first
// run is uploaded by the second and listed among my maps by the third.
#include "main_scene_fixture.h"

#include "browser/map_list_panel.h"
#include "core/game_step_changes.h"
#include "core/hints.h"
#include "core/load_save_wrapper.h"
#include "library/get_settings_from_server.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library/map_votes.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "shell/navigation.h"
#include "shell/navigation_map_list.h"
#include "support/db_test_support.h"
#include "support/library_seed.h"
#include "support/program_reset.h"
#include "tools/seed_library/seed_library.h"

#include <chrono>
#include <set>
#include <thread>

namespace {

constexpr int kMap_list = 25;
constexpr int kGame_ended = 16;

class Library_on_one_machine : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        vxt::reset_library_globals();
        add_map_list_pictures();
    }
    void TearDown() override
    {
        end_run();
        Main_scene_test::TearDown();
    }

    // The seeding tool's work on the store of this machine's writable folder.
    static std::vector<C_seeded_map> seed_the_store()
    {
        vx::backend_app_create();
        std::string why;
        std::vector<C_seeded_map> maps = gf_seed_library(why);
        EXPECT_FALSE(maps.empty()) << why;
        vx::backend_app_destroy();
        return maps;
    }

    // A start of the program by a returning player who allowed the data exchange; without the
    // store the client is offline.
    void start_run(bool with_store = true)
    {
        if (with_store)
            vx::backend_app_create();
        store_returning_player();
        vx::settings_set_integer(kExchange_allowed_key, 1);
        create_main_scene();
    }
    // The program ends: memory is gone, files, settings and the store's tree stay.
    void end_run()
    {
        gf_reset_program_state();
        scene.reset();
        driver.reset();
        driver.emplace(vx::Size{1280, 720});
        add_pictures();
        add_map_list_pictures();
    }

    // Frames of the main tick, with a little real time for the store's thread, until `done` or
    // the generous real-time limit.
    bool run_until(const std::function<bool()>& done)
    {
        return vxt::run_until_in_real_time(done, [&] {
            tick();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        });
    }
    static bool library_read()
    {
        return g__gsfs.m_state == 5 && g__ASW.m_bl_maps_received && g__ASW.m_state == 0 && !g__ASW.m_bl_read_wanted &&
               g__ATW.m_request[0] == 0 && g__ATW.m_request[1] == 0;
    }

    static C_Map_file_select_delete__Panel& list() { return *gf_map_list_panel(); }
    // The map list opened from the play menu by the entry `entry` of the map source menu.
    void open_list(int entry)
    {
        g_Scene_now = 2;
        tick(2);
        if (entry == 40) {
            ASSERT_TRUE(gf_react_to_menu_row(entry));
        } else {
            press(29);
            tick();
            ASSERT_EQ(g_Scene_now, 24);
            press(entry);
        }
        tick(3);
        ASSERT_EQ(g_Scene_now, kMap_list);
        ASSERT_TRUE(gf_map_list_panel());
    }
    static std::vector<std::string> names_on_the_page()
    {
        std::vector<std::string> names;
        C_Map_file_select_delete__Panel& l = list();
        for (int i = 0; i < l.m_rows_per_page; ++i)
            if (const std::string& name = l.m_name_labels[std::size_t(i)]->text(); !name.empty())
                names.push_back(name);
        return names;
    }
    // Taps the row of the page that shows `name`.
    void tap_row(const std::string& name)
    {
        C_Map_file_select_delete__Panel& l = list();
        for (int r = 0; r < l.m_rows_per_page; ++r)
            if (l.m_name_labels[std::size_t(r)]->text() == name) {
                const vx::Rect area = l.f_list_rect();
                const float pitch = 1.2f * l.m_row_font_h * l.m_zoom;
                l.f_select_some_row({area.x + 10, area.y + area.height - pitch * (float(r) + 0.5f)});
                tick();
                return;
            }
        FAIL() << name << " is not on the page";
    }
    // "Select" loads the selected map; once it is made, its players are handed to bots, which
    // play it to the end.
    void play_the_selected_map_with_bots()
    {
        press(251);
        ASSERT_TRUE(run_until([] { return gpGI != nullptr && g_GS_Changes.m_bl_game_start_pending != 0; }))
            << "screen " << g_Scene_now;
        for (CPlayer_Info& player : gpGI->m_players)
            player.m_bl_human = false;
        ASSERT_TRUE(run_until([] { return g_Scene_now == kGame_ended; })) << "screen " << g_Scene_now;
    }
    static int64_t store_value(vx::db::Database& database, const std::string& path)
    {
        const vx::db::Value value = vxt::read(database, path).value();
        return value.is_int64() ? value.as_int64() : -1;
    }
};

TEST_F(Library_on_one_machine, SeededMapsArePlayedAnOwnMapIsUploadedAndListedAndTheCacheServesOffline)
{
    const std::vector<C_seeded_map> seeded = seed_the_store();
    ASSERT_FALSE(seeded.empty());
    std::set<std::string> english, shown_keys;
    for (const C_seeded_map& map : seeded) {
        english.insert(map.m_name_en);
        if (map.m_shown)
            shown_keys.insert(map.m_key);
    }

    // Run 1: the library with other users' maps, their names and ratings.
    start_run();
    ASSERT_TRUE(run_until(library_read)) << "settings " << g__gsfs.m_state << " library " << g__ASW.m_state;
    open_list(242);
    ASSERT_TRUE(run_until([] { return g__ASW.m_shown.size() == 11 && !list().m_name_labels[0]->text().empty(); }));
    std::set<std::string> listed;
    for (const auto& at : g__ASW.m_shown) {
        listed.insert(at->first);
        EXPECT_TRUE(gf_map_shown_by_votes(at->second)) << at->first << " rating " << at->second.m_rate;
        EXPECT_EQ(english.count(at->second.m_name), 1u) << "named by its approved English name: " << at->second.m_name;
    }
    EXPECT_EQ(listed, shown_keys);
    const std::vector<std::string> page = names_on_the_page();
    ASSERT_FALSE(page.empty());
    for (const std::string& name : page)
        EXPECT_EQ(english.count(name), 1u) << name;

    // One of them is downloaded, loaded and played to the end by bots; the store counts it.
    const std::string chosen_name = page.front();
    std::string chosen_key;
    for (const C_seeded_map& map : seeded)
        if (map.m_name_en == chosen_name)
            chosen_key = map.m_key;
    vx::db::Client reader = vxt::signed_in_user();
    const int64_t starts_before = store_value(*reader.database, "maps1/data/" + chosen_key + "/01_sstq");
    const int64_t results_before = store_value(*reader.database, "maps1/data/" + chosen_key + "/03_s_wq") +
                                   store_value(*reader.database, "maps1/data/" + chosen_key + "/04_s_lq");
    tap_row(chosen_name);
    ASSERT_EQ(list().m_row_selected, 1 + int(std::find(page.begin(), page.end(), chosen_name) - page.begin()));
    ASSERT_TRUE(run_until([&] { return g__ASW.f_table_in_use().at(chosen_key).m_file_state == 1; })) << "downloaded";
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "maps_serv/" + g__ASW.f_table_in_use().at(chosen_key).m_content_key));
    tick(3);
    EXPECT_TRUE(list().f_own_widget(251)->enabled()) << "Select, once the file is there";
    EXPECT_EQ(list().m_name_labels[std::size_t(list().m_row_selected - 1)]->opacity(), 255);
    ASSERT_NO_FATAL_FAILURE(play_the_selected_map_with_bots());
    EXPECT_EQ(g__LS.m_bl_server_map, 1);
    EXPECT_TRUE(vxt::pump_until([&] {
        return store_value(*reader.database, "maps1/data/" + chosen_key + "/01_sstq") == starts_before + 1 &&
               store_value(*reader.database, "maps1/data/" + chosen_key + "/03_s_wq") +
                       store_value(*reader.database, "maps1/data/" + chosen_key + "/04_s_lq") ==
                   results_before + 1;
    })) << "a start and a result counted in the store";
    EXPECT_EQ(g__ASW.f_table_in_use().at(chosen_key).m_my_starts, 1u);

    // An own map: a generated game saved into a file of its own, loaded from the local list and
    // played to the end by bots.
    start_generated_game();
    ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_new_name));
    const std::string own = g__LS.m_s_file_name;
    ASSERT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + own + ".vlx")) << own;
    open_list(245);
    ASSERT_TRUE(run_until([&] { return g__LW.m_shown_names.size() == 1; }));
    tick(3);
    tap_row(own);
    ASSERT_NO_FATAL_FAILURE(play_the_selected_map_with_bots());
    EXPECT_EQ(g__ALW_a[e_local_starts].m_data[own], 1u);
    EXPECT_EQ(g__ALW_a[e_local_wins].m_data[own] + g__ALW_a[e_local_losses].m_data[own], 1u);
    EXPECT_TRUE(g__Server_my_sent_maps__Server_name.m_data.empty()) << "nothing uploaded in the run that played it";
    reader = {};
    end_run();

    // Run 2: the upload run after the library read publishes the map in one write, which
    // another client reads back.
    start_run();
    vx::db::Client other = vxt::signed_in_user();
    auto arrivals = std::make_shared<vxt::RecordingChildListener>();
    other.database->get_reference("maps1/data").add_child_listener(arrivals);
    ASSERT_TRUE(run_until(library_read));
    ASSERT_TRUE(run_until([] { return g__Server_my_sent_maps__Server_name.m_data.size() == 1 && g__msu.m_bl_ready_for_next; }));
    const std::string own_key = *g__Server_my_sent_maps__Server_name.m_data.begin();
    EXPECT_EQ(g__ASW.f_table_in_use().count(own_key), 0u) << "read before the upload";
    ASSERT_TRUE(vxt::pump_until([&] {
        return std::find(arrivals->events.begin(), arrivals->events.end(), "added " + own_key) != arrivals->events.end();
    }));
    const std::size_t at = std::size_t(std::find(arrivals->events.begin(), arrivals->events.end(), "added " + own_key) - arrivals->events.begin());
    const vx::db::Value node = arrivals->values[at];
    ASSERT_TRUE(node.is_map());
    EXPECT_EQ(node.as_map().size(), 6u) << "the info and the five counters arrive together";
    EXPECT_NE(node.child("00_info").as_string().find(own), std::string::npos);
    const std::string file = vxt::read(*other.database, "maps1/serv_stor/" + own_key).value().as_string();
    EXPECT_FALSE(file.empty());
    other.database->get_reference("maps1/data").remove_child_listener(arrivals);
    other = {};
    end_run();

    // Run 3: the own map is among the statistics of my maps.
    start_run();
    ASSERT_TRUE(run_until(library_read));
    ASSERT_EQ(g__ASW.f_table_in_use().count(own_key), 1u);
    open_list(40);
    ASSERT_TRUE(run_until([] { return !g__ASW.m_shown.empty() && !list().m_name_labels[0]->text().empty(); }));
    ASSERT_EQ(g__ASW.m_shown.size(), 1u);
    EXPECT_EQ(g__ASW.m_shown[0]->first, own_key);
    EXPECT_EQ(list().m_name_labels[0]->text(), own);
    EXPECT_TRUE(list().m_stat_labels[0]->visible());
    EXPECT_EQ(list().m_stat_labels[0]->text(), "") << "no game started on it from the library yet";
    open_list(242);
    ASSERT_TRUE(run_until([] { return !g__ASW.m_shown.empty() && !list().m_name_labels[0]->text().empty(); }));
    EXPECT_EQ(g__ASW.f_table_in_use().at(chosen_key).m_my_starts, 1u) << "one start of mine, read back";
    std::vector<std::pair<std::string, std::string>> online_list;
    for (const auto& at : g__ASW.m_shown)
        online_list.emplace_back(at->first, at->second.m_name);
    end_run();

    // The client offline: the cached library is browsed with its names.
    start_run(false);
    ASSERT_TRUE(run_until([] { return g__gsfs.m_state == 3 && g__ASW.m_state == 0; }));
    EXPECT_EQ(g__ASW.m_table_in_use, 0) << "the cache";
    open_list(242);
    ASSERT_TRUE(run_until([] { return !g__ASW.m_shown.empty() && !list().m_name_labels[0]->text().empty(); }));
    std::vector<std::pair<std::string, std::string>> offline_list;
    for (const auto& at : g__ASW.m_shown)
        offline_list.emplace_back(at->first, at->second.m_name);
    EXPECT_EQ(offline_list, online_list) << "the same maps in the same order, with their names";
    const std::vector<std::string> offline_page = names_on_the_page();
    ASSERT_FALSE(offline_page.empty());
    for (std::size_t i = 0; i < offline_page.size(); ++i)
        EXPECT_EQ(offline_page[i], online_list[i].second);
    EXPECT_EQ(g__ASW.f_table_in_use().at(chosen_key).m_my_starts, 1u);
    EXPECT_FALSE(g__ASW.f_my_rating__allow_me_to_change_map_rating(chosen_key, g__ASW.f_table_in_use().end())) << "no votes offline";
}

} // namespace

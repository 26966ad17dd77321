// One machine with the embedded store: maps of other users read by the library's tick blocks and
// shown by the map list, with its download pump fed from the list's rows.
#include "library_fixture.h"

#include "browser/map_list_panel.h"
#include "common/screens.h"
#include "library/map_selection_list.h"
#include "platform/engine/director.h"
#include "shell/library_blocks.h"
#include "shell/main_scene.h"
#include "shell/navigation.h"
#include "shell/navigation_map_list.h"
#include "support/engine_driver.h"

#include <memory>

namespace {

class Map_list_library : public LibraryDevice {
protected:
    void TearDown() override
    {
        if (CmyNodePanel*& panel = g_game_Screens[C_Map_file_select_delete__Panel::k_screen]) {
            panel->f_clean();
            delete panel;
            panel = nullptr;
        }
        g_Scene_now = 0;
        gp_this = nullptr;
        LibraryDevice::TearDown();
    }
    // The map list opened by the menu row `entry`, in a window of the main scene.
    C_Map_file_select_delete__Panel& open_map_list(vxt::EngineDriver& driver, int entry)
    {
        scene = std::make_shared<HelloWorld>();
        driver.scene().add_child(scene);
        gp_this = scene.get();
        gf_install_map_list_hooks();
        EXPECT_TRUE(gf_react_to_menu_row(entry));
        CmyNodePanel* panel = gf_make_map_list_screen(g_Scene_now);
        EXPECT_TRUE(panel);
        g_game_Screens[g_Scene_now] = panel;
        gf_enter_map_list_screen(*panel, g_Scene_now);
        auto& list = *gf_map_list_panel();
        list.f_dialog_data__SET__first_show();
        return list;
    }
    // The library's tick blocks and the list's own tick, frame by frame, from a wanted library
    // read until `done` holds; then a few frames more for the list to follow.
    static bool read_until(vxt::EngineDriver& driver, C_Map_file_select_delete__Panel& list, const std::function<bool()>& done)
    {
        g__ASW.m_bl_read_wanted = 1;
        const auto id = vx::director().scheduler().schedule_every_frame(nullptr, [&](float) {
            gf_tick_library_blocks();
            if (list.m_relayout_countdown >= 1)
                list.f_on_ScreenSizeChanged();
            list.f_onTimer();
        });
        const bool held = vxt::pump_until([&] {
            driver.step();
            return done();
        });
        driver.step(4);
        vx::director().scheduler().unschedule(id);
        return held;
    }
    static bool read_until_listed(vxt::EngineDriver& driver, C_Map_file_select_delete__Panel& list, std::size_t shown)
    {
        return read_until(driver, list, [shown] { return g__ASW.m_shown.size() >= shown; });
    }

    std::shared_ptr<HelloWorld> scene;
};

TEST_P(Map_list_library, OtherUsersMapsAreListedByNameOnOneMachine)
{
    struct Seeded { const char* key; const char* info; const char* name; };
    const Seeded maps[] = {
        {"-Nmap1", "q2 w10 h08 u0badf00d f011Twin Rivers", "Twin Rivers"},
        {"-Nmap2", "q3 w20 h15 u0badf00e f013Marsh Kingdom", "Marsh Kingdom"},
        {"-Nmap3", "q4 w15 h10 u0badf00f f005Delta", "Delta"},
    };
    for (const Seeded& map : maps) {
        vxt::seed_user_map(*other.database, map.key, map.info);
        vxt::seed_value(*other.database, map.key, "06_rate", C_Stat_S_w::k_kept_mark);
    }
    load_at_start();
    go_online();

    vxt::EngineDriver driver(vx::Size{1280, 720});
    auto& list = open_map_list(driver, 242);
    read_until_listed(driver, list, 3);
    ASSERT_EQ(g__ASW.m_shown.size(), 3u);
    EXPECT_EQ(list.m_pages, 1);
    std::set<std::string> shown;
    for (int i = 0; i < 3; ++i)
        shown.insert(list.m_name_labels[std::size_t(i)]->text());
    EXPECT_EQ(shown, (std::set<std::string>{"Twin Rivers", "Marsh Kingdom", "Delta"}));
    // The download pump reads the rows the list shows.
    EXPECT_TRUE(g_map_list_rows.m_bl_current_server_list);
    EXPECT_EQ(g_map_list_rows.m_page, 1);
    EXPECT_GE(g_map_list_rows.m_rows_per_page, 3);
}

// "Statistics of my maps" of all time: each of my uploads with the games started on it, the most
// played first.
TEST_P(Map_list_library, StatisticsOfMyMapsShowTheirGamesStarted)
{
    struct Seeded { const char* key; const char* info; int64_t started; };
    const Seeded maps[] = {
        {"-Nmine1", "q2 w10 h08 u0badf00d f011Twin Rivers", 12},
        {"-Nmine2", "q3 w20 h15 u0badf00e f013Marsh Kingdom", 30},
        {"-Nother", "q4 w15 h10 u0badf00f f005Delta", 99},
    };
    for (const Seeded& map : maps) {
        vxt::seed_user_map(*other.database, map.key, map.info);
        vxt::seed_value(*other.database, map.key, "01_sstq", map.started);
    }
    save_set(g__Server_my_sent_maps__Server_name, {"-Nmine1", "-Nmine2"});
    load_at_start();
    go_online();
    g__ASW.m_stat_new = 0;

    vxt::EngineDriver driver(vx::Size{1280, 720});
    auto& list = open_map_list(driver, 40);
    read_until_listed(driver, list, 2);
    ASSERT_EQ(g__ASW.m_shown.size(), 2u);
    EXPECT_EQ(g__ASW.m_shown[0]->first, "-Nmine2");
    EXPECT_EQ(g__ASW.m_shown[1]->first, "-Nmine1");
    EXPECT_EQ(list.m_stat_labels[0]->text(), "30");
    EXPECT_EQ(list.m_stat_labels[1]->text(), "12");
    EXPECT_EQ(list.m_name_labels[0]->text(), "Marsh Kingdom");
}

// "Statistics of my maps" while none of my maps is in the library: a line says so.
TEST_P(Map_list_library, StatisticsWithoutMyMapsSayWhy)
{
    vxt::seed_user_map(*other.database, "-Nother", "q4 w15 h10 u0badf00f f005Delta");
    load_at_start();
    go_online();
    vxt::EngineDriver driver(vx::Size{1280, 720});
    auto& list = open_map_list(driver, 40);
    ASSERT_TRUE(read_until(driver, list, [] { return g__ASW.m_state == 0 && !g__ASW.m_bl_read_wanted && g__ASW.m_table_in_use == 1; }));
    EXPECT_TRUE(g__ASW.m_shown.empty());
    ASSERT_TRUE(list.m_why_label);
    EXPECT_TRUE(list.m_why_label->visible());
    EXPECT_EQ(list.m_why_label->text(), "None of your maps is on the Server yet");
}

INSTANTIATE_TEST_SUITE_P(Stores, Map_list_library, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace

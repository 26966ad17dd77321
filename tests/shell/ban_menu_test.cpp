// The ban menu of a server map: its rows, the rows that open it, and the way back for each row.
#include "main_scene_fixture.h"

#include "common/screens.h"
#include "core/load_save_wrapper.h"
#include "library/stat_s_w.h"
#include "shell/navigation.h"
#include "shell/navigation_ban_menu.h"
#include "shell/plain_menus.h"
#include "shell/screen_switch.h"

namespace {

// Every test starts from a returning player's scene with the return screen and library state at 0.
class BanMenu : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        tick();
        g_ban_return_screen = 0;
        g__ASW.m_state = 0;
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so a map key or server flag left set here would leak
        // into the next test of the same process.
        g_ban_return_screen = 0;
        g__ASW.m_selected_key.clear();
        g__LS.m_bl_server_map = 0;
        Main_scene_test::TearDown();
    }
};

TEST_F(BanMenu, RowsAndPictures)
{
    CPlain_menu menu;
    ASSERT_TRUE(gf_plain_menu_of(34, menu));
    EXPECT_EQ(menu.m_rows, std::vector<int>({183, 276, 277, 278}));
    EXPECT_FALSE(menu.m_bl_title_row);
    EXPECT_EQ(menu.m_background, "png/dialogs/bg/bg_tra_2.png");
    EXPECT_EQ(menu.m_frame, "png/dialogs/panel/pa_cartoon.png");
    EXPECT_TRUE(gf_is_plain_menu_screen(34));
}

TEST_F(BanMenu, OpeningRowsRememberTheLoadedMapAndTheGame)
{
    // Both opening rows must act alike. The file name and screen 27 are set again in each pass
    // because the pass before has moved the scene to 34.
    for (int row : {255, 256}) {
        g__LS.m_s_file_name = "-Nmap07";
        g_Scene_now = 27;
        ASSERT_TRUE(gf_react_to_menu_row(row));
        EXPECT_EQ(g_Scene_now, 34);
        EXPECT_EQ(g_ban_return_screen, 4);
        EXPECT_EQ(g__ASW.m_selected_key, "-Nmap07");
    }
    // "Back" elsewhere is not the ban menu's.
    g_Scene_now = 2;
    EXPECT_FALSE(gf_react_to_menu_row(183));
}

TEST_F(BanMenu, TheWayBackForEachRowAndReturnScreen)
{
    struct Case {
        int r, row;
        int screen, r_after;
        unsigned char first_show;
        int library_step;
    };
    // Return screens 4 and 25 lead back to themselves; 0, 37 and -1 all fall back to 2, and that 2
    // is written to the return screen as well. Rows 276 and 277 start library step 17, while 183
    // and 278 leave it at 0. Only return screen 25 clears the first-show flag, and not for row
    // 183.
    const Case cases[] = {
        {0, 183, 2, 2, 1, 0},   {0, 276, 2, 2, 1, 17},  {0, 277, 2, 2, 1, 17},  {0, 278, 2, 2, 1, 0},
        {4, 183, 4, 4, 1, 0},   {4, 276, 4, 4, 1, 17},  {4, 277, 4, 4, 1, 17},  {4, 278, 4, 4, 1, 0},
        {25, 183, 25, 25, 1, 0}, {25, 276, 25, 25, 0, 17}, {25, 277, 25, 25, 0, 17}, {25, 278, 25, 25, 0, 0},
        {37, 183, 2, 2, 1, 0},  {-1, 277, 2, 2, 1, 17},
    };
    for (const Case& c : cases) {
        // Each case changes these four globals, so all are set again. The flag starts at 1 so that
        // a row which clears it can be seen.
        g_Scene_now = 34;
        g_ban_return_screen = c.r;
        g_bl_call_new_window__first_show = 1;
        g__ASW.m_state = 0;
        ASSERT_TRUE(gf_react_to_menu_row(c.row));
        EXPECT_EQ(g_Scene_now, c.screen) << c.r << " / " << c.row;
        EXPECT_EQ(g_ban_return_screen, c.r_after) << c.r << " / " << c.row;
        EXPECT_EQ(g_bl_call_new_window__first_show, c.first_show) << c.r << " / " << c.row;
        EXPECT_EQ(g__ASW.m_state, c.library_step) << c.r << " / " << c.row;
    }
    // A busy library keeps its step.
    g_Scene_now = 34;
    // With state 0 this row would set 17, as in the table above; any step already running must
    // survive it.
    g__ASW.m_state = 5;
    gf_react_to_menu_row(276);
    EXPECT_EQ(g__ASW.m_state, 5);
    g__ASW.m_state = 0;
}

TEST_F(BanMenu, BackKeyTakesTheSameWayAsBack)
{
    for (const auto& [r, screen] : {std::pair{0, 2}, std::pair{4, 4}, std::pair{25, 25}}) {
        g_Scene_now = 34;
        g_ban_return_screen = r;
        g_bl_call_new_window__first_show = 1;
        gp_this->onKeyReleased(vx::Key::back);
        EXPECT_EQ(g_Scene_now, screen) << r;
        // For return screen 25 this sets the key apart from rows 276 to 278, which clear the flag.
        EXPECT_EQ(g_bl_call_new_window__first_show, 1);
    }
}

TEST_F(BanMenu, SecondInGameMenuOffersBanningOnlyForARateableServerMap)
{
    // A local map, and a server map with no library behind it: no 255.
    g__LS.m_s_file_name = "-Nmap07";
    g__LS.m_bl_server_map = 0;
    EXPECT_FALSE(gf_current_server_map_may_be_rated());
    // The server flag alone is not enough for a map to be rated.
    g__LS.m_bl_server_map = 1;
    EXPECT_FALSE(gf_current_server_map_may_be_rated());
}

} // namespace

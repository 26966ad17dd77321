/*
 * Drives the menus through the real scene and checks both what they contain and where their
 * buttons lead. The content tests ask gf_plain_menu_of for a screen's rows, title and frame after
 * setting the globals it depends on. The navigation tests write g_Scene_now, tick so that the
 * scene builds that screen, then press a button by its text number or use the back key, and read
 * g_Scene_now again. g_Scene_now holds the screen asked for and g_Scene_old the one last switched
 * to, so a tick is needed before pressing a button of a newly set screen.
 */
#include "main_scene_fixture.h"

#include "core/game_start.h"
#include "core/map.h"
#include "localisation/cle.h"
#include "online/story_wrapper.h"
#include "platform/engine/file_utils.h"
#include "shell/plain_menus.h"
#include "view/scr_engine.h"

#include <cstdio>
#include <filesystem>

namespace {

class Menus : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        tick();
    }
    static CPlain_menu menu_of(int screen)
    {
        CPlain_menu menu;
        // A false result means the screen has no plain menu at the moment; the test is then marked
        // failed and goes on with a default menu.
        EXPECT_TRUE(gf_plain_menu_of(screen, menu)) << screen;
        return menu;
    }
    // Presses `text_nr` on the current screen and lets the switch that follows happen.
    void press_and_switch(int text_nr)
    {
        press(text_nr);
        // The press only sets g_Scene_now; this tick builds the new screen, whose buttons can then
        // be pressed.
        tick();
    }
};

TEST_F(Menus, MainMenuHasItsRowsAndTheVersionInItsTitle)
{
    const CPlain_menu menu = menu_of(1);
    EXPECT_EQ(menu.m_rows, std::vector<int>({56, 5, 52, 53, 23, 20}));
    // The version is written out in full, so this text must change together with the application's
    // version.
    EXPECT_EQ(menu.m_title, "“Velonix”\n(0.1.66)");
    EXPECT_TRUE(menu.m_bl_title_row);
    EXPECT_EQ(menu.m_frame, "png/dialogs/panel/pa_vio.png");
    EXPECT_EQ(menu_of(2).m_rows, std::vector<int>({84, 43, 40, 32, 29}));
}

TEST_F(Menus, InGameTitleNamesTheLevelTheRandomMapOrTheServerMap)
{
    struct Case {
        int level;
        bool server_map;
        const char* expected;
    };
    const Case cases[] = {{12, false, "Map “12”"},
                          {30000, false, "Map “30000”"},
                          {30001, false, "Random map"},
                          {-5, false, "Random map"},
                          {12, true, "Map “Islands of Tu”"}};
    for (const Case& c : cases) {
        g_level_nr = c.level;
        g__LS.m_bl_server_map = c.server_map;
        g__LS.m_s_server_map_name = "  Islands of Tu ";
        EXPECT_EQ(gf_in_game_menu_title(true), c.expected) << c.level;
    }
    // The last case left level 12 and the server map flag set, so this shows that passing false
    // ignores the server map and names the level.
    EXPECT_EQ(gf_in_game_menu_title(false), "Map “12”");
}

TEST_F(Menus, MapSourceMenuFollowsWhatTheMapIsFor)
{
    struct Case {
        int need;
        std::vector<int> rows;
        const char* frame;
    };
    // Row 247, the last game, is offered for needs 1 and 2 only. Need 1 has 246 in place of 245,
    // and the last row differs for each need.
    const Case cases[] = {{1, {187, 247, 241, 246, 243, 242, 240}, "png/dialogs/panel/pa_61.png"},
                          {2, {187, 247, 241, 245, 243, 242, 238}, "png/dialogs/panel/pa_cartoon.png"},
                          {3, {187, 241, 245, 243, 242, 239}, "png/dialogs/panel/pa_41.png"},
                          {0, {187, 241, 245, 243, 242, 237}, "png/dialogs/panel/pa_cartoon.png"}};
    for (const Case& c : cases) {
        g_e_create_load___Map_need_for_val = c.need;
        const CPlain_menu menu = menu_of(24);
        EXPECT_EQ(menu.m_rows, c.rows) << c.need;
        EXPECT_EQ(menu.m_frame, c.frame) << c.need;
    }
}

TEST_F(Menus, GameEndedMenuOffersReplayLocallyAndOkOnline)
{
    g_GS_Changes.m_s_winners_text = "Won";
    EXPECT_EQ(menu_of(16).m_rows, std::vector<int>({161, 105, 101}));
    EXPECT_EQ(menu_of(16).m_title, "Won");
    // Only the online flag changes between the two checks, and it swaps row 105 for 106 while the
    // other rows stay.
    g__SW.m_bl_online_game = 1;
    EXPECT_EQ(menu_of(16).m_rows, std::vector<int>({161, 106, 101}));
}

// Ways out of a game or into a new set-up stop the online flow or clear the set-up table.
TEST_F(Menus, LeavingAnEndedGameOrTheEditorStopsTheOnlineFlowAndNewSetUpsStartClean)
{
    g_GS_Changes.m_s_winners_text = "Won";
    g__SW.m_bl_online_game = 1;
    g_Scene_now = 16;
    tick();
    press(106);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(g__SW.m_bl_stopping, 1) << "OK after an online game";

    // The flag is cleared again so that the next check can pass only through the back key's own
    // work.
    g__SW.m_bl_stopping = 0;
    g_Scene_now = 16;
    driver->press_back();
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(g__SW.m_bl_stopping, 1) << "back key on the game-ended screen";

    for (const int row : {29, 43}) {
        g_Scene_now = 2;
        tick();
        // Both values are made stale on purpose: the press must reset the participant to -1 and
        // fill the emptied table anew.
        g__TD__fastest_participant_0 = 1;
        g__TD_start_panels_v_v_v.clear();
        press(row);
        EXPECT_EQ(g_Scene_now, 24) << row;
        EXPECT_EQ(g__TD__fastest_participant_0, -1) << row;
        EXPECT_FALSE(g__TD_start_panels_v_v_v.empty()) << row;
    }
}

TEST_F(Menus, SecondInGameMenuDropsRowsThatCannotApply)
{
    CPlain_menu none;
    // Before a game has started there is no second in-game menu at all, which is why the game is
    // started only after this check.
    EXPECT_FALSE(gf_plain_menu_of(27, none));
    start_generated_game();
    // Only the file name changes between the two checks of menu 27: with "last_game.vlx" row 74 is
    // dropped, with another name it appears after 72.
    g__LS.m_s_file_name = "last_game.vlx";
    // At the game's start there is no start map to edit apart from the current turn's.
    EXPECT_EQ(menu_of(27).m_rows, std::vector<int>({81, 72, 75, 78, 68}));
    g__LS.m_s_file_name = "2_10x15_game";
    EXPECT_EQ(menu_of(27).m_rows, std::vector<int>({81, 72, 74, 75, 78, 68}));
    EXPECT_EQ(menu_of(5).m_rows, std::vector<int>({85, 76, 155, 69, 67, 61}));
    // A hint state other than zero replaces row 76 by 77 in the same place.
    g_GS_Changes.m_hint_state = 1;
    EXPECT_EQ(menu_of(5).m_rows[1], 77);
}

TEST_F(Menus, MainAndPlayMenuPressesLeadToTheirScreens)
{
    struct Case {
        int from;
        int text_nr;
        int screen;
    };
    // The case with row 29 must stay last, because the two checks after the loop read what that
    // press left behind.
    const Case cases[] = {{1, 23, 2}, {1, 5, 18}, {1, 52, 23}, {1, 53, 17}, {2, 84, 1}, {2, 29, 24}};
    for (const Case& c : cases) {
        g_Scene_now = c.from;
        tick();
        ASSERT_EQ(g_Scene_old, c.from);
        press(c.text_nr);
        EXPECT_EQ(g_Scene_now, c.screen) << c.from << " / " << c.text_nr;
    }
    EXPECT_EQ(g_e_create_load___Map_need_for_val, 2);
    EXPECT_EQ(g_new_game_asked_network, 0);
}

TEST_F(Menus, ExitTheApplicationAsksForTheExit)
{
    press(56);
    // Leaving takes two steps: the press only asks with 1, and the next tick takes the request up
    // and sets 2.
    EXPECT_EQ(g_bl_exit, 1);
    tick();
    EXPECT_EQ(g_bl_exit, 2);
}

TEST_F(Menus, MapSourceMenuPressesOpenANewGameOrTheLastOne)
{
    g_e_create_load___Map_need_for_val = 2;
    g_Scene_now = 24;
    tick();
    press(187);
    EXPECT_EQ(g_Scene_now, 2);
    // The press has left the map source menu, so it is opened again before each further row.
    g_Scene_now = 24;
    tick();
    press(241);
    EXPECT_EQ(g_Scene_now, 3);
    g_Scene_now = 24;
    tick();
    press(247);
    EXPECT_EQ(g_Scene_now, 7);
    EXPECT_EQ(g__LS.m_s_file_name, "last_game.vlx");
    // Loading the last game clears this flag, whereas the restart row 81 of the in-game menu sets
    // it to 1.
    EXPECT_EQ(g__LS.m_bl_reuse_start, 0);
}

TEST_F(Menus, LoadingAMissingLastGameReturnsToThePlayMenuWithTheLoadError)
{
    gf_Play_Menu___Load_the_last_game();
    // The failure shows up some frames after the request; the loop stops as soon as the play menu
    // is back and gives up after five ticks.
    for (int i = 0; i < 5 && g_Scene_now != 2; ++i)
        tick();
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(scene->m_s_Msg, "Error loading file  \n“last_game.vlx”\n\nPlease use the newest application version");
    // The name is emptied although the message still quotes it. With the idle flag set and the
    // deadline at 0, no creation or progress wait is left over.
    EXPECT_EQ(g__LS.m_s_file_name, "");
    EXPECT_EQ(scene->m_bl_map_creation_idle, 1);
    EXPECT_EQ(scene->m_progress_deadline_ms, 0);
}

// A save under a new name names the game after the land of the map played, measured inside its playable
// area: never larger than that area, whatever the grid holds beyond it.
TEST_F(Menus, ASaveUnderANewNameGivesTheSizeOfTheMapPlayed)
{
    start_generated_game();
    // The playable width is one column less than m_usable_w, while the height counts in full.
    const int playable_w = CMap::m_usable_w - 1, playable_h = CMap::m_usable_h;
    g_Scene_now = 5;
    tick();
    // The save row 75 is on the second in-game menu, so 69 has to lead there first.
    press_and_switch(69);
    press(75);
    int players = 0, a = 0, b = 0;
    // A name such as "2_10x15_game" yields 2, 10 and 15. The result 3 counts the numbers read, so
    // a name of another form stops the test here.
    ASSERT_EQ(std::sscanf(g__LS.m_s_file_name.c_str(), "%d_%dx%d_", &players, &a, &b), 3) << g__LS.m_s_file_name;
    EXPECT_EQ(players, 2);
    EXPECT_GT(a, 0);
    // The name gives the shorter side first, whichever way the map lies: with a playable area of
    // 12 by 9, a may be at most 9 and b at most 12.
    EXPECT_LE(a, std::min(playable_w, playable_h)) << g__LS.m_s_file_name;
    EXPECT_LE(b, std::max(playable_w, playable_h)) << g__LS.m_s_file_name;
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx"));
}

TEST_F(Menus, InGameMenuPressesPlayOnSaveRotateRestartAndLeave)
{
    start_generated_game();
    scene->m_s_Msg.clear();
    g_Scene_now = 5;
    tick();
    press_and_switch(69);
    EXPECT_EQ(g_Scene_old, 27);

    press(75);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_NE(g__LS.m_s_file_name, "");
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx"));
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(313, true, g__LS.m_s_file_name));

    tick();
    g_Scene_now = 27;
    tick();
    // The tile direction is remembered rather than assumed, since rotating flips it from whichever
    // state the game began in.
    const bool straight = CMap::m_bl_tiles_vertically_straight;
    press(78);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_NE(CMap::m_bl_tiles_vertically_straight, straight);

    tick();
    g_Scene_now = 27;
    tick();
    press(81);
    EXPECT_EQ(g_Scene_now, 7);
    // Restarting reuses the start of the current game, so the level number read before the reload
    // must still hold after it.
    EXPECT_EQ(g__LS.m_bl_reuse_start, 1);
    const int level = g_level_nr;
    ASSERT_TRUE(tick_until_game_started());
    EXPECT_EQ(g_level_nr, level);

    g_Scene_now = 5;
    tick();
    press(85);
    EXPECT_EQ(g_Scene_now, 2);
}

TEST_F(Menus, OpeningAnInGameOrEditorMenuTurnsTheShareSwitchOff)
{
    start_generated_game();
    scene->m_s_Msg.clear();
    // A reference to the share button's entry, so the writes and checks in the loop reach the same
    // flag the game screen uses.
    unsigned char& share_shown = g_G_Screen_Play.m_bl_button_shown[g_G_Screen_Play.m_share_button_nr];
    for (const int menu : {5, 6, 27, 28, 29}) {
        // Going back to the map and setting the flag again makes each menu prove by itself that
        // opening it clears the flag.
        g_Scene_now = 4;
        tick();
        share_shown = 1;
        g_Scene_now = menu;
        tick();
        EXPECT_EQ(share_shown, 0) << menu;
    }
}

TEST_F(Menus, ShowHintAndContinueReturnToTheMap)
{
    start_generated_game();
    g_Scene_now = 5;
    tick();
    press(76);
    EXPECT_NE(g_GS_Changes.m_hint_state, 0); // the search for a hint has started
    EXPECT_EQ(g_Scene_now, 4);
    tick();
    g_Scene_now = 5;
    tick();
    press(67);
    EXPECT_EQ(g_Scene_now, 4);
}

TEST_F(Menus, BackKeyGoesBackOnEveryScreenOfTheShell)
{
    struct Case {
        int from;
        int to;
    };
    // Equal numbers mean that the key does nothing there, as on 1, 7 and 19. No tick is needed in
    // between, because the key goes by g_Scene_now.
    const Case cases[] = {{1, 1}, {2, 1}, {17, 1}, {18, 1}, {4, 5}, {5, 4}, {6, 4}, {27, 4},
                          {16, 2}, {24, 2}, {7, 7}, {19, 19}, {36, 4}};
    for (const Case& c : cases) {
        g_Scene_now = c.from;
        driver->press_back();
        EXPECT_EQ(g_Scene_now, c.to) << c.from;
    }
    // In edit mode the key opens the editor's menu 28 from the map, where the table above expects
    // 5.
    g__ME.m_edit_mode = 1;
    g_Scene_now = 4;
    driver->press_back();
    EXPECT_EQ(g_Scene_now, 28);
}

TEST_F(Menus, BackKeyDuringAShareWaitOnlyEndsTheWait)
{
    // With this wait running, the back key is used up by ending it; without it, screen 4 would
    // change to 5.
    scene->f_progress_bar__count_Ratio_from_Step__Start(true, true);
    g_Scene_now = 4;
    driver->press_back();
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(g_bl_waiting_for_Facebook_response, 0);
    EXPECT_EQ(scene->m_progress_deadline_ms, 0);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 6);
}

TEST_F(Menus, TheMenuButtonDuringAShareWaitEndsTheWaitAndOpensTheMenu)
{
    start_generated_game();
    scene->m_s_Msg.clear();
    tick();
    scene->f_progress_bar__count_Ratio_from_Step__Start(true, true);
    // Unlike the back key, the menu button does both within one tick: it ends the wait and opens
    // menu 5.
    g_pSender_for_react = g_G_Screen_Play.m_buttons[CGameScreen_Play::e_menu];
    tick();
    EXPECT_EQ(g_Scene_now, 5);
    EXPECT_EQ(g_bl_waiting_for_Facebook_response, 0);
    EXPECT_EQ(scene->m_progress_deadline_ms, 0);
}

TEST_F(Menus, TouchOutsideAMenuOverTheMapClosesItInsideDoesNot)
{
    start_generated_game();
    scene->m_s_Msg.clear();
    scene->m_Msg_hide_at_ms = 0;
    g_Scene_now = 5;
    tick();
    // The tap inside comes first, since the one outside closes the menu and would leave nothing to
    // test.
    driver->tap(640, 360);
    EXPECT_EQ(g_Scene_now, 5);
    driver->tap(5, 5);
    EXPECT_EQ(g_Scene_now, 4);
}

} // namespace

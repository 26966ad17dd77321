/*
 * Drives the real main scene through its screen switches. A test writes the wanted screen number
 * to g_Scene_now, runs ticks, and then reads g_Scene_old, the visibility of the screens' nodes and
 * the panels held in g_game_Screens. A switch is finished once g_Scene_old has caught up with
 * g_Scene_now; as long as the two differ, the next tick tries again. The later tests also call the
 * scene's game and map creation directly, to reach states that a plain switch does not give.
 */
#include "main_scene_fixture.h"

#include "browser/names_comments_panel.h"
#include "library/stat_instances.h"
#include "localisation/cle.h"
#include "platform/backend/analytics.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "common/analytics_events.h"

#include <sstream>

namespace {

// The tick in SetUp performs the first switch, so a test begins with the main menu drawn and
// g_Scene_old at 1.
class Screen_switch : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        tick();
    }
};

// 10 is a step and not a resting place: a single tick has to carry g_Scene_now on to 4, with
// g_Scene_old level with it, so that no later tick finds a step number as the current screen.
TEST_F(Screen_switch, LocalMapCreationStepsPassTenElevenFifteenToTheMapInOneTick)
{
    g_Scene_now = 10;
    tick();
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(g_Scene_old, 4);
    EXPECT_TRUE(g_G_Screen_Play.m_content_node->visible());
    EXPECT_FALSE(root_visible(1));
}

TEST_F(Screen_switch, GameStartWaitsForTheMapScreenAndShowsTheFirstGameHint)
{
    start_generated_game();
    EXPECT_EQ(g_GS_Changes.m_bl_game_running, 1);
    EXPECT_EQ(scene->m_s_Msg, "Capture all territory to win");
    EXPECT_EQ(vx::settings_get_integer("hint_01_showen", 0), 1);
    EXPECT_TRUE(g_G_Screen_Play.m_root_node->visible());

    // The pending start is tied to screen 4. Three ticks on screen 1 must leave the flag at 1, and
    // it drops to 0 only after 4 is current again.
    g_Scene_now = 1;
    tick();
    g_GS_Changes.m_bl_game_start_pending = 1;
    tick(3);
    EXPECT_EQ(g_GS_Changes.m_bl_game_start_pending, 1);
    g_Scene_now = 4;
    tick(2);
    EXPECT_EQ(g_GS_Changes.m_bl_game_start_pending, 0);
}

TEST_F(Screen_switch, MenusOverTheMapKeepTheMapOthersHideWhatWasShown)
{
    start_generated_game();
    g_Scene_now = 5;
    tick();
    EXPECT_TRUE(root_visible(5));
    EXPECT_TRUE(g_G_Screen_Play.m_root_node->visible());
    EXPECT_TRUE(g_G_Screen_Play.m_content_node->visible());
    // 27 is not shown over 5: the menu goes, the map stays drawn with its bar.
    g_Scene_now = 27;
    tick();
    EXPECT_FALSE(root_visible(5));
    EXPECT_TRUE(root_visible(27));
    EXPECT_TRUE(g_G_Screen_Play.m_content_node->visible());
    // Entering the main menu hides every other screen and the bar.
    CmyNodePanel* transient = g_game_Screens[27];
    g_Scene_now = 1;
    tick();
    EXPECT_TRUE(root_visible(1));
    EXPECT_FALSE(root_visible(4));
    EXPECT_FALSE(g_G_Screen_Play.m_content_node->visible());
    EXPECT_EQ(g_game_Screens[27], nullptr);
    // The switch to 1 emptied slot 27, so asking for 27 again has to build a panel instead of
    // showing a kept one.
    g_Scene_now = 27;
    tick();
    EXPECT_NE(g_game_Screens[27], nullptr);
    (void)transient;
}

// Without a game the panel object of 27 is made, but its m_build_state stays 0 and g_Scene_old
// stays 1, which is why each tick tries again. Moving on to 2 ends the attempts and empties the
// slot.
TEST_F(Screen_switch, SecondInGameMenuIsNotBuiltWithoutAGameAndRetriesEveryTick)
{
    g_Scene_now = 27;
    tick(3);
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_EQ(g_game_Screens[27]->m_build_state, 0);
    g_Scene_now = 2;
    tick();
    EXPECT_EQ(g_Scene_old, 2);
    EXPECT_EQ(g_game_Screens[27], nullptr);
}

// A menu panel that counts its first shows.
struct Counting_panel : CmyNodePanel
{
    void f_dialog_data__SET__first_show() override { ++first_shows; }
    int first_shows = 0;
};

TEST_F(Screen_switch, ForcedReEntryRebuildsAndAClearedFirstShowIsSkippedOnce)
{
    delete g_game_Screens[1];
    auto* menu = new Counting_panel();
    g_game_Screens[1] = menu;
    // With g_Scene_old at 0, screen 1 looks as if it had not been entered yet, so the next tick
    // enters it again although g_Scene_now is unchanged.
    g_Scene_old = 0;
    // The 0 holds for one entry only: that entry skips the first show and sets the flag back to 1,
    // so the second forced entry brings the count to 1.
    g_bl_call_new_window__first_show = 0;
    tick();
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_EQ(menu->first_shows, 0);
    EXPECT_EQ(g_bl_call_new_window__first_show, 1);
    EXPECT_EQ(rows_of(1), std::vector<int>({56, 5, 52, 53, 23, 20}));
    g_Scene_old = 0;
    tick();
    EXPECT_EQ(menu->first_shows, 1);
}

// 7 is current for a single tick: entering it shows its panel and the wheel and moves the number
// on to 8, while panel 7 stays on view.
TEST_F(Screen_switch, EnteringTheMapCreationPanelStartsTheWheelAndAsksForTheCreation)
{
    g_Scene_now = 7;
    tick();
    EXPECT_EQ(g_Scene_now, 8);
    EXPECT_TRUE(root_visible(7));
    EXPECT_TRUE(scene->m_p_busy_node->visible());
    EXPECT_EQ(rows_of(7), std::vector<int>({99}));
}

// All four values are first moved away from their new game state, so only the entry into 2 can
// have put them back.
TEST_F(Screen_switch, EnteringThePlayMenuResetsTheNewGameSetUp)
{
    g_new_game_asked_network = 1;
    g__ME.m_edit_mode = 1;
    g__ME.m_bl_in_editor = 1;
    g_Game_Rules__current.m_start_money = 3;
    g_Scene_now = 2;
    tick();
    EXPECT_EQ(g_new_game_asked_network, 0);
    EXPECT_EQ(g__ME.m_edit_mode, 0);
    EXPECT_EQ(g__ME.m_bl_in_editor, 0);
    EXPECT_EQ(g_Game_Rules__current.m_start_money, CGame_Rules().m_start_money);
}

TEST_F(Screen_switch, NumbersAboveTheLastScreenSwitchNothing)
{
    g_Scene_now = 40;
    tick();
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_TRUE(root_visible(1));
}

// Five ticks on 26 and one on 2 would give six lines if each attempt were logged; two lines show
// that the event belongs to the change of number.
TEST_F(Screen_switch, AScreenViewEventIsLoggedOncePerSwitchNotOnEveryRetry)
{
    vx::backend_app_create();
    const std::string log = g_s_WritablePath + "screens.jsonl";
    ASSERT_TRUE(vx::analytics_start_file(log));
    g_bl__A_Init = true;
    g_Scene_now = 26; // no list order dialog object: the switch retries
    tick(5);
    g_Scene_now = 2;
    tick();
    g_bl__A_Init = false;
    vx::analytics_stop();
    vx::backend_app_destroy();
    std::string text;
    ASSERT_TRUE(vx::read_file(log, text));
    std::istringstream lines(text);
    std::vector<std::string> events;
    for (std::string line; std::getline(lines, line);)
        events.push_back(line);
    ASSERT_EQ(events.size(), 2u) << text;
    EXPECT_NE(events[0].find("\"e_26__Map_files_show_order\":\"\""), std::string::npos);
    EXPECT_NE(events[1].find("e_02_Play_menu_Screen"), std::string::npos);
}

TEST_F(Screen_switch, PressOnAScreenWithoutObjectIsDropped)
{
    std::shared_ptr<vx::Widget> play = row(23);
    g_Scene_now = 9;
    tick();
    g_pSender_for_react = play;
    tick();
    // The local play pointer still keeps the widget alive, so an expired weak pointer here means
    // that the tick dropped the press, not that the button died.
    EXPECT_TRUE(g_pSender_for_react.expired());
    EXPECT_EQ(g_Scene_now, 9);
}

} // namespace

namespace {

TEST_F(Screen_switch, MapCreationWithAStaleArchiveIndexWritesNoArchiveEntry)
{
    scene->create_gpGI(false);
    scene->f_NG_create_g_C_player_name_hardness_v();
    // A new game's archive ends up with one entry, so index 7 would lie outside it; the creation
    // has to go back to 0 first.
    g_current_archive_nr = 7; // left from an earlier game
    g_level_nr = 123;
    ASSERT_TRUE(scene->create_load_map(123, false));
    EXPECT_EQ(g_current_archive_nr, 0);
    ASSERT_EQ(gpGI->m_p_GSA_archive.size(), 1u);
    EXPECT_EQ(g_GS_Changes.m_bl_game_start_pending, 1);
}

TEST_F(Screen_switch, SameMapAgainWithoutLevelOrStartPositionFails)
{
    delete g_p_GSS_start;
    // Cleared after the delete so that nothing later reads or deletes the freed object.
    g_p_GSS_start = nullptr;
    EXPECT_FALSE(scene->create_load_map(0, true));
}

TEST_F(Screen_switch, MapCreationRunsOnlyOnceAndOnlyWhileItsScreenIsCurrent)
{
    scene->create_gpGI(false);
    scene->f_NG_create_g_C_player_name_hardness_v();
    g_Scene_now = 8;
    tick();
    EXPECT_EQ(g_Scene_now, 9);
    g_Scene_now = 2; // left before the posted creation runs
    tick();
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(g_GS_Changes.m_bl_game_start_pending, 0);
    // The second guard: even on screen 9, a creation that is not idle must return without moving
    // the screen on.
    scene->m_bl_map_creation_idle = 0;
    g_Scene_now = 9;
    scene->f_start_new_random_game(0);
    EXPECT_EQ(g_Scene_now, 9);
}

TEST_F(Screen_switch, NewGameWithoutTheDialogIsAHumanAgainstABot)
{
    scene->create_gpGI(false);
    scene->f_NG_create_g_C_player_name_hardness_v();
    ASSERT_EQ(gpGI->m_players.size(), 2u);
    EXPECT_EQ(gpGI->m_players[0].m_name, "Human-1");
    EXPECT_TRUE(gpGI->m_players[0].m_bl_human);
    EXPECT_EQ(gpGI->m_players[1].m_name, "Bot-1");
    EXPECT_FALSE(gpGI->m_players[1].m_bl_human);
    EXPECT_GE(gpGI->m_players[1].m_bot_level, 1);
    EXPECT_LE(gpGI->m_players[1].m_bot_level, 4);
    EXPECT_EQ(gpGI->m_bot_level_setting, 0);
    EXPECT_EQ(gpGI->m_players[1].m_ally_nr, 2);
}

} // namespace

namespace {

// Unlike 27, the panel of 35 outlives the switch to 1. The second entry therefore has to work out
// m_bl_my_map again: 1 while the key is among the sent maps, 0 once that set is cleared.
TEST_F(Screen_switch, TheNamesScreenIsMadeOnceAndTellsTheTextsStoreWhoseMapItIs)
{
    g__ATW.m_map_key = "-Nmine";
    g__ATW.m_list_type = e_names;
    g__Server_my_sent_maps__Server_name.m_data.insert("-Nmine");
    g_Scene_now = 35;
    tick(2);
    auto* dialog = dynamic_cast<C_Map_names_comment_list__Panel*>(g_game_Screens[35]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(g__ATW.m_dialog, dialog);
    EXPECT_EQ(g__ATW.m_bl_my_map, 1);
    EXPECT_EQ(g__ATW.m_bl_can_add, 1) << "no names yet, 16 allowed";
    g_Scene_now = 1;
    tick(2);
    g__Server_my_sent_maps__Server_name.m_data.clear();
    g_Scene_now = 35;
    tick(2);
    EXPECT_EQ(g_game_Screens[35], dialog);
    EXPECT_EQ(g__ATW.m_bl_my_map, 0);
    // g__ATW is global and outlives the test, so the key must not be left for the next one.
    g__ATW.m_map_key.clear();
}

} // namespace

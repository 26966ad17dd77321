/*
 * Drives the main scene through its start, its loading, its window turns and its exit, and checks
 * the globals and scene members at each stage. A test first creates the scene, usually with
 * start_returning_player, and then moves it on with tick, a direct onDraw or a window size call.
 * Most state lives in globals that outlast a scene, so a test that starts twice resets them in
 * between.
 */
#include "main_scene_fixture.h"

#include "common/screens.h"
#include "common/sine_table.h"
#include "localisation/cle.h"
#include "platform/engine/director.h"
#include "shell/startup_loading.h"
#include "shell/window_layout.h"
#include "view/scr_engine.h"

#include <cmath>

namespace {

using Start_up = Main_scene_test;

TEST_F(Start_up, FirstStartWithoutLanguageAsksForItReturningPlayerSeesTheMainMenu)
{
    create_main_scene();
    EXPECT_EQ(g_Scene_now, 17);
    gf_reset_shell_globals();
    scene.reset();
    start_returning_player();
    EXPECT_EQ(g_Scene_now, 1);
    EXPECT_EQ(mLE.m_CurrentLanguageCode, "en");
}

TEST_F(Start_up, StartingMessageAndWheelStayUntilTheStartUpLoadingEnds)
{
    start_returning_player(false);
    EXPECT_EQ(scene->m_s_Msg, "Starting...");
    // The message is given 100 minutes, far longer than a start takes, so it is the end of the
    // loading that clears it and not its own expiry.
    EXPECT_EQ(scene->m_Msg_hide_at_ms - scene->m_Msg_shown_at_ms, 6'000'000);
    ASSERT_TRUE(scene->m_p_busy_node);
    EXPECT_TRUE(scene->m_p_busy_node->visible());
    EXPECT_NE(scene->m_progress_deadline_ms, 0);
    tick();
    EXPECT_TRUE(gf_startup_loading_runs());
    // 37 is one past the last index of the 37-entry z-order table, so it matches no screen there
    // while the loading runs. It becomes 1 once the main menu is up.
    EXPECT_EQ(g_Scene_old, 37);
    EXPECT_TRUE(tick_until_start_up_loaded());
    EXPECT_EQ(scene->m_s_Msg, "");
    EXPECT_FALSE(scene->m_p_busy_node->visible());
    EXPECT_EQ(scene->m_progress_deadline_ms, 0);
    EXPECT_FALSE(scene->m_p_start_bg);
    EXPECT_EQ(g_Scene_old, 1);
    EXPECT_TRUE(root_visible(1));
}

TEST_F(Start_up, SetUpFillsTheZOrdersTheSineTableAndTheMapTiming)
{
    start_returning_player();
    ASSERT_EQ(g_screens_z_order_v.size(), 37u);
    const std::pair<int, int> expected[] = {{0, 0},   {1, 11},  {3, 20},  {4, 15},  {7, 50},  {9, 0},
                                            {16, 60}, {17, 12}, {22, 70}, {27, 41}, {32, 999}, {35, 49}};
    for (auto [screen, z] : expected)
        EXPECT_EQ(g_screens_z_order_v[size_t(screen)], z) << screen;
    // The table divides a full circle into 4096 steps: 1024 is a quarter turn and 3072 three
    // quarters. Entry 4096 repeats entry 0, so the table holds at least 4097 values. Only the half
    // turn gets a tolerance, because pi is not exact in floating point.
    EXPECT_EQ(g_f_a_sin[0], 0.0f);
    EXPECT_EQ(g_f_a_sin[1024], 1.0f);
    EXPECT_EQ(g_f_a_sin[3072], -1.0f);
    EXPECT_NEAR(g_f_a_sin[2048], 0.0f, 1e-6);
    EXPECT_EQ(g_f_a_sin[4096], 0.0f);
    EXPECT_EQ(g_G_Screen_Map.m_bounce_period_ms, 800);
    EXPECT_EQ(g_G_Screen_Map.m_wobble_period_ms, 1600);
    EXPECT_EQ(g_G_Screen_Map.m_AD_icons_hold_ms, 1000);
    ASSERT_TRUE(gpSE);
    EXPECT_EQ(gpSE->m_zoom_max, 128);
    EXPECT_EQ(g_game_Screens[4], &g_G_Screen_Play);
    EXPECT_EQ(g_G_Screen_Play.m_build_state, 2);
}

TEST_F(Start_up, ExitTakesExactlyOneMoreTick)
{
    start_returning_player();
    tick(2);
    const int64_t frames = int64_t(vx::director().frames());
    // The exit goes from 1 to 2 within a single tick, which also ends the director and empties the
    // scene. The three ticks after it must add no frame, hence frames + 1.
    g_bl_exit = 1;
    tick();
    EXPECT_EQ(g_bl_exit, 2);
    EXPECT_TRUE(vx::director().ended());
    EXPECT_TRUE(scene->children().empty());
    tick(3);
    EXPECT_EQ(int64_t(vx::director().frames()), frames + 1);
}

TEST_F(Start_up, FrameTimingRingWrapsAfterSixtyAndTheCountAfterAThousand)
{
    start_returning_player();
    for (int i = 0; i < 60; ++i)
        scene->onDraw(0);
    EXPECT_EQ(scene->m_ticks_diff_buff_pos, 0);
    // Setting the count by hand saves a thousand draws. The next draw must give 0, not 1001.
    scene->m_onDraw_count = 1000;
    scene->onDraw(0);
    EXPECT_EQ(scene->m_onDraw_count, 0);
}

TEST_F(Start_up, BackgroundStopsTheTicksAndForegroundRestartsThem)
{
    start_returning_player();
    tick();
    vx::director().enter_background();
    const uint64_t frames = vx::director().frames();
    tick(5);
    EXPECT_EQ(vx::director().frames(), frames);
    vx::director().enter_foreground();
    tick();
    EXPECT_EQ(vx::director().frames(), frames + 1);
}

} // namespace

namespace {

TEST_F(Start_up, WindowTurnLaysEveryScreenOutAgainOnceAndFlipsThePortraitFlag)
{
    start_returning_player();
    tick(3);
    CmyNodePanel& menu = *g_game_Screens[1];
    vx::director().set_window_size({720, 1280});
    gf_on_window_size_changed(720, 1280);
    EXPECT_EQ(g_G_Screen_Map.m_bl_portrait, 1);
    // The countdown is set at once and used up by the two ticks below, while the busy wheel is
    // already centred at 720 / 2 = 360 before any tick.
    EXPECT_EQ(menu.m_relayout_countdown, 2);
    EXPECT_EQ(g_G_Screen_Play.m_relayout_countdown, 2);
    EXPECT_FLOAT_EQ(scene->m_p_busy_wheel[0]->position().x, 360);
    tick(2);
    EXPECT_LE(menu.m_relayout_countdown, 0);
    // Neither a repeated size nor a zero width may start the countdown again.
    gf_on_window_size_changed(720, 1280);
    EXPECT_LE(menu.m_relayout_countdown, 0);
    gf_on_window_size_changed(0, 1280);
    EXPECT_LE(menu.m_relayout_countdown, 0);
    vx::director().set_window_size({1280, 720});
    gf_on_window_size_changed(1280, 720);
    EXPECT_EQ(g_G_Screen_Map.m_bl_portrait, 0);
    // The start background came back below every screen.
    ASSERT_TRUE(scene->m_p_start_bg);
    EXPECT_EQ(scene->m_p_start_bg->local_z(), 0);
}

} // namespace

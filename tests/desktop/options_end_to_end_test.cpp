// The option dialogs in the offscreen window, landscape and portrait: the settings and the
// credits opened from the main menu by clicks, and the view dialog over a generated map opened
// by the play bar's view button.
#include "offscreen_shell_fixture.h"

#include "core/game_step_changes.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "platform/engine/check_box.h"
#include "common/app_switches.h"
#include "common/screens.h"
#include "shell/window_layout.h"
#include "view/game_screen_play.h"

#include "shell/main_scene.h"

#include <algorithm>

namespace {

class Options_end_to_end : public Offscreen_shell_test, public ::testing::WithParamInterface<vx::Size>
{
protected:
    void SetUp() override
    {
        Offscreen_shell_test::SetUp();
        before_scene = store_returning_player;
    }
    std::string orientation() const { return orientation_name(GetParam()); }
    static bool game_started()
    {
        return g_Scene_now == 4 && g_Scene_old == 4 && !g_GS_Changes.m_bl_game_start_pending;
    }
};

TEST_P(Options_end_to_end, SettingsCreditsAndTheViewOverAGeneratedMap)
{
    launch(GetParam());
    ASSERT_EQ(g_Scene_old, 1);
    click_row(52);
    ASSERT_EQ(g_Scene_old, 23);
    save_frame("app_settings_" + orientation() + ".png");
    click_row(163);
    ASSERT_EQ(g_Scene_old, 1);

    click_row(5);
    ASSERT_EQ(g_Scene_old, 18);
    save_frame("credits_" + orientation() + ".png");
    click_row(162);
    ASSERT_EQ(g_Scene_old, 1);

    gp_this->create_gpGI(false);
    gp_this->f_NG_create_g_C_player_name_hardness_v();
    gp_this->gf_start_new_game_pressed(1, true);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
    frames(90);
    // The game's first message goes with a click on the map.
    if (!gp_this->m_s_Msg.empty())
        click(5, int(vx::director().window_size().height / 2));
    ASSERT_EQ(gp_this->m_s_Msg, "");
    click_widget(*g_G_Screen_Play.m_buttons[CGameScreen_Play::e_eye]);
    frames(2);
    ASSERT_EQ(g_Scene_old, 36);
    save_frame("game_screen_view_" + orientation() + ".png");
    click_row(168);
    EXPECT_EQ(g_Scene_old, 4);
}

// Sound unticked, then the window turned to the other orientation: the box stays unticked, and
// Close switches sound off and stores it.
TEST_P(Options_end_to_end, AnUntickedSwitchSurvivesTurningTheWindowUntilClose)
{
    launch(GetParam());
    // The window's resizes reach the shell as in the program.
    vx::AppListener listener;
    listener.window_resized = [](vx::Size size) { gf_on_window_size_changed(int(size.width), int(size.height)); };
    vx::director().add_app_listener(std::move(listener));
    click_row(52);
    ASSERT_EQ(g_Scene_old, 23);
    auto* settings = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
    ASSERT_TRUE(settings);
    const auto row = std::find(settings->m_widget_ids.begin(), settings->m_widget_ids.end(), 221);
    ASSERT_NE(row, settings->m_widget_ids.end());
    const std::shared_ptr<vx::CheckBox> sound = settings->m_check_boxes[size_t(row - settings->m_widget_ids.begin())];
    ASSERT_TRUE(sound && sound->selected());
    // The last row comes out from under Close.
    settings->m_scroll_view->jump_to_percent_vertical(100);
    frames(2);
    click_widget(*sound);
    ASSERT_FALSE(sound->selected());
    SDL_SetWindowSize(app->window(), int(GetParam().height), int(GetParam().width));
    frames(4);
    ASSERT_EQ(vx::director().window_size().width, GetParam().height);
    EXPECT_FALSE(sound->selected());
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 1);
    click_row(163);
    ASSERT_EQ(g_Scene_old, 1);
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
    EXPECT_EQ(vx::settings_get_integer("sound_enabled", 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, Options_end_to_end, ::testing::Values(vx::Size{1280, 720}, vx::Size{720, 1280}));

} // namespace

// Presses on the play bar: the pending press, the navigation table's reaction, the theme switch.
#include "play_bar_fixture.h"

#include "localisation/cle.h"
#include "platform/engine/director.h"
#include "platform/engine/settings_store.h"
#include "shell/bar_presses.h"
#include "shell/button_bars.h"
#include "shell/pending_input.h"
#include "view/scr_engine.h"

namespace {

using P = CGameScreen_Play;

class Play_bar_press_test : public Play_bar_test
{
protected:
    void SetUp() override
    {
        Play_bar_test::SetUp();
        vx::settings_store_open_in_memory();
        gf_build_button_bars();
        for (const vx::NodePtr& node : {bar().m_root_node, bar().m_content_node})
            node->set_visible(true);
        bar().f_refresh_buttons_pos_size(true);
        map_taps = 0;
        vx::director().input().add_touch_listener(1, {nullptr, nullptr, [this](const auto&) { ++map_taps; }, nullptr});
    }
    void TearDown() override
    {
        vx::settings_store_close();
        g_game_Screens[4] = nullptr;
        g_last_widget_pressed = 0;
        Play_bar_test::TearDown();
    }
    static CGameScreen_Play& bar() { return g_G_Screen_Play; }
    void tap_button(int index)
    {
        const vx::Vec2 c = at(bar().m_buttons[index]);
        driver->tap(c.x, vx::director().window_size().height - c.y);
    }
    std::shared_ptr<vx::Widget> pending() const { return g_pSender_for_react.lock(); }

    int map_taps = 0;
};

} // namespace

TEST_F(Play_bar_press_test, StartUpBuildsBothBarsHiddenWithTheMapScreensPanel)
{
    EXPECT_EQ(g_game_Screens[4], &g_G_Screen_Play);
    EXPECT_EQ(bar().m_build_state, 2);
    EXPECT_EQ(bar().m_relayout_countdown, 2);
    EXPECT_FALSE(g_G_Screen_Edit.m_root_node->visible());
    EXPECT_EQ(bar().m_button_theme_built, 1);
    for (int i = 0; i < P::k_buttons_Q; ++i)
        EXPECT_NE(bar().m_buttons[i], nullptr) << i;
}

TEST_F(Play_bar_press_test, BarPressIsThePendingPressAndNoMapTap)
{
    tap_button(P::e_menu);
    EXPECT_EQ(pending(), bar().m_buttons[P::e_menu]);
    EXPECT_EQ(map_taps, 0);

    // A tap beside the buttons reaches the map and leaves the pending press alone.
    driver->tap(500, 100);
    EXPECT_EQ(map_taps, 1);
    EXPECT_EQ(pending(), bar().m_buttons[P::e_menu]);

    ASSERT_TRUE(gf_react_to_bar_press(pending().get()));
    EXPECT_EQ(g_last_widget_pressed, -1);
    EXPECT_EQ(g_Scene_now, 5);
    EXPECT_EQ(bar().m_bl_refresh_selected_tile_info__asked, 1);
    EXPECT_FALSE(gf_react_to_bar_press(nullptr));
}

TEST_F(Play_bar_press_test, PressCodesAreTheNegatedButtonNumbers)
{
    struct Case
    {
        int index;
        int scene;
        int auto_move_asked;
    };
    for (const Case c : {Case{P::e_eye, 36, 0}, Case{P::e_auto_move_1 + 2, 0, 3}, Case{P::e_last_purchase, 0, -1}}) {
        g_Scene_now = 0;
        g_GS_Changes.m_auto_move_kind_asked = -1;
        gf_react_to_bar_press(bar().m_buttons[c.index].get());
        EXPECT_EQ(g_last_widget_pressed, -(c.index + 1));
        EXPECT_EQ(g_Scene_now, c.scene);
        EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, c.auto_move_asked);
    }
}

TEST_F(Play_bar_press_test, ThemeButtonRebuildsItsOwnBarFromItsOwnCallback)
{
    const std::shared_ptr<vx::Button> pressed = bar().m_buttons[P::e_colour];
    // The coin button shares the colour button's place; it shows only with a province selected.
    bar().m_buttons[P::e_coin]->set_visible(false);
    // The harshest order: the reaction runs inside the pressed button's own touch callback.
    pressed->set_touch_callback([](vx::Widget& sender, vx::TouchEventType type) {
        CmyNodePanel::menuButtonCallback(sender, type);
        if (type == vx::TouchEventType::ended)
            gf_react_to_bar_press(&sender);
    });
    tap_button(P::e_colour);
    driver->step(2);
    EXPECT_EQ(bar().m_button_theme, 2);
    EXPECT_EQ(vx::settings_get_integer("visual_settings__button_color", -1), 2);
    EXPECT_NE(bar().m_buttons[P::e_colour], pressed);
    EXPECT_EQ(pressed->parent(), nullptr);
    EXPECT_EQ(bar().m_buttons[P::e_colour]->normal_texture()->name(), "png/dialogs/btn/bmsu_cyan.png");
    // The new buttons stand where the old ones stood.
    EXPECT_AT(at(bar().m_buttons[P::e_colour]), 950, 450);
    EXPECT_EQ(bar().m_share_label->text(), mLE.getText(156, false));
}

TEST_F(Play_bar_press_test, IconsChangeOnlyWhenThePlainThemeIsEnteredOrLeft)
{
    struct Case
    {
        int from;
        bool icons_rebuilt;
        const char* menu_icon;
        const char* zoom_out_button;
    };
    const Case cases[] = {
        {2, false, "png/btn/menu_b.png", "png/btn/thin/thin_u_gold.png"},
        {7, true, "png/btn/menu.png", "png/btn/thin/thin_u_empty.png"},
        {0, true, "png/btn/menu_b.png", "png/btn/thin/thin_u_brown.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        bar().m_button_theme = c.from;
        bar().m_button_theme_built = c.from;
        const std::shared_ptr<vx::Sprite> icon = bar().m_icons[P::e_menu];
        const std::shared_ptr<vx::Button> button = bar().m_buttons[P::e_menu];
        gf_react_to_bar_press(bar().m_buttons[P::e_colour].get());
        EXPECT_EQ(bar().m_button_theme, (c.from + 1) % 8);
        EXPECT_EQ(bar().m_icons[P::e_menu] != icon, c.icons_rebuilt);
        EXPECT_NE(bar().m_buttons[P::e_menu], button);
        EXPECT_EQ(bar().m_icons[P::e_menu]->texture()->name(), c.menu_icon);
        EXPECT_EQ(bar().m_buttons[P::e_zoom_out]->normal_texture()->name(), c.zoom_out_button);
        EXPECT_EQ(bar().m_icons[P::e_coin]->opacity(), 175);
    }
    // Under the plain theme the previous and next buttons have shapes of their own.
    bar().m_button_theme = 7;
    bar().m_button_theme_built = 7;
    gf_react_to_bar_press(bar().m_buttons[P::e_colour].get());
    EXPECT_EQ(bar().m_buttons[P::e_pre_unit]->normal_texture()->name(), "png/btn/thin/thin_u_empty_pre.png");
    EXPECT_EQ(bar().m_buttons[P::e_nxt_province]->normal_texture()->name(), "png/btn/thin/thin_u_empty_nxt.png");
}

TEST_F(Play_bar_press_test, ServedRequestsRunTheVisibilityRefresh)
{
    start_game();
    bar().m_buttons[P::e_share]->set_visible(true);
    bar().m_bl_refresh_selected_tile_info__asked = 1;
    gf_serve_button_bar_requests();
    EXPECT_EQ(bar().m_bl_refresh_selected_tile_info__asked, 0);
    // The tile info's text layout, served last, asks for the next frame's visibility refresh.
    EXPECT_EQ(bar().m_bl_refresh_buttons_visibility__asked, 1);
    EXPECT_EQ(bar().m_bl_refresh_auto_move_button__asked, 0);
    // The share switch is off after the build, so the refresh hid the share button.
    EXPECT_FALSE(bar().m_buttons[P::e_share]->visible());
}

TEST_F(Play_bar_press_test, ZoomStepsStayWithinTheScrollersLimits)
{
    CScrEngine se;
    gpSE = &se;
    struct Case
    {
        int index;
        float zoom_max, zoom_min_view, expected;
    };
    for (const Case c : {Case{P::e_zoom_in, 2, 0.1f, 1.4f}, Case{P::e_zoom_in, 1.3f, 0.1f, 1},
                         Case{P::e_zoom_out, 2, 0.5f, 1 / 1.4f}, Case{P::e_zoom_out, 2, 0.8f, 1}}) {
        se.m_zoom = 1;
        se.m_zoom_inv = 1;
        se.m_zoom_max = c.zoom_max;
        se.m_zoom_min_view = c.zoom_min_view;
        gf_react_to_bar_press(bar().m_buttons[c.index].get());
        EXPECT_FLOAT_EQ(se.m_zoom, c.expected) << c.index << " " << c.zoom_max << " " << c.zoom_min_view;
    }
    // A window size change sets the largest zoom from the smaller window side.
    bar().f_on_ScreenSizeChanged();
    EXPECT_FLOAT_EQ(se.m_zoom_max, 100);
    EXPECT_EQ(bar().m_relayout_countdown, 1);
    gpSE = nullptr;
}

TEST_F(Play_bar_press_test, CoinPressLeavesThePseudoTap)
{
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
    gf_react_to_bar_press(bar().m_buttons[P::e_coin].get());
    EXPECT_EQ(g_tapped_new_x_get, 0);
    EXPECT_EQ(g_tapped_new_y_get, 0);
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
}

// Presses on the play bar: the pending press, the navigation table's reaction, the theme switch.
#include "play_bar_fixture.h"

#include "core/pending_input.h"
#include "localisation/cle.h"
#include "platform/engine/director.h"
#include "platform/engine/settings_store.h"
#include "shell/bar_presses.h"
#include "shell/button_bars.h"
#include "view/scr_engine.h"

namespace {

using P = CGameScreen_Play;

// Runs presses through the global play bar, because the code that reacts to a press works on the
// globals and not on a bar passed to it. A press has two halves: the touch callback only notes the
// widget, and gf_react_to_bar_press carries out its action later.
class Play_bar_press_test : public Play_bar_test
{
protected:
    void SetUp() override
    {
        Play_bar_test::SetUp();
        // The store is opened before any press, since a theme press writes the new theme to it.
        // Being in memory, it keeps nothing between tests.
        vx::settings_store_open_in_memory();
        gf_build_button_bars();
        // The bars are built hidden, and taps have to find the buttons, so both the root and the
        // content node are shown.
        for (const vx::NodePtr& node : {bar().m_root_node, bar().m_content_node})
            node->set_visible(true);
        bar().f_refresh_buttons_pos_size(true);
        map_taps = 0;
        // Stands in for the map: it counts the taps that no button has taken.
        vx::director().input().add_touch_listener(1, {nullptr, nullptr, [this](const auto&) { ++map_taps; }, nullptr});
    }
    void TearDown() override
    {
        // The steps of SetUp are undone before the base class cleans up. The screen table and the
        // last press code are globals and would otherwise carry over to the next test.
        vx::settings_store_close();
        g_game_Screens[4] = nullptr;
        g_last_widget_pressed = 0;
        Play_bar_test::TearDown();
    }
    static CGameScreen_Play& bar() { return g_G_Screen_Play; }
    // Button centres count y from the bottom and the driver counts it from the top, so y is
    // flipped: a centre at 450 in a window 500 high is tapped at 50.
    void tap_button(int index)
    {
        const vx::Vec2 c = at(bar().m_buttons[index]);
        driver->tap(c.x, vx::director().window_size().height - c.y);
    }
    // The pending press is held weakly, so this gives null once the button is gone. The returned
    // pointer keeps the button alive while the caller uses it.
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
    // The theme the pictures were built for now equals the default theme, 1, so no rebuild is
    // outstanding.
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
    // The tap is at y = 400 from the bottom. The top row is centred at 450 and its pictures are 90
    // high, so they end at 405, just above it.
    EXPECT_EQ(map_taps, 1);
    EXPECT_EQ(pending(), bar().m_buttons[P::e_menu]);

    // Only this call carries out the press. Up to here the tap has just been noted, and the scene
    // changes now.
    ASSERT_TRUE(gf_react_to_bar_press(pending().get()));
    EXPECT_EQ(g_last_widget_pressed, -1);
    EXPECT_EQ(g_Scene_now, 5);
    EXPECT_EQ(bar().m_bl_refresh_selected_tile_info__asked, 1);
    // Null is not a bar button, so the press is reported as not handled.
    EXPECT_FALSE(gf_react_to_bar_press(nullptr));
}

// The code is -(index + 1), so the first button, the menu with index 0, gives -1 and no button
// gives 0, which is left to mean that nothing was pressed.
TEST_F(Play_bar_press_test, PressCodesAreTheNegatedButtonNumbers)
{
    struct Case
    {
        int index;
        int scene;
        int auto_move_asked;
    };
    // The value -1 set before each press tells "written as 0" from "not touched": the eye button
    // clears a request for automatic moves, the third automatic-move button asks for kind 3, and a
    // purchase button leaves the -1 alone.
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
    // Held here because the rebuild replaces the bar's own pointer. It keeps the old button alive
    // for the checks below, and no new button can be given its address.
    const std::shared_ptr<vx::Button> pressed = bar().m_buttons[P::e_colour];
    // The coin button shares the colour button's place; it shows only with a province selected.
    bar().m_buttons[P::e_coin]->set_visible(false);
    // The harshest order: the reaction runs inside the pressed button's own touch callback.
    pressed->set_touch_callback([](vx::Widget& sender, vx::TouchEventType type) {
        // The normal callback runs first, so the press is noted as usual. The reaction follows at
        // the end of the touch, when the engine is still inside the button that the rebuild takes
        // out of the bar.
        CmyNodePanel::menuButtonCallback(sender, type);
        if (type == vx::TouchEventType::ended)
            gf_react_to_bar_press(&sender);
    });
    tap_button(P::e_colour);
    driver->step(2);
    EXPECT_EQ(bar().m_button_theme, 2);
    EXPECT_EQ(vx::settings_get_integer("visual_settings__button_color", -1), 2);
    EXPECT_NE(bar().m_buttons[P::e_colour], pressed);
    // The old button must have left the node tree, or it would still be drawn and touched under
    // the new one.
    EXPECT_EQ(pressed->parent(), nullptr);
    EXPECT_EQ(bar().m_buttons[P::e_colour]->normal_texture()->name(), "png/dialogs/btn/bmsu_cyan.png");
    // The new buttons stand where the old ones stood.
    EXPECT_AT(at(bar().m_buttons[P::e_colour]), 950, 450);
    // The share label is text and not a picture, so the rebuild has to write it again.
    EXPECT_EQ(bar().m_share_label->text(), mLE.getText(156, false));
}

// A press moves to the next of eight themes, from 7 back to 0, which is the plain one. The
// coloured themes share one set of icons and the plain theme has its own, so only the steps 7 to 0
// and 0 to 1 need new icons, while the buttons are replaced at every step.
TEST_F(Play_bar_press_test, IconsChangeOnlyWhenThePlainThemeIsEnteredOrLeft)
{
    struct Case
    {
        int from;
        bool icons_rebuilt;
        const char* menu_icon;
        const char* zoom_out_button;
    };
    // The order matters: the third case leaves the plain theme and needs the plain icons that the
    // second one built.
    const Case cases[] = {
        {2, false, "png/btn/menu_b.png", "png/btn/thin/thin_u_gold.png"},
        {7, true, "png/btn/menu.png", "png/btn/thin/thin_u_empty.png"},
        {0, true, "png/btn/menu_b.png", "png/btn/thin/thin_u_brown.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        bar().m_button_theme = c.from;
        // Both numbers are set alike, so the press starts from a bar whose pictures count as up to
        // date.
        bar().m_button_theme_built = c.from;
        // Holding the old icon and button makes the comparison of pointers reliable, since a freed
        // address could be reused for the new object.
        const std::shared_ptr<vx::Sprite> icon = bar().m_icons[P::e_menu];
        const std::shared_ptr<vx::Button> button = bar().m_buttons[P::e_menu];
        gf_react_to_bar_press(bar().m_buttons[P::e_colour].get());
        EXPECT_EQ(bar().m_button_theme, (c.from + 1) % 8);
        EXPECT_EQ(bar().m_icons[P::e_menu] != icon, c.icons_rebuilt);
        EXPECT_NE(bar().m_buttons[P::e_menu], button);
        EXPECT_EQ(bar().m_icons[P::e_menu]->texture()->name(), c.menu_icon);
        EXPECT_EQ(bar().m_buttons[P::e_zoom_out]->normal_texture()->name(), c.zoom_out_button);
        // The coin icon's opacity has to be the same after every theme change, whether or not the
        // icons were rebuilt.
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
    // Shown by hand first, so that finding it hidden afterwards proves the refresh ran.
    bar().m_buttons[P::e_share]->set_visible(true);
    bar().m_bl_refresh_selected_tile_info__asked = 1;
    // Serves the requests in a fixed order and clears them. The visibility flag is 1 afterwards
    // because the last step asks for it again, not because it was left unserved.
    gf_serve_button_bar_requests();
    EXPECT_EQ(bar().m_bl_refresh_selected_tile_info__asked, 0);
    // The tile info's text layout, served last, asks for the next frame's visibility refresh.
    EXPECT_EQ(bar().m_bl_refresh_buttons_visibility__asked, 1);
    EXPECT_EQ(bar().m_bl_refresh_auto_move_button__asked, 0);
    // The share switch is off after the build, so the refresh hid the share button.
    EXPECT_FALSE(bar().m_buttons[P::e_share]->visible());
}

// One press multiplies or divides the zoom by 1.4. A step that would pass a limit is dropped, not
// shortened: with a largest zoom of 1.3 the zoom stays at 1, and 1 / 1.4 = 0.71 is refused when
// the smallest is 0.8.
TEST_F(Play_bar_press_test, ZoomStepsStayWithinTheScrollersLimits)
{
    CScrEngine se;
    // The global points to a local object, so it must be cleared before the test returns. The
    // checks in between are EXPECT ones, which do not leave the test early.
    gpSE = &se;
    struct Case
    {
        int index;
        float zoom_max, zoom_min_view, expected;
    };
    for (const Case c : {Case{P::e_zoom_in, 2, 0.1f, 1.4f}, Case{P::e_zoom_in, 1.3f, 0.1f, 1},
                         Case{P::e_zoom_out, 2, 0.5f, 1 / 1.4f}, Case{P::e_zoom_out, 2, 0.8f, 1}}) {
        se.m_zoom = 1;
        // The zoom is stored together with its inverse, so both are reset for each case.
        se.m_zoom_inv = 1;
        se.m_zoom_max = c.zoom_max;
        se.m_zoom_min_view = c.zoom_min_view;
        gf_react_to_bar_press(bar().m_buttons[c.index].get());
        EXPECT_FLOAT_EQ(se.m_zoom, c.expected) << c.index << " " << c.zoom_max << " " << c.zoom_min_view;
    }
    // A window size change sets the largest zoom from the smaller window side.
    bar().f_on_ScreenSizeChanged();
    // The smaller side of the 1000x500 window, 500, gives 100.
    EXPECT_FLOAT_EQ(se.m_zoom_max, 100);
    EXPECT_EQ(bar().m_relayout_countdown, 1);
    gpSE = nullptr;
}

// In edit mode a press on the play bar still clears a pending request for automatic moves, but the
// menu, eye and automatic-move buttons do nothing else: the scene stays 4 and no tile refresh is
// asked for.
TEST_F(Play_bar_press_test, WhileEditingOnlyZoomAndShareAct)
{
    CScrEngine se;
    gpSE = &se;
    se.m_zoom = se.m_zoom_inv = 1;
    se.m_zoom_max = 2;
    g__ME.m_edit_mode = 1;
    // A value other than 0, so that the clearing can be seen.
    g_GS_Changes.m_auto_move_kind_asked = 2;
    g_Scene_now = 4;
    bar().m_bl_refresh_selected_tile_info__asked = 0;
    for (int index : {P::e_menu, P::e_eye, P::e_auto_move_1})
        gf_react_to_bar_press(bar().m_buttons[index].get());
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 0);
    EXPECT_EQ(bar().m_bl_refresh_selected_tile_info__asked, 0);
    gf_react_to_bar_press(bar().m_buttons[P::e_zoom_in].get());
    EXPECT_FLOAT_EQ(se.m_zoom, 1.4f);
    g__ME.m_edit_mode = 0;
    gpSE = nullptr;
}

// Both bars write the same global margins, so the layout that runs last decides them. After a
// theme press that must be the play bar's.
TEST_F(Play_bar_press_test, ThemePressLeavesThePlayBarsMarginsToTheMap)
{
    set_window({720, 900});
    g_G_Screen_Edit.f_init2();
    gf_react_to_bar_press(bar().m_buttons[P::e_colour].get());
    // Portrait: the play bar's layout leaves 150 pixels on each side, the editor bar's 144.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_G_Screen_Map.m_window_margins[i], 150) << i;
}

TEST_F(Play_bar_press_test, CoinPressLeavesThePseudoTap)
{
    // Here -1 means that no tap is waiting. The coin button leaves one at (0, 0), and the last
    // line takes it away again so that no later test finds it.
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
    gf_react_to_bar_press(bar().m_buttons[P::e_coin].get());
    EXPECT_EQ(g_tapped_new_x_get, 0);
    EXPECT_EQ(g_tapped_new_y_get, 0);
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
}

namespace {

// Adds a running game, so that presses become commands on the global step history. Everything they
// change there is put back in TearDown.
class Play_bar_command_press_test : public Play_bar_press_test
{
protected:
    void SetUp() override
    {
        Play_bar_press_test::SetUp();
        start_game();
    }
    void TearDown() override
    {
        // The game's globals are restored while the game still exists, and only then does the base
        // class clean up.
        back_to_the_first_snapshot();
        g_GS_Changes.m_bl_pass_asked = 0;
        g_GS_Changes.m_bl_pass_after_animation = 0;
        g_G_Screen_Map.m_bl_restart_bounce_asked = 0;
        g_tapped_new_x_get = g_tapped_new_y_get = -1;
        Play_bar_press_test::TearDown();
    }
    static void press(int index) { gf_react_to_bar_press(bar().m_buttons[index].get()); }
    // Drops every snapshot but the first and points all three step numbers at it. The animation is
    // switched off as well, since it would refer to steps that are gone. Changes made to the first
    // snapshot itself stay, so tests set their province again afterwards.
    static void back_to_the_first_snapshot()
    {
        CGame_Step_Changes& gsc = g_GS_Changes;
        gsc.m_wave_end_ms = 0;
        gsc.m_animation_mode = 0;
        gsc.m_steps_history.resize(1);
        gsc.m_cell_changes.resize(1);
        g_change_nr_current_A = g_change_nr_current_O = g_change_nr_previou = 0;
    }
    static int unit_now(int x, int y) { return g_GS_Changes.f_get_unit_type__on_map(x, y); }
};

} // namespace

TEST_F(Play_bar_command_press_test, PurchasePressesBuyOnTheSelectedTile)
{
    for (int index = P::e_first_purchase; index <= P::e_last_purchase; ++index) {
        // The table of purchase buttons goes by button number, which is the index plus one.
        const int type = bar().f_get_unit_from_button(index + 1);
        SCOPED_TRACE(type);
        // Each purchase starts from snapshot 0 with 1000 coins, so the types do not affect each
        // other and the expected step number is always 1.
        back_to_the_first_snapshot();
        select_own_province(1000);
        press(index);
        EXPECT_EQ(g_change_nr_current_A, 1) << "one command applied";
        EXPECT_EQ(unit_now(6, 5), type);
        EXPECT_LT(g_GS_Changes.f_current_step()->m_countries_list.begin()->second.m_money, 1000);
    }
}

TEST_F(Play_bar_command_press_test, UndoAndRedoPressesWalkTheHistory)
{
    select_own_province(1000);
    press(P::e_first_purchase + 3); // a soldier of grade 1
    ASSERT_EQ(g_change_nr_current_A, 1);
    // The animation of the last command is ended before the next press, so that the press meets a
    // game at rest.
    g_GS_Changes.f_Animation_end_now();
    g_GS_Changes.f_current_step()->m_auto_move_values.assign(6, 2);

    press(P::e_undo);
    EXPECT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(unit_now(6, 5), EM::e_empty);
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values, std::vector<int>(6, 0));
    // At the first snapshot there is nothing to undo: the values stay as they are.
    g_GS_Changes.f_Animation_end_now();
    g_GS_Changes.f_current_step()->m_auto_move_values.assign(6, 2);
    press(P::e_undo);
    EXPECT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values, std::vector<int>(6, 2));

    press(P::e_redo);
    EXPECT_EQ(g_change_nr_current_A, 1);
    EXPECT_EQ(unit_now(6, 5), EM::e_unit1);
    // Snapshot 1 was filled with 2s before the undo, so the 0s show that a redo makes the snapshot
    // it arrives at work out its automatic moves again.
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values, std::vector<int>(6, 0));
    g_GS_Changes.f_Animation_end_now();
    // Marks the last snapshot: if the next redo did anything, the 2s would be gone.
    g_GS_Changes.f_current_step()->m_auto_move_values.assign(6, 2);
    press(P::e_redo);
    EXPECT_EQ(g_change_nr_current_A, 1);
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values, std::vector<int>(6, 2)) << "nothing to redo";
}

TEST_F(Play_bar_command_press_test, EndTurnPressPassesOnlyOnALocalHumansTurn)
{
    // Another device's player owns the turn, so the press must not pass it.
    gpGI->m_players[0].m_bl_local = false;
    press(P::e_end_turn);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_asked, 0);
    gpGI->m_players[0].m_bl_local = true;
    press(P::e_end_turn);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_asked, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_after_animation, 1);
}

// A press moves the map's jump cell and leaves a tap on the same tile.
TEST_F(Play_bar_command_press_test, PreviousAndNextPressesJumpToUnitsAndCapitals)
{
    select_own_province(1000, EM::e_unit1);
    land(4, 5, 1, EM::e_unit2);
    can_act(6, 5, 1, 1);
    can_act(4, 5, 1, 1);
    // With a single capital, next and previous both lead to (5, 5).
    step().m_capitals_able_to_buy = {CBPT(5, 5)};
    g_tapped_new_x = g_tapped_new_y = 0;
    // Starting on the stronger soldier makes the first "next" wrap round to the weaker one on (6,
    // 5). Each later case goes on from the cell the previous one reached, so the order of the
    // cases matters.
    g_G_Screen_Map.m_jump_cell = CBPT(4, 5);
    struct Case
    {
        int index;
        int x, y;
    };
    // Units are ordered by strength, with wrap-around: the weaker soldier on (6, 5) comes first.
    for (const Case c : {Case{P::e_nxt_unit, 6, 5}, Case{P::e_nxt_unit, 4, 5}, Case{P::e_pre_unit, 6, 5},
                         Case{P::e_nxt_province, 5, 5}, Case{P::e_pre_province, 5, 5}}) {
        SCOPED_TRACE(c.index);
        // Cleared before each press, so a tap left by the previous case cannot pass for this
        // one's.
        g_tapped_new_x_get = g_tapped_new_y_get = -1;
        press(c.index);
        EXPECT_EQ(g_G_Screen_Map.m_jump_cell, CBPT(c.x, c.y));
        EXPECT_EQ(g_tapped_new_x_get, c.x);
        EXPECT_EQ(g_tapped_new_y_get, c.y);
    }
}

TEST_F(Play_bar_command_press_test, StopPressKeepsTheSelectedUnitAndJumpsOn)
{
    select_own_province(1000, EM::e_unit1);
    can_act(6, 5, 1, 1);
    press(P::e_stop_unit);
    // The selected tile holds a soldier, but without a selected unit the press issues no command.
    EXPECT_EQ(g_change_nr_current_A, 0) << "no unit selected";

    // The unit is selected by hand, as a tap on its tile would do.
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{EM::e_unit1, 6, 5};
    press(P::e_stop_unit);
    EXPECT_EQ(g_G_Screen_Map.m_jump_cell, CBPT(6, 5));
    ASSERT_EQ(g_change_nr_current_A, 1);
    EXPECT_EQ(unit_now(6, 5), EM::e_unit1);
    const auto& able = g_GS_Changes.f_current_step()->m_units_able_to_act;
    const auto unit = able.find(CBPT(6, 5));
    // A stopped unit may either leave the list or stay in it with no moves left; both mean it
    // cannot act again this turn.
    EXPECT_TRUE(unit == able.end() || unit->second.m_moves_left == 0);
}

TEST_F(Play_bar_command_press_test, HintCheckSeesPlayBarPressesOnly)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    // The tutorial's menu step points at the menu button (-1): pressing it moves the tutorial on.
    auto point_at_menu = [&] {
        // The awaited widget is stored as a press code, so it can be compared directly with the
        // code of the button pressed.
        gsc.m_hint_countdown = 3;
        gsc.m_hint_widget = -1;
    };
    point_at_menu();
    g__ME.m_edit_mode = 1;
    gf_react_to_bar_press(g_G_Screen_Edit.m_buttons[CGameScreen_Edit::e_menu].get());
    EXPECT_EQ(gsc.m_hint_countdown, 3) << "the editor bar has no hint check";
    EXPECT_EQ(gsc.m_hint_widget, -1);
    g__ME.m_edit_mode = 0;
    press(P::e_menu);
    EXPECT_EQ(g_last_widget_pressed, -1);
    // The matching press takes one off the countdown, from 3 to 2, and clears the awaited widget.
    EXPECT_EQ(gsc.m_hint_countdown, 2);
    EXPECT_EQ(gsc.m_hint_widget, 0);
    gsc.m_hint_countdown = 0;
    gsc.m_hint_widget = 0;
}

// The editor bar: layout, brushes, counts, the money button and the painting switch.
#include "play_bar_fixture.h"
#include "view/game_screen_map.h"

#include "core/map_edit_wrapper.h"
#include "dialogs/edit_box_wrapper.h"
#include "platform/engine/director.h"
#include "shell/bar_presses.h"

namespace {

using E = CGameScreen_Edit;

// Runs the editor bar on top of the play bar's fixture. The helpers go through the global bar, so
// the state a press leaves behind is seen by the next helper call within the test.
class Edit_bar_test : public Play_bar_test
{
protected:
    void SetUp() override
    {
        Play_bar_test::SetUp();
        // The game is started before the edit mode is switched on and the editor bar built, so the
        // tests begin with a running map in the editor.
        start_game();
        g__ME.m_edit_mode = 1;
        g__ME.m_bl_in_editor = 1;
        bar().f_init2();
        // Both palettes start closed, since an open one changes the map's margins and which
        // buttons show; the refresh after it applies that.
        bar().m_bl_terrain_brushes_open = bar().m_bl_object_brushes_open = 0;
        bar().f_refresh_buttons_pos_size(true);
    }
    void TearDown() override
    {
        // A static member of CMap that would outlive the test and turn the tiles of whichever test
        // runs next.
        CMap::m_bl_tiles_vertically_straight = false;
        Play_bar_test::TearDown();
    }
    static CGameScreen_Edit& bar() { return g_G_Screen_Edit; }
    static bool shown(int index) { return bar().m_buttons[index]->visible(); }
    // Hands the button straight to the press handler, without a touch at a position, so a press
    // works here even on a button that is hidden at the moment.
    static void press(int index) { gf_react_to_bar_press(bar().m_buttons[index].get()); }
    static std::string icon_of(int index) { return bar().m_icons[index]->texture()->name(); }
};

// The expected centre of one button. y is measured from the bottom of the window, so in a window
// 500 high a y of 450 lies in the top row.
struct Place
{
    int index;
    float x, y;
};

} // namespace

TEST_F(Edit_bar_test, ButtonCentresAndMapMarginsFollowTheWindow)
{
    struct Case
    {
        vx::Size window;
        std::vector<Place> places;
        int margin_top, margin_left;
    };
    // Two indices may share a centre, as 36 and 21 do at (450, 700) in the tall window, so a
    // repeated place in these lists is intended.
    const Case cases[] = {
        // s = c = 100, t = 100, e = 2.5.
        {{1000, 500},
         {{E::e_move, 50, 450}, {E::e_menu, 150, 450}, {E::e_terrain_group, 250, 450}, {E::e_object_group, 350, 450},
          {E::e_money, 950, 450}, {24, 450, 450}, {29, 550, 450}, {32, 850, 450}, {26, 150, 350}, {25, 450, 350},
          {36, 850, 350}, {12, 450, 450}, {17, 850, 450}, {22, 250, 350}, {13, 450, 350}, {21, 850, 350},
          {E::e_zoom_out, 27.5f, 350}, {E::e_nxt_province, 972.5f, 150}, {E::e_undo, 27.5f, 50}, {E::e_share, 500, 250}},
         100, 150},
        // a = W = 100, e = 2.5.
        {{500, 1000},
         {{E::e_move, 50, 950}, {E::e_money, 450, 950}, {24, 50, 800}, {32, 450, 800}, {25, 50, 700}, {36, 450, 700},
          {26, 50, 600}, {28, 250, 600}, {22, 50, 600}, {23, 150, 600}, {21, 450, 700}, {E::e_zoom_in, 472.5f, 750},
          {E::e_nxt_province, 472.5f, 550}, {E::e_redo, 472.5f, 50}},
         100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        set_window(c.window);
        // Changing the window does not stand in for this call: positions and margins are checked
        // as this refresh computes them.
        bar().f_refresh_buttons_pos_size(true);
        for (const Place& p : c.places) {
            SCOPED_TRACE(p.index);
            EXPECT_AT(at(bar().m_buttons[p.index]), p.x, p.y);
        }
        EXPECT_EQ(g_G_Screen_Map.m_window_margins[0], c.margin_top);
        EXPECT_EQ(g_G_Screen_Map.m_window_margins[2], c.margin_left);
    }
    // Object brush icons sit a tenth of the box below the centre, at 55 % of its width.
    EXPECT_AT(bar().m_icons[36]->position(), 450, 700 - 10);
    // The loop ended on the 500 by 1000 window, where the box is 100 wide. Its 55 % is 55, and the
    // factor 0.9 leaves an icon of 49.5 pixels.
    EXPECT_FLOAT_EQ(bar().m_icons[36]->scale_x(), 0.9f * 55 / kIcon_px);
}

TEST_F(Edit_bar_test, TheMapWindowIsTheOneTheBarThatIsOnLeaves)
{
    // In portrait the play bar's margin is a quarter of the width, the editor bar's a fifth.
    set_window({500, 1000});
    // The play bar is refreshed last and yet the margin stays at the editor's 500 / 5 = 100, so
    // the bar that is off must not write it.
    bar().f_refresh_buttons_pos_size(true);
    g_G_Screen_Play.f_refresh_buttons_pos_size(true);
    EXPECT_EQ(g_G_Screen_Map.m_window_margins[2], 100);
    g__ME.m_edit_mode = 0;
    bar().f_refresh_buttons_pos_size(true);
    g_G_Screen_Play.f_refresh_buttons_pos_size(true);
    // The same check the other way round: the editor bar comes last while it is off, and the play
    // bar's 500 / 4 = 125 must survive.
    bar().f_refresh_buttons_pos_size(true);
    EXPECT_EQ(g_G_Screen_Map.m_window_margins[2], 125);
}

TEST_F(Edit_bar_test, BrushGroupsStayOpenInLandscapeAndCloseInPortrait)
{
    // Both windows are run through on the same bar, so the second pass starts from the state the
    // first one left.
    for (vx::Size window : {vx::Size{1000, 500}, vx::Size{500, 1000}}) {
        const bool landscape = window.width > window.height;
        SCOPED_TRACE(landscape);
        set_window(window);
        press(E::e_terrain_group);
        EXPECT_TRUE(bar().m_bl_terrain_brushes_open);
        // The map's window begins below the open palette's lowest row (s = W = 100).
        EXPECT_EQ(g_G_Screen_Map.m_window_margins[0], landscape ? 200 : 450);
        bar().f_refresh_buttons_visibility(true);
        EXPECT_TRUE(shown(E::e_first_terrain + 10));
        EXPECT_FALSE(shown(E::e_first_object));
        // In the tall window the open palette hides the zoom button; in the wide one both are
        // visible together.
        EXPECT_EQ(shown(E::e_zoom_in), landscape);
        press(E::e_first_terrain + 10);
        EXPECT_EQ(g__ME.m_brush_owner, 10);
        EXPECT_EQ(bar().m_bl_terrain_brushes_open, landscape);
        // The wide window keeps its palette, two rows of 100. In the tall one the palette closes
        // with the choice, and the margin drops from 450 to the single top row of 100.
        EXPECT_EQ(g_G_Screen_Map.m_window_margins[0], landscape ? 200 : 100);

        press(E::e_object_group);
        EXPECT_TRUE(bar().m_bl_object_brushes_open);
        // Opening one group closes the other, which matters in landscape, where choosing a terrain
        // brush has left its palette open.
        EXPECT_FALSE(bar().m_bl_terrain_brushes_open);
        press(E::e_first_object + 9);
        EXPECT_EQ(g__ME.m_brush_unit, 5);
        EXPECT_EQ(g__ME.m_brush_unit_button, 34);
        EXPECT_EQ(bar().m_bl_object_brushes_open, landscape);
        EXPECT_EQ(g__ME.m_paint_switch, 1);
        // The object group button shows the chosen brush.
        EXPECT_EQ(icon_of(E::e_object_group), "png/u/unit1.png");
        EXPECT_EQ(icon_of(E::e_terrain_group), "png/tile/full/cb_sea.png");
        // In landscape the object palette is still open here; it is closed by hand so that the
        // portrait pass begins with both closed.
        bar().m_bl_object_brushes_open = 0;
    }
}

TEST_F(Edit_bar_test, CountLabelsFollowThePlayersColours)
{
    // Player 1 is shown in colour 3 and player 3 in colour 1.
    g__ME.m_players_color[1] = 3;
    g__ME.m_players_color[3] = 1;
    // Entry 1 is land without owner, entry p + 1 belongs to player p and entry 10 is the sea.
    // Labels are ordered by colour instead, with colour c on label c + 1. So player 3, shown in
    // colour 1, brings entry 4, which is 13, to label 2.
    g__ME.m_tiles_by_owner = {0, 7, 11, 12, 13, 14, 15, 16, 17, 18, 40};
    g__ME.m_tiles_by_unit.assign(35, 0);
    g__ME.m_tiles_by_unit[4] = 9;
    g__ME.m_tiles_by_unit[12] = 2;
    bar().m_bl_terrain_brushes_open = 1;
    bar().f_refresh_buttons_visibility(true);
    EXPECT_EQ(bar().m_labels[1]->text(), "7");   // land without owner
    EXPECT_EQ(bar().m_labels[2]->text(), "13");  // colour 1: player 3
    EXPECT_EQ(bar().m_labels[4]->text(), "11");  // colour 3: player 1
    EXPECT_EQ(bar().m_labels[10]->text(), "40"); // sea
    EXPECT_EQ(bar().m_labels[13]->text(), "9");  // trees, on the tree brush
    EXPECT_EQ(bar().m_labels[23]->text(), "2");
    EXPECT_EQ(bar().m_labels[10]->color(), (vx::Color3{200, 200, 200}));
    EXPECT_TRUE(bar().m_labels[1]->visible());
    // Just the terrain palette is open, so the tree count is hidden although its text was written
    // above.
    EXPECT_FALSE(bar().m_labels[13]->visible());
}

TEST_F(Edit_bar_test, MoneyButtonShowsCoinGoldOrRed)
{
    land(5, 5, 1, EM::e_capital);
    land(6, 5, 1);
    settle();
    const uint16_t id = step().m_countries_id_map.f_id(5, 5);
    ASSERT_GT(id, 256);

    // While painting is on, the icon depends on the number of human players: one gives the yellow
    // picture with the gold button behind it, none gives the other picture.
    g__ME.m_humans_Q = 1;
    bar().f_refresh_Create_button();
    EXPECT_EQ(icon_of(E::e_money), "png/btn/menu_yel.png");
    EXPECT_EQ(bar().m_buttons[E::e_money]->normal_texture()->name(), "png/dialogs/btn/bmsu_gold.png");
    g__ME.m_humans_Q = 0;
    bar().f_refresh_Create_button();
    EXPECT_EQ(icon_of(E::e_money), "png/btn/menu_bla.png");

    // Painting off with a province selected: the coin, and a press asks for the province's money.
    press(E::e_move);
    EXPECT_EQ(g__ME.m_paint_switch, 0);
    g_map_marks.m_selected_province.m_id = id;
    bar().f_refresh_Create_button();
    EXPECT_EQ(icon_of(E::e_money), "png/btn/btn_coin.png");
    // A recognisable scene number, so that the return screen can be traced: the press moves from 4
    // to 32 and must store 4 as the way back.
    g_Scene_now = 4;
    // The press fills in title, mode and limits but must leave the initial text alone, which this
    // marker proves.
    g__EB__new.m_s_initial = "kept";
    press(E::e_money);
    EXPECT_EQ(g_Scene_now, 32);
    EXPECT_EQ(g__EB__new.m_return_screen, 4);
    EXPECT_EQ(g__EB__new.m_title_text_nr, 234);
    EXPECT_EQ(g__EB__new.m_mode, 0);
    EXPECT_EQ(g__EB__new.m_min, -9999);
    EXPECT_EQ(g__EB__new.m_max, 9999);
    EXPECT_EQ(g__EB__new.m_s_initial, "kept");
    // Drops the edit box request and goes back to scene 4, so that the press at the end is judged
    // on its own.
    g__EB__new = C_EditBox_wrapper{};
    g_Scene_now = 4;

    // Painting on again clears the selection and the money texts.
    bar().m_labels[0]->set_text("12");
    press(E::e_move);
    EXPECT_EQ(g_map_marks.m_selected_province.m_id, 0);
    EXPECT_EQ(bar().m_labels[0]->text(), "");
    // The same button with painting on leads to scene 29 instead of the money box in 32.
    press(E::e_money);
    EXPECT_EQ(g_Scene_now, 29);
}

TEST_F(Edit_bar_test, UndoAndRedoFollowTheChangesAndThePaintSwitchFadesButtons)
{
    struct Case
    {
        int done, recorded;
        bool undo, redo;
    };
    // Undo shows when at least one change is done, redo when fewer are done than recorded. With 1
    // of 2 done both show; with 2 of 2 there is nothing left to redo.
    for (const Case c : {Case{0, 0, false, false}, Case{0, 2, false, true}, Case{1, 2, true, true}, Case{2, 2, true, false}}) {
        g__ME.m_changes_done = c.done;
        g__ME.m_changes_Q = c.recorded;
        bar().f_refresh_buttons_visibility(true);
        EXPECT_EQ(shown(E::e_undo), c.undo) << c.done << "/" << c.recorded;
        EXPECT_EQ(shown(E::e_redo), c.redo) << c.done << "/" << c.recorded;
    }
    // The set-up leaves painting on, which fades the move button to 75 and keeps the brush group
    // at full strength. Switching it off below reverses the two.
    EXPECT_EQ(bar().m_buttons[E::e_move]->opacity(), 75);
    EXPECT_EQ(bar().m_buttons[E::e_object_group]->opacity(), 255);
    EXPECT_FALSE(shown(E::e_pre_province));
    // Cleared first, so that the 1 seen after the press can come from that press alone. The test
    // then carries out the requested refresh itself.
    bar().m_bl_refresh_buttons_visibility__asked = 0;
    press(E::e_move);
    EXPECT_EQ(bar().m_bl_refresh_buttons_visibility__asked, 1);
    bar().f_refresh_buttons_visibility(true);
    EXPECT_EQ(bar().m_buttons[E::e_move]->opacity(), 255);
    EXPECT_EQ(bar().m_icons[E::e_terrain_group]->opacity(), 75);
    EXPECT_TRUE(shown(E::e_pre_province));
    EXPECT_FALSE(shown(E::e_share));
}

TEST_F(Edit_bar_test, UprightTilesTurnTheTerrainIcons)
{
    CMap::m_bl_tiles_vertically_straight = true;
    bar().f_refresh_buttons_pos_size(true);
    EXPECT_EQ(bar().m_icons[E::e_first_terrain + 3]->rotation(), 90);
    EXPECT_EQ(bar().m_icons[E::e_terrain_group]->rotation(), 90);
    EXPECT_EQ(icon_of(E::e_first_terrain), "png/tile/full/cb_h.png");
    // The box of 100 times 0.9 and 0.8 gives an icon 72 pixels wide.
    EXPECT_FLOAT_EQ(bar().m_icons[E::e_first_terrain + 3]->scale_x(), 0.8f * 0.9f * 100 / kIcon_px);
    // Switching back on the same bar shows that the refresh sets the angle and picture anew, not
    // just on the way to upright tiles.
    CMap::m_bl_tiles_vertically_straight = false;
    bar().f_refresh_buttons_pos_size(true);
    EXPECT_EQ(bar().m_icons[E::e_first_terrain + 3]->rotation(), 0);
    EXPECT_EQ(icon_of(E::e_first_terrain), "png/tile/full/cb_v.png");
}

TEST_F(Edit_bar_test, PressesCountOnlyWhileTheEditorEdits)
{
    // With the edit mode off, a press must neither open the palette nor stay recorded as the last
    // widget pressed.
    g__ME.m_edit_mode = 0;
    press(E::e_terrain_group);
    EXPECT_FALSE(bar().m_bl_terrain_brushes_open);
    EXPECT_EQ(g_last_widget_pressed, 0);
    EXPECT_EQ(bar().f_get_unit_from_button(26), 1);
    EXPECT_EQ(bar().f_get_unit_from_button(25), 0);
    // The order of the buttons is not that of the unit numbers: unit 5 is on button 34 but unit 6
    // on 30. Unit 7 has no button and gives 0.
    EXPECT_EQ(bar().f_get_button_id_from_unit(5), 34);
    EXPECT_EQ(bar().f_get_button_id_from_unit(6), 30);
    EXPECT_EQ(bar().f_get_button_id_from_unit(7), 0);
    EXPECT_EQ(bar().f_get_button_id_from_unit(12), 37);
}

TEST_F(Edit_bar_test, PaintingOffCollectsTheCapitalsAfresh)
{
    // Two provinces whose capitals have x unlike y, and a capital left over from before.
    land(7, 4, 1, EM::e_capital);
    land(8, 4, 1);
    land(3, 7, 2, EM::e_capital);
    land(4, 7, 2);
    settle();
    // No capital stands at (9, 3), so this entry must be gone afterwards; merely adding the new
    // capitals to the old set would fail the test.
    step().m_capitals_able_to_buy = {CBPT(9, 3)};
    g__ME.m_paint_switch = 1;
    // Painting was on, so this press switches it off, and that is when the capitals are gathered,
    // those of both owners.
    press(E::e_move);
    ASSERT_EQ(g__ME.m_paint_switch, 0);
    EXPECT_EQ(step().m_capitals_able_to_buy, (std::set<CBPT>{CBPT(7, 4), CBPT(3, 7)}));
}

TEST_F(Edit_bar_test, ProvincePressesJumpAndRefreshTheMoneyTexts)
{
    g_G_Screen_Play.f_init2(); // the texts are written only while both bars exist
    select_own_province(25);
    step().m_capitals_able_to_buy = {CBPT(5, 5), CBPT(6, 4)};
    // Neither capital may be the tile under handling, because a jump to that tile changes nothing.
    g_tapped_new_x = g_tapped_new_y = 0;
    // (5, 5) is the last capital in order, so next wraps round to (6, 4). From there, previous
    // wraps back to (5, 5).
    g_G_Screen_Map.m_jump_cell = CBPT(5, 5);
    struct Case
    {
        int index;
        int x, y;
    };
    // The capitals in tile order, (6, 4) before (5, 5), with wrap-around.
    for (const Case c : {Case{E::e_nxt_province, 6, 4}, Case{E::e_pre_province, 5, 5}}) {
        SCOPED_TRACE(c.index);
        // A dummy text, so that an empty label afterwards proves the press cleared it.
        bar().m_labels[0]->set_text("x");
        press(c.index);
        EXPECT_EQ(g_tapped_new_x_get, c.x);
        EXPECT_EQ(g_tapped_new_y_get, c.y);
        // The jump clears the selection, so the money label is emptied at once.
        EXPECT_EQ(bar().m_labels[0]->text(), "");
        EXPECT_EQ(g_last_widget_pressed, 0);
    }
    // The queued tile is global, so it is put back to -1, the value for nothing queued, before the
    // next test.
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
}

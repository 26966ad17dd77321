// Where the play bar's buttons stand and what part of the window it leaves to the map.
#include "play_bar_fixture.h"
#include "view/game_screen_map.h"

namespace {

using P = CGameScreen_Play;

// The y of an expected centre counts from the bottom edge of the window: in a 1000x500 window 450
// is the top row of buttons and 50 the bottom row.
struct Place
{
    int index;
    float x, y;
};

// One window with the places and margins expected in it. A case lists only some of the buttons,
// enough to pin each formula, because unlisted ones are not checked. In portrait the button size
// is the smaller of a quarter of the width and a sixth of the height: 500x1000 gives 125, while
// 720x900 gives 150 and not 180.
struct Layout_case
{
    const char* name;
    vx::Size window;
    // With 1 the portrait top row is mirrored: the end-turn button goes from x = 62.5 to 500 -
    // 62.5 = 437.5. The coin button is not mirrored and stays at 437.5, so it no longer shares the
    // colour button's place.
    int twist;
    std::vector<Place> places;
    // Whole pixels: in the 1600x600 case the top margin is 1240 / 7 = 177.14, expected as 177.
    int margins[4]; // top, bottom, left, right
};

// Worked by hand from the layout formulas.
const Layout_case kCases[] = {
    // s = c = 100, e = 2.5, f = 0.
    {"landscape 1000x500", {1000, 500}, 0,
     {{P::e_end_turn, 50, 450}, {P::e_menu, 150, 450}, {P::e_eye, 850, 450}, {P::e_colour, 950, 450},
      {P::e_coin, 950, 450}, {P::e_zoom_out, 27.5f, 350}, {P::e_zoom_in, 972.5f, 350}, {P::e_pre_unit, 27.5f, 250},
      {P::e_nxt_province, 972.5f, 150}, {P::e_undo, 27.5f, 50}, {P::e_redo, 972.5f, 50}, {P::e_share, 500, 250},
      {P::e_auto_move_1, 150, 50}, {P::e_auto_move_5, 550, 50}, {P::e_stop_unit, 850, 50},
      {P::e_first_purchase, 250, 450}, {P::e_last_purchase, 850, 450}},
     {100, 100, 150, 150}},
    // s = t = 120, u = 160, e = 3, c = 1240/7, f = 0.06 (s - c).
    {"landscape 1600x600", {1600, 600}, 0,
     {{P::e_end_turn, 60, 540}, {P::e_eye, 1420, 540}, {P::e_zoom_in, 1567, 420}, {P::e_pre_province, 33, 180},
      {P::e_auto_move_1 + 2, 560, 60}, {P::e_stop_unit, 1360, 60},
      {P::e_first_purchase, 240 + 0.5f * 1240 / 7, 600 - 620.0f / 7 - 0.06f * (120 - 1240.0f / 7)},
      {P::e_first_purchase + 3, 240 + 3.5f * 1240 / 7, 600 - 620.0f / 7 - 0.06f * (120 - 1240.0f / 7)}},
     {177, 177, 180, 180}},
    // a = W = 125, e = 3.125.
    {"portrait 500x1000", {500, 1000}, 0,
     {{P::e_end_turn, 62.5f, 937.5f}, {P::e_menu, 187.5f, 937.5f}, {P::e_eye, 312.5f, 937.5f},
      {P::e_colour, 437.5f, 937.5f}, {P::e_coin, 437.5f, 937.5f}, {P::e_zoom_out, 34.375f, 687.5f},
      {P::e_nxt_unit, 465.625f, 562.5f}, {P::e_undo, 34.375f, 62.5f}, {P::e_auto_move_1, 187.5f, 62.5f},
      {P::e_stop_unit, 312.5f, 62.5f}, {P::e_first_purchase, 62.5f, 937.5f}, {P::e_first_purchase + 2, 312.5f, 937.5f},
      {P::e_first_purchase + 3, 62.5f, 812.5f}, {P::e_last_purchase, 437.5f, 812.5f}},
     {125, 125, 125, 125}},
    {"portrait 500x1000 mirrored", {500, 1000}, 1,
     {{P::e_end_turn, 437.5f, 937.5f}, {P::e_menu, 312.5f, 937.5f}, {P::e_eye, 187.5f, 937.5f},
      {P::e_colour, 62.5f, 937.5f}, {P::e_coin, 437.5f, 937.5f}, {P::e_auto_move_5, 312.5f, 62.5f},
      {P::e_stop_unit, 187.5f, 62.5f}},
     {125, 125, 125, 125}},
    // a = 180, W = h/6 = 150, e = 3.75.
    {"portrait 720x900", {720, 900}, 0,
     {{P::e_end_turn, 90, 825}, {P::e_colour, 630, 825}, {P::e_zoom_in, 678.75f, 525},
      {P::e_first_purchase + 4, 225, 675}, {P::e_redo, 678.75f, 75}},
     {150, 150, 150, 150}},
};

} // namespace

TEST_F(Play_bar_test, ButtonCentresAndMapMarginsFollowTheWindow)
{
    for (const Layout_case& c : kCases) {
        SCOPED_TRACE(c.name);
        set_window(c.window);
        // The twist mode is a global, so every case has to set it. The last case has 0, which
        // leaves the mode unmirrored after the loop.
        EGGI::g_button_Twist_mode = c.twist;
        // A new bar for each case, so no position can be left over from the previous window.
        // f_init2 comes first because the layout moves the buttons it creates.
        CGameScreen_Play bar;
        bar.f_init2();
        bar.f_refresh_buttons_pos_size(true);
        for (const Place& p : c.places) {
            SCOPED_TRACE(p.index);
            EXPECT_AT(at(bar.m_buttons[p.index]), p.x, p.y);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(g_G_Screen_Map.m_window_margins[i], c.margins[i]) << i;
        EXPECT_EQ(g_G_Screen_Map.m_bl_layout_changed, 1);
        EXPECT_EQ(bar.m_bl_refresh_buttons_visibility__asked, 1);
    }
}

// Pictures fill 90 % of their box, which is where the factor 0.9 comes from.
TEST_F(Play_bar_test, ButtonsAndIconsAreScaledToTheirBoxes)
{
    CGameScreen_Play bar;
    bar.f_init2();
    bar.f_refresh_buttons_pos_size(true);
    // Boxes of 100 (thin ones 50 x 100) hold their 100 and 50 pixel pictures exactly.
    for (int i : {P::e_menu, P::e_zoom_out, P::e_undo, P::e_first_purchase})
        EXPECT_FLOAT_EQ(bar.m_buttons[i]->scale_x(), 0.9f) << i;
    EXPECT_FLOAT_EQ(bar.m_icons[P::e_menu]->scale_x(), 0.9f * 100 / kIcon_px);
    // For a thin button the icon is sized by the narrow side, 50, and not by the height of 100.
    EXPECT_FLOAT_EQ(bar.m_icons[P::e_zoom_out]->scale_x(), 0.9f * 50 / kIcon_px);
    EXPECT_AT(bar.m_icons[P::e_menu]->position(), 150, 450);
    // A purchase icon moves right of the button's centre and takes 55 % of the width.
    EXPECT_FLOAT_EQ(bar.m_icons[P::e_first_purchase]->scale_x(), 0.9f * 55 / kIcon_px);
    // Half of the free width, (100 - 55) / 2 = 22.5, less 5 pixels puts the icon at x = 267.5,
    // which leaves the left part of the button to the price and upkeep labels.
    EXPECT_AT(bar.m_icons[P::e_first_purchase]->position(), 250 + (100 - 55) / 2.0f - 5, 450);
    EXPECT_EQ(bar.m_button_size.width, 100);
    EXPECT_EQ(bar.m_buy_button_size.width, 100);
}

TEST_F(Play_bar_test, LayoutWithoutForceMovesNothingButAsksForVisibility)
{
    CGameScreen_Play bar;
    bar.f_init2();
    bar.f_refresh_buttons_pos_size(true);
    // The forced layout has just set both flags, so they are cleared to show which of them the
    // unforced call sets again.
    bar.m_bl_refresh_buttons_visibility__asked = 0;
    g_G_Screen_Map.m_bl_layout_changed = 0;
    set_window({500, 1000});
    bar.f_refresh_buttons_pos_size(false);
    // A real layout for 500x1000 would have put this button at (62.5, 937.5).
    EXPECT_AT(at(bar.m_buttons[P::e_end_turn]), 50, 450);
    EXPECT_EQ(g_G_Screen_Map.m_bl_layout_changed, 0);
    EXPECT_EQ(bar.m_bl_refresh_buttons_visibility__asked, 1);
}

TEST_F(Play_bar_test, LabelsStandBesideTheirButtons)
{
    CGameScreen_Play bar;
    bar.f_init2();
    // The two fit labels hold the widest text expected, and the visible labels take their font
    // size from them. They must be filled before the size change, which measures them.
    bar.m_label_fit_main->set_text("88:88");
    bar.m_label_fit_buy->set_text("88");
    bar.f_on_ScreenSizeChanged();
    EXPECT_EQ(bar.m_bl_refresh_auto_move_button__asked, 1);
    // "88:88" at 0.6 size per character fits a box 75 wide below size 25.
    EXPECT_NEAR(bar.m_labels_top[1]->font_size(), 25, 1);
    EXPECT_LT(bar.m_labels_top[1]->font_size(), 25);
    const float d1 = bar.m_labels_top[1]->content_size().height;
    EXPECT_AT(bar.m_labels_top[1]->position(), 950 + 37.5f, 450 + 0.52f * d1);
    EXPECT_AT(bar.m_labels_bottom[1]->position(), 950 + 37.5f, 450 - 0.52f * d1);
    EXPECT_AT(bar.m_labels_top[0]->position(), 50, 400);
    const float d2 = bar.m_labels_top[2]->content_size().height;
    EXPECT_AT(bar.m_labels_top[2]->position(), 250, 450 + 0.52f * d2);
    EXPECT_EQ(bar.m_labels_top[1]->anchor().x, 1.0f);
    EXPECT_EQ(bar.m_labels_top[0]->anchor().x, 0.5f);
    EXPECT_EQ(bar.m_labels_bottom[3]->color(), (vx::Color3{198, 133, 79}));
}

TEST_F(Play_bar_test, FontFitIsTheLargestSizeThatFitsStrictly)
{
    // Without a label there is nothing to measure, and the answer is 0.
    EXPECT_EQ(gf_get_systemFont_biggest_size_to_fit_into(nullptr, 100, 100), 0);
    auto label = vx::Label::create("8888", "Arial", 10);
    // 4 characters of 0.6 size: fits below width 120 up to size 50.
    const float size = gf_get_systemFont_biggest_size_to_fit_into(label.get(), 120, 1000);
    EXPECT_LE(size, 50);
    EXPECT_GE(size, 48);
    // The box sets no limit here, so the result shows the upper bound of the sizes tried.
    EXPECT_LE(gf_get_systemFont_biggest_size_to_fit_into(label.get(), 1e6f, 1e6f), 300);
    // An empty text never fits.
    label->set_text("");
    EXPECT_LT(gf_get_systemFont_biggest_size_to_fit_into(label.get(), 100, 100), 2.5f);
}

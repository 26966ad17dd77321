// Which play-bar buttons are shown in each game state, and which purchase buttons are bright.
#include "play_bar_fixture.h"
#include "view/game_screen_map.h"

namespace {

using P = CGameScreen_Play;

// The bar is asked about units by these type numbers; its button numbers are a separate range, so
// 5 maps to button 24 and 6 to button 21.
constexpr int kFarm = 6, kTower2 = 9, kTower3 = 11, kUnit1 = 5, kUnit2 = 8, kUnit3 = 10, kUnit4 = 12;
constexpr int kPurchase_types[7] = {kFarm, kTower2, kTower3, kUnit1, kUnit2, kUnit3, kUnit4};

class Play_bar_visibility_test : public Play_bar_test
{
protected:
    // The base set-up and the game start come first because the bar's set-up and each refresh work
    // on the global game state.
    void SetUp() override
    {
        Play_bar_test::SetUp();
        start_game();
        bar.f_init2();
        bar.f_refresh_buttons_pos_size(true);
    }

    // Read at call time, and used below as the plain price: the surcharge for farms and the
    // discount for an upgrade are not in it, so tests add or subtract those themselves.
    static int price(int type) { return g_GS_Changes.f_get_unit_price___on_map(0, uint8_t(type)); }
    // Takes a zero-based index; the P::e_ values are passed to it as they are.
    bool shown(int index) const { return bar.m_buttons[index]->visible(); }
    // Button numbers start at 1 while m_buttons starts at 0, so kUnit1 with number 24 is
    // m_buttons[23]. Pass only types from kPurchase_types: a type without a button has number 0,
    // which would give index -1.
    bool purchase_shown(int type) const { return shown(bar.f_get_button_id_from_unit(type) - 1); }
    // Unlike m_buttons, this array is indexed by the button number itself, so kUnit1 reads entry
    // 24 and nothing is subtracted.
    bool bright(int type) const { return bar.m_bl_button_bright[bar.f_get_button_id_from_unit(type)]; }

    CGameScreen_Play bar;
};

} // namespace

TEST_F(Play_bar_visibility_test, UnitAndButtonNumbersMapBothWays)
{
    for (int type : kPurchase_types)
        EXPECT_EQ(bar.f_get_unit_from_button(bar.f_get_button_id_from_unit(type)), type) << type;
    EXPECT_EQ(bar.f_get_button_id_from_unit(kUnit1), 24);
    EXPECT_EQ(bar.f_get_button_id_from_unit(kFarm), 21);
    // Zero is the answer for "no such button" and "no such unit"; 20 and 28 lie just outside the
    // purchase range.
    EXPECT_EQ(bar.f_get_button_id_from_unit(7), 0);
    EXPECT_EQ(bar.f_get_unit_from_button(20), 0);
    EXPECT_EQ(bar.f_get_unit_from_button(28), 0);
}

TEST_F(Play_bar_visibility_test, PurchaseButtonsAreBrightExactlyWhenTheProvinceCanPay)
{
    // One coin below a price and exactly that price are both tried, so a comparison with < instead
    // of <= would fail here.
    for (int money : {0, price(kUnit1) - 1, price(kUnit1), price(kUnit2), price(kTower3), 1000}) {
        SCOPED_TRACE(money);
        select_own_province(money);
        bar.f_refresh_buttons_visibility(true);
        for (int type : kPurchase_types) {
            SCOPED_TRACE(type);
            const int index = bar.f_get_button_id_from_unit(type) - 1;
            // Lack of money only dims a button; it stays visible even at 0.
            EXPECT_TRUE(shown(index));
            EXPECT_EQ(bright(type), price(type) <= money);
            EXPECT_EQ(bar.m_buttons[index]->bright(), price(type) <= money);
            EXPECT_EQ(bar.m_buttons[index]->opacity(), price(type) <= money ? 255 : 60);
            EXPECT_EQ(bar.m_icons[index]->opacity(), price(type) <= money ? 255 : 60);
        }
    }
}

TEST_F(Play_bar_visibility_test, DimmedPurchaseButtonPressIsIgnored)
{
    set_window({1000, 500});
    select_own_province(0);
    bar.f_refresh_buttons_visibility(true);
    // The position is taken after the refresh, for the window size set above.
    const vx::Vec2 c = at(bar.m_buttons[bar.f_get_button_id_from_unit(kUnit1) - 1]);
    // The tap counts y from the opposite edge, so the 500 has to equal the window height: a button
    // at y 40 is tapped at 460.
    driver->tap(c.x, 500 - c.y);
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);
}

TEST_F(Play_bar_visibility_test, PricesCountFarmsAndUpgrades)
{
    // A farm already in the province makes the next one 2 dearer.
    land(6, 6, 1, kFarm);
    select_own_province(price(kFarm) + 1);
    bar.f_refresh_buttons_visibility(true);
    EXPECT_FALSE(bright(kFarm));
    // The money is changed in place, so the selection and the farm stay as they were and only the
    // one missing coin makes the difference.
    step().m_countries_list[g_map_marks.m_selected_province.m_id].m_money = price(kFarm) + 2;
    bar.f_refresh_buttons_visibility(true);
    EXPECT_TRUE(bright(kFarm));

    // A stronger soldier onto the own weaker one costs the difference.
    select_own_province(price(kUnit2) - price(kUnit1), kUnit1);
    bar.f_refresh_buttons_visibility(true);
    EXPECT_TRUE(bright(kUnit2));
    // The tile already holds a kUnit1, so the same soldier and a farm are hidden, not merely
    // dimmed.
    EXPECT_FALSE(purchase_shown(kUnit1));
    EXPECT_FALSE(purchase_shown(kFarm));

    // Upgrading a tower costs the difference of the tower prices.
    select_own_province(price(kTower3) - price(kTower2), kTower2);
    bar.f_refresh_buttons_visibility(true);
    EXPECT_TRUE(purchase_shown(kTower3));
    EXPECT_TRUE(bright(kTower3));
    EXPECT_FALSE(purchase_shown(kTower2));
}

TEST_F(Play_bar_visibility_test, ClassicRulesOfferNoFarmAndNoSecondTower)
{
    // Both settings change together, so this test does not tell which of them removes which
    // button.
    g_Game_Rules__current.m_rules_variant = 0;
    gpGI->m_bl_rule_flag_2 = false;
    select_own_province(1000);
    bar.f_refresh_buttons_visibility(true);
    EXPECT_FALSE(purchase_shown(kFarm));
    EXPECT_FALSE(purchase_shown(kTower3));
    EXPECT_TRUE(purchase_shown(kTower2));
    EXPECT_TRUE(purchase_shown(kUnit1));
}

TEST_F(Play_bar_visibility_test, ShownButtonsFollowTheGameState)
{
    struct Case
    {
        const char* name;
        vx::Size window;
        // These three and the window are the inputs; the fields after them are the expected
        // visibility.
        bool selection, human, wave;
        bool menu, end_turn, eye, colour, purchases;
    };
    const Case cases[] = {
        {"landscape, no selection", {1000, 500}, false, true, false, true, true, true, false, false},
        {"landscape, selection", {1000, 500}, true, true, false, true, true, false, false, true},
        {"portrait, no selection", {500, 1000}, false, true, false, true, true, true, true, false},
        {"portrait, selection", {500, 1000}, true, true, false, false, false, false, false, true},
        {"bot's turn", {1000, 500}, false, false, false, true, false, false, false, false},
        {"wave running", {1000, 500}, true, true, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_window(c.window);
        select_own_province(1000);
        // Set after the province is selected, so that the case's value is the one the refresh
        // sees, also where it says no selection.
        g_GS_Changes.m_tap_state = c.selection;
        gpGI->m_players[0].m_bl_human = c.human;
        // Zero means that no wave is running; 5000 is just a non-zero end time.
        g_GS_Changes.m_wave_end_ms = c.wave ? 5000 : 0;
        bar.f_refresh_buttons_visibility(true);
        EXPECT_EQ(shown(P::e_menu), c.menu);
        EXPECT_EQ(shown(P::e_end_turn), c.end_turn);
        EXPECT_EQ(shown(P::e_eye), c.eye);
        EXPECT_EQ(shown(P::e_colour), c.colour);
        EXPECT_EQ(purchase_shown(kUnit1), c.purchases);
        EXPECT_EQ(g_G_Screen_Map.m_bl_portrait, c.window.width < c.window.height);
    }
}

TEST_F(Play_bar_visibility_test, OptionalButtonsFollowTheSettingsAndTheHistory)
{
    select_own_province(0);
    bar.m_visual_settings.m_bl_show_zoom_b = 0;
    bar.m_visual_settings.m_bl_show_nxt_p_b = 0;
    bar.f_refresh_buttons_visibility(true);
    EXPECT_FALSE(shown(P::e_zoom_in));
    EXPECT_FALSE(shown(P::e_pre_province));
    EXPECT_TRUE(shown(P::e_nxt_unit));
    EXPECT_FALSE(shown(P::e_undo));
    EXPECT_FALSE(shown(P::e_redo));

    // Two snapshots: at the first only redo is offered, at the second only undo.
    g_GS_Changes.m_steps_history.push_back(step());
    bar.f_refresh_buttons_visibility(true);
    EXPECT_TRUE(shown(P::e_redo));
    EXPECT_FALSE(shown(P::e_undo));
    // The index now points at the last of the two snapshots, so nothing is left to redo.
    g_change_nr_current_A = 1;
    bar.f_refresh_buttons_visibility(true);
    EXPECT_TRUE(shown(P::e_undo));
    EXPECT_FALSE(shown(P::e_redo));
    // The index is a global, so it goes back to 0 before the next check.
    g_change_nr_current_A = 0;

    g_GS_Changes.m_auto_move_kind_running = 2;
    bar.f_refresh_buttons_visibility(true);
    EXPECT_FALSE(shown(P::e_nxt_unit));
}

TEST_F(Play_bar_visibility_test, EyeModeIsBoundedAndPicksItsPicture)
{
    select_own_province(0);
    struct Case
    {
        int mode;
        bool running;
        int expected;
    };
    // Out-of-range modes wrap round three values and are not clamped: -1 gives 2 and 7 gives 1,
    // where clamping would give 0 and 2. With the game not running, even the valid mode 2 becomes
    // 0.
    for (const Case c : {Case{2, true, 2}, Case{2, false, 0}, Case{-1, true, 2}, Case{7, true, 1}}) {
        EGGI::g_button_icon_EYE_mode = c.mode;
        g_GS_Changes.m_bl_game_running = c.running;
        bar.f_refresh_buttons_visibility(true);
        // The refresh writes the corrected mode back to the global, and the picture is chosen from
        // that value.
        EXPECT_EQ(EGGI::g_button_icon_EYE_mode, c.expected) << c.mode;
        EXPECT_EQ(bar.m_icons[P::e_eye]->texture()->name(), EGGI::g_png_names__button_eye_icon[c.expected]);
    }
}

TEST_F(Play_bar_visibility_test, WithoutCurrentSnapshotOnlyTheShareElementsHide)
{
    select_own_province(1000);
    bar.f_refresh_buttons_visibility(true);
    ASSERT_TRUE(purchase_shown(kUnit1));
    // Shown by hand, so that the check below proves the refresh hid it.
    bar.m_buttons[P::e_share]->set_visible(true);
    // Index 5 is past the end of the history, so there is no current snapshot.
    g_change_nr_current_A = 5;
    bar.f_refresh_buttons_visibility(true);
    EXPECT_FALSE(shown(P::e_share));
    // The purchase buttons keep the state of the previous refresh.
    EXPECT_TRUE(purchase_shown(kUnit1));
    g_change_nr_current_A = 0;
}

// The selected province's texts on the bars, the purchase labels, and the automatic-move buttons.
#include "play_bar_fixture.h"

#include "core/game_info.h"
#include "platform/engine/clock.h"
#include "view/play_bar_tile_info.h"

#include <cstdio>

namespace {

using P = CGameScreen_Play;
namespace AM = E_auto_move_units__type__Value;

// The type numbers follow neither strength nor the order of the buttons: the soldiers of grade 1,
// 2 and 4 are 5, 8 and 12, with a tower at 9 between them. Labels are therefore found through the
// button lookup and never by counting from the type.
constexpr int kFarm = 6, kTower2 = 9, kTower3 = 11, kUnit1 = 5, kUnit2 = 8, kUnit4 = 12, kTree = 4;

class Play_bar_tile_info_test : public Play_bar_test
{
protected:
    void SetUp() override
    {
        Play_bar_test::SetUp();
        start_game();
        // The automatic-move icons change picture while the game runs, so all ten, five kinds in
        // two sets, must be there before a refresh.
        for (char kind : {'u', 's'})
            for (int k = 1; k <= 5; ++k)
                add_picture(auto_move_picture(kind, k), kIcon_px, kIcon_px);
        bar().f_init2();
        bar().f_refresh_buttons_pos_size(true);
        // Kinds are numbered from 1 to 5, so the lists have six entries and entry 0 is unused.
        bar().m_auto_move_buttons_state.assign(6, AM::e_none);
    }
    void TearDown() override
    {
        bar().m_visual_settings = CVisual_settings();
        bar().m_bl_refresh_auto_move_button__asked = 0;
        Play_bar_test::TearDown();
    }
    static CGameScreen_Play& bar() { return g_G_Screen_Play; }
    static std::string auto_move_picture(char kind, int k)
    {
        char name[64];
        std::snprintf(name, sizeof name, "png/btn/units_auto_move_all_btn_%c_%d.png", kind, k);
        return name;
    }
    // The visibility refresh comes first because a purchase label is shown only with its button,
    // and the texts are written after that.
    static void refresh_info()
    {
        bar().f_refresh_buttons_visibility(true);
        g_GS_Changes.f_refresh_selected_tile_info(false);
    }
    // Label pair 2 to 8 of the purchase button of `type` (number 21 to 27): price above, upkeep below.
    static int pair_of(int type) { return bar().f_get_button_id_from_unit(type) - 19; }
    static vx::Label& price_label(int type) { return *bar().m_labels_top[pair_of(type)]; }
    static vx::Label& upkeep_label(int type) { return *bar().m_labels_bottom[pair_of(type)]; }
    static int price(int type) { return g_GS_Changes.f_get_unit_price___on_map(0, uint8_t(type)); }

    // An enemy province of player 2 east of the selected one: (7, 5) borders it, capital (9, 5).
    static void enemy_beside(int unit_on_border = EM::e_empty)
    {
        land(7, 5, 2, unit_on_border);
        land(8, 5, 2);
        land(9, 5, 2, EM::e_capital);
        settle();
    }
    static bool auto_shown(int kind) { return bar().m_buttons[P::e_auto_move_1 + kind - 1]->visible(); }
    static int auto_value(int kind) { return selected_province().m_auto_move_values[kind]; }
    // Refreshes until no further run is asked for; the number of runs.
    static int refresh_auto_move_until_settled()
    {
        int runs = 0;
        do {
            bar().m_bl_refresh_auto_move_button__asked = 0;
            gf_refresh_auto_move_buttons();
            ++runs;
        } while (bar().m_bl_refresh_auto_move_button__asked && runs < 10);
        return runs;
    }
};

} // namespace

TEST_F(Play_bar_tile_info_test, MoneyAndIncomeOfTheSelectedProvince)
{
    struct Case
    {
        int net_income;
        const char* income;
        const char* reference;
    };
    // The reference label sizes the font; an income longer than "88:88" takes its place.
    for (const Case c : {Case{3, " +3", "88:88"}, Case{-2, " -2", "88:88"}, Case{0, "", "88:88"},
                         Case{123456, " +123456", " +123456"}}) {
        SCOPED_TRACE(c.net_income);
        // The province is set up anew for each case, and its income is then overwritten by hand to
        // leave the tiles out of the result.
        select_own_province(25);
        selected_province().m_net_income = c.net_income;
        refresh_info();
        EXPECT_EQ(bar().m_labels_top[1]->text(), " 25");
        EXPECT_EQ(bar().m_labels_bottom[1]->text(), c.income);
        // " +3" is shorter than the five characters of "88:88" and leaves it in place, while "
        // +123456" has eight and replaces it, which makes the font smaller so that the long number
        // fits.
        EXPECT_EQ(bar().m_label_fit_main->text(), c.reference);
    }
    // Cleaning the selection rewrites the texts at once.
    g_GS_Changes.f_clean_selection(true, true, true);
    EXPECT_EQ(bar().m_labels_top[1]->text(), "");
    EXPECT_EQ(bar().m_labels_bottom[1]->text(), "");
    for (int type : {kFarm, kUnit1})
        EXPECT_FALSE(price_label(type).visible()) << "no province, no prices";
}

// The price stands with a minus sign. The second label is what the purchase changes each turn, so
// a farm shows its income, 5, and a soldier of grade 4 its upkeep, -54.
TEST_F(Play_bar_tile_info_test, PurchaseLabelsShowPriceAndUpkeep)
{
    land(6, 6, 1, kFarm); // one farm already: the next costs 2 more
    select_own_province(1000);
    refresh_info();
    struct Case
    {
        int type;
        const char* price;
        const char* upkeep;
    };
    for (const Case c : {Case{kFarm, " -14", " 5"}, Case{kTower2, " -15", " -1"}, Case{kTower3, " -50", " -6"},
                         Case{kUnit1, " -10", " -2"}, Case{kUnit4, " -40", " -54"}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(price_label(c.type).text(), c.price);
        EXPECT_EQ(upkeep_label(c.type).text(), c.upkeep);
        EXPECT_TRUE(price_label(c.type).visible());
        EXPECT_TRUE(upkeep_label(c.type).visible());
        EXPECT_EQ(price_label(c.type).color(), (vx::Color3{200, 200, 200}));
        EXPECT_EQ(upkeep_label(c.type).color(), (vx::Color3{100, 210, 92}));
    }
    // Several texts have four characters. The farm's button comes first, and a later text of equal
    // length does not replace it.
    EXPECT_EQ(bar().m_label_fit_buy->text(), " -14") << "the first of the longest texts";

    // Without money the buttons cannot be used, but the prices stay readable in darker colours.
    selected_province().m_money = 0;
    refresh_info();
    EXPECT_TRUE(price_label(kUnit1).visible()) << "shown but dimmed";
    EXPECT_EQ(price_label(kUnit1).color(), (vx::Color3{70, 70, 70}));
    EXPECT_EQ(upkeep_label(kUnit1).color(), (vx::Color3{50, 85, 46}));
}

// With a unit or tower selected, its price is taken off that of a stronger one: grade 4 costs 40 -
// 10 = 30, and the big tower 50 - 15 = 35.
TEST_F(Play_bar_tile_info_test, UpgradesShowThePriceDifference)
{
    select_own_province(1000, kUnit1);
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{uint8_t(kUnit1), 6, 5};
    refresh_info();
    EXPECT_EQ(price_label(kUnit2).text(), " -10");
    EXPECT_EQ(price_label(kUnit4).text(), " -30");
    EXPECT_EQ(price_label(kUnit1).text(), " -10") << "no credit for the same grade";
    EXPECT_FALSE(price_label(kUnit1).visible()) << "its button is not offered";

    select_own_province(1000, kTower2);
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{uint8_t(kTower2), 6, 5};
    refresh_info();
    EXPECT_EQ(price_label(kTower3).text(), " -35");
}

TEST_F(Play_bar_tile_info_test, EditorBarShowsTheSameMoneyAndIncome)
{
    // The same refresh function serves both bars, and this flag sends the texts to the editor's
    // labels.
    g__ME.m_bl_in_editor = 1;
    CGameScreen_Edit& edit = g_G_Screen_Edit;
    edit.f_init2();
    select_own_province(25);
    selected_province().m_net_income = -4;
    g_GS_Changes.f_refresh_selected_tile_info(false);
    EXPECT_EQ(edit.m_labels[0]->text(), " 25");
    EXPECT_EQ(edit.m_labels[0]->color(), (vx::Color3{255, 255, 255}));
    EXPECT_EQ(edit.m_label_income->text(), " -4");
    EXPECT_EQ(edit.m_label_income->color(), (vx::Color3{255, 165, 0}));
}

TEST_F(Play_bar_tile_info_test, WithoutLabelsOrSnapshotNothingIsWritten)
{
    select_own_province(25);
    bar().m_labels_top[1]->set_text("x");
    // The history has no snapshot 3, so the refresh must return before it reads one. The "x" shows
    // that nothing was written.
    g_change_nr_current_A = 3;
    g_GS_Changes.f_refresh_selected_tile_info(false);
    EXPECT_EQ(bar().m_labels_top[1]->text(), "x");
    // Back to a valid snapshot, so that the missing fit label is the only reason left for writing
    // nothing.
    g_change_nr_current_A = 0;
    bar().m_label_fit_main.reset();
    g_GS_Changes.f_refresh_selected_tile_info(false);
    EXPECT_EQ(bar().m_labels_top[1]->text(), "x");
}

// Working out all kinds at once would be slow, so a run handles one group, stores the result in
// the province and asks for another run as long as something is unknown.
TEST_F(Play_bar_tile_info_test, AutomaticMoveKindsAreWorkedOutOneGroupPerRun)
{
    select_own_province(1000, kUnit1);
    // The tree is the work for kind 1. The portrait test has none and finds nothing for that kind.
    land(4, 6, 1, kTree);
    enemy_beside();
    can_act(6, 5, 1, 1);
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{uint8_t(kUnit1), 6, 5};
    // The checks below rely on this: an unprotected tile can be taken even by a soldier of grade
    // 1.
    ASSERT_EQ(protection(7, 5), 0);

    // Landscape: each run works out the first group still unknown; unknown kinds stay offered.
    gf_refresh_auto_move_buttons();
    EXPECT_EQ(auto_value(1), AM::e_something);
    EXPECT_EQ(auto_value(2), AM::e_none);
    EXPECT_TRUE(auto_shown(1));
    EXPECT_TRUE(auto_shown(5));
    EXPECT_EQ(bar().m_bl_refresh_auto_move_button__asked, 1);
    EXPECT_EQ(bar().m_buttons[P::e_auto_move_1]->opacity(), 130) << "coloured theme";
    // A kind not yet worked out is offered but drawn fainter, 80 against the 130 of a kind known
    // to have work.
    EXPECT_EQ(bar().m_buttons[P::e_auto_move_1 + 1]->opacity(), 80);
    // The "s" pictures stand for a selected province; with none selected the "u" set is used.
    EXPECT_EQ(bar().m_icons[P::e_auto_move_1]->texture()->name(), auto_move_picture('s', 1));
    EXPECT_EQ(g_map_marks.m_selected_province.m_companion, g_map_marks.m_selected_province.m_id);

    EXPECT_EQ(refresh_auto_move_until_settled(), 2);
    EXPECT_EQ(auto_value(3), AM::e_something) << "the soldier can attack (7, 5)";
    EXPECT_EQ(auto_value(4), AM::e_something) << "an empty, unprotected enemy tile to buy onto";
    EXPECT_EQ(auto_value(5), AM::e_nothing);
    EXPECT_FALSE(auto_shown(5));
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(bar().m_auto_move_buttons_state[k], auto_value(k)) << k;
    // The search tries the province's units and must put the player's own selection back.
    EXPECT_EQ(g_map_marks.m_selected_unit_cell.x, 6) << "the selection is kept";
    EXPECT_EQ(bar().m_bl_auto_move_landscape, 1);
}

TEST_F(Play_bar_tile_info_test, AutomaticMoveKindsFindNothingWithoutWork)
{
    // No money and no soldier of its own: the province can neither move nor buy, so every kind
    // ends as nothing.
    select_own_province(0);
    enemy_beside(kUnit1);
    refresh_auto_move_until_settled();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(auto_value(k), AM::e_nothing) << k;
        EXPECT_FALSE(auto_shown(k)) << k;
    }

    // With money, an enemy soldier on the border is work for kind 5, not 4.
    selected_province().m_auto_move_values.assign(6, 0);
    selected_province().m_money = 1000;
    refresh_auto_move_until_settled();
    EXPECT_EQ(auto_value(4), AM::e_nothing);
    EXPECT_EQ(auto_value(5), AM::e_something);
}

// Portrait has room for a single automatic-move button. Kind 1 has no work here, so the button
// goes to a later kind.
TEST_F(Play_bar_tile_info_test, PortraitOffersOneAutomaticMoveButton)
{
    set_window({500, 1000});
    select_own_province(1000, kUnit1);
    enemy_beside();
    can_act(6, 5, 1, 1);
    refresh_auto_move_until_settled();
    int shown = 0;
    for (int k = 1; k <= 5; ++k)
        shown += auto_shown(k);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(auto_value(1), AM::e_nothing);
    EXPECT_TRUE(auto_shown(2) || auto_shown(3));
    EXPECT_EQ(bar().m_bl_auto_move_landscape, 0);
}

TEST_F(Play_bar_tile_info_test, AutomaticMoveButtonsNeedTheSettingAndALocalHuman)
{
    select_own_province(1000, kUnit1);
    enemy_beside();
    can_act(6, 5, 1, 1);
    bar().m_visual_settings.m_bl_show_auto_move_b = 0;
    gf_refresh_auto_move_buttons();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(auto_shown(k));
        // A state of its own, different from "nothing to do", tells that the buttons are hidden by
        // the setting.
        EXPECT_EQ(bar().m_auto_move_buttons_state[k], AM::e_switched_off);
    }
    EXPECT_EQ(bar().m_bl_refresh_auto_move_button__asked, 0);

    bar().m_visual_settings.m_bl_show_auto_move_b = 1;
    gpGI->m_players[0].m_bl_local = false;
    gf_refresh_auto_move_buttons();
    EXPECT_FALSE(auto_shown(1)) << "another device's human";

    // No province selected: the snapshot's values, taken first from the player's provinces.
    gpGI->m_players[0].m_bl_local = true;
    // Entry 0 is unused, and only kind 2 has the value for "something". The province is no longer
    // selected, so the refresh has to collect this into the snapshot.
    selected_province().m_auto_move_values = {0, 3, 2, 3, 3, 3};
    g_map_marks.m_selected_province = CSelected_province();
    gf_refresh_auto_move_buttons();
    EXPECT_EQ(step().m_auto_move_values[2], AM::e_something);
    EXPECT_TRUE(auto_shown(2));
    EXPECT_FALSE(auto_shown(1));
    EXPECT_EQ(bar().m_icons[P::e_auto_move_1 + 1]->texture()->name(), auto_move_picture('u', 2));
}

// Minutes are not turned into hours and may need three digits: 6000 s is 100:00. A negative time
// clears the text.
TEST(Play_bar_time_left, shows_minutes_and_seconds_or_nothing)
{
    CGameScreen_Play& bar = g_G_Screen_Play;
    g_GS_Changes.f_time_left_update(125); // no labels yet: nothing happens
    bar.m_labels_top[0] = vx::Label::create("old", "", 20);
    bar.m_labels_bottom[0] = vx::Label::create("", "", 20);
    const std::pair<int, const char*> cases[] = {{125, "02:05"}, {0, "00:00"}, {59, "00:59"}, {6000, "100:00"}, {-1, ""}};
    for (const auto& [seconds, text] : cases) {
        g_GS_Changes.f_time_left_update(seconds);
        EXPECT_EQ(bar.m_labels_top[0]->text(), text) << seconds;
    }
    // The bar is a global, so the labels are taken away again for the tests that expect none.
    bar.m_labels_top[0].reset();
    bar.m_labels_bottom[0].reset();
}

// The filter and order dialog of the map list, tapped through the engine: sort keys and arrows,
// the two filters, the range sliders and labels, Reset and Close, and the saved settings.
#include "../dialogs/setup_dialog_fixture.h"

#include "browser/map_files_show_order_dialog.h"
#include "dialogs/row_caption.h"
#include "library/map_files_show_order.h"
#include "library/map_selection_list.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/settings_store.h"

#include <array>
#include <set>

namespace {

using Panel = C_Map_files_show_order__Panel;
using Keys = std::array<int, 5>;

// Opens the real dialog over an in-memory settings store. The dialog works on the global record
// g__LOW, so tests prepare a case by writing that record, and read results from it, from the
// widgets or from the store.
class MapFilesShowOrderTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        vx::settings_store_open_in_memory();
        g__LOW = g__LOW__default;
        g__LW.m_bl_server = 0;
        g__ASW.m_counts_in_use = nullptr;
        g_e_create_load___Map_need_for_val = 0;
    }
    void TearDown() override
    {
        // A test may have pointed this at a counts object on its own stack, which is gone by now;
        // clearing it keeps later code from following a dangling pointer.
        g__ASW.m_counts_in_use = nullptr;
        g__LW.m_bl_server = 0;
        g__LOW = g__LOW__default;
        SetupDialogTest::TearDown();
        vx::settings_store_close();
    }
    // Each key is a two-digit number: the tens give the kind of sorting, the units its option. 21
    // is option 1 of kind 2. The position in the array is the key's rank.
    static void set_keys(const Keys& keys)
    {
        for (int k = 0; k < 5; ++k)
            g__LOW.m_type_sort[k] = keys[size_t(k)];
    }
    static Keys keys()
    {
        Keys k{};
        for (int i = 0; i < 5; ++i)
            k[size_t(i)] = g__LOW.m_type_sort[i];
        return k;
    }
    Panel& open_order() { return open<Panel>(26); }
    // Lets the first show settle past its 300 ms so that the text refresh makes values live.
    void settle_live(Panel& d)
    {
        tick_at(d, vx::engine_ms() + 400);
        settle(d);
    }
    // On a range row the slider is kept in m_sliders, while the widget registered under the row's
    // id is its caption, which label() returns.
    vx::Slider& slider(Panel& d, std::size_t row) { return *d.m_sliders[row]; }
    static const C_row_caption& label(Panel& d, std::size_t row)
    {
        // The cast gives null for a widget of another type and the result is dereferenced
        // unchecked, so pass only rows whose widget is a caption.
        return *std::dynamic_pointer_cast<C_row_caption>(d.f_own_widget(d.m_widget_ids[row]));
    }
};

TEST_F(MapFilesShowOrderTest, SortKeyPressesStepTheOptionWithTheForMeRuleOnTheLocalList)
{
    struct Case {
        bool server;
        Keys before;
        std::vector<int> after_each_press;
    };
    // On the server list kind 2 runs through four options, 21, 22, 23 and back to 20. On the local
    // list options 2 and 3 are passed over, so 21 goes straight to 20 and 11 to 10.
    const Case cases[] = {
        {true, {21, 0, 10, 31, 40}, {22, 23, 20}},
        {false, {21, 0, 10, 31, 40}, {20}},
        {false, {11, 0, 20, 31, 40}, {10}},
        {true, {11, 0, 20, 31, 40}, {12}},
    };
    for (const Case& c : cases) {
        g__LW.m_bl_server = c.server;
        set_keys(c.before);
        Panel& d = open_order();
        for (int expected : c.after_each_press) {
            press(442);
            tick(d);
            EXPECT_EQ(g__LOW.m_type_sort[0], expected) << "server " << c.server << " from " << c.before[0];
            // For 22 the tens pick the first text number of kind 2 and the units add 2 to it, so
            // the texts of a kind must be numbered consecutively in option order.
            EXPECT_EQ(d.f_get_order_str(0), mLE.getText(g__LOW.m_first_text_nr[expected / 10] + expected % 10, false));
        }
        // The button shows the key's current option.
        auto button = std::dynamic_pointer_cast<vx::Button>(d.f_own_widget(442));
        EXPECT_EQ(button->title_text(), d.f_get_order_str(0));
        EXPECT_EQ(vx::settings_get_integer("mfsop_v_0", -1), g__LOW.m_type_sort[0]);
    }
}

TEST_F(MapFilesShowOrderTest, FirstShowOnTheLocalListTurnsForMeOptionsOfTheFirstTwoKeysBack)
{
    struct Case {
        bool server;
        Keys before, after;
    };
    // Only ranks 0 and 1 are corrected, and only on the local list: in the first case 12 becomes
    // 10 while 22 at rank 2 stays. The correction keeps the kind and sets the option to 0.
    const Case cases[] = {
        {false, {12, 0, 22, 31, 40}, {10, 0, 22, 31, 40}},
        {false, {0, 23, 12, 31, 40}, {0, 20, 12, 31, 40}},
        {true, {12, 0, 22, 31, 40}, {12, 0, 22, 31, 40}},
    };
    for (const Case& c : cases) {
        g__LW.m_bl_server = c.server;
        set_keys(c.before);
        Panel& d = open_order();
        tick(d);
        EXPECT_EQ(keys(), c.after) << "server " << c.server;
    }
}

TEST_F(MapFilesShowOrderTest, ArrowsSwapKeysCyclically)
{
    set_keys({10, 21, 31, 0, 40});
    Panel& d = open_order();
    // 450 is the up arrow of rank 0, so it wraps round and swaps with rank 4. 462, the down arrow
    // of rank 4, wraps the other way and undoes that. 459 then swaps ranks 1 and 2, with no wrap.
    press(450);
    tick(d);
    EXPECT_EQ(keys(), (Keys{40, 21, 31, 0, 10}));
    press(462);
    tick(d);
    EXPECT_EQ(keys(), (Keys{10, 21, 31, 0, 40}));
    press(459);
    tick(d);
    EXPECT_EQ(keys(), (Keys{10, 31, 21, 0, 40}));
    EXPECT_EQ(vx::settings_get_integer("mfsop_v_1", -1), 31);
    // The arrows stand at the two ends of their key's button.
    const auto button = d.f_own_widget(443)->bounding_box();
    const auto up = d.f_own_widget(451)->bounding_box();
    const auto down = d.f_own_widget(459)->bounding_box();
    EXPECT_GT(up.x, button.x + button.width / 2);
    EXPECT_LT(down.x + down.width, button.x + button.width / 2);
    EXPECT_NEAR(up.y + up.height / 2, button.y + button.height / 2, 1);
}

TEST_F(MapFilesShowOrderTest, FiltersStepAndKeepEachOtherPossible)
{
    struct Case {
        int won, played, pressed, won_after, played_after;
    };
    // Won steps 302, 306, 307 and played steps 303, 304, 305, both cyclic. The pair 306 with 305
    // is not allowed, and the filter that was not pressed gives way: stepping won to 306 turns
    // played 305 into 304, and stepping played to 305 turns won 306 into 307.
    const Case cases[] = {
        {302, 305, 466, 306, 304}, {306, 303, 466, 307, 303}, {307, 304, 466, 302, 304},
        {306, 304, 467, 307, 305}, {302, 305, 467, 302, 303}, {302, 303, 467, 302, 304},
    };
    Panel& d = open_order();
    for (const Case& c : cases) {
        g__LOW.m_won_filter = c.won;
        g__LOW.m_played_filter = c.played;
        press(c.pressed);
        tick(d);
        EXPECT_EQ(g__LOW.m_won_filter, c.won_after) << c.won << "/" << c.played << " " << c.pressed;
        EXPECT_EQ(g__LOW.m_played_filter, c.played_after) << c.won << "/" << c.played << " " << c.pressed;
        auto button = std::dynamic_pointer_cast<vx::Button>(d.f_own_widget(466));
        EXPECT_EQ(button->title_text(), mLE.getText(c.won_after, false));
    }
}

TEST_F(MapFilesShowOrderTest, RangeSlidersKeepFirstNotAboveLastAndReachTheRecordOnlyWhenLive)
{
    g__LOW.m_area_bgn = 0;
    g__LOW.m_area_end = 4;
    Panel& d = open_order();
    // A slider counts two percent for each step of its range: area step 4 stands at 8, and the
    // maxima of 12 and 16 mean steps 6 and 8.
    EXPECT_EQ(slider(d, Panel::k_area_end_row).percent(), 8);
    EXPECT_EQ(slider(d, Panel::k_players_end_row).max_percent(), 12);
    EXPECT_EQ(slider(d, Panel::k_area_end_row).max_percent(), 16);
    // Not yet live: the slider moves but the record keeps its range.
    drag(slider(d, Panel::k_area_bgn_row), 6);
    settle(d);
    EXPECT_EQ(g__LOW.m_area_bgn, 0);

    settle_live(d);
    ASSERT_TRUE(d.m_bl_values_live);
    // 12 percent is step 6, above the last step 4, so the end slider is pushed up along with it
    // and both ends of the record become 6.
    drag(slider(d, Panel::k_area_bgn_row), 12);
    settle(d);
    EXPECT_EQ(slider(d, Panel::k_area_end_row).percent(), 12);
    EXPECT_EQ(g__LOW.m_area_bgn, 6);
    EXPECT_EQ(g__LOW.m_area_end, 6);
    // The opposite push: the end at 4 percent is step 2, and the beginning is pulled down from 6
    // to meet it.
    drag(slider(d, Panel::k_area_end_row), 4);
    settle(d);
    EXPECT_EQ(g__LOW.m_area_bgn, 2);
    EXPECT_EQ(g__LOW.m_area_end, 2);
    EXPECT_EQ(label(d, Panel::k_area_label_row).label().text(), mLE.getText(310, true, "15", "10", "15", "10"));
    // The save follows a few ticks later.
    tick(d, 3);
    EXPECT_EQ(vx::settings_get_integer("mfsop__map_size_end", -1), 2);
}

// Each of the four range sliders shows a caption of its own in every language.
TEST_F(MapFilesShowOrderTest, EveryRangeSliderShowsItsCaptionInEveryLanguage)
{
    // The language index is global, so it is put back after the loop. The checks inside are
    // EXPECT, which let the loop run on to that line after a failure.
    const int real_index = mLE.m_CurrentLanguageCode_index;
    for (int index = 0; index < int(mLE.m_Languages.size()); ++index) {
        mLE.m_CurrentLanguageCode_index = index;
        Panel& d = open_order();
        std::set<std::string> captions;
        for (std::size_t row : {Panel::k_players_bgn_row, Panel::k_players_end_row, Panel::k_area_bgn_row,
                                Panel::k_area_end_row}) {
            const C_row_caption& caption = label(d, row);
            const std::string& text = caption.label().text();
            EXPECT_TRUE(caption.visible()) << index << " row " << row;
            EXPECT_FALSE(text.empty() || text[0] == '<') << index << " row " << row << ": " << text;
            // The caption stands above its slider.
            EXPECT_GT(caption.position().y, slider(d, row).position().y) << index << " row " << row;
            captions.insert(text);
        }
        // The set drops equal texts, so a size of 4 means that no two sliders share a caption.
        EXPECT_EQ(captions.size(), 4u) << index;
    }
    mLE.m_CurrentLanguageCode_index = real_index;
}

TEST_F(MapFilesShowOrderTest, RangeLabelsAreRedWhenNoMapOfTheShownListFallsInside)
{
    C_Stat_counts counts;
    counts.m_players[8] = 3;  // three maps of eight players
    counts.m_areas[3] = 1;    // one map in the second area step
    struct Case {
        bool with_counts;
        int players_bgn, players_end, area_bgn, area_end;
        bool players_red, area_red;
    };
    // Players step 6 takes in the eight-player maps, so 0..6 is white and 0..5 red. The one
    // counted area lies in step 1: 1..1 is white, 2..8 red. Without any counts both labels are
    // red, even over the full ranges.
    const Case cases[] = {
        {true, 0, 6, 0, 8, false, false}, {true, 0, 5, 1, 1, true, false},
        {true, 6, 6, 2, 8, false, true},  {false, 0, 6, 0, 8, true, true},
    };
    for (const Case& c : cases) {
        g__ASW.m_counts_in_use = c.with_counts ? &counts : nullptr;
        g__LOW.m_players_bgn = c.players_bgn;
        g__LOW.m_players_end = c.players_end;
        g__LOW.m_area_bgn = c.area_bgn;
        g__LOW.m_area_end = c.area_end;
        Panel& d = open_order();
        settle_live(d);
        const vx::Color3 red{255, 130, 130}, white{255, 255, 255};
        EXPECT_EQ(label(d, Panel::k_players_label_row).label().color(), c.players_red ? red : white)
            << c.players_bgn << ".." << c.players_end;
        EXPECT_EQ(label(d, Panel::k_area_label_row).label().color(), c.area_red ? red : white)
            << c.area_bgn << ".." << c.area_end;
    }
}

TEST_F(MapFilesShowOrderTest, ResetRestoresTheDefaultsSavedTwoTicksAfterTheRelayout)
{
    // Every rank differs from its default here, so a key that Reset left alone would show.
    set_keys({40, 31, 21, 10, 0});
    g__LOW.m_won_filter = 306;
    g__LOW.m_played_filter = 304;
    g__LOW.m_players_bgn = 2;
    g__LOW.m_area_end = 3;
    Panel& d = open_order();
    settle_live(d);
    press(280);
    EXPECT_EQ(keys(), (Keys{10, 21, 31, 0, 40}));
    EXPECT_EQ(slider(d, Panel::k_area_end_row).percent(), 16);
    EXPECT_EQ(vx::settings_get_integer("mfsop__Won_by_me", -1), 306);  // the save before Reset
    // Reset changes the record and the sliders at once, but the store still holds 306 until the
    // timer has run twice.
    d.f_onTimer();
    d.f_onTimer();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(vx::settings_get_integer("mfsop_v_" + std::to_string(k), -1), g__LOW__default.m_type_sort[k]);
    EXPECT_EQ(vx::settings_get_integer("mfsop__Won_by_me", -1), 302);
    EXPECT_EQ(vx::settings_get_integer("mfsop__Played_by_me_All", -1), 303);
    EXPECT_EQ(vx::settings_get_integer("mfsop__maps_with_number_of_players_bgn", -1), 0);
    EXPECT_EQ(vx::settings_get_integer("mfsop__map_size_end", -1), 8);
}

TEST_F(MapFilesShowOrderTest, CloseAndBackReturnToTheMapListWhichShowsAnew)
{
    Panel& d = open_order();
    settle_live(d);
    press(164);
    EXPECT_EQ(g_Scene_now, 25);
    // Leaving drops the live flag, so the next show has to settle again before its sliders may
    // write to the record. Close and the back key are both checked for this.
    EXPECT_FALSE(d.m_bl_values_live);

    // The same dialog object is shown again, as opposed to a new one from open_order().
    g_Scene_now = 26;
    d.f_dialog_data__SET__first_show();
    settle_live(d);
    ASSERT_TRUE(d.m_bl_values_live);
    d.f_cancel_pressed();
    EXPECT_EQ(g_Scene_now, 25);
    EXPECT_FALSE(d.m_bl_values_live);
}

TEST_F(MapFilesShowOrderTest, StoredSettingsReadBackWithTheirRepairs)
{
    for (int k = 0; k < 5; ++k)
        vx::settings_set_integer("mfsop_v_" + std::to_string(k), Keys{10, 10, 10, 0, 40}[size_t(k)]);
    // 304 is a value of the played filter, not of the won filter, so loading falls back to 302.
    // 305 is valid for played and is kept.
    vx::settings_set_integer("mfsop__Won_by_me", 304);
    vx::settings_set_integer("mfsop__Played_by_me_All", 305);
    vx::settings_set_integer("mfsop__map_size_bgn", 3);
    gf_load_settings__mfsop();
    EXPECT_EQ(keys(), (Keys{10, 20, 30, 0, 40}));
    EXPECT_EQ(g__LOW.m_won_filter, 302);
    EXPECT_EQ(g__LOW.m_played_filter, 305);
    EXPECT_EQ(g__LOW.m_area_bgn, 3);
    // Loading repaired the record; saving writes the repaired keys over the stored ones, so rank 1
    // now reads 20 where 10 was.
    gf_save_new_settings__mfsop();
    EXPECT_EQ(vx::settings_get_integer("mfsop_v_1", -1), 20);
}

} // namespace

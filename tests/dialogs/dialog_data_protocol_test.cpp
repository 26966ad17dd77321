// The dialog data road: widgets -> values -> limits -> game data and back; rows received from
// another participant of an online set-up, on the fake clock.
#include "dialog_fixture.h"

namespace {

// A received row of the test dialog: its check box and its slider value, zeros elsewhere.
std::vector<uint8_t> row_of(int check, int slider, std::size_t length = 9)
{
    std::vector<uint8_t> row(length, 0);
    // Lengths 8 and 10 still carry both values, so such a row is wrong in its size alone. The test
    // guards against lengths of 2 or less, where the slider's index 2 would lie outside the
    // vector.
    if (length > TestDialog::kSlider_row) {
        row[TestDialog::kCheck_row] = static_cast<uint8_t>(check);
        row[TestDialog::kSlider_row] = static_cast<uint8_t>(slider);
    }
    return row;
}

int visible_bubbles(const CmyNodeScrollScalePanel& d)
{
    int n = 0;
    // A slot may hold no bubble at all, so the pointer is tested before the bubble is asked
    // whether it shows.
    for (const auto& bubble : d.m_bubbles)
        n += bubble && bubble->visible() ? 1 : 0;
    return n;
}

using Row = CmyNodeScrollScalePanel::E_received_row;

} // namespace

TEST_F(DialogTest, FirstShowPushesTheGameDataIntoTheWidgets)
{
    // The game data must be filled before enter, which runs the first show that copies it into the
    // widgets.
    data = {1, 4};
    TestDialog d(data);
    enter(d, 31);
    EXPECT_TRUE(d.m_check_boxes[TestDialog::kCheck_row]->selected());
    EXPECT_EQ(d.m_sliders[TestDialog::kSlider_row]->max_percent(), TestDialog::kSlider_max);
    // Level 4 is doubled on its way to the widget, so the slider stands at 8 of its 10.
    EXPECT_EQ(d.m_sliders[TestDialog::kSlider_row]->percent(), 8);
    EXPECT_TRUE(d.m_bl_values_rule);
    EXPECT_TRUE(d.m_bl_enabled);
}

TEST_F(DialogTest, SliderDraggedToAnOddPercentStoresAndShowsTheNextEven)
{
    TestDialog d(data);
    enter(d, 31);
    // The ticks run a relayout that is still counted down, so the window points below are taken
    // from widgets that have come to rest.
    tick(d, 2);
    vx::Slider& slider = *d.m_sliders[TestDialog::kSlider_row];
    // A finger down a tenth along a range of 10 (percent 1, stored as 2), dragged halfway (5).
    const vx::Vec2 from = window_point(slider, 0.1f);
    driver->touch_down(1, from.x, from.y);
    EXPECT_EQ(slider.percent(), 2);
    const vx::Vec2 p = window_point(slider, 0.5f);
    driver->touch_move(1, p.x, p.y);
    EXPECT_EQ(d.m_value_need_a[TestDialog::kSlider_row], 6);
    EXPECT_EQ(slider.percent(), 6);
    // The game data holds half the stored value, 6 / 2 = 3. An odd 5 would lose its remainder in
    // that division (5 / 2 = 2) and come back as 4, which is why the value is rounded first.
    EXPECT_EQ(data.level, 3);
    driver->touch_up(1, p.x, p.y);
    tick(d, 2);
    EXPECT_EQ(slider.percent(), 6);
    // The rounding from 5 to 6 must not leave a correction that asks for further checks.
    EXPECT_EQ(d.m_recheck_asked, 0);
}

TEST_F(DialogTest, TappedCheckBoxReachesTheGameData)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d, 2);
    tap_node(*d.m_check_boxes[TestDialog::kCheck_row]);
    // The game data is read without a tick in between, so the tap has to carry the value there
    // without waiting for f_onTimer.
    EXPECT_EQ(data.check, 1);
    EXPECT_EQ(d.m_value_need_a[TestDialog::kCheck_row], 1);
    tap_node(*d.m_check_boxes[TestDialog::kCheck_row]);
    EXPECT_EQ(data.check, 0);
}

TEST_F(DialogTest, ChecksStartedDuringACheckDoNothing)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d, 2);
    // Stays -1 until the callback has run, so the final 0 proves both that the callback was
    // reached and that nothing was nested.
    int nested_checks = -1;
    d.on_check = [&] {
        // The first callback takes the measurement; callbacks from later checks leave its result
        // alone.
        if (nested_checks >= 0)
            return;
        // The dialog counts a check before it calls on_check, so the outer check is already in
        // this number and the difference holds nested checks alone.
        const int before = d.checks;
        d.f_dialog_data__GET();
        d.f_dialog_data__SET();
        nested_checks = d.checks - before;
    };
    d.f_dialog_data__GET();
    EXPECT_EQ(nested_checks, 0);
}

// Starts each test with a shown dialog in an online set-up of two participants, past the time in
// which rows have to wait.
class ReceivedRowTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Set after the base SetUp, which resets the count to 0, and before the dialog is entered.
        // The base TearDown puts it back to 0.
        g__md___online_game_players_Q = 2;
        enter(dialog, 31);
        tick(dialog, 3);
        // A row is held back up to 300 ms after a layout; 400 ms puts the tests beyond that.
        driver->clock().advance(400);
    }

    // Keeps a reference to the base fixture's data, which is built earlier and destroyed later
    // than this member.
    TestDialog dialog{data};
};

TEST_F(ReceivedRowTest, EqualRowMarksAndLocksNothing)
{
    EXPECT_EQ(dialog.f_take_received_setup_row(row_of(0, 0)), Row::taken);
    EXPECT_EQ(visible_bubbles(dialog), 0);
    // Zero stands for no lock.
    EXPECT_EQ(dialog.m_disabled_until_ms, 0);
    EXPECT_TRUE(dialog.m_bl_enabled);
    // The recheck on the next tick settles.
    tick(dialog, 2);
    EXPECT_EQ(dialog.m_recheck_asked, 0);
}

TEST_F(ReceivedRowTest, OneDifferenceShowsOneMarkerAndLocksFor2000Ms)
{
    // The fake clock stands still between this line and the row, so the end of the lock can be
    // compared exactly.
    const std::int64_t t0 = vx::engine_ms();
    EXPECT_EQ(dialog.f_take_received_setup_row(row_of(1, 0)), Row::taken);
    EXPECT_EQ(visible_bubbles(dialog), 1);
    ASSERT_NE(dialog.m_bubbles[TestDialog::kCheck_row], nullptr);
    EXPECT_TRUE(dialog.m_bubbles[TestDialog::kCheck_row]->visible());
    EXPECT_EQ(dialog.m_disabled_until_ms, t0 + 2000);
    EXPECT_FALSE(dialog.m_bl_enabled);
    // The widget shows the received value; the recheck of the next tick writes the game data.
    EXPECT_TRUE(dialog.m_check_boxes[TestDialog::kCheck_row]->selected());
    EXPECT_EQ(data.check, 0);
    tick(dialog);
    EXPECT_EQ(data.check, 1);

    // Touching the marker hides it.
    const vx::Vec2 p = window_point(*dialog.m_bubbles[TestDialog::kCheck_row]);
    dialog.f_hide_touched_bubbles(p);
    EXPECT_EQ(visible_bubbles(dialog), 0);

    // The lock covers t0 + 1999 and ends at t0 + 2000, where the deadline also returns to 0.
    // tick_at runs its frame with 0 ms, so the clock stays exactly on the tested moment.
    tick_at(dialog, t0 + 1999);
    EXPECT_FALSE(dialog.m_bl_enabled);
    tick_at(dialog, t0 + 2000);
    EXPECT_TRUE(dialog.m_bl_enabled);
    EXPECT_EQ(dialog.m_disabled_until_ms, 0);
}

TEST_F(ReceivedRowTest, SecondDifferenceExtendsTheLock)
{
    const std::int64_t t0 = vx::engine_ms();
    ASSERT_EQ(dialog.f_take_received_setup_row(row_of(1, 0)), Row::taken);
    tick_at(dialog, t0 + 1000);
    // The check box value repeats the first row's, so the slider (4 against 0) is the one
    // difference that renews the lock.
    ASSERT_EQ(dialog.f_take_received_setup_row(row_of(1, 4)), Row::taken);
    // The new deadline counts from the second row and is not added to what was left: t0 + 3000,
    // not t0 + 4000.
    EXPECT_EQ(dialog.m_disabled_until_ms, t0 + 1000 + 2000);
    EXPECT_EQ(dialog.m_sliders[TestDialog::kSlider_row]->percent(), 4);
    // 2500 lies after the first deadline of 2000 and before the new one of 3000, so a lock that
    // was not extended would show here.
    tick_at(dialog, t0 + 2500);
    EXPECT_FALSE(dialog.m_bl_enabled);
    tick_at(dialog, t0 + 3000);
    EXPECT_TRUE(dialog.m_bl_enabled);
}

TEST_F(ReceivedRowTest, RowWithin300MsOfALayoutWaits)
{
    // A layout starts the waiting time anew. The limit is inclusive: at 300 ms the row waits, at
    // 301 ms it is taken.
    dialog.f_on_ScreenSizeChanged();
    driver->clock().advance(300);
    EXPECT_EQ(dialog.f_take_received_setup_row(row_of(1, 0)), Row::waits);
    // A row that waits leaves the widgets as they were, so the caller can offer the same row again
    // later.
    EXPECT_FALSE(dialog.m_check_boxes[TestDialog::kCheck_row]->selected());
    driver->clock().advance(1);
    EXPECT_EQ(dialog.f_take_received_setup_row(row_of(1, 0)), Row::taken);
}

TEST_F(ReceivedRowTest, RowTheWidgetsCannotShowIsRefusedAndChangesNothing)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> row;
    };
    // Each row breaks one rule: nine bytes for nine rows, even slider values up to 10, check boxes
    // of 0 or 1. 5 is within the range but odd; 12 is even but above 10.
    const Case cases[] = {
        {"too short", row_of(1, 2, 8)},
        {"too long", row_of(1, 2, 10)},
        {"odd slider value", row_of(0, 5)},
        {"slider above its range", row_of(0, 12)},
        {"check box of 2", row_of(2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy taken before the call, to show that a refusal leaves no part of the row behind.
        const std::vector<int> values = dialog.m_value_need_a;
        EXPECT_EQ(dialog.f_take_received_setup_row(c.row), Row::refused);
        EXPECT_EQ(dialog.m_value_need_a, values);
        EXPECT_EQ(dialog.m_disabled_until_ms, 0);
        EXPECT_TRUE(dialog.m_bl_enabled);
        EXPECT_EQ(visible_bubbles(dialog), 0);
        EXPECT_EQ(data.check, 0);
        EXPECT_EQ(data.level, 0);
    }
}

TEST_F(ReceivedRowTest, WithoutAnOnlineSetUpNoMarkerShows)
{
    // Cleared after the dialog was shown with two participants, so the count has to be looked up
    // when the row arrives. The row differs in both widgets and is still taken.
    g__md___online_game_players_Q = 0;
    EXPECT_EQ(dialog.f_take_received_setup_row(row_of(1, 2)), Row::taken);
    EXPECT_EQ(visible_bubbles(dialog), 0);
}

// A dialog whose limits correct a widget on every check still unlocks on time.
TEST_F(ReceivedRowTest, LockEndsOnTimeWhileCorrectionsArePending)
{
    ASSERT_EQ(dialog.f_take_received_setup_row(row_of(1, 0)), Row::taken);
    // The slider's range changes on every check, so every check corrects it again.
    dialog.on_check = [&] {
        // The range alternates between 10 after an even number of checks and 12 after an odd one,
        // so the values never settle. It overrides the maximum that the dialog's limits have just
        // set.
        dialog.m_slider_max_new[TestDialog::kSlider_row] = TestDialog::kSlider_max + dialog.checks % 2 * 2;
    };
    // The clock has not moved since the row was taken, so this is also the start of the lock.
    const std::int64_t t0 = vx::engine_ms();
    tick_at(dialog, t0 + 1000);
    EXPECT_GT(dialog.m_recheck_asked, 0);
    EXPECT_FALSE(dialog.m_bl_enabled);
    tick_at(dialog, t0 + 2000);
    // A recheck is still pending at the very tick that unlocks: the lock follows the clock and
    // does not wait for the values to settle.
    EXPECT_GT(dialog.m_recheck_asked, 0);
    EXPECT_TRUE(dialog.m_bl_enabled);
}

TEST(SetupTable, MyRowGetsNineSeatsOfUnknownValuesOnceTheTableHasItsPanels)
{
    C_setup_table table;
    CmyNodeScrollScalePanel::f_prepare_setup_table_row(table, 3, 4);
    // A table without panels is left empty rather than grown, so the call has to be repeated once
    // the table has its size.
    EXPECT_TRUE(table.empty());
    table.resize(14);
    CmyNodeScrollScalePanel::f_prepare_setup_table_row(table, 3, 4);
    ASSERT_EQ(table[3].size(), 9u);
    // Seat 8 is the last of the nine. Its four values, as many as the call asked for, hold 127 for
    // unknown.
    EXPECT_EQ(table[3][8], std::vector<uint8_t>(4, 127));
    EXPECT_TRUE(table[2].empty());
}

// Left alone, a shown dialog lays itself out and checks its values a few times, then rests.
TEST_F(DialogTest, DialogLeftAloneSettles)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d, 10);
    const int layouts = d.layouts;
    const int checks = d.checks;
    EXPECT_LE(layouts, 3);
    // Ten ticks are enough to settle; in the next ninety neither counter may move.
    tick(d, 90);
    EXPECT_EQ(d.layouts, layouts);
    EXPECT_EQ(d.checks, checks);
    EXPECT_EQ(d.m_recheck_asked, 0);
}

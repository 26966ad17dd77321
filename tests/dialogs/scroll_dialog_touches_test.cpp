// The fingers on a scrollable dialog as the main scene hands them over: the pinch within the
// zoom limits, its dead zone and its fold into the zoom, the edit-box fonts after a pinch, the
// markers a finger touches, and the tap test of the two lists.
#include "dialog_fixture.h"

#include "dialogs/list_tap.h"

#include <cmath>
#include <functional>

namespace {

// All three positions of the touch are the same point, so it carries no movement of its own;
// movement comes from successive calls.
vx::Touch finger(int id, float x, float y) { return {id, {x, y}, {x, y}, {x, y}}; }

// Two fingers `d` pixels apart on a horizontal line.
std::vector<vx::Touch> fingers_apart(float d) { return {finger(0, 300, 300), finger(1, 300 + d, 300)}; }

class ScrollDialogTouches : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        enter(dialog, 31);
        tick(dialog, 2);
        // With these bounds a pinch that starts at zoom z can reach ratios from 0.5 / z to 2 / z.
        dialog.m_zoom_min = 0.5f;
        dialog.m_zoom_max = 2;
    }
    // A pinch that starts `from` pixels apart and ends the move `to` pixels apart.
    void pinch(float from, float to)
    {
        // The first move repeats the starting distance, so the second one is measured against
        // `from`. The fingers stay down afterwards; a test ends the pinch itself by lifting or
        // cancelling.
        dialog.f_touches_began(fingers_apart(from));
        dialog.f_touches_moved(fingers_apart(from));
        dialog.f_touches_moved(fingers_apart(to));
    }
    float shown_scale() const { return dialog.m_zoom_node->scale_x(); }

    TestDialog dialog{data};
};

} // namespace

TEST_F(ScrollDialogTouches, PinchFollowsTheFingersAndStopsAtEachBound)
{
    struct Case {
        float zoom, to, ratio;
    };
    // The bounds apply to zoom times ratio, not to the ratio alone. From zoom 0.5, fingers going
    // from 100 to 500 ask for 5, but 2 / 0.5 allows 4; from zoom 2 any spreading stays at 1.
    const Case cases[] = {
        {1, 150, 1.5f}, {1, 60, 0.6f}, {1, 300, 2}, {1, 20, 0.5f}, {2, 150, 1}, {0.5f, 40, 1}, {0.5f, 500, 4},
    };
    for (const Case& c : cases) {
        dialog.m_zoom = c.zoom;
        pinch(100, c.to);
        EXPECT_FLOAT_EQ(dialog.m_zoom_base, c.ratio) << c.zoom << " to " << c.to;
        EXPECT_FLOAT_EQ(shown_scale(), c.zoom * c.ratio) << c.zoom << " to " << c.to;
        EXPECT_FLOAT_EQ(dialog.m_last_scroll_y, 99999);
        // Ends the pinch without folding it into the zoom, so the next case starts clean.
        dialog.f_touches_cancelled();
    }
}

TEST_F(ScrollDialogTouches, DistanceChangesOfHalfAPixelOrLessDoNothing)
{
    pinch(100, 150);
    struct Case {
        float to, ratio;
    };
    // Each step is measured from the last distance that counted.
    const Case steps[] = {{150.5f, 1.5f}, {149.5f, 1.5f}, {150.7f, 1.507f}, {151.1f, 1.507f}, {151.3f, 1.513f}};
    // 150.5 and 149.5 are both exactly 0.5 from 150 and are ignored. 150.7 counts and becomes the
    // new reference, so 151.1 is only 0.4 away and ignored, while 151.3 is 0.6 away and counts.
    // The ratio itself is still taken from the starting distance of 100.
    for (const Case& c : steps) {
        dialog.f_touches_moved(fingers_apart(c.to));
        EXPECT_NEAR(dialog.m_zoom_base, c.ratio, 1e-6f) << c.to;
    }
}

TEST_F(ScrollDialogTouches, LiftingFoldsThePinchIntoTheZoomAndTheNextPinchStartsFromIt)
{
    dialog.m_zoom = 0.8f;
    pinch(100, 150);
    dialog.f_touch_ended(fingers_apart(150)[1], 1);
    // 0.8 x 1.5 = 1.2 is stored as soon as the first of the two fingers lifts, and the ratio
    // returns to 1.
    EXPECT_FLOAT_EQ(dialog.m_zoom, 1.2f);
    EXPECT_FLOAT_EQ(dialog.m_zoom_base, 1);
    dialog.f_touch_ended(fingers_apart(150)[0], 1);
    // Lifting the last finger must not multiply the ratio in a second time.
    EXPECT_FLOAT_EQ(dialog.m_zoom, 1.2f);
    // The bound now leaves a ratio of 2 / 1.2 at most.
    pinch(100, 400);
    // Fingers going from 100 to 400 ask for 1.2 x 4 = 4.8, which the upper bound cuts to 2.
    EXPECT_FLOAT_EQ(dialog.m_zoom * dialog.m_zoom_base, 2);
}

TEST_F(ScrollDialogTouches, CancelledPinchKeepsTheZoom)
{
    pinch(100, 150);
    dialog.f_touches_cancelled();
    // A lift that arrives after the cancel must not fold the abandoned ratio of 1.5 into the zoom.
    dialog.f_touch_ended(finger(0, 300, 300), 1);
    EXPECT_FLOAT_EQ(dialog.m_zoom, 1);
    EXPECT_EQ(dialog.m_touch_fingers_Q, 1);
}

TEST_F(ScrollDialogTouches, EditBoxFontsComeBackAfterTwoFingersOnly)
{
    vx::EditBox& box = *dialog.m_edit_boxes[TestDialog::kEdit_row];
    const float laid_out = dialog.m_edit_font_size[TestDialog::kEdit_row];
    ASSERT_GT(laid_out, 0);
    struct Case {
        std::vector<vx::Touch> began;
        bool restored;
    };
    const Case cases[] = {{{finger(0, 300, 300)}, false}, {fingers_apart(100), true}};
    for (const Case& c : cases) {
        // 99 is a size the layout did not choose. After two fingers the laid-out size returns,
        // rounded down to a whole number; after one finger 99 stays.
        box.set_font_size(99);
        dialog.f_touches_began(c.began);
        dialog.f_touch_ended(c.began.front(), 1);
        EXPECT_FLOAT_EQ(box.font_size(), c.restored ? std::floor(laid_out) : 99) << c.began.size() << " fingers";
    }
}

TEST_F(ScrollDialogTouches, TheDialogsOwnZoomOutIsKeptByTheNextTouch)
{
    dialog.f_zoom_out_max();
    dialog.f_touches_began({finger(0, 300, 300)});
    // Only the product is checked, since that is the scale shown; it has to stay at the lower
    // bound of 0.5 after the touch.
    EXPECT_FLOAT_EQ(dialog.m_zoom * dialog.m_zoom_base, 0.5f);
}

TEST_F(ScrollDialogTouches, BeganKeepsTheScrollPositionAsAShareOfTheContainer)
{
    vx::ScrollView& view = *dialog.m_scroll_view;
    view.set_inner_container_size({400, 1000});
    view.set_inner_container_position({0, -250});
    dialog.f_touches_began({finger(0, 300, 300)});
    // The position is read back from the view, so the check holds even if the view adjusts the
    // -250 it was given. Unadjusted, the share is -250 / -1000 = 0.25.
    EXPECT_FLOAT_EQ(dialog.m_scroll_ratio_to_restore, view.inner_container_position().y / -1000);
    EXPECT_EQ(dialog.m_touch_start.x, 300);
}

// An online set-up, where a row received from another participant shows markers.
class MarkerTouches : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Set before the dialog is entered, so that it is built as part of an online set-up.
        g__md___online_game_players_Q = 2;
        enter(dialog, 31);
        tick(dialog, 3);
        driver->clock().advance(400);
    }
    // Shows the check box row's marker; its centre in window pixels.
    vx::Vec2 show_marker()
    {
        // One test calls this several times on the same dialog, so any time limit left from an
        // earlier round is cleared first.
        dialog.m_disabled_until_ms = 0;
        std::vector<uint8_t> row(9, 0);
        // Sends the opposite of the box's present state, so each call brings a real change to this
        // row.
        row[TestDialog::kCheck_row] = !dialog.m_check_boxes[TestDialog::kCheck_row]->selected();
        EXPECT_EQ(dialog.f_take_received_setup_row(row), CmyNodeScrollScalePanel::E_received_row::taken);
        EXPECT_TRUE(marker().visible());
        return window_point(marker());
    }
    vx::Sprite& marker() { return *dialog.m_bubbles[TestDialog::kCheck_row]; }

    TestDialog dialog{data};
};

TEST_F(MarkerTouches, AOneFingerTouchHidesTheMarkerItHitsATwoFingerOneDoesNot)
{
    // Began, moved and ended are tried one by one, as each of them alone has to hide a marker
    // under the finger.
    const std::function<void(vx::Vec2)> one_finger_phases[] = {
        [&](vx::Vec2 p) { dialog.f_touches_began({finger(0, p.x, p.y)}); },
        [&](vx::Vec2 p) { dialog.f_touches_moved({finger(0, p.x, p.y)}); },
        [&](vx::Vec2 p) { dialog.f_touch_ended(finger(0, p.x, p.y), 1); },
    };
    for (const auto& phase : one_finger_phases) {
        const vx::Vec2 p = show_marker();
        // A miss comes first, 800 pixels to the right, to show that the position counts and not
        // just the touch.
        phase({p.x + 800, p.y});
        EXPECT_TRUE(marker().visible());
        phase(p);
        EXPECT_FALSE(marker().visible());
        // Lets two seconds pass in the dialog before the marker is shown again for the next phase.
        tick_at(dialog, vx::engine_ms() + 2000);
    }
    const vx::Vec2 p = show_marker();
    // The first finger is right on the marker, so only the presence of the second one keeps it
    // visible.
    dialog.f_touches_began({finger(0, p.x, p.y), finger(1, p.x + 100, p.y)});
    EXPECT_TRUE(marker().visible());
}

TEST(ListTap, TravelBelowAnEighthOfTheSmallerSideInsideTheListEdgesIncluded)
{
    const vx::Size window{1280, 720};  // an eighth of 720 is 90
    const vx::Rect list{100, 200, 400, 300}; // from the bottom: y 200..500, so from the top 220..520
    struct Case {
        vx::Vec2 start, lifted;
        bool tap;
    };
    // Travel has to stay strictly below 90: 89.9 is a tap, 90 is not, sideways or downwards. In
    // the edge cases both points are the same, so the list bounds alone decide: x from 100 to 500
    // and y from 220 to 520 count as inside, and a tenth of a pixel beyond does not.
    const Case cases[] = {
        {{300, 300}, {300, 300}, true},   {{300, 300}, {389.9f, 300}, true}, {{300, 300}, {390, 300}, false},
        {{300, 300}, {300, 389.9f}, true}, {{100, 300}, {100, 300}, true},   {{99.9f, 300}, {99.9f, 300}, false},
        {{500, 300}, {500, 300}, true},   {{500.1f, 300}, {500.1f, 300}, false}, {{300, 220}, {300, 220}, true},
        {{300, 219.9f}, {300, 219.9f}, false}, {{300, 520}, {300, 520}, true}, {{300, 520.1f}, {300, 520.1f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gf_is_list_tap(c.start, c.lifted, list, window), c.tap)
            << c.start.x << "," << c.start.y << " -> " << c.lifted.x << "," << c.lifted.y;
}

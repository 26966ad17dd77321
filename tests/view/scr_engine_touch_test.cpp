// Fingers on the map: taps told apart from drags, the clamp into the limits, and the pinch.
#include "scr_engine_fixture.h"

#include <array>
#include <vector>

TEST_F(ScrEngineTest, TapsAreToldApartFromDrags)
{
    struct Move
    {
        float x, y;
        bool follow;
    };
    struct Case
    {
        const char* name;
        std::vector<Move> moves;
        bool strict;
        bool tap;
        std::array<int, 2> offset_at_lift;
    };
    const Case cases[] = {
        {"still", {}, true, true, {100, 50}},
        {"at the threshold", {{305, 203, true}}, true, true, {105, 47}},
        {"without follow", {{305, 203, false}}, true, true, {100, 50}},
        {"past the threshold", {{306, 203, true}}, true, false, {106, 47}},
        {"back to the start", {{330, 200, true}, {300, 200, true}}, true, false, {100, 50}},
        {"dragged, not strict", {{330, 200, true}}, false, false, {130, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        se.reset__m_viewRect(0, 0, 5000, 5000); // a view far larger than the screen: no clamp
        se.reset__m_viewRectIronLimitOffset(5000, 5000, 5000, 5000, 0, 0);
        set_view(2, 100, 50);
        se.multitouchPressEvent(300, 200, 1);
        EXPECT_EQ(se.m_fingers_down_Q, 1);
        float lift_x = 300, lift_y = 200;
        for (const Move& m : c.moves) {
            se.multitouchMoveEvent(m.x, m.y, 1, m.follow);
            lift_x = m.x;
            lift_y = m.y;
        }
        EXPECT_EQ(se.m_offset, c.offset_at_lift);
        wx = wy = -1;
        EXPECT_EQ(lift(1, lift_x + 0.6f, lift_y + 0.6f, c.strict), c.tap);
        if (c.tap) {
            // The world point of the lift position, cut to whole pixels.
            EXPECT_FLOAT_EQ(wx, (lift_x - c.offset_at_lift[0]) / 2);
            EXPECT_FLOAT_EQ(wy, (600 - lift_y - c.offset_at_lift[1]) / 2);
        } else {
            EXPECT_EQ(wx, -1); // nothing written
        }
        EXPECT_EQ(se.m_fingers_down_Q, 0);
        EXPECT_EQ(se.m_bl_tap_possible, 1);
        EXPECT_EQ(se.m_bl_scrolling, 0);
        EXPECT_EQ(se.m_show_state, 1); // the base view is planned again
    }
}

TEST_F(ScrEngineTest, DragDeltaIsMeasuredUpwards)
{
    se.multitouchPressEvent(300, 200, 1);
    se.multitouchMoveEvent(290.5f, 230.9f, 1, false);
    EXPECT_EQ(se.m_drag_delta, (std::array<int, 2>{-9, -30}));
}

TEST_F(ScrEngineTest, ASecondFingerEndsTapDetection)
{
    se.multitouchPressEvent(300, 200, 1);
    se.multitouchPressEvent(400, 200, 2);
    EXPECT_EQ(se.m_fingers_down_Q, 2);
    EXPECT_EQ(se.m_bl_tap_possible, 0);
    EXPECT_FALSE(lift(2, 400, 200));
    EXPECT_FALSE(lift(1, 300, 200));
    EXPECT_EQ(se.m_fingers_down_Q, 0);
    EXPECT_EQ(se.m_bl_tap_possible, 1);

    // A release with no finger counted is a position only for the brush (not strict).
    EXPECT_FALSE(lift(7, 300, 200, true));
    EXPECT_TRUE(lift(7, 300, 200, false));
}

TEST_F(ScrEngineTest, DragIsHeldInsideTheLimits)
{
    // At zoom 30 the map is 1815 by 1200 pixels; the limits let its edges come 300 px (x) and
    // 180 px (y) into the window.
    set_map_view();
    struct Case
    {
        float dx, dy; // finger movement, x right, y down
        std::array<int, 2> offset;
    };
    const Case cases[] = {
        {50, -20, {-350, -280}},
        {900, -700, {315, 180}},
        {-1600, 900, {-1085, -780}},
    };
    for (const Case& c : cases) {
        set_view(30, -400, -300);
        se.multitouchPressEvent(500, 300, 1);
        se.multitouchMoveEvent(500 + c.dx, 300 + c.dy, 1, true);
        EXPECT_EQ(se.m_offset, c.offset) << c.dx << ", " << c.dy;
        // Nothing eases while the finger is down.
        se.m_show_state = 1;
        se.fixViewport();
        EXPECT_EQ(se.m_offset, c.offset);
        EXPECT_EQ(se.m_show_state, 1);
        lift(1, 500 + c.dx, 300 + c.dy);
    }
}

TEST_F(ScrEngineTest, DragAtTheFitZoomKeepsTheMapCentred)
{
    set_map_view();
    set_view(15, 46, 0);
    se.multitouchPressEvent(500, 300, 1);
    se.multitouchMoveEvent(700, 100, 1, true);
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{46, 0}));
}

class ScrEnginePinchTest : public ScrEngineTest
{
protected:
    // A 100 by 100 view with world margins of 50: at zoom 20 the clamp leaves the view alone.
    void SetUp() override
    {
        se.reset__m_viewRect(0, 0, 100, 100);
        se.reset__m_viewRectIronLimitOffset(50, 50, 50, 50, 0, 0);
        set_view(20, -500, -500);
        se.multitouchPressEvent(300, 200, 1);
        se.multitouchPressEvent(500, 200, 2);
    }

    // The world point under a screen point at the current zoom and offset.
    std::array<float, 2> world_at(float x, float y) const
    {
        return {(x - se.m_offset[0]) / se.m_zoom, (600 - y - se.m_offset[1]) / se.m_zoom};
    }
};

TEST_F(ScrEnginePinchTest, ZoomsAboutTheFirstFinger)
{
    const std::array<float, 2> under_first = world_at(300, 200);
    se.multitouchMoveEvent(700, 200, 2, true);
    EXPECT_FLOAT_EQ(se.m_zoom, 40);
    EXPECT_FLOAT_EQ(se.m_zoom_inv, 1 / 40.0f);
    EXPECT_EQ(world_at(300, 200), under_first);

    // The point follows the first finger, not the middle between the two.
    se.multitouchMoveEvent(460, 520, 1, true);
    EXPECT_FLOAT_EQ(se.m_zoom, 40);
    EXPECT_EQ(world_at(460, 520), under_first);
}

TEST_F(ScrEnginePinchTest, ZoomStaysWithinItsFloorAndCeiling)
{
    se.m_zoom_max = 30;
    se.multitouchMoveEvent(700, 200, 2, true);
    EXPECT_FLOAT_EQ(se.m_zoom, 30);
    se.multitouchMoveEvent(320, 200, 2, true);
    EXPECT_FLOAT_EQ(se.m_zoom, se.m_zoom_min_limits);
    EXPECT_FLOAT_EQ(se.m_zoom_min_limits, 3);
    // Fingers on one point change nothing.
    const float zoom = se.m_zoom;
    se.multitouchMoveEvent(300, 200, 2, true);
    EXPECT_FLOAT_EQ(se.m_zoom, zoom);
}

TEST_F(ScrEnginePinchTest, LiftingOneFingerLetsTheOtherDragOnWithoutAJump)
{
    se.multitouchMoveEvent(700, 200, 2, true);
    const std::array<int, 2> after_pinch = se.m_offset;
    EXPECT_FALSE(lift(2, 700, 200));
    EXPECT_EQ(se.m_fingers_down_Q, 1);
    EXPECT_EQ(se.m_offset, after_pinch);
    se.multitouchMoveEvent(312, 195, 1, true);
    EXPECT_FLOAT_EQ(se.m_zoom, 40);
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{after_pinch[0] + 12, after_pinch[1] + 5}));
    EXPECT_FALSE(lift(1, 312, 195));
    EXPECT_EQ(se.m_fingers_down_Q, 0);
}

TEST_F(ScrEngineTest, AViewChangeLiftsEveryFinger)
{
    se.multitouchPressEvent(300, 200, 1);
    se.multitouchPressEvent(400, 200, 2);
    se.reset__m_viewRect(0, 0, 50, 30);
    EXPECT_EQ(se.m_fingers_down_Q, 0);
    EXPECT_EQ(se.m_touch_now.at(1).x, CScrEngine::k_lifted_x);
    EXPECT_EQ(se.m_touch_now.at(2).x, CScrEngine::k_lifted_x);
    // The same id pressed again is a new finger.
    se.multitouchPressEvent(10, 20, 1);
    EXPECT_EQ(se.m_fingers_down_Q, 1);
    EXPECT_TRUE(lift(1, 10, 20));
}

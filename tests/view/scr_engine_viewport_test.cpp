// The per-frame step: eased returns, shows through the view list, the intro and the zoom changes.
#include "scr_engine_fixture.h"

#include <array>
#include <cmath>
#include <string>

TEST_F(ScrEngineTest, FirstFrameEasesIntoTheFitZoom)
{
    set_map_view();
    const int64_t t0 = now();
    se.fixViewport();
    EXPECT_EQ(se.m_show_state, 2);
    EXPECT_FLOAT_EQ(se.m_zoom_to, 15);
    EXPECT_EQ(se.m_offset_to, (std::array<int, 2>{46, 0}));
    EXPECT_EQ(se.m_show_end_ms - t0, 153); // 1 s shortened by 46 px of 300
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{0, 0}));
    EXPECT_FLOAT_EQ(se.m_zoom, 1);

    // Power 3, easing out: most of the way is done in the first half.
    advance(76);
    se.fixViewport();
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{40, 0}));
    EXPECT_NEAR(se.m_zoom, 13.2155f, 1e-3);

    advance(77);
    se.fixViewport();
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{46, 0}));
    EXPECT_FLOAT_EQ(se.m_zoom, 15);
    EXPECT_FLOAT_EQ(se.m_zoom_inv, 1 / 15.0f);
    EXPECT_EQ(se.m_show_state, 0);
    EXPECT_EQ(se.m_show_start_ms, 0);
}

TEST_F(ScrEngineTest, ReleaseEasesBackQuickerForShorterWays)
{
    // At zoom 30 the map's left edge belongs at the window's left edge, its bottom at the bottom.
    set_map_view();
    struct Case
    {
        std::array<int, 2> from;
        std::array<int, 2> to;
        int duration_ms;
    };
    const Case cases[] = {
        {{315, 180}, {15, 0}, 1000},
        {{165, 0}, {15, 0}, 500},
        {{-400, -300}, {-400, -300}, 0},
    };
    for (const Case& c : cases) {
        set_view(30, c.from[0], c.from[1]);
        se.multitouchPressEvent(500, 300, 1);
        lift(1, 500, 300);
        const int64_t t0 = now();
        se.fixViewport();
        EXPECT_EQ(se.m_offset_to, c.to);
        EXPECT_EQ(se.m_show_end_ms - t0, c.duration_ms);
        EXPECT_FLOAT_EQ(se.m_zoom_to, 30); // the base view keeps a zoom above its floor
        advance(c.duration_ms);
        se.fixViewport();
        EXPECT_EQ(se.m_offset, c.to);
        EXPECT_EQ(se.m_show_state, 0);
    }

    // Half way of the long return.
    set_view(30, 315, 180);
    se.m_show_state = 1;
    se.fixViewport();
    advance(500);
    se.fixViewport();
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{52, 22}));
}

TEST_F(ScrEngineTest, ZoomCloseToOneSnapsToExactlyOne)
{
    se.reset__m_viewRect(0, 0, 2000, 1200); // fit 0.5: the zoom is left where it is
    for (float zoom : {0.995f, 1.009f, 0.98f}) {
        set_view(zoom, 0, 0);
        se.m_show_state = 1;
        se.fixViewport();
        advance(1000);
        se.fixViewport();
        const float expected = zoom == 0.98f ? 0.98f : 1.0f;
        EXPECT_EQ(se.m_zoom, expected) << zoom;
        EXPECT_EQ(se.m_zoom_inv, 1 / expected);
    }
}

TEST_F(ScrEngineTest, ZoomToAllFillsTheWindowInThreeFrames)
{
    set_map_view();
    se.fixViewport();
    advance(1000);
    se.fixViewport();
    ASSERT_FLOAT_EQ(se.m_zoom, 15);

    se.f_zoom_to_all(0, false);
    for (int frame = 0; frame < 3; ++frame) {
        advance(16);
        se.fixViewport();
    }
    EXPECT_FLOAT_EQ(se.m_zoom, se.m_fit_x); // the larger fit scale
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{-4, -33}));
    EXPECT_EQ(se.m_show_nr, 0);
    EXPECT_EQ(se.m_show_state, 0);
    EXPECT_EQ(se.m_p_view, &se.ma_ViewToShow_array[0]);

    // The next plain return of the base view restores the fit-inside mode.
    se.multitouchPressEvent(500, 300, 1);
    lift(1, 500, 300);
    se.fixViewport();
    EXPECT_EQ(se.m_bl_fit_inside, 1);
    EXPECT_FLOAT_EQ(se.m_zoom_min_view, 15);
}

TEST_F(ScrEngineTest, APressDuringAShowStepsItOn)
{
    struct Case
    {
        int next_mode;
        int show_nr_after_press;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}};
    for (const Case& c : cases) {
        set_map_view();
        set_view(30, -400, -300);
        const std::string entry = ";-,-,-,-, 3, " + std::to_string(c.next_mode);
        se.f_reload__ma_ViewToShow_array__i(entry + entry + entry);
        se.f_start__ma_ViewToShow_array__show();
        se.fixViewport();
        advance(1000);
        se.fixViewport();
        const float zoom_mid_show = se.m_zoom;

        se.multitouchPressEvent(500, 300, 1);
        EXPECT_EQ(se.m_show_nr, c.show_nr_after_press) << c.next_mode;
        EXPECT_EQ(se.m_fingers_down_Q, 0); // not a finger of a gesture
        EXPECT_FLOAT_EQ(se.m_zoom, c.next_mode == 0 ? zoom_mid_show : 15);
        // Moves and the lift during a show leave the view alone.
        const std::array<int, 2> offset = se.m_offset;
        se.multitouchMoveEvent(700, 100, 1, true);
        EXPECT_EQ(se.m_offset, offset);
        EXPECT_FALSE(lift(1, 700, 100));

        // The show ends in the base view.
        for (int frame = 0; frame < 8; ++frame) {
            advance(3000);
            se.fixViewport();
        }
        EXPECT_EQ(se.m_show_nr, 0);
        EXPECT_EQ(se.m_show_state, 0);
        EXPECT_FLOAT_EQ(se.m_zoom, 15);
        EXPECT_EQ(se.m_offset, (std::array<int, 2>{46, 0}));
    }
}

TEST_F(ScrEngineTest, IntroGrowsTheMapFromAPointIntoItsPlace)
{
    set_map_view();
    se.m_intro_countdown = 2;
    se.fixViewport();
    EXPECT_LT(std::fabs(se.m_zoom), 1e-3f);
    EXPECT_EQ(se.m_intro_countdown, 1);
    advance(16);
    se.fixViewport();
    EXPECT_EQ(se.m_intro_countdown, 0);
    EXPECT_FLOAT_EQ(se.m_zoom, 15);
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{46, 0}));
}

TEST_F(ScrEngineTest, ZoomChangeKeepsThePointAtTheShiftedScreenCentre)
{
    struct Case
    {
        std::array<int, 4> window;
        float pivot_x, pivot_y; // screen point (w/2 - L, h/2 - T)
    };
    const Case cases[] = {{{0, 0, 1000, 600}, 500, 300}, {{150, 100, 850, 500}, 350, 200}};
    for (const Case& c : cases) {
        se.reset__m_viewRectWnd(c.window[0], c.window[1], c.window[2], c.window[3]);
        set_view(20, -100, -50);
        float before_x = 0, before_y = 0;
        se.f_world_from_screen(c.pivot_x, c.pivot_y, before_x, before_y);
        se.fix__viewPointOffset_after_zoom_change(28);
        EXPECT_FLOAT_EQ(se.m_zoom, 28);
        EXPECT_FLOAT_EQ(se.m_zoom_inv, 1 / 28.0f);
        EXPECT_EQ(se.m_show_state, 1);
        EXPECT_NEAR((c.pivot_x - se.m_offset[0]) / 28, before_x, 1 / 28.0);
        EXPECT_NEAR((600 - c.pivot_y - se.m_offset[1]) / 28, before_y, 1 / 28.0);
    }
}

TEST_F(ScrEngineTest, SlowFramesZoomInOnceFourAreKnown)
{
    for (int frame = 1; frame <= 4; ++frame) {
        advance(1500);
        se.f_possible_zoom_IN_on_low_fps(static_cast<int>(now() - 1500));
        EXPECT_FLOAT_EQ(se.m_zoom, 1);
    }
    se.m_show_state = 0;
    advance(1500);
    se.f_possible_zoom_IN_on_low_fps(static_cast<int>(now() - 1500));
    EXPECT_FLOAT_EQ(se.m_zoom, 1.5f);
    EXPECT_EQ(se.m_show_state, 1);
    // Quick frames bring the mean down again.
    for (int frame = 0; frame < 4; ++frame) {
        advance(16);
        se.f_possible_zoom_IN_on_low_fps(static_cast<int>(now() - 16));
    }
    EXPECT_FLOAT_EQ(se.m_zoom, 1.5f);
}

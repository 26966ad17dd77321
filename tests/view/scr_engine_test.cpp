// The scroller's construction, its view rectangle and limits, the view list and the conversions.
#include "scr_engine_fixture.h"

#include <array>

TEST_F(ScrEngineTest, ConstructionFillsTheScreenAtZoomOne)
{
    EXPECT_EQ(se.m_viewRectWnd, (std::array<int, 4>{0, 0, 1000, 600}));
    EXPECT_EQ(se.m_wnd_w, 1000);
    EXPECT_EQ(se.m_wnd_h, 600);
    EXPECT_EQ(se.m_screen_h, 600);
    ASSERT_EQ(se.ma_ViewToShow_array.size(), 1u);
    ASSERT_EQ(se.m_p_view, &se.ma_ViewToShow_array[0]);
    const CScrEngine::CViewToShow& base = se.ma_ViewToShow_array[0];
    EXPECT_EQ(base.m_viewRect, (std::array<float, 4>{0, 0, 1000, 600}));
    EXPECT_FLOAT_EQ(base.m_duration_s, 1);
    EXPECT_EQ(base.m_ease_power, 3);
    EXPECT_EQ(base.m_bl_ease_out, 1);
    EXPECT_EQ(base.m_bl_fixed_duration, 0);
    EXPECT_EQ(base.m_next_mode, 0);
    EXPECT_FLOAT_EQ(se.m_zoom, 1);
    EXPECT_FLOAT_EQ(se.m_zoom_min_view, 1);
    EXPECT_FLOAT_EQ(se.m_zoom_max, 1000);
    EXPECT_FLOAT_EQ(se.m_zoom_min, 0.1f);
    EXPECT_EQ(se.m_drag_threshold_px, 8);
    EXPECT_EQ(se.m_show_state, 1);
    EXPECT_EQ(se.m_bl_tap_possible, 1);
    EXPECT_EQ(se.m_offset_shown, (std::array<int, 2>{-1, -1}));
}

TEST_F(ScrEngineTest, MapRectangleGivesFitScalesAndLimits)
{
    set_map_view();
    EXPECT_NEAR(se.m_fit_x, 16.667f, 1e-3);
    EXPECT_FLOAT_EQ(se.m_fit_y, 15);
    EXPECT_FLOAT_EQ(se.m_zoom_min_view, 15);
    EXPECT_FLOAT_EQ(se.m_zoom_min_limits, 6);
    EXPECT_EQ(se.m_p_view->m_limit, (std::array<float, 4>{-300, -180, -300, -180}));
    EXPECT_EQ(se.m_p_view->m_limit_min, -300);
    EXPECT_FLOAT_EQ(se.m_p_view->m_limit_max, 0);

    // Filling the window takes the larger fit scale.
    se.m_bl_fit_inside = 0;
    se.refresh__m_viewRectWnd();
    EXPECT_NEAR(se.m_zoom_min_view, 16.667f, 1e-3);
}

TEST_F(ScrEngineTest, WindowMarginsShrinkTheFitAndPlaceTheMapInside)
{
    set_map_view();
    se.m_show_state = 0;
    se.reset__m_viewRectWnd(150, 100, 850, 500);
    EXPECT_EQ(se.m_show_state, 1);
    se.refresh__m_viewRectWnd();
    EXPECT_EQ(se.m_wnd_w, 700);
    EXPECT_EQ(se.m_wnd_h, 400);
    EXPECT_FLOAT_EQ(se.m_zoom_min_view, 10);
    EXPECT_FLOAT_EQ(se.m_zoom_min_limits, 4);
    EXPECT_EQ(se.m_p_view->m_limit_min, -210);

    se.fixViewport();
    advance(2000);
    se.fixViewport();
    EXPECT_FLOAT_EQ(se.m_zoom, 10);
    EXPECT_EQ(se.m_offset, (std::array<int, 2>{197, 100})); // centred in x, the bottom margin below

    // A negative right or bottom edge stands for the screen's.
    se.reset__m_viewRectWnd(10, 20, -1, -1);
    EXPECT_EQ(se.m_viewRectWnd, (std::array<int, 4>{10, 20, 1000, 600}));
}

TEST_F(ScrEngineTest, AViewShownWholeStaysWholeWhenTheMapWindowChanges)
{
    struct Case
    {
        std::array<int, 4> from, to; // map windows: left, top, right, bottom
        float zoom, zoom_after;
        std::array<int, 2> offset_after;
    };
    const Case cases[] = {
        // At its fit the view takes the fit of the smaller window, centred there...
        {{0, 0, 1000, 600}, {150, 100, 850, 500}, 15, 10, {197, 100}},
        // ...and of the larger one again.
        {{150, 100, 850, 500}, {0, 0, 1000, 600}, 10, 15, {46, 0}},
        // Zoomed in, it keeps its zoom.
        {{0, 0, 1000, 600}, {150, 100, 850, 500}, 30, 30, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        set_map_view();
        se.reset__m_viewRectWnd(c.from[0], c.from[1], c.from[2], c.from[3]);
        se.refresh__m_viewRectWnd();
        set_view(c.zoom, 0, 0);
        se.reset__m_viewRectWnd(c.to[0], c.to[1], c.to[2], c.to[3]);
        se.refresh__m_viewRectWnd();
        EXPECT_FLOAT_EQ(se.m_zoom, c.zoom_after);
        EXPECT_FLOAT_EQ(se.m_zoom_inv, 1 / c.zoom_after);
        if (c.zoom != c.zoom_after) {
            EXPECT_EQ(se.m_offset, c.offset_after);
        }
        // The next frames leave it where it is.
        se.fixViewport();
        advance(2000);
        se.fixViewport();
        EXPECT_FLOAT_EQ(se.m_zoom, c.zoom_after);
    }
}

TEST_F(ScrEngineTest, LimitsConvertKeepAndEqualise)
{
    struct Case
    {
        std::array<float, 4> given; // left, bottom, right, top
        char equalise, to_min;
        std::array<float, 4> limit;
        int limit_min;
        float limit_max;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f, 0.4f}, 0, 0, {-100, -120, -300, -240}, -300, 0},
        {{0.1f, 0.2f, 0.3f, 0.4f}, 1, 1, {-100, -100, -100, -100}, -100, 0},
        {{0.1f, 0.2f, 0.3f, 0.4f}, 1, 0, {-300, -300, -300, -300}, -300, 0},
        {{2, 1.5f, 3, 2.5f}, 1, 0, {3, 3, 3, 3}, 0, 3},
        // Mixed signs are not equalised; zero and negative values are copied as pixels.
        {{2, 0.5f, 0, -40}, 1, 0, {2, -300, 0, -40}, -300, 2},
    };
    for (const Case& c : cases) {
        se.reset__m_viewRectIronLimitOffset(c.given[0], c.given[1], c.given[2], c.given[3], c.equalise, c.to_min);
        EXPECT_EQ(se.m_p_view->m_limit, c.limit) << c.given[0] << " " << int(c.equalise);
        EXPECT_EQ(se.m_p_view->m_limit_min, c.limit_min);
        EXPECT_FLOAT_EQ(se.m_p_view->m_limit_max, c.limit_max);
    }

    // 9999 and 99 keep what is stored, and the conversion follows a new window.
    se.reset__m_viewRectIronLimitOffset(0.5f, 9999, 9999, 9999, 99, 99);
    EXPECT_EQ(se.m_p_view->m_viewRectIronLimitOffset, (std::array<float, 4>{0.5f, 0.5f, 0, -40}));
    EXPECT_EQ(se.m_p_view->m_bl_equalise, 1);
    se.reset__m_viewRectWnd(0, 0, 500, 600);
    se.refresh__m_viewRectWnd();
    EXPECT_EQ(se.m_p_view->m_limit, (std::array<float, 4>{-250, -300, 0, -40}));
}

TEST_F(ScrEngineTest, ZoomFloorOfTheLimitsCountsWorldMargins)
{
    se.reset__m_viewRect(0, 0, 100, 100);
    se.reset__m_viewRectIronLimitOffset(50, 50, 50, 50, 0, 0);
    EXPECT_FLOAT_EQ(se.m_zoom_min_limits, 3); // 600 px over 200 world units
    // A zero-sized rectangle leaves every floor at the smallest zoom.
    se.reset__m_viewRect(0, 0, 0, 10);
    EXPECT_FLOAT_EQ(se.m_zoom_min_view, se.m_zoom_min);
    EXPECT_FLOAT_EQ(se.m_zoom_min_limits, se.m_zoom_min);
}

TEST_F(ScrEngineTest, ViewListTextBuildsEntries)
{
    se.f_reload__ma_ViewToShow_array__i(";-,-,-,-, [2.5,5, 1];1, 2, 3, 4, 0, -, 2, 0, 1");
    ASSERT_EQ(se.ma_ViewToShow_array.size(), 3u);
    EXPECT_EQ(se.m_p_view, &se.ma_ViewToShow_array[0]);
    const CScrEngine::CViewToShow& first = se.ma_ViewToShow_array[1];
    EXPECT_EQ(first.m_viewRect, se.ma_ViewToShow_array[0].m_viewRect);
    EXPECT_FLOAT_EQ(first.m_duration_s, 2.5f);
    EXPECT_EQ(first.m_next_mode, 2); // 5 remainder 3
    EXPECT_EQ(first.m_ease_power, 1);
    const CScrEngine::CViewToShow& second = se.ma_ViewToShow_array[2];
    EXPECT_EQ(second.m_viewRect, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(second.m_duration_s, 0);
    EXPECT_EQ(second.m_next_mode, 2); // "-" beyond the rectangle is ignored: inherited
    EXPECT_EQ(second.m_ease_power, 2);
    EXPECT_EQ(second.m_bl_ease_out, 0);
    EXPECT_EQ(second.m_bl_fixed_duration, 1);

    // Two numbers change only x0 and y0 of the base view and cut the list to it.
    se.f_reload__ma_ViewToShow_array__i("7.5, -3");
    ASSERT_EQ(se.ma_ViewToShow_array.size(), 1u);
    EXPECT_EQ(se.ma_ViewToShow_array[0].m_viewRect, (std::array<float, 4>{7.5f, -3, 1000, 600}));
    EXPECT_FLOAT_EQ(se.ma_ViewToShow_array[0].m_duration_s, 1);
}

TEST_F(ScrEngineTest, ZoomToAllListsTwoEntriesForAnyDuration)
{
    for (float seconds : {2.5f, 1234567.0f}) {
        se.f_zoom_to_all(seconds, false);
        ASSERT_EQ(se.ma_ViewToShow_array.size(), 3u);
        EXPECT_EQ(se.m_bl_fit_inside, 0);
        EXPECT_EQ(se.m_show_nr, 1);
        EXPECT_EQ(se.m_show_state, 1);
        EXPECT_EQ(se.m_show_start_ms, now());
        EXPECT_FLOAT_EQ(se.ma_ViewToShow_array[1].m_duration_s, seconds);
        EXPECT_FLOAT_EQ(se.ma_ViewToShow_array[2].m_duration_s, 0);
        for (int i : {1, 2}) {
            EXPECT_EQ(se.ma_ViewToShow_array[i].m_next_mode, 2);
            EXPECT_EQ(se.ma_ViewToShow_array[i].m_viewRect, se.ma_ViewToShow_array[0].m_viewRect);
        }
    }
}

TEST_F(ScrEngineTest, WorldAndScreenConversions)
{
    se.reset__m_viewRectWnd(150, 100, 850, 500);
    se.reset__m_viewRect(0, -0.5f, 50, 30);
    set_view(20, 30, 40);
    EXPECT_EQ(se.scr_from_real_x2(2.53f), 30 + 50);
    EXPECT_EQ(se.scr_from_real_x(2.53f), 30 + 50 + 150);
    EXPECT_EQ(se.scr_from_real_y2(3), 600 - 40 - 60); // the view's y0 of -0.5 plays no part
    EXPECT_EQ(se.scr_from_real_y(3), 600 - 40 - 60 + 100);

    se.f_world_from_screen(430.7f, 300.2f, wx, wy);
    EXPECT_FLOAT_EQ(wx, (430 - 30) / 20.0f);
    EXPECT_FLOAT_EQ(wy, (600 - 300 - 40) / 20.0f);
}

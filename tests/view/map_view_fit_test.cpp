// The scroll engine's view fitted to a new game's map.
#include "../core/files_fixture.h"
#include "view/scr_engine.h"

namespace {

using Map_view_fit_test = Files_test;

TEST_F(Map_view_fit_test, a_new_game_fits_the_view_to_its_map)
{
    CScrEngine scroller;
    gpSE = &scroller;
    // Starts away from the expected 1, so the last check shows that creating the game set the
    // zoom.
    scroller.m_zoom = 3;
    f_make_setup(2);
    g_map_size_scale = 2;
    g_window_w_px = 1080;
    g_window_h_px = 1920;
    ASSERT_TRUE(gpGI->create_campaign_game(30001, false, "", false));
    EXPECT_TRUE(CMap::m_bl_tiles_vertically_straight);
    ASSERT_NE(scroller.m_p_view, nullptr);
    const auto& view = *scroller.m_p_view;
    EXPECT_FLOAT_EQ(view.m_viewRect[0], 0);
    EXPECT_FLOAT_EQ(view.m_viewRect[1], -0.5f);
    // While tiles are vertically straight the map lies turned: the third entry grows with the
    // height, 0.857 for each row after the first, and the fourth with the width less the shift.
    EXPECT_FLOAT_EQ(view.m_viewRect[2], float(CMap::m_h - 1) * 0.857f);
    EXPECT_FLOAT_EQ(view.m_viewRect[3], float(CMap::m_w - CMap::m_x_shift) - 0.5f);
    EXPECT_FLOAT_EQ(view.m_viewRectIronLimitOffset[2], 0.3f);
    EXPECT_EQ(scroller.m_show_state, 1);
    EXPECT_FLOAT_EQ(scroller.m_zoom, 1);
}

} // namespace

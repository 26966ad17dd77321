// The map renderer drawn headless: the node tree, the layers after a full rebuild, redraws that
// reuse sprites, the sliced rebuild, and when requests are taken.
#include "map_renderer_fixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAreArray;

class Map_layers_test : public Map_renderer_test
{
protected:
    // Two provinces side by side in row 4, land without owner beyond them, a movable soldier.
    void paint()
    {
        land(6, 4, 1, EM::e_unit4);
        land(6, 5, 1);
        land(7, 4, 2, EM::e_tree);
        land(8, 4, E_map_color::e_no_owner);
        can_act(6, 4, 1, 1);
    }
};

TEST_F(Map_layers_test, FirstDrawBuildsTreeAndLayersWithoutARequest)
{
    paint();
    g__ME.m_players_color[2] = 5; // player 2 is shown in colour 5
    draw();

    EXPECT_EQ(CMap_marks::m_map__big_redraw_mode__asked, 0);
    EXPECT_EQ(g_G_Screen_Map.m_layers_to_rebuild, 0);
    vx::Node& bar_root = *g_G_Screen_Play.m_root_node;
    EXPECT_EQ(bar_root.parent(), m_main_scene.get());
    EXPECT_EQ(bar_root.local_z(), 40);
    EXPECT_EQ(g_G_Screen_Map.m_p_map_layer->parent(), &bar_root);
    EXPECT_EQ(g_G_Screen_Map.m_p_map_root->local_z(), 99);
    std::vector<int> z;
    for (int l = 0; l < CGameScreen_Map::k_layers; ++l) {
        EXPECT_EQ(layer(l).parent(), g_G_Screen_Map.m_p_map_root.get());
        z.push_back(layer(l).local_z());
    }
    EXPECT_THAT(z, ElementsAreArray({2222, 1111, 11, 12, 1, 1, 3, 8, 31, 32, 22, 51, 44, 333}));
    EXPECT_TRUE(layer(CGameScreen_Map::e_layer_icons).cascade_opacity());
    ASSERT_TRUE(g_G_Screen_Map.m_p_dim_overlay);
    EXPECT_EQ(g_G_Screen_Map.m_p_dim_overlay->parent(), &layer(5));
    EXPECT_FALSE(g_G_Screen_Map.m_p_dim_overlay->visible());
    ASSERT_TRUE(g_G_Screen_Map.m_waiting_overlay.m_p_root);
    EXPECT_FALSE(g_G_Screen_Map.m_waiting_overlay.m_p_root->visible());

    // The land layer holds the four land tiles and the dim overlay, each in its owner's colour.
    EXPECT_EQ(sprites_on(5), 5u);
    EXPECT_EQ(picture_of(5, 6, 4), "png/tile/t_h_0_1.png");
    EXPECT_EQ(picture_of(5, 7, 4), "png/tile/t_h_0_5.png");
    EXPECT_EQ(picture_of(5, 8, 4), "png/tile/t_h_0_0.png");
    EXPECT_FLOAT_EQ(cached(5, 6, 4)->scale_x(), 1.0f / 112);
    // The movable soldier stands on layer 9 with its shadow; the tree rests on layer 8.
    EXPECT_EQ(picture_of(9, 6, 4), "png/u/unit4_N.png");
    EXPECT_EQ(picture_of(10, 6, 4), "png/shadow.png");
    EXPECT_EQ(picture_of(8, 7, 4), "png/u/tree.png");
    EXPECT_EQ(picture_of(8, 6, 4), "none");
    EXPECT_FLOAT_EQ(cached(9, 6, 4)->scale_x(), 1.0f / 224);
    // Toward (6, 5) the same owner, toward (7, 4) and (7, 3) others: code 2 + 4.
    EXPECT_EQ(picture_of(2, 6, 4), "png/tile/b_6_h.png");
    // Sea tiles are not cached but fill layer 4 on a small map.
    ASSERT_GT(sprites_on(4), 100u);
    auto* sea = dynamic_cast<vx::Sprite*>(layer(4).children().front().get());
    EXPECT_EQ(sea->picture(), "png/tile/t_h_0_w.png");
    EXPECT_FLOAT_EQ(sea->scale_x(), 1.0f / 28);
}

// Soldiers able to act stand on layer 9 wherever the table of units able to act finds them,
// which compares tiles by |x| * 127 + |y|: an entry with a negative column, as a loaded table may
// hold, stands for the tile with the positive one.
TEST_F(Map_layers_test, SoldiersStandOnLayer9WhereTheTableOfAbleUnitsFindsThem)
{
    land(6, 4, 1, EM::e_unit4);
    land(7, 4, 1, EM::e_unit1);
    land(8, 4, 1, EM::e_unit2);
    can_act(-6, 4, 1, 1);
    can_act(8, 4, 1, 1);
    draw();
    EXPECT_EQ(picture_of(9, 6, 4), "png/u/unit4_N.png");
    EXPECT_EQ(picture_of(8, 7, 4), "png/u/unit1.png");
    EXPECT_EQ(picture_of(9, 8, 4), "png/u/unit2_N.png");
    EXPECT_EQ(picture_of(9, 7, 4), "none");
}

class Map_orientation_test : public Map_layers_test, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Map_orientation_test, SpritesSitAtTheCellCentres)
{
    const bool vertical = GetParam();
    CMap::m_bl_tiles_vertically_straight = vertical;
    paint();
    draw();
    // Cell (6, 4) of a map shifted by 6: (6 - 6 + 2, 4 * 0.857).
    const vx::Vec2 expected = vertical ? vx::Vec2{3.428f, 2} : vx::Vec2{2, 3.428f};
    for (int l : {2, 5, 9, 10}) {
        SCOPED_TRACE(l);
        ASSERT_NE(cached(l, 6, 4), nullptr);
        EXPECT_NEAR(cached(l, 6, 4)->position().x, expected.x, 1e-4);
        EXPECT_NEAR(cached(l, 6, 4)->position().y, expected.y, 1e-4);
    }
    const float turn = vertical ? 90.0f : 0.0f;
    EXPECT_EQ(cached(5, 6, 4)->rotation(), turn);
    EXPECT_EQ(cached(2, 6, 4)->rotation(), turn);
    EXPECT_EQ(cached(2, 6, 4)->flipped_x(), vertical);
    EXPECT_EQ(dynamic_cast<vx::Sprite*>(layer(4).children().front().get())->picture(),
              vertical ? "png/tile/t_v_0_w.png" : "png/tile/t_h_0_w.png");
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, Map_orientation_test, ::testing::Bool());

TEST_F(Map_layers_test, WindowChangeCentresTheWaitingOverlay)
{
    picture("png/dialogs/bg/bg_msg_waiting.png", 64);
    picture("png/dialogs/panel/pa_msg_waiting.png", 64);
    paint();
    draw();
    vx::director().set_window_size({400, 900});
    g_G_Screen_Play.f_on_ScreenSizeChanged();
    const CWaiting_overlay& w = g_G_Screen_Map.m_waiting_overlay;
    for (const vx::Node* node : {static_cast<const vx::Node*>(w.m_p_background.get()),
                                 static_cast<const vx::Node*>(w.m_p_panel.get()), static_cast<const vx::Node*>(w.m_p_label.get())}) {
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->position().x, 200);
        EXPECT_FLOAT_EQ(node->position().y, 450);
    }
    EXPECT_EQ(g_G_Screen_Map.m_bl_layout_changed, 1);
}

TEST_F(Map_layers_test, ReplayRedrawMakesSpritesOnlyWhereAValueChanged)
{
    paint();
    draw();
    vx::Sprite* kept_land = cached(5, 6, 4);
    vx::Sprite* kept_tree = cached(8, 7, 4);
    vx::Sprite* kept_soldier = cached(9, 6, 4);
    vx::Sprite* old_land = cached(5, 6, 5);
    vx::Sprite* old_border = cached(2, 6, 4);
    const size_t land_sprites = sprites_on(5);

    step().m_step.m_map_color.f_at(6, 5) = 2;
    // A turn replay redraws the game layers from its start without emptying them first.
    g_GS_Changes.m_animation_mode = 4;
    draw(E_REFRESH_MODE::e_after_setup);

    EXPECT_EQ(g_GS_Changes.m_animation_mode, 0); // the replay may start
    EXPECT_EQ(cached(5, 6, 4), kept_land);
    EXPECT_EQ(cached(8, 7, 4), kept_tree);
    EXPECT_EQ(cached(9, 6, 4), kept_soldier);
    EXPECT_NE(cached(5, 6, 5), old_land);
    EXPECT_EQ(old_land->parent(), nullptr);
    EXPECT_EQ(picture_of(5, 6, 5), "png/tile/t_h_0_2.png");
    EXPECT_EQ(sprites_on(5), land_sprites);
    EXPECT_EQ(picture_of(2, 6, 4), "png/tile/b_7_h.png");
    EXPECT_EQ(old_border->parent(), nullptr);
}

TEST_F(Map_layers_test, RebuildIsSlicedAndALaterRequestKeepsTheLayersStillPending)
{
    paint();
    // Every clock reading moves 60 ms on: two layers fit into the 100 ms slice.
    Ticking_clock slow(60);
    vx::set_clock(&slow);
    draw();
    const int sea_bit = 1 << CGameScreen_Map::e_layer_sea;
    EXPECT_EQ(g_G_Screen_Map.m_layers_to_rebuild, CGameScreen_Map::k_all_layers_mask & ~3);
    EXPECT_EQ(sprites_on(5), 1u); // the dim overlay only

    // A request of the game layers arrives before the rebuild has reached the sea layer.
    gf_ask_big_redraw(2);
    vx::set_clock(&m_driver->clock());
    draw();
    EXPECT_EQ(g_G_Screen_Map.m_layers_to_rebuild & sea_bit, 0);
    EXPECT_EQ(g_G_Screen_Map.m_layers_to_rebuild, 0);
    EXPECT_GT(sprites_on(4), 100u);
    EXPECT_EQ(sprites_on(5), 5u);
}

TEST_F(Map_layers_test, RequestsWaitOffTheMapAndWhileABotThinks)
{
    paint();
    g_Scene_now = 3;
    draw();
    EXPECT_FALSE(g_G_Screen_Map.m_p_map_root);
    EXPECT_EQ(g_map_draws.m_count, 0);

    g_Scene_now = 4;
    g_map_draws.m_bl_idle = 0; // a draw inside a draw
    draw();
    EXPECT_EQ(g_map_draws.m_count, 0);
    g_map_draws.m_bl_idle = 1;

    g_GS_Changes.m_bl_bot_thinking = 1;
    draw();
    EXPECT_EQ(g_map_draws.m_count, 1);
    EXPECT_EQ(CMap_marks::m_map__big_redraw_mode__asked, 3);
    EXPECT_FALSE(g_G_Screen_Map.m_p_map_root);

    g_GS_Changes.m_bl_bot_thinking = 0;
    gf_ask_big_redraw(2); // never lowers a pending request
    EXPECT_EQ(CMap_marks::m_map__big_redraw_mode__asked, 3);
    draw();
    EXPECT_EQ(picture_of(9, 6, 4), "png/u/unit4_N.png");
}

TEST_F(Map_layers_test, LayoutIsAdoptedAndTheViewReachesTheRootOnlyWhenChanged)
{
    struct Case
    {
        vx::Size window;
        int threshold;
    };
    for (const Case& c : {Case{{1000, 600}, 50}, Case{{600, 1000}, 100}}) {
        SCOPED_TRACE(c.threshold);
        gf_reset_map_renderer();
        open_window(c.window);
        add_pictures();
        g_G_Screen_Map.m_window_margins[0] = 10; // top
        g_G_Screen_Map.m_window_margins[1] = 20; // bottom
        g_G_Screen_Map.m_window_margins[2] = 30; // left
        g_G_Screen_Map.m_window_margins[3] = 40; // right
        draw();
        const std::array<int, 4> expected{30, 10, int(c.window.width) - 40, int(c.window.height) - 20};
        EXPECT_EQ(gpSE->m_viewRectWnd, expected);
        EXPECT_EQ(gpSE->m_drag_threshold_px, c.threshold);
        EXPECT_EQ(g_G_Screen_Map.m_bl_layout_changed, 0);
    }
    // The root the first draw makes takes the view at the next draw.
    draw();
    vx::Node& root = *g_G_Screen_Map.m_p_map_root;
    EXPECT_FLOAT_EQ(root.scale_x(), gpSE->m_zoom);
    EXPECT_EQ(root.position().x, float(gpSE->m_offset[0]));
    // Let the view settle where the scroller's limits put it.
    for (int i = 0; i < 3; ++i) {
        m_driver->clock().advance(2000);
        draw();
    }
    root.set_position(-7, -7);
    draw();
    EXPECT_EQ(root.position().x, -7.0f);
    gpSE->m_offset[0] += 5;
    draw();
    EXPECT_EQ(root.position().x, float(gpSE->m_offset[0]));
}

TEST_F(Map_layers_test, DimOverlayFollowsTheHighlights)
{
    draw();
    g_map_marks.m_bl_highlights_shown = 1;
    draw();
    EXPECT_TRUE(g_G_Screen_Map.m_p_dim_overlay->visible());
    g_map_marks.f_clean_highlighted_cells_on_screen();
    draw();
    EXPECT_FALSE(g_G_Screen_Map.m_p_dim_overlay->visible());
}

TEST_F(Map_layers_test, SeaTilesOnlyUpTo8000CellsWithTheOuterRim)
{
    struct Case
    {
        int usable_w, usable_h;
        bool drawn;
    };
    // The outer rim adds 2 on each side: 80 x 100 = 8000 and 127 x 63 = 8001.
    for (const Case& c : {Case{76, 96, true}, Case{123, 59, false}}) {
        SCOPED_TRACE(c.usable_w);
        gf_reset_map_renderer();
        CMap::m_usable_w = c.usable_w;
        CMap::m_usable_h = c.usable_h;
        draw();
        EXPECT_EQ(sprites_on(4) > 0, c.drawn);
    }
}

} // namespace

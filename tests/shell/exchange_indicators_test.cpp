// The overlay's clouds and badges: made hidden once, their wanted scales set at every window size.
#include "main_scene_fixture.h"

#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "shell/exchange_indicators.h"

namespace {

class ExchangeIndicators : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        vx::texture_cache().add("png/load_cloud.png", 128, 128);
        vx::texture_cache().add("png/load_up_arrow.png", 64, 64);
        vx::texture_cache().add("png/load_down_arrow.png", 64, 40);
        start_returning_player();
    }
};

TEST_F(ExchangeIndicators, NodesPicturesAndBadgesAreMadeHiddenOnce)
{
    vx::director().set_window_size({1000, 500});
    gf_exchange_indicators_layout();
    HelloWorld& s = *scene;
    for (const auto& node : s.m_p_exchange_nodes) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), &s);
        EXPECT_EQ(node->local_z(), 9200);
        EXPECT_FALSE(node->visible());
    }
    for (int k = 0; k < 4; ++k) {
        const auto& sprite = s.m_p_exchange_sprites[size_t(k)];
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->parent(), s.m_p_exchange_nodes[k < 2 ? 0 : 1].get()) << k;
        EXPECT_EQ(sprite->local_z(), k);
    }
    struct Badge {
        vx::Vec2 anchor;
        vx::Color3 colour;
    };
    const Badge badges[4] = {{{1, 0.5f}, {178, 77, 200}}, {{0, 0.5f}, {77, 128, 197}},
                             {{1, 0.5f}, {206, 90, 0}},   {{0, 0.5f}, {0, 0, 0}}};
    for (int k = 0; k < 4; ++k) {
        const auto& badge = s.m_p_badges[size_t(k)];
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->local_z(), 9199);
        EXPECT_EQ(badge->anchor().x, badges[k].anchor.x) << k;
        EXPECT_EQ(badge->color(), badges[k].colour) << k;
        EXPECT_EQ(badge->font_size(), 200);
        EXPECT_EQ(badge->text(), "");
        EXPECT_FALSE(badge->visible());
    }
    const std::size_t children = s.children().size();
    gf_exchange_indicators_layout();
    EXPECT_EQ(s.children().size(), children) << "a second layout makes nothing new";
    EXPECT_EQ(s.m_p_exchange_nodes[1]->children().size(), 2u);
}

TEST_F(ExchangeIndicators, ScalesFollowEveryWindowChangeAndTheLastPictureGivesTheWidth)
{
    struct Case {
        vx::Size window;
        float cloud, up, down, width;
    };
    // 0.125 x min(W / w, H / h); the width is the down arrow's (64 x 40) at its scale.
    const Case cases[] = {
        {{1000, 500}, 0.125f * 500 / 128, 0.125f * 500 / 64, 0.125f * 500 / 40, 64 * 0.125f * 500 / 40},
        {{400, 1000}, 0.125f * 400 / 128, 0.125f * 400 / 64, 0.125f * 400 / 64, 64 * 0.125f * 400 / 64},
        {{2000, 300}, 0.125f * 300 / 128, 0.125f * 300 / 64, 0.125f * 300 / 40, 64 * 0.125f * 300 / 40},
    };
    for (const Case& c : cases) {
        vx::director().set_window_size(c.window);
        scene->f_on_applicationScreenSizeChanged();
        EXPECT_FLOAT_EQ(scene->m_exchange_sprite_scale[0], c.cloud) << c.window.width;
        EXPECT_FLOAT_EQ(scene->m_exchange_sprite_scale[1], c.up) << c.window.width;
        EXPECT_FLOAT_EQ(scene->m_exchange_sprite_scale[2], c.cloud) << c.window.width;
        EXPECT_FLOAT_EQ(scene->m_exchange_sprite_scale[3], c.down) << c.window.width;
        EXPECT_FLOAT_EQ(scene->m_exchange_sprite_width, c.width) << c.window.width;
        // The scales are wanted values, applied only where the clouds are shown.
        EXPECT_FLOAT_EQ(scene->m_p_exchange_sprites[0]->scale_x(), 1);
    }
}

} // namespace

// The overlay's clouds and badges: made hidden once, their wanted scales set at every window size.
#include "main_scene_fixture.h"

#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "view/widget_registry.h"
#include "library/get_settings_from_server.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "common/app_switches.h"
#include "common/screens.h"
#include "platform/engine/texture_cache.h"
#include "shell/exchange_indicators.h"

#include <cmath>
#include <functional>

namespace {

// Registers the pictures with fixed sizes before the scene starts, so the expected scales can be
// worked out from known numbers. The down arrow alone is not square, which shows whether width or
// height limited its scale.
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
    // Sprites 0 and 1 belong to the upload node, 2 and 3 to the download node. In each pair the
    // cloud has the lower z, so its arrow is drawn over it.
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
    // An anchor x of 1 makes the text end at its position, and 0 makes it start there. Badges 0
    // and 2 therefore grow to the left from a button's right edge, 1 and 3 to the right from its
    // left edge.
    const Badge badges[4] = {{{1, 0.5f}, {178, 77, 200}}, {{0, 0.5f}, {77, 128, 197}},
                             {{1, 0.5f}, {206, 90, 0}},   {{0, 0.5f}, {0, 0, 0}}};
    for (int k = 0; k < 4; ++k) {
        const auto& badge = s.m_p_badges[size_t(k)];
        ASSERT_NE(badge, nullptr);
        // One below the nodes' 9200, so a cloud covers a badge where they meet.
        EXPECT_EQ(badge->local_z(), 9199);
        EXPECT_EQ(badge->anchor().x, badges[k].anchor.x) << k;
        EXPECT_EQ(badge->color(), badges[k].colour) << k;
        EXPECT_EQ(badge->font_size(), 200);
        EXPECT_EQ(badge->text(), "");
        EXPECT_FALSE(badge->visible());
    }
    // Counted after the first layout, so a second one that adds a node, label or sprite to the
    // scene shows up as a difference.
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
    // At 1000 x 500 the down arrow is limited by height: min(1000 / 64, 500 / 40) is 12.5, times
    // 0.125 gives a scale of 1.5625 and a width of 100. At 400 x 1000 the window's width limits
    // it: 400 / 64 is 6.25, which gives 0.78125 and a width of 50.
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

// The block on real menus. The controller stands in as connected only while the block alone
// runs, so that no library step reaches for its database.
class ExchangeTick : public ExchangeIndicators
{
protected:
    void SetUp() override
    {
        ExchangeIndicators::SetUp();
        // Puts the library at rest: no step running, both stores parsed, both texts read, all
        // counters at 0. A test then raises only the causes it wants to see, and any cloud or
        // badge shown comes from those.
        g__ASW.m_state = 0;
        g__ASW.m_bl_store0_parsed = g__ASW.m_bl_store1_parsed = 1;
        g__ASW.m_bl_texts_read[0] = g__ASW.m_bl_texts_read[1] = 1;
        g__ASW.m_new_maps_q = g__ASW.m_new_campaign_maps_q = g__ASW.m_comments_q = g__ASW.m_24h_increase_total = 0;
        g__texts_comments___seen_set[0].m_data.clear();
        g__msu.m_state = 0;
    }
    void TearDown() override
    {
        // Cleared before the base class tears the scene down, so no library step or upload is left
        // marked as running. The counters need no reset here, as SetUp clears them for the next
        // test.
        g__msu.m_state = 0;
        g__ASW.m_state = 0;
        ExchangeIndicators::TearDown();
    }
    void show(int screen)
    {
        g_Scene_now = screen;
        tick(3);
    }
    // One run of the block with the exchange possible (or not).
    void block(bool online = true)
    {
        controller.m_state = 0;
        controller.m_bl_initialised = controller.m_bl_connected = 1;
        // The controller's own address serves as a non-null database pointer. No Database lies
        // behind it, so code run while it is installed must not use it.
        controller.m_database = reinterpret_cast<vx::db::Database*>(&controller);
        // The real controller and the settings state are put back right after the one call, so the
        // ticks between two blocks run with their usual values.
        NMPE2* const real = g_p_nmpe_2;
        g_p_nmpe_2 = online ? &controller : nullptr;
        g_app_sets_bl__exchange_data_with_Server_allowed = 1;
        const int settings = g__gsfs.m_state;
        g__gsfs.m_state = 5;
        gf_exchange_indicators_tick();
        g__gsfs.m_state = settings;
        g_p_nmpe_2 = real;
    }
    // Called after show(), whose ticks may have moved the library on. Unlike SetUp it also empties
    // the download list and the text requests, and it leaves the counters alone, so a test can set
    // these before or after it.
    static void reset_library()
    {
        g__ASW.m_state = 0;
        g__ASW.m_bl_store0_parsed = g__ASW.m_bl_store1_parsed = 1;
        g__ASW.m_bl_texts_read[0] = g__ASW.m_bl_texts_read[1] = 1;
        g__ASW.m_to_download.clear();
        g__ATW.m_request[0] = g__ATW.m_request[1] = 0;
        g__msu.m_state = 0;
    }
    // Visibility is read from the node, which hides its cloud and arrow together.
    bool upload_shown() const { return scene->m_p_exchange_nodes[0]->visible(); }
    bool download_shown() const { return scene->m_p_exchange_nodes[1]->visible(); }
    const vx::Label& badge(int k) const { return *scene->m_p_badges[size_t(k)]; }
    // A widget's position is relative to its parent, so it is converted to world coordinates
    // before badge positions are compared with it.
    static vx::Vec2 world_of(int id)
    {
        const auto w = gf_registered_widget(id);
        return w->parent()->convert_to_world(w->position());
    }
    NMPE2 controller;
};

TEST_F(ExchangeTick, FlagsCaseByCaseOnTheMainMenu)
{
    show(1);
    reset_library();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool online, upload, download;
    };
    // Each entry changes one cause from the resting state and names the clouds it must show. State
    // 13 counts as a download and 16 does not. The last entry raises both causes without a
    // controller, and neither cloud may appear.
    const Case cases[] = {
        {"idle library", [] {}, true, false, false},
        {"a library step", [] { g__ASW.m_state = 13; }, true, false, true},
        {"the sort step is no download", [] { g__ASW.m_state = 16; }, true, false, false},
        {"a store read", [] { g__ASW.m_bl_store1_parsed = 0; }, true, false, true},
        {"a texts read asked", [] { g__ATW.m_request[1] = 1; }, true, false, true},
        {"the texts of a language not read yet", [] { g__ASW.m_bl_texts_read[0] = 0; }, true, false, true},
        {"maps planned for download", [] { g__ASW.m_to_download.resize(1); }, true, false, true},
        {"the upload", [] { g__msu.m_state = 1; }, true, true, false},
        {"offline", [] { g__ASW.m_state = 3; g__msu.m_state = 1; }, false, false, false},
    };
    for (const Case& c : cases) {
        c.set();
        block(c.online);
        EXPECT_EQ(upload_shown(), c.upload) << c.name;
        EXPECT_EQ(download_shown(), c.download) << c.name;
        // The flags must agree with the visible nodes: index 0 goes with the upload, index 2 with
        // the download.
        EXPECT_EQ(g_exchange_indicators[0], int(c.upload)) << c.name;
        EXPECT_EQ(g_exchange_indicators[2], int(c.download)) << c.name;
        // Undoes the entry's change, otherwise a cause would carry over into the next one.
        reset_library();
    }
}

TEST_F(ExchangeTick, DuringTheLoadingOnlyOneCloudAtTheTopCentreAndNoBadges)
{
    show(1);
    g__ASW.m_new_maps_q = 4;
    // Raised for this one block and lowered before the checks, so a failed check cannot leave it
    // set. A download step, an upload and a counter are all active, yet only the first node may
    // show.
    g__ALW_common.m_bl_start_up_loading = 1;
    g__ASW.m_state = 3;
    g__msu.m_state = 1;
    block();
    g__ALW_common.m_bl_start_up_loading = 0;
    EXPECT_TRUE(upload_shown());
    EXPECT_FALSE(download_shown());
    const vx::Size window = vx::director().window_size();
    EXPECT_FLOAT_EQ(scene->m_p_exchange_sprites[0]->position().x, window.width / 2);
    // The y axis points up, so five sixths of the height is near the top: 500 in a window 600
    // high.
    EXPECT_FLOAT_EQ(scene->m_p_exchange_sprites[0]->position().y, window.height * 5 / 6);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(badge(k).visible()) << k;
}

TEST_F(ExchangeTick, BadgesShowTheirCountersBesidePlay)
{
    show(1);
    reset_library();
    g__ASW.m_new_maps_q = 3;
    g__ASW.m_comments_q = 5;
    // The badge shows the comments not seen yet: 5 counted less the 2 entries here gives "+3".
    g__texts_comments___seen_set[0].m_data = {"a", "b"};
    block();
    EXPECT_EQ(badge(0).text(), "+3");
    EXPECT_TRUE(badge(0).visible());
    EXPECT_EQ(badge(3).text(), "+3") << "five comments, two seen";
    EXPECT_FALSE(badge(1).visible()) << "nothing gained";
    const vx::Vec2 play = world_of(23);
    const vx::Size button = scene->m_menu_button_size;
    // The new maps badge sits at the button's upper right corner, the comments badge at the lower
    // left one.
    EXPECT_FLOAT_EQ(badge(0).position().x, play.x + button.width / 2);
    EXPECT_FLOAT_EQ(badge(0).position().y, play.y + button.height / 2);
    EXPECT_FLOAT_EQ(badge(3).position().x, play.x - button.width / 2);
    EXPECT_FLOAT_EQ(badge(3).position().y, play.y - button.height / 2);
    // A third of the row pitch between widgets 5 and 52, taken once the badge has its text (the
    // scale is measured before this tick's text is set).
    block();
    EXPECT_FLOAT_EQ(badge(0).scale_x(), gf_exchange_badge_scale(0));
    const float pitch = std::fabs(world_of(5).y - world_of(52).y);
    // With a pitch of 90 and a text 200 high the scale is 90 / 200 * 0.333, about 0.15, which
    // makes the badge a third of the pitch high.
    EXPECT_NEAR(gf_exchange_badge_scale(0), pitch / badge(0).content_size().height * 0.333f, 1e-4);

    // A counter at 0 hides its badge and keeps the old text.
    g__ASW.m_new_maps_q = 0;
    block();
    EXPECT_FALSE(badge(0).visible());
    EXPECT_EQ(badge(0).text(), "+3");
    // The download cloud hides the badges of its side, not the gains badge.
    g__ASW.m_new_maps_q = 2;
    g__ASW.m_24h_increase_total = 7;
    g__ASW.m_state = 5;
    block();
    // State 5 is a download step, so badges 0 and 3 go although their counters are above 0.
    EXPECT_TRUE(download_shown());
    EXPECT_FALSE(badge(0).visible());
    EXPECT_FALSE(badge(3).visible());
    EXPECT_TRUE(badge(1).visible());
    EXPECT_EQ(badge(1).text(), "+7");
}

TEST_F(ExchangeTick, PlayMenuPointsTheCommentsBadgeAtTheDownloadRow)
{
    show(2);
    g__ASW.m_comments_q = 1;
    g__ASW.m_24h_increase_total = 1;
    block();
    const vx::Size button = scene->m_menu_button_size;
    // The two rows are mixed on purpose: both badges take their x from the left edge of widget 40,
    // while the comments badge takes its y from the lower edge of widget 29.
    const vx::Vec2 d{world_of(29).x + button.width / 2, world_of(29).y};
    const vx::Vec2 u{world_of(40).x - button.width / 2, world_of(40).y};
    EXPECT_FLOAT_EQ(badge(3).position().x, u.x);
    EXPECT_FLOAT_EQ(badge(3).position().y, d.y - button.height / 2);
    EXPECT_FLOAT_EQ(badge(1).position().x, u.x);
    EXPECT_FLOAT_EQ(badge(1).position().y, u.y + button.height / 2);
}

TEST_F(ExchangeTick, MapSourceMenuPointsAndTheGainsBadgeWithoutAPoint)
{
    // The map source menu is entered from the play menu, and the assertion below makes sure the
    // switch took place before anything is measured.
    show(2);
    show(24);
    ASSERT_EQ(g_Scene_old, 24);
    g__ASW.m_new_maps_q = g__ASW.m_new_campaign_maps_q = g__ASW.m_comments_q = g__ASW.m_24h_increase_total = 1;
    // The first run sets the texts and the second measures them, so the scale checked at the end
    // belongs to the text now shown.
    block();
    block();
    const vx::Size button = scene->m_menu_button_size;
    const vx::Vec2 p = world_of(242), q = world_of(243);
    const float dx = p.x + button.width / 2, ux = p.x - button.width / 2;
    EXPECT_FLOAT_EQ(badge(0).position().x, dx);
    EXPECT_FLOAT_EQ(badge(0).position().y, p.y + button.height / 2);
    EXPECT_FLOAT_EQ(badge(2).position().x, dx);
    EXPECT_FLOAT_EQ(badge(2).position().y, q.y + button.height / 2);
    EXPECT_FLOAT_EQ(badge(3).position().x, ux);
    // The comments badge stands halfway between the two rows, at their left edge.
    EXPECT_FLOAT_EQ(badge(3).position().y, (q.y + p.y) / 2);
    EXPECT_FALSE(badge(1).visible()) << "no point for the gains badge here";
    const float pitch = std::fabs(std::fabs(world_of(241).y) - world_of(245).y);
    EXPECT_NEAR(gf_exchange_badge_scale(2), pitch / badge(2).content_size().height * 0.333f, 1e-4);
}

TEST_F(ExchangeTick, TheArrowBobsHalfAPeriodAfterTheHintArrow)
{
    show(1);
    g__msu.m_state = 1;
    const float e = scene->m_exchange_sprite_width;
    struct Case {
        int t;
        float lift;
    };
    // The lift follows a cosine with a period of 2000 ms and an eighth of the sprite width as its
    // height. For a width of 100 it is 12.5 at 0 ms, 0 at 500, -12.5 at 1000 and 0 again at 1500.
    const Case cases[] = {{0, 0.125f * e}, {500, 0}, {1000, -0.125f * e}, {1500, 0}};
    for (const Case& c : cases) {
        // Moves the clock to t within a later period. From 4300 with t = 500 it advances 2000 -
        // 300 + 500 = 2200 to 6500, and 6500 % 2000 is 500. On an exact multiple it goes one full
        // period further, which leaves the phase the same.
        driver->clock().advance(2000 - vx::engine_ms() % 2000 + c.t);
        block();
        const vx::Vec2 cloud = scene->m_p_exchange_sprites[0]->position();
        // Measured from the cloud, so the result does not depend on where the pair is placed.
        EXPECT_NEAR(scene->m_p_exchange_sprites[1]->position().y - cloud.y, c.lift, 1e-3) << c.t;
        // While the cloud is shown, the wanted scale is really applied to the sprite.
        EXPECT_FLOAT_EQ(scene->m_p_exchange_sprites[1]->scale_x(), scene->m_exchange_sprite_scale[1]);
    }
}

TEST_F(ExchangeTick, OtherScreensAndMissingWidgetsShowNothing)
{
    // The counter and the download step would show a badge or a cloud on the main menu, so a
    // hidden result here is due to the screen.
    g__ASW.m_new_maps_q = 3;
    g__ASW.m_state = 5;
    show(23);
    block();
    EXPECT_FALSE(download_shown());
    EXPECT_FALSE(badge(0).visible());
}

} // namespace

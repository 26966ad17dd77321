#include "platform/engine/button.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string event_name(vx::TouchEventType type)
{
    switch (type) {
    case vx::TouchEventType::began: return "began";
    case vx::TouchEventType::moved: return "moved";
    case vx::TouchEventType::ended: return "ended";
    case vx::TouchEventType::cancelled: return "cancelled";
    }
    return "?";
}

// Window 400 x 300; a 100 x 50 button centred at world (100, 250), i.e. window (100, 50).
struct InputTest : ::testing::Test {
    vxt::EngineDriver engine{{400, 300}};
    std::vector<std::string> log;

    void SetUp() override
    {
        vx::texture_cache().add("btn.png", 100, 50);
        vx::texture_cache().add("btn_pressed.png", 100, 50);
        vx::director().input().add_touch_listener(1, listener("scene"));
    }

    vx::TouchListener listener(std::string who)
    {
        auto record = [this, who](std::string phase) {
            return [this, who, phase](const std::vector<vx::Touch>& touches) {
                std::string line = who + " " + phase;
                for (const auto& t : touches) {
                    line += ' ';
                    line += std::to_string(t.id);
                }
                log.push_back(line);
            };
        };
        return {record("began"), record("moved"), record("ended"), record("cancelled")};
    }

    std::shared_ptr<vx::Button> button(vx::Node& parent, const std::string& name, int z = 0)
    {
        auto b = vx::Button::create("btn.png", "btn_pressed.png");
        b->set_name(name);
        b->set_position(100, 250);
        b->set_touch_callback([this](vx::Widget& sender, vx::TouchEventType type) {
            log.push_back(sender.name() + " " + event_name(type));
        });
        parent.add_child(b, z);
        return b;
    }
};

TEST_F(InputTest, AWidgetClaimsTheTouchesThatBeginOnIt)
{
    auto ok = button(engine.scene(), "ok");
    engine.touch_down(1, 100, 50);
    EXPECT_TRUE(ok->highlighted());
    EXPECT_EQ(ok->picture(), "btn_pressed.png");
    engine.touch_move(1, 300, 50); // outside: still the button's, no longer highlighted
    EXPECT_FALSE(ok->highlighted());
    engine.touch_up(1, 120, 60); // lifted inside again
    engine.tap(300, 200, 2);
    engine.touch_down(3, 100, 50);
    engine.touch_up(3, 300, 50); // lifted outside
    EXPECT_EQ(log, (std::vector<std::string>{"ok began", "ok moved", "ok ended", "scene began 2", "scene ended 2",
                                             "ok began", "ok cancelled"}));
    EXPECT_EQ(vx::director().input().touches_down(), 0u);
}

TEST_F(InputTest, OnlyTheTopmostVisibleEnabledTouchEnabledWidgetClaims)
{
    auto lower = button(engine.scene(), "lower", 0);
    auto bar = vx::Node::create();
    engine.scene().add_child(bar, 1);
    auto upper = button(*bar, "upper");

    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* expected;
    };
    const Case cases[] = {
        {"both usable", [] {}, "upper began"},
        {"upper's parent hidden", [&] { bar->set_visible(false); }, "lower began"},
        {"upper disabled", [&] { upper->set_enabled(false); }, "lower began"},
        {"upper not touch-enabled", [&] { upper->set_touch_enabled(false); }, "lower began"},
        {"upper scaled to nothing", [&] { upper->set_scale(0); }, "lower began"},
        {"upper dimmed still claims", [&] { upper->set_bright(false); }, "upper began"},
        {"both off", [&] { bar->set_visible(false); lower->set_visible(false); }, "scene began 1"},
    };
    for (const Case& c : cases) {
        for (auto& b : {lower, upper}) {
            b->set_visible(true);
            b->set_enabled(true);
            b->set_touch_enabled(true);
            b->set_bright(true);
            b->set_scale(1);
        }
        bar->set_visible(true);
        c.apply();
        log.clear();
        engine.touch_down(1, 100, 50);
        vx::director().touches_cancelled({{1, 100, 50}});
        ASSERT_FALSE(log.empty()) << c.change;
        EXPECT_EQ(log[0], c.expected) << c.change;
    }
}

TEST_F(InputTest, FingersMoveTogetherButEachLiftedFingerEndsAlone)
{
    auto overlay = listener("overlay");
    vx::director().input().add_touch_listener(-5, overlay); // a lower number hears first
    vx::director().touches_began({{4, 10, 10}, {7, 50, 50}});
    vx::director().touches_moved({{4, 12, 10}, {7, 52, 50}});
    vx::director().touches_ended({{4, 12, 10}, {7, 52, 50}});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay began 4 7", "scene began 4 7", "overlay moved 4 7",
                                             "scene moved 4 7", "overlay ended 4", "scene ended 4", "overlay ended 7",
                                             "scene ended 7"}));
}

TEST_F(InputTest, TouchesKeepTheirStartAndPreviousLocationsAndUnknownIdsAreIgnored)
{
    std::vector<vx::Touch> ended;
    vx::director().input().add_touch_listener(2, {{}, {}, [&](const std::vector<vx::Touch>& t) { ended = t; }, {}});
    engine.touch_down(1, 10, 20);
    engine.touch_down(1, 99, 99); // a finger that is already down
    engine.touch_move(9, 5, 5);   // a finger that is not down
    engine.touch_move(1, 30, 40);
    engine.touch_up(1, 35, 45);
    EXPECT_EQ(log, (std::vector<std::string>{"scene began 1", "scene moved 1", "scene ended 1"}));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].start_location.x, 10);
    EXPECT_EQ(ended[0].previous_location.y, 40);
    EXPECT_EQ(ended[0].location.x, 35);
}

TEST_F(InputTest, AButtonMayRebuildTheBarItSitsOnFromItsOwnCallback)
{
    auto bar = vx::Node::create();
    engine.scene().add_child(bar);
    auto theme = button(*bar, "theme");
    std::weak_ptr<vx::Node> old_button = theme;
    theme->set_touch_callback([&](vx::Widget& sender, vx::TouchEventType type) {
        if (type != vx::TouchEventType::ended)
            return;
        engine.scene().remove_all_children(); // the bar and the pressed button with it
        auto new_bar = vx::Node::create();
        engine.scene().add_child(new_bar);
        button(*new_bar, "theme again");
        log.push_back(sender.name() + " rebuilt"); // the sender is still alive here
    });
    theme.reset();
    bar.reset();
    engine.tap(100, 50);
    EXPECT_FALSE(old_button.expired());
    engine.step();
    EXPECT_TRUE(old_button.expired());
    engine.tap(100, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"theme rebuilt", "theme again began", "theme again ended"}));
}

TEST_F(InputTest, AWidgetRemovedWhileAFingerIsDownHearsNoMore)
{
    auto ok = button(engine.scene(), "ok");
    engine.touch_down(1, 100, 50);
    ok->remove_from_parent();
    engine.touch_up(1, 100, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"ok began"}));
}

TEST_F(InputTest, TheBackKeyReachesKeyListeners)
{
    std::vector<vx::Key> keys;
    vx::director().input().add_key_listener([&](vx::Key k) { keys.push_back(k); });
    engine.press_back();
    vx::director().key_released(vx::Key::other);
    EXPECT_EQ(keys, (std::vector<vx::Key>{vx::Key::back, vx::Key::other}));
}

TEST_F(InputTest, ADimmedButtonIsDrawnGreyAndPicturesCanBeReloaded)
{
    auto ok = button(engine.scene(), "ok");
    ok->set_bright(false);
    engine.step();
    ASSERT_EQ(engine.renderer().records().size(), 1u);
    EXPECT_EQ(engine.renderer().records()[0].tint, (vx::Color3{128, 128, 128}));

    vx::texture_cache().add("wide.png", 300, 40);
    EXPECT_TRUE(ok->load_textures("wide.png"));
    EXPECT_EQ(ok->content_size().width, 300);
    EXPECT_EQ(ok->pressed_texture(), nullptr);
    EXPECT_FALSE(ok->load_textures("missing.png", "btn.png"));
    EXPECT_EQ(ok->picture(), "wide.png");

    ok->set_scale9_enabled(true);
    ok->set_content_size({500, 60});
    engine.step();
    EXPECT_EQ(engine.renderer().records().size(), 9u);
}

} // namespace

namespace {

TEST_F(InputTest, AButtonTitleStaysCentredAndFadesWithTheButton)
{
    auto ok = button(engine.scene(), "ok");
    ok->set_title_text("OK");
    ok->title_label().set_font_size(10);
    ok->set_opacity(128);
    engine.step();
    ASSERT_EQ(engine.renderer().records().size(), 2u);
    const vx::DrawRecord& title = engine.renderer().records()[1];
    EXPECT_EQ(title.what, "OK");
    EXPECT_FLOAT_EQ(title.world_centre.x, 100);
    EXPECT_FLOAT_EQ(title.world_centre.y, 250);
    EXPECT_EQ(title.opacity, 128);

    ok->set_scale9_enabled(true);
    ok->set_content_size({300, 80});
    EXPECT_EQ(ok->title_label().position().x, 150);
}

} // namespace

namespace {

TEST_F(InputTest, AClipHidesAndShieldsWhatLiesOutsideItsRegion)
{
    auto clip = vx::ClippingNode::create({0, 200, 400, 100}); // the window's top third
    engine.scene().add_child(clip);
    auto inside = button(*clip, "inside");
    auto outside = button(*clip, "outside");
    outside->set_position(100, 100);
    engine.tap(100, 50);
    engine.tap(100, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"inside began", "inside ended", "scene began 1", "scene ended 1"}));
    engine.step();
    EXPECT_EQ(engine.renderer().drawn_names(),
              (std::vector<std::string>{"<clip>", "btn.png", "btn.png", "</clip>"}));
}

} // namespace

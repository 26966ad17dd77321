#include "platform/engine/button.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A 200 x 100 view with its lower-left corner at world (0, 0) in a 400 x 300 window, over a
// container 500 high: the container's corner runs from y -400 (top) to 0 (bottom).
struct ScrollViewTest : ::testing::Test {
    vxt::EngineDriver engine{{400, 300}};
    std::shared_ptr<vx::ScrollView> view = vx::ScrollView::create();
    std::vector<std::string> log;

    void SetUp() override
    {
        view->set_anchor({0, 0});
        view->set_content_size({200, 100});
        view->set_inner_container_size({200, 500});
        view->set_event_callback([this](vx::ScrollView&, vx::ScrollEvent e) {
            static const char* names[] = {"scrolling", "moved", "ended", "coasted"};
            log.push_back(names[static_cast<int>(e)]);
        });
        engine.scene().add_child(view);
        vx::director().input().add_touch_listener(1, {[this](const std::vector<vx::Touch>&) { log.push_back("scene"); },
                                                     {}, {}, {}});
    }
};

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsByPercentWithoutEvents)
{
    EXPECT_EQ(view->inner_container_position().y, -400);
    EXPECT_EQ(view->scrolled_percent_vertical(), 0);
    view->jump_to_percent_vertical(25);
    EXPECT_EQ(view->inner_container_position().y, -300);
    EXPECT_EQ(view->scrolled_percent_vertical(), 25);
    view->jump_to_percent_vertical(140);
    EXPECT_EQ(view->inner_container_position().y, 0);
    view->jump_to_top();
    EXPECT_EQ(view->scrolled_percent_vertical(), 0);
    view->set_inner_container_size({200, 60}); // shorter than the view: pinned to the top
    EXPECT_EQ(view->inner_container_position().y, 40);
    EXPECT_EQ(view->scrolled_percent_vertical(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScrollViewTest, ADragMovesTheContainerWithinBoundsAlongItsDirection)
{
    // Window y grows downwards: a finger moving up the screen scrolls the content up.
    engine.touch_down(1, 100, 280);
    engine.touch_move(1, 130, 230); // 50 up, 30 right: vertical only
    EXPECT_EQ(view->inner_container_position().x, 0);
    EXPECT_EQ(view->inner_container_position().y, -350);
    engine.touch_move(1, 130, -1000); // far beyond the bottom
    EXPECT_EQ(view->inner_container_position().y, 0);
    engine.touch_move(1, 130, -1100); // at the bound: nothing moves, nothing is told
    engine.touch_up(1, 130, -1100);
    EXPECT_EQ(log, (std::vector<std::string>{"scrolling", "moved", "scrolling", "moved", "ended"}));
}

TEST_F(ScrollViewTest, ATouchOnAViewThatDoesNotSwallowAlsoReachesTheScene)
{
    engine.touch_down(1, 100, 250);
    view->set_swallow_touches(false);
    engine.touch_down(2, 100, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"scene"}));

    // A button on a row still takes its touch for itself.
    vx::texture_cache().add("row.png", 200, 50);
    auto row = vx::Button::create("row.png");
    row->set_position(100, 475); // the top row, shown at world y 75
    view->inner_container().add_child(row);
    engine.touch_down(3, 100, 225);
    EXPECT_TRUE(row->highlighted());
    EXPECT_EQ(log.size(), 1u);
}

// A finger moving up the screen at `speed` pixels a second for 64 ms, one move a frame.
void flick(vxt::EngineDriver& engine, float y, float speed)
{
    engine.touch_down(1, 100, y);
    for (int i = 0; i < 4; ++i) {
        engine.step(1, 16);
        y -= speed * 0.016f;
        engine.touch_move(1, 100, y);
    }
    engine.touch_up(1, 100, y);
}

TEST_F(ScrollViewTest, AFlickCoastsOnSlowingDownAndEndsWithItsOwnEvent)
{
    flick(engine, 290, 500); // 32 px of the container's 400
    const float released = view->inner_container_position().y;
    ASSERT_NEAR(released, -368, 0.01f);
    ASSERT_TRUE(view->coasting());
    log.clear();
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 200 && view->coasting(); ++i) {
        engine.step(1, 16);
        steps.push_back(view->inner_container_position().y - last);
        last = view->inner_container_position().y;
    }
    EXPECT_FALSE(view->coasting());
    ASSERT_GE(steps.size(), 10u);
    for (std::size_t i = 1; i + 1 < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "slower every frame";
    // 500 px/s with friction 4/s coasts about 500/4 = 125 px, less the speed left at the stop.
    EXPECT_NEAR(last - released, 120, 6);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "coasted");
    EXPECT_EQ(std::count(log.begin(), log.end(), "coasted"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "scrolling"), 0) << "no finger, only the container moves";
}

TEST_F(ScrollViewTest, CoastingStopsAtTheEdgeAtATouchAndAtAJump)
{
    struct Case { const char* what; std::function<void()> stop; bool event; };
    const Case cases[] = {
        {"edge", [] {}, true},
        {"touch", [this] { engine.touch_down(2, 100, 250); }, false},
        {"jump", [this] { view->jump_to_percent_vertical(50); }, false},
    };
    for (const Case& c : cases) {
        view->jump_to_top();
        flick(engine, 290, c.event ? 5000 : 300);
        ASSERT_TRUE(view->coasting()) << c.what;
        engine.step(1, 16);
        log.clear();
        c.stop();
        engine.step(100, 16);
        EXPECT_FALSE(view->coasting()) << c.what;
        EXPECT_EQ(std::count(log.begin(), log.end(), "coasted"), c.event ? 1 : 0) << c.what;
        if (c.event) {
            EXPECT_EQ(view->inner_container_position().y, 0) << "at the bottom edge";
        }
        engine.touch_up(2, 100, 250);
    }
}

TEST_F(ScrollViewTest, AFingerThatRestedBeforeTheReleaseEndsTheCoastingAtTheNextFrame)
{
    engine.touch_down(1, 100, 280);
    engine.step(1, 16);
    engine.touch_move(1, 100, 230);
    engine.step(10, 16); // 160 ms at rest
    engine.touch_up(1, 100, 230);
    log.clear();
    engine.step(1, 16);
    EXPECT_EQ(view->inner_container_position().y, -350);
    EXPECT_EQ(log, (std::vector<std::string>{"coasted"}));
    EXPECT_FALSE(view->coasting());
}

} // namespace

#include "platform/engine/button.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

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
            static const char* names[] = {"scrolling", "moved", "ended"};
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

} // namespace

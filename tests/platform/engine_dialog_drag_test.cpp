#include "platform/engine/button.h"
#include "platform/engine/check_box.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/slider.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog as the panels build it: a scroll view over the whole 400 x 300 window (its container
// 900 high, so its corner starts at y -600) and, above it as a sibling, a column of rows: a
// button at world y 250, a check box at 175 and a slider at 100 (track x 100..300). The drag
// threshold is 300 / 50 = 6 pixels.
struct DialogDragTest : ::testing::Test {
    vxt::EngineDriver engine{{400, 300}};
    std::shared_ptr<vx::ScrollView> view = vx::ScrollView::create();
    std::shared_ptr<vx::Button> button;
    std::shared_ptr<vx::CheckBox> check_box;
    std::shared_ptr<vx::Slider> slider;
    std::vector<std::string> log;

    void SetUp() override
    {
        vx::texture_cache().add("row.png", 200, 40);
        vx::texture_cache().add("track.png", 200, 10);
        vx::texture_cache().add("ball.png", 20, 20);
        view->set_anchor({0, 0});
        view->set_content_size({400, 300});
        view->set_inner_container_size({400, 900});
        view->set_swallow_touches(false);
        engine.scene().add_child(view, 16);
        auto rows = vx::Node::create();
        engine.scene().add_child(rows, 17);

        button = vx::Button::create("row.png");
        button->set_position(200, 250);
        button->set_touch_callback([this](vx::Widget&, vx::TouchEventType type) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(std::string("button ") + names[static_cast<int>(type)]);
        });
        rows->add_child(button);

        check_box = vx::CheckBox::create("row.png", "", "", "", "");
        check_box->set_position(200, 175);
        check_box->set_event_callback([this](vx::CheckBox&, vx::CheckBoxEvent) { log.push_back("toggled"); });
        rows->add_child(check_box);

        slider = vx::Slider::create();
        slider->load_bar_texture("track.png");
        slider->load_ball_textures("ball.png", "", "");
        slider->set_position(200, 100);
        rows->add_child(slider);
    }

    // A one-finger stroke in window pixels (y from the top) in four even moves.
    void stroke(vx::Vec2 from, vx::Vec2 to, int steps = 4)
    {
        engine.touch_down(1, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine.touch_move(1, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        engine.touch_up(1, to.x, to.y);
    }
    float scrolled() const { return view->inner_container_position().y + 600; }
};

TEST_F(DialogDragTest, ADragFromAPressWidgetScrollsAndPressesNothing)
{
    const struct {
        const char* what;
        vx::Vec2 from, to;
        std::vector<std::string> heard;
        float scrolled;
    } strokes[] = {
        {"a tap on the button", {200, 50}, {204, 52},
         {"button began", "button moved", "button moved", "button moved", "button moved", "button ended"}, 0},
        {"a drag up from the button", {200, 50}, {200, 10}, {"button began", "button cancelled"}, 40},
        {"a drag from the check box", {200, 125}, {210, 75}, {}, 90},
        {"a tap on the check box", {200, 125}, {200, 127}, {"toggled"}, 90},
        {"a drag back down from the button", {200, 40}, {200, 70}, {"button began", "button cancelled"}, 60},
    };
    for (const auto& s : strokes) {
        log.clear();
        stroke(s.from, s.to);
        EXPECT_EQ(log, s.heard) << s.what;
        EXPECT_FLOAT_EQ(scrolled(), s.scrolled) << s.what << ": the view follows the whole stroke";
        EXPECT_FALSE(button->highlighted());
    }
    EXPECT_TRUE(check_box->selected());
}

TEST_F(DialogDragTest, ASliderKeepsItsOwnDrag)
{
    stroke({150, 200}, {250, 160});
    EXPECT_EQ(slider->percent(), 75);
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(DialogDragTest, WithoutAScrollViewBeneathTheButtonKeepsItsTouch)
{
    view->set_visible(false);
    stroke({200, 50}, {200, 30});
    EXPECT_EQ(log.back(), "button ended") << "lifted inside: still a press";
}

} // namespace

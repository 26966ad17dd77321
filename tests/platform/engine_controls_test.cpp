#include "platform/engine/check_box.h"
#include "platform/engine/slider.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Window 400 x 300: world (200, 150) is the window point (200, 150).
struct ControlsTest : ::testing::Test {
    vxt::EngineDriver engine{{400, 300}};
    std::vector<std::string> log;

    void SetUp() override
    {
        for (const char* name : {"box.png", "box_press.png", "cross.png", "box_off.png", "cross_off.png"})
            vx::texture_cache().add(name, 40, 40);
        vx::texture_cache().add("track.png", 200, 10);
        vx::texture_cache().add("progress.png", 200, 10);
        for (const char* name : {"ball.png", "ball_press.png", "ball_off.png"})
            vx::texture_cache().add(name, 20, 20);
    }

    std::shared_ptr<vx::CheckBox> check_box()
    {
        auto box = vx::CheckBox::create("box.png", "box_press.png", "cross.png", "box_off.png", "cross_off.png");
        box->set_position(200, 150);
        box->set_event_callback([this](vx::CheckBox&, vx::CheckBoxEvent e) {
            log.push_back(e == vx::CheckBoxEvent::selected ? "selected" : "unselected");
        });
        engine.scene().add_child(box);
        return box;
    }

    // The track runs from world x 100 to 300 at y 150.
    std::shared_ptr<vx::Slider> slider()
    {
        auto s = vx::Slider::create();
        s->load_bar_texture("track.png");
        s->load_progress_texture("progress.png");
        s->load_ball_textures("ball.png", "ball_press.png", "ball_off.png");
        s->set_position(200, 150);
        s->set_event_callback([this](vx::Slider& sender, vx::SliderEvent e) {
            static const char* names[] = {"changed", "down", "up", "cancelled"};
            log.push_back(std::string(names[static_cast<int>(e)]) + " " + std::to_string(sender.percent()));
        });
        engine.scene().add_child(s);
        return s;
    }
};

TEST_F(ControlsTest, ATapTogglesACheckBoxButSettingItFromCodeReportsNothing)
{
    auto box = check_box();
    EXPECT_EQ(box->content_size().width, 40);
    box->set_selected(true);
    EXPECT_TRUE(log.empty());
    engine.tap(200, 150);
    EXPECT_FALSE(box->selected());
    engine.tap(205, 145);
    engine.touch_down(1, 200, 150);
    EXPECT_EQ(box->picture(), "box_press.png+cross.png");
    engine.touch_up(1, 390, 150); // lifted outside: no toggle
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(log, (std::vector<std::string>{"unselected", "selected"}));

    box->set_enabled(false);
    EXPECT_EQ(box->picture(), "box_off.png+cross_off.png");
    engine.tap(200, 150);
    EXPECT_TRUE(box->selected()) << "a disabled box ignores touches";
}

TEST_F(ControlsTest, ASliderFollowsTheFingerInWholePercentsWithinItsMaximum)
{
    auto s = slider();
    s->set_max_percent(3);
    s->set_percent(1);
    s->set_percent(0);
    EXPECT_TRUE(log.empty());
    engine.touch_down(1, 170, 150); // 35% of the track: nearest step 1 of 3
    engine.touch_move(1, 400, 150); // beyond the end
    engine.touch_move(1, 390, 150); // still the end: no change
    engine.touch_up(1, 390, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "changed 1", "changed 3", "up 3"}));

    s->set_max_percent(2);
    EXPECT_EQ(s->percent(), 2);
    s->set_percent(-4);
    EXPECT_EQ(s->percent(), 0);
    s->set_max_percent(-1);
    EXPECT_EQ(s->max_percent(), 0);
}

TEST_F(ControlsTest, ASliderDrawsProgressUpToTheBall)
{
    auto s = slider();
    s->set_percent(25);
    engine.step();
    const auto& drawn = engine.renderer().records();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].what, "progress.png");
    EXPECT_FLOAT_EQ(drawn[1].world_centre.x, 125); // over 100..150
    EXPECT_EQ(drawn[2].what, "ball.png");
    EXPECT_FLOAT_EQ(drawn[2].world_centre.x, 150);
    EXPECT_FLOAT_EQ(drawn[2].world_centre.y, 150);

    s->set_enabled(false);
    engine.step();
    EXPECT_EQ(engine.renderer().records()[2].what, "ball_off.png");
}

} // namespace

#include "platform/engine/main_thread.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DirectorTest : ::testing::Test {
    vxt::EngineDriver engine;
    vx::Director& director = vx::director();
    std::vector<std::string> log;
};

TEST_F(DirectorTest, AFrameRunsPostsThenCallbacksThenReleaseThenDrawThenHooks)
{
    vx::texture_cache().add("pic", 4, 4);
    auto doomed = vx::Sprite::create("pic");
    std::weak_ptr<vx::Node> doomed_watch = doomed;
    engine.scene().add_child(doomed);
    doomed.reset();

    vx::post_to_main_thread([&] { log.push_back("post"); });
    director.scheduler().schedule_every_frame(nullptr, [&](float) {
        log.push_back("tick");
        if (auto node = doomed_watch.lock()) {
            node->remove_from_parent();
            log.push_back(doomed_watch.expired() ? "released early" : "kept");
            // Posted inside the tick: must wait for the start of the next frame.
            vx::post_to_main_thread([&] { log.push_back("post from tick"); });
        }
    });
    director.add_after_frame_hook([&] {
        log.push_back(std::string("hook, drew ") + std::to_string(engine.renderer().records().size()) +
                      (doomed_watch.expired() ? ", released" : ""));
    });

    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"post", "tick", "kept", "hook, drew 0, released"}));
    log.clear();
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"post from tick", "tick", "hook, drew 0, released"}));
}

TEST_F(DirectorTest, FrameTimeComesFromTheClockAndRestartsAtZeroAfterAPause)
{
    std::vector<float> dts;
    director.scheduler().schedule_every_frame(nullptr, [&](float dt) { dts.push_back(dt); });
    engine.step(2, 16);
    engine.step(1, 40);

    bool told_background = false, told_foreground = false;
    director.add_app_listener({[&] { told_background = true; }, [&] { told_foreground = true; }, {}});
    director.enter_background();
    EXPECT_TRUE(told_background);
    EXPECT_FALSE(director.frame_loop_running());
    engine.step(3);
    EXPECT_EQ(dts.size(), 3u) << "no frame runs in the background";

    director.enter_foreground();
    EXPECT_TRUE(told_foreground);
    engine.step(2, 16);
    ASSERT_EQ(dts.size(), 5u);
    EXPECT_FLOAT_EQ(dts[0], 0.0f);
    EXPECT_FLOAT_EQ(dts[1], 0.016f);
    EXPECT_FLOAT_EQ(dts[2], 0.040f);
    EXPECT_FLOAT_EQ(dts[3], 0.0f);
    EXPECT_FLOAT_EQ(dts[4], 0.016f);
}

TEST_F(DirectorTest, EndLetsTheFrameFinishAndStopsTheLoop)
{
    director.scheduler().schedule_every_frame(nullptr, [&](float) {
        log.push_back("tick");
        director.end();
    });
    director.add_after_frame_hook([&] { log.push_back("hook"); });
    engine.step(3);
    EXPECT_TRUE(director.ended());
    EXPECT_FALSE(director.step_frame());
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "hook"}));
}

TEST_F(DirectorTest, WindowSizeChangesAreToldOnlyWhenTheSizeChanges)
{
    std::vector<vx::Size> sizes;
    director.add_app_listener({{}, {}, [&](vx::Size s) { sizes.push_back(s); }});
    director.set_window_size({800, 600});
    director.set_window_size({800, 600});
    director.set_window_size({600, 800});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1].width, 600);
    EXPECT_EQ(director.window_size().height, 800);
}

TEST_F(DirectorTest, CallbacksScheduledOrUnscheduledDuringAFrameTakeEffectAtOnceOrNextFrame)
{
    vx::Scheduler& scheduler = director.scheduler();
    const int owner = 0;
    vx::ScheduleId second = 0;
    scheduler.schedule_every_frame(nullptr, [&](float) {
        log.push_back("first");
        if (second != 0)
            scheduler.unschedule(second);
        else
            scheduler.schedule_every_frame(&owner, [&](float) { log.push_back("late"); });
    });
    second = scheduler.schedule_every_frame(nullptr, [&](float) { log.push_back("second"); });
    engine.step(); // "first" unschedules "second" before it runs
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    second = 0;
    engine.step(); // "first" schedules "late", which waits for the next frame
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "first", "late"}));

    scheduler.unschedule_all(&owner);
    EXPECT_EQ(scheduler.scheduled(), 1u); // both "late" callbacks gone, "first" stays
}

TEST_F(DirectorTest, ANodeMayRemoveItsParentFromItsOwnPerFrameCallback)
{
    auto bar = vx::Node::create();
    auto item = vx::Node::create();
    bar->add_child(item);
    engine.scene().add_child(bar);
    std::weak_ptr<vx::Node> item_watch = item;
    vx::Node* self = item.get();
    director.scheduler().schedule_every_frame(self, [&, self](float) {
        self->parent()->remove_from_parent();
        self->set_name("still usable"); // the node must outlive its own callback
        director.scheduler().unschedule_all(self);
    });
    item.reset();
    bar.reset();
    engine.step();
    EXPECT_TRUE(item_watch.expired());
    EXPECT_TRUE(engine.scene().children().empty());
}

} // namespace

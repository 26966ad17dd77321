/*
 * Feeds synthetic SDL events through the desktop backend and checks what the engine makes of them:
 * touches, pinches, keys, exit requests, resizes and pauses of the frame loop. A test queues its
 * events first, and the engine hears of them when the queue is pumped, by a direct call or from
 * inside a frame. Touch listeners set up before each test copy what they hear into one shared
 * list, which the tests compare by position, so the order and the grouping of events matter as
 * much as their coordinates.
 */
#include "desktop_fixture.h"
#include "synthetic_mouse.h"

#include "platform/desktop/mouse_input.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"

#include <cmath>
#include <string>
#include <vector>

namespace vxt {
namespace {

// What the touch listeners heard, one entry per event.
struct HeardEvent {
    std::string phase;
    // The fingers reported together in one call. A pinch has both in its began and moved entries,
    // but one in each ended entry.
    std::vector<vx::Touch> touches;
};

class InputTest : public DesktopTest {
protected:
    // The base set-up runs first, because the listener is added to the director's input that the
    // tests then use.
    void SetUp() override
    {
        DesktopTest::SetUp();
        vx::TouchListener listener;
        listener.began = [this](const auto& t) { heard.push_back({"began", t}); };
        listener.moved = [this](const auto& t) { heard.push_back({"moved", t}); };
        listener.ended = [this](const auto& t) { heard.push_back({"ended", t}); };
        listener.cancelled = [this](const auto& t) { heard.push_back({"cancelled", t}); };
        vx::director().input().add_touch_listener(0, listener);
    }
    // SDL keeps the modifier state for the whole process, so a Ctrl left set would turn the next
    // test's plain drag into a pinch.
    void TearDown() override { SDL_SetModState(KMOD_NONE); }

    static void push_window_event(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
    }
    static void push_key_up(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static float distance(const vx::Touch& a, const vx::Touch& b)
    {
        return std::hypot(a.location.x - b.location.x, a.location.y - b.location.y);
    }

    std::vector<HeardEvent> heard;
};

TEST_F(InputTest, AClickReachesTheButtonUnderIt)
{
    add_solid_png("button.png", 40, 20, kWhite);
    auto button = vx::Button::create("button.png");
    button->set_position(100, 75); // window pixels x 80..120, y 65..85
    engine.scene().add_child(button);
    std::vector<vx::TouchEventType> events;
    button->set_touch_callback([&](vx::Widget&, vx::TouchEventType type) { events.push_back(type); });

    gf_push_left_button(SDL_MOUSEBUTTONDOWN, 10, 10); // elsewhere first
    gf_push_left_button(SDL_MOUSEBUTTONUP, 10, 10);
    gf_push_left_button(SDL_MOUSEBUTTONDOWN, 100, 70);
    // Released two pixels off but still inside the button's box, so the button gets ended. No
    // motion event is queued, hence no moved between the two.
    gf_push_left_button(SDL_MOUSEBUTTONUP, 102, 72);
    app.pump_events();

    EXPECT_EQ(events, (std::vector{vx::TouchEventType::began, vx::TouchEventType::ended}));
    ASSERT_EQ(heard.size(), 2u); // the listeners heard only the click beside the button
    EXPECT_EQ(heard[0].touches[0].id, vx::MouseInput::kMouseFinger);
}

TEST_F(InputTest, ADragMovesOneTouch)
{
    gf_push_left_drag_motion(5, 5); // no button down: nothing
    gf_push_left_button(SDL_MOUSEBUTTONDOWN, 20, 30);
    gf_push_left_drag_motion(40, 30);
    gf_push_left_drag_motion(60, 35);
    gf_push_left_button(SDL_MOUSEBUTTONUP, 60, 35);
    app.pump_events();

    ASSERT_EQ(heard.size(), 4u);
    const std::vector<std::string> phases{"began", "moved", "moved", "ended"};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].phase, phases[i]);
        ASSERT_EQ(heard[i].touches.size(), 1u);
    }
    // The second motion. Its previous x is the 40 of the first motion, while its start stays at
    // the press, x 20.
    const vx::Touch& last = heard[2].touches[0];
    EXPECT_FLOAT_EQ(last.location.x, 60);
    EXPECT_FLOAT_EQ(last.location.y, 35);
    EXPECT_FLOAT_EQ(last.start_location.x, 20);
    EXPECT_FLOAT_EQ(last.previous_location.x, 40);
    EXPECT_EQ(vx::director().input().touches_down(), 0u);
}

TEST_F(InputTest, CtrlDragGivesTwoFingersMovingApartAboutThePressPoint)
{
    // The modifier state is set at once and not queued like the mouse events, so it already holds
    // for the whole gesture when the queue is pumped.
    SDL_SetModState(KMOD_LCTRL);
    gf_push_left_button(SDL_MOUSEBUTTONDOWN, 100, 75);
    gf_push_left_drag_motion(130, 75);
    gf_push_left_button(SDL_MOUSEBUTTONUP, 130, 75);
    app.pump_events();

    // One began and one moved with two touches each, then two ended with one touch each.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].phase, "began");
    ASSERT_EQ(heard[0].touches.size(), 2u);
    EXPECT_FLOAT_EQ(distance(heard[0].touches[0], heard[0].touches[1]), vx::MouseInput::kPinchStartDistance);
    EXPECT_EQ(heard[1].phase, "moved");
    ASSERT_EQ(heard[1].touches.size(), 2u); // both fingers in one event
    const auto& moved = heard[1].touches;
    // The pointer went 30 pixels right of the press point. One finger follows it and the other
    // mirrors it, so the gap grows by 2 * 30 = 60.
    EXPECT_FLOAT_EQ(distance(moved[0], moved[1]), vx::MouseInput::kPinchStartDistance + 60);
    EXPECT_FLOAT_EQ((moved[0].location.x + moved[1].location.x) / 2, 100); // mirrored about the press point
    EXPECT_FLOAT_EQ((moved[0].location.y + moved[1].location.y) / 2, 75);
    // Lifted one at a time, the second finger first.
    ASSERT_EQ(heard[2].touches.size(), 1u);
    ASSERT_EQ(heard[3].touches.size(), 1u);
    EXPECT_EQ(heard[2].touches[0].id, vx::MouseInput::kSecondFinger);
    EXPECT_EQ(heard[3].touches[0].id, vx::MouseInput::kMouseFinger);
}

TEST_F(InputTest, AWheelStepIsAShortPinchAboutThePointer)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.mouseX = 50;
    e.wheel.mouseY = 40;
    SDL_PushEvent(&e);
    // SDL copies a pushed event into its queue, so the same variable can be changed and pushed
    // again.
    e.wheel.y = -1;
    SDL_PushEvent(&e);
    app.pump_events();

    // Each step is a complete gesture of four entries: began, moved and two ended. Step 0 fills
    // entries 0 to 3 and step 1 fills 4 to 7.
    ASSERT_EQ(heard.size(), 8u);
    for (int step = 0; step < 2; ++step) {
        const auto& began = heard[step * 4].touches;
        const auto& moved = heard[step * 4 + 1].touches;
        ASSERT_EQ(began.size(), 2u);
        ASSERT_EQ(moved.size(), 2u);
        const float ratio = distance(moved[0], moved[1]) / distance(began[0], began[1]);
        // A step up widens the gap by 1.1 and a step down multiplies it by 1 / 1.1, about 0.909,
        // so the two together restore the zoom.
        EXPECT_NEAR(ratio, step == 0 ? 1.1f : 1 / 1.1f, 1e-4);
        EXPECT_FLOAT_EQ((moved[0].location.x + moved[1].location.x) / 2, 50);
        EXPECT_FLOAT_EQ(moved[0].location.y, 40);
        EXPECT_EQ(heard[step * 4 + 3].phase, "ended");
    }
    EXPECT_EQ(vx::director().input().touches_down(), 0u);
}

TEST_F(InputTest, FocusLossCancelsTheFingerDown)
{
    gf_push_left_button(SDL_MOUSEBUTTONDOWN, 20, 30);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    // The release comes after the cancel in the same pump. Were it still passed on, a third entry
    // would appear.
    gf_push_left_button(SDL_MOUSEBUTTONUP, 20, 30); // its finger is gone: nothing more
    app.pump_events();

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].phase, "cancelled");
    EXPECT_EQ(vx::director().input().touches_down(), 0u);
}

TEST_F(InputTest, EscapeIsTheBackKey)
{
    std::vector<vx::Key> keys;
    vx::director().input().add_key_listener([&](vx::Key key) { keys.push_back(key); });
    // Key releases are what count here; no key press is queued.
    push_key_up(SDLK_ESCAPE);
    push_key_up(SDLK_a);
    app.pump_events();
    EXPECT_EQ(keys, (std::vector{vx::Key::back, vx::Key::other}));
}

TEST_F(InputTest, ClosingTheWindowAsksToExit)
{
    int asked = 0;
    app.set_exit_request([&] { ++asked; });
    push_window_event(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.pump_events();
    // The window's close event and SDL's quit event each call the handler once. With a handler
    // set, the director keeps running.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(vx::director().ended());

    // An empty function removes the handler and brings back the default.
    app.set_exit_request({});
    SDL_PushEvent(&quit);
    app.pump_events();
    EXPECT_TRUE(vx::director().ended()); // by default the director ends
    EXPECT_FALSE(app.run_frame());
}

TEST_F(InputTest, ResizingTheWindowReachesTheEngineOnce)
{
    std::vector<vx::Size> sizes;
    vx::AppListener listener;
    listener.window_resized = [&](vx::Size size) { sizes.push_back(size); };
    vx::director().add_app_listener(listener);
    SDL_SetWindowSize(app.window(), 260, 180);
    SDL_SetWindowSize(app.window(), 300, 220);
    app.pump_events();

    // Both size changes wait in the queue for a single pump, and the listener hears just the final
    // 300 by 220.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].width, 300);
    EXPECT_EQ(sizes[0].height, 220);
    const auto frame = render();
    EXPECT_EQ(frame.width, 300);
    EXPECT_EQ(frame.height, 220);
}

TEST_F(InputTest, MinimisingStopsTheFrameLoopUntilRestored)
{
    std::vector<std::string> life;
    vx::AppListener listener;
    listener.entered_background = [&] { life.push_back("background"); };
    listener.entering_foreground = [&] { life.push_back("foreground"); };
    vx::director().add_app_listener(listener);

    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    app.pump_events();
    EXPECT_FALSE(vx::director().frame_loop_running());
    EXPECT_FALSE(app.run_frame());
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    // The restore event has not been pumped by hand: the frame has to take it from the queue
    // itself, even while the loop is stopped, or the program could not wake up again.
    EXPECT_TRUE(app.run_frame());
    EXPECT_EQ(life, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(InputTest, TheFrameLoopRunsUntilTheDirectorEnds)
{
    int frames = 0;
    vx::director().scheduler().schedule_every_frame(nullptr, [&](float) {
        // Ending inside the third callback lets that frame finish, and the loop then stops without
        // a fourth.
        if (++frames == 3)
            vx::director().end();
    });
    const Uint64 start = SDL_GetTicks64();
    app.run();
    EXPECT_EQ(frames, 3);
    // A lower bound of 15 ms for each of the two waits; no upper bound is tested, so a slow
    // machine does not fail it.
    EXPECT_GE(SDL_GetTicks64() - start, 30u); // it waited a frame interval after each of the first two
}

} // namespace
} // namespace vxt

/*
 * Turns SDL mouse and key events into touches and key releases for the director. A left press
 * picks one finger or a pinch, and that mode steers the moves that follow until release or cancel
 * returns it to none. The wheel plays a complete pinch within one call and leaves the mode alone.
 */
#include "platform/desktop/mouse_input.h"

#include "platform/engine/director.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr int kMostWheelSteps = 4;

Vec2 scaled(int x, int y, Vec2 factor) { return {static_cast<float>(x) * factor.x, static_cast<float>(y) * factor.y}; }

Key key_of(SDL_Keycode code) { return code == SDLK_ESCAPE || code == SDLK_AC_BACK ? Key::back : Key::other; }

} // namespace

bool MouseInput::handle(const SDL_Event& event, Vec2 pixels_per_point)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Ctrl counts only at the moment of the press; letting go of it during the drag keeps the
        // pinch.
        if (event.button.button == SDL_BUTTON_LEFT && mode_ == Mode::none)
            press(scaled(event.button.x, event.button.y, pixels_per_point), (SDL_GetModState() & KMOD_CTRL) != 0);
        return true;
    case SDL_MOUSEMOTION:
        if (mode_ != Mode::none)
            move(scaled(event.motion.x, event.motion.y, pixels_per_point));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mode_ != Mode::none)
            release(scaled(event.button.x, event.button.y, pixels_per_point));
        return true;
    case SDL_MOUSEWHEEL:
        // The wheel uses the same two finger ids as a drag, so it is ignored while one is under
        // way. A flipped direction has its sign turned back.
        if (mode_ == Mode::none && event.wheel.y != 0)
            wheel_pinch(scaled(event.wheel.mouseX, event.wheel.mouseY, pixels_per_point),
                        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        return true;
    case SDL_KEYUP:
        director().key_released(key_of(event.key.keysym.sym));
        return true;
    case SDL_KEYDOWN:
        return true;
    default:
        return false;
    }
}

std::vector<TouchPoint> MouseInput::pinch_fingers(Vec2 pointer) const
{
    // The second finger starts half the start distance to the right of the press point and
    // follows the pointer; the first is its mirror image about the press point.
    const float half = kPinchStartDistance / 2;
    // Pressed at x 200, the fingers start at 150 and 250; with the pointer at 230 they are at 120
    // and 280, 160 apart. The mouse finger comes first in the result, which release relies on.
    const Vec2 second{pointer.x + half, pointer.y};
    const Vec2 first{2 * press_point_.x - second.x, 2 * press_point_.y - second.y};
    return {{kMouseFinger, first.x, first.y}, {kSecondFinger, second.x, second.y}};
}

void MouseInput::press(Vec2 at, bool pinch)
{
    press_point_ = at;
    last_pointer_ = at;
    if (!pinch) {
        mode_ = Mode::one_finger;
        director().touches_began({{kMouseFinger, at.x, at.y}});
        return;
    }
    mode_ = Mode::pinch;
    director().touches_began(pinch_fingers(at));
}

void MouseInput::move(Vec2 to)
{
    last_pointer_ = to;
    if (mode_ == Mode::one_finger) {
        director().touches_moved({{kMouseFinger, to.x, to.y}});
        return;
    }
    // Both fingers in one event: a pinch needs both points together.
    director().touches_moved(pinch_fingers(to));
}

void MouseInput::release(Vec2 at)
{
    if (mode_ == Mode::one_finger) {
        director().touches_ended({{kMouseFinger, at.x, at.y}});
    } else {
        const auto fingers = pinch_fingers(at);
        // The fingers lift one at a time, the second before the mouse finger.
        director().touches_ended({fingers[1]});
        director().touches_ended({fingers[0]});
    }
    mode_ = Mode::none;
}

// No pointer position comes with a cancel, so the fingers end where the pointer was last seen.
// Without a finger down this does nothing.
void MouseInput::cancel()
{
    if (mode_ == Mode::none)
        return;
    if (mode_ == Mode::one_finger) {
        director().touches_cancelled({{kMouseFinger, last_pointer_.x, last_pointer_.y}});
    } else {
        director().touches_cancelled(pinch_fingers(last_pointer_));
    }
    mode_ = Mode::none;
}

void MouseInput::wheel_pinch(Vec2 about, int steps)
{
    steps = std::clamp(steps, -kMostWheelSteps, kMostWheelSteps);
    const float start = kPinchStartDistance / 2;
    // Two steps give 50 * 1.21 = 60.5 on each side, so the fingers go from 100 to 121 apart;
    // negative steps bring them closer.
    const float end = start * std::pow(kWheelStep, static_cast<float>(steps));
    director().touches_began({{kMouseFinger, about.x - start, about.y}, {kSecondFinger, about.x + start, about.y}});
    director().touches_moved({{kMouseFinger, about.x - end, about.y}, {kSecondFinger, about.x + end, about.y}});
    director().touches_ended({{kSecondFinger, about.x + end, about.y}});
    director().touches_ended({{kMouseFinger, about.x - end, about.y}});
}

} // namespace vx

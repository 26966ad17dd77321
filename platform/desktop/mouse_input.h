#pragma once
// Mouse and keyboard as the engine's fingers and keys:
// - the left button is one finger (id 0);
// - a press with Ctrl held adds a second finger (id 1): the two sit mirrored about the press
//   point, 100 pixels apart at first, and dragging spreads or closes them (a pinch);
// - a wheel step is a short pinch about the pointer (a tenth apart or closer per step);
// - Escape (and the keyboard's back key) is the back key; other released keys are `other`.
// Locations reach the engine in window pixels from the top left.
#include "platform/engine/geometry.h"
#include "platform/engine/touch.h"

#include <SDL.h>

#include <vector>

namespace vx {

class MouseInput {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kSecondFinger = 1;
    static constexpr float kPinchStartDistance = 100;
    static constexpr float kWheelStep = 1.1f;

    // `pixels_per_point` turns SDL's window coordinates into the engine's pixels (high DPI).
    // True when the event was mouse or keyboard input.
    bool handle(const SDL_Event& event, Vec2 pixels_per_point = {1, 1});
    // Cancels the fingers that are down (the window lost focus or went away).
    void cancel();
    bool finger_down() const { return mode_ != Mode::none; }

private:
    enum class Mode { none, one_finger, pinch };

    void press(Vec2 at, bool pinch);
    void move(Vec2 to);
    void release(Vec2 at);
    void wheel_pinch(Vec2 about, int steps);
    std::vector<TouchPoint> pinch_fingers(Vec2 pointer) const;

    Mode mode_ = Mode::none;
    Vec2 press_point_;
    Vec2 last_pointer_;
};

} // namespace vx

#pragma once
// Input as the engine layer reports it.
#include "platform/engine/geometry.h"

namespace vx {

// A finger as a backend reports it: an id that stays the same while the finger is down and a
// location in window pixels from the top left.
struct TouchPoint {
    int id = 0;
    float x = 0;
    float y = 0;
};

// A finger as listeners see it; locations in window pixels from the top left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 start_location;
    Vec2 previous_location;
};

enum class TouchEventType { began, moved, ended, cancelled };

// The back key (Escape on the desktop); any other key is reported as `other`.
enum class Key { back, other };

} // namespace vx

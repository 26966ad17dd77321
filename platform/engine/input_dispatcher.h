#pragma once
// Routes touches and keys. A touch that begins on a widget that accepts it (the topmost in draw
// order) belongs to that widget and, unless the widget lets touches through (a scroll view),
// never reaches the touch listeners. The others reach every touch listener, lowest priority
// number first, all touches of an event at once, except that each lifted finger arrives as an
// end event of its own. Touch points arrive in window pixels from the top left; a point that
// repeats the id of a finger already down, or names a finger that is not down, is ignored.
#include "platform/engine/node.h"
#include "platform/engine/touch.h"

#include <functional>
#include <map>
#include <vector>

namespace vx {

class Widget;

struct TouchListener {
    std::function<void(const std::vector<Touch>&)> began;
    std::function<void(const std::vector<Touch>&)> moved;
    std::function<void(const std::vector<Touch>&)> ended;
    std::function<void(const std::vector<Touch>&)> cancelled;
};

using ListenerId = int;

class InputDispatcher {
public:
    ListenerId add_touch_listener(int priority, TouchListener listener);
    void remove_touch_listener(ListenerId id);
    ListenerId add_key_listener(std::function<void(Key)> released);
    void remove_key_listener(ListenerId id);
    void clear();
    std::size_t touches_down() const { return touches_.size(); }

    // `scene` is the tree searched for widgets; `window_height` turns the points into world space.
    void touches_began(const std::vector<TouchPoint>& points, Node* scene, float window_height);
    // A widget that has left `scene` since its touch began hears no more of it.
    void touches_moved(const std::vector<TouchPoint>& points, Node* scene, float window_height);
    void touches_ended(const std::vector<TouchPoint>& points, Node* scene, float window_height);
    void touches_cancelled(const std::vector<TouchPoint>& points, Node* scene);
    void key_released(Key key);

private:
    struct ActiveTouch {
        Touch touch;
        std::weak_ptr<Node> owner; // the widget that claimed it
        bool owned = false;
        bool listeners_hear = true;
    };
    struct Listener {
        ListenerId id;
        int priority;
        TouchListener handlers;
    };
    using Phase = std::function<void(const std::vector<Touch>&)> TouchListener::*;

    void notify_listeners(Phase phase, const std::vector<Touch>& touches);
    // The widget that claimed `active`, while it still sits in `scene`; null otherwise.
    static std::shared_ptr<Node> live_owner(const ActiveTouch& active, const Node* scene);

    std::map<int, ActiveTouch> touches_;
    std::vector<Listener> touch_listeners_;
    std::vector<std::pair<ListenerId, std::function<void(Key)>>> key_listeners_;
    ListenerId next_id_ = 1;
};

// The topmost widget under `world_point` that accepts touches, in the subtree of `root`.
std::shared_ptr<Widget> widget_at(Node& root, Vec2 world_point);

} // namespace vx

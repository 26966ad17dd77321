#pragma once
// Routes touches and keys. A touch that begins on a widget that accepts it (the topmost in draw
// order) belongs to that widget and, unless the widget lets touches through (a scroll view),
// never reaches the touch listeners. The others reach every touch listener, lowest priority
// number first, all touches of an event at once, except that each lifted finger arrives as an
// end event of its own. Touch points arrive in window pixels from the top left; a point that
// repeats the id of a finger already down, or names a finger that is not down, is ignored.
// A touch on a press widget that travels past the drag threshold goes to the scroll surface
// beneath its start point, when there is one: the widget hears "cancelled", the surface hears
// the touch begin at its start point and follow it from there. A touch that begins outside the
// edit box that is editing ends its editing.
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
    // The drag threshold is this share of the window's shorter side.
    static constexpr float kDragThresholdShare = 1.0f / 50;
    static float drag_threshold_for(Size window);
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }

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
        bool drag_settled = false; // past the threshold once: handed over or kept for good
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
    // Hands a press widget's touch that has travelled past the threshold to the scroll surface
    // beneath its start point.
    void hand_drag_over(ActiveTouch& active, Widget& owner, Node& scene, float window_height);

    std::map<int, ActiveTouch> touches_;
    std::vector<Listener> touch_listeners_;
    std::vector<std::pair<ListenerId, std::function<void(Key)>>> key_listeners_;
    ListenerId next_id_ = 1;
    float drag_threshold_ = 0;
};

// The topmost widget under `world_point` that accepts touches, in the subtree of `root`.
std::shared_ptr<Widget> widget_at(Node& root, Vec2 world_point);
// The same among the scroll surfaces (widgets that take drags).
std::shared_ptr<Widget> scroll_surface_at(Node& root, Vec2 world_point);
// `node` sits in the tree whose root is `scene`.
bool in_tree_of(const Node& node, const Node* scene);

} // namespace vx

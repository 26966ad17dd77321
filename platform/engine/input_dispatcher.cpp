/*
 * Routes touches and keys to widgets and listeners. touches_began finds the topmost widget under
 * the point and records it in touches_ as the touch's owner; later moves, the end or a cancel go
 * to that owner wherever the finger is, as long as it is still in the scene's tree. A drag past
 * the threshold can pass the touch once from a yielding owner to a scroll surface. Listeners hear
 * the touches that no widget swallowed, after the widgets. Window points have y downwards, so
 * widgets are also given the matching world point.
 */
#include "platform/engine/input_dispatcher.h"

#include "platform/engine/edit_box.h"
#include "platform/engine/keyboard.h"
#include "platform/engine/widget.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// A point 100 below the top of a window 600 high is at world height 500.
Vec2 to_world(Vec2 window_point, float window_height) { return {window_point.x, window_height - window_point.y}; }

using WidgetTest = bool (*)(const Widget&);

bool any_widget(const Widget&) { return true; }
bool scroll_surface(const Widget& widget) { return widget.takes_drags(); }

std::shared_ptr<Widget> accepting_widget(const NodePtr& node, Vec2 world_point, WidgetTest wanted)
{
    Widget* widget = node->as_widget();
    // The pointer handed back shares the node's ownership, so the widget stays alive while the
    // caller holds it.
    if (widget != nullptr && widget->touch_enabled() && widget->enabled() && wanted(*widget) &&
        widget->hit(world_point))
        return std::shared_ptr<Widget>(node, widget);
    return nullptr;
}

// Visits in reverse draw order, so the first hit is the topmost; hidden subtrees are skipped.
std::shared_ptr<Widget> topmost_widget(const NodePtr& node, Vec2 world_point, WidgetTest wanted)
{
    if (!node->visible())
        return nullptr;
    // Outside the clip region nothing of this subtree can be touched; the region is in the node's
    // own space.
    if (const Rect* clip = node->clip_region(); clip && !clip->contains(node->convert_to_node(world_point)))
        return nullptr;
    const auto& children = node->children();
    // The split at z 0 relies on children sorted by local_z: with -1, 0 and 2, the order tried is
    // 2, 0, the node itself, then -1.
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->local_z() >= 0; ++child)
        if (auto found = topmost_widget(*child, world_point, wanted))
            return found;
    if (auto self = accepting_widget(node, world_point, wanted))
        return self;
    for (; child != children.rend(); ++child)
        if (auto found = topmost_widget(*child, world_point, wanted))
            return found;
    return nullptr;
}

float travelled(const Touch& touch)
{
    // The straight distance from the start, so a finger that wanders off and returns has travelled
    // 0.
    return std::hypot(touch.location.x - touch.start_location.x, touch.location.y - touch.start_location.y);
}

// A touch that begins outside the box that is editing ends its editing.
void end_editing_touched_outside(Vec2 world_point)
{
    if (EditBox* box = keyboard().editing_box(); box && !box->hit(world_point))
        box->end_editing();
}

} // namespace

bool in_tree_of(const Node& node, const Node* scene)
{
    const Node* root = &node;
    while (root->parent() != nullptr)
        root = root->parent();
    return root == scene;
}

std::shared_ptr<Widget> widget_at(Node& root, Vec2 world_point)
{
    // The walk down sees only the root and what is below it, so hidden ancestors are checked here.
    return root.visible_in_tree() ? topmost_widget(root.shared_from_this(), world_point, any_widget) : nullptr;
}

std::shared_ptr<Widget> scroll_surface_at(Node& root, Vec2 world_point)
{
    return root.visible_in_tree() ? topmost_widget(root.shared_from_this(), world_point, scroll_surface) : nullptr;
}

float InputDispatcher::drag_threshold_for(Size window)
{
    return kDragThresholdShare * std::min(window.width, window.height);
}

ListenerId InputDispatcher::add_touch_listener(int priority, TouchListener listener)
{
    const ListenerId id = next_id_++;
    // The list stays sorted by priority, and equal ones keep the order they were added in: a new 0
    // among 0, 0, 5 becomes third.
    auto after_same_priority = std::upper_bound(touch_listeners_.begin(), touch_listeners_.end(), priority,
                                                [](int p, const Listener& l) { return p < l.priority; });
    touch_listeners_.insert(after_same_priority, Listener{id, priority, std::move(listener)});
    return id;
}

void InputDispatcher::remove_touch_listener(ListenerId id)
{
    std::erase_if(touch_listeners_, [id](const Listener& l) { return l.id == id; });
}

ListenerId InputDispatcher::add_key_listener(std::function<void(Key)> released)
{
    const ListenerId id = next_id_++;
    key_listeners_.emplace_back(id, std::move(released));
    return id;
}

void InputDispatcher::remove_key_listener(ListenerId id)
{
    std::erase_if(key_listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Touches still down are dropped without a cancel, and their later moves and ends are ignored.
void InputDispatcher::clear()
{
    touches_.clear();
    touch_listeners_.clear();
    key_listeners_.clear();
}

void InputDispatcher::notify_listeners(Phase phase, const std::vector<Touch>& touches)
{
    if (touches.empty())
        return;
    // A copy: handlers may add or remove listeners.
    const std::vector<Listener> listeners = touch_listeners_;
    for (const auto& listener : listeners)
        if (const auto& handler = listener.handlers.*phase)
            handler(touches);
}

std::shared_ptr<Node> InputDispatcher::live_owner(const ActiveTouch& active, const Node* scene)
{
    // Only a weak reference is kept, so an owner that was destroyed or taken out of the scene
    // hears nothing more.
    std::shared_ptr<Node> owner = active.owner.lock();
    if (!active.owned || !owner || !in_tree_of(*owner, scene))
        return nullptr;
    return owner;
}

void InputDispatcher::touches_began(const std::vector<TouchPoint>& points, Node* scene, float window_height)
{
    std::vector<Touch> for_listeners;
    for (const TouchPoint& point : points) {
        if (touches_.count(point.id) != 0)
            continue;
        const Vec2 location{point.x, point.y};
        ActiveTouch active{{point.id, location, location, location}, {}, false, true};
        const Vec2 world = to_world(location, window_height);
        // Done before the new widget is sought, so changes a delegate makes to the scene when
        // editing ends count for the hit test.
        end_editing_touched_outside(world);
        std::shared_ptr<Widget> widget = scene ? widget_at(*scene, world) : nullptr;
        if (widget) {
            active.owner = widget;
            active.owned = true;
            // Settled here for the whole touch; handing the drag over does not change it.
            active.listeners_hear = !widget->swallows_touches();
        }
        touches_[point.id] = active;
        if (active.listeners_hear)
            for_listeners.push_back(active.touch);
        if (widget)
            widget->touch_began(active.touch, world);
    }
    notify_listeners(&TouchListener::began, for_listeners);
}

void InputDispatcher::touches_moved(const std::vector<TouchPoint>& points, Node* scene, float window_height)
{
    std::vector<Touch> for_listeners;
    for (const TouchPoint& point : points) {
        auto it = touches_.find(point.id);
        if (it == touches_.end())
            continue;
        ActiveTouch& active = it->second;
        active.touch.previous_location = active.touch.location;
        active.touch.location = {point.x, point.y};
        // A copy: the widget's callbacks may end or replace this touch's entry.
        const Touch touch = active.touch;
        if (active.listeners_hear)
            for_listeners.push_back(touch);
        auto owner = live_owner(active, scene);
        if (!owner)
            continue;
        Widget& widget = *owner->as_widget();
        // Up to the threshold the owner gets ordinary moves; the first move beyond it decides the
        // touch for good.
        if (!active.drag_settled && widget.yields_drags() && travelled(touch) > drag_threshold_)
            hand_drag_over(active, widget, *scene, window_height);
        else
            widget.touch_moved(touch, to_world(touch.location, window_height));
    }
    notify_listeners(&TouchListener::moved, for_listeners);
}

void InputDispatcher::hand_drag_over(ActiveTouch& active, Widget& owner, Node& scene, float window_height)
{
    active.drag_settled = true;
    // Sought where the finger went down, not where it is now.
    std::shared_ptr<Widget> surface = scroll_surface_at(scene, to_world(active.touch.start_location, window_height));
    if (!surface) {
        owner.touch_moved(active.touch, to_world(active.touch.location, window_height));
        return;
    }
    // A copy: the callbacks below may end or replace this touch's entry.
    const Touch touch = active.touch;
    active.owner = surface;
    // The owner is cancelled because the end of this touch will go to the surface. The surface
    // then gets the start and the present point, so it sees the whole drag.
    owner.touch_cancelled(touch);
    surface->touch_began(touch, to_world(touch.start_location, window_height));
    surface->touch_moved(touch, to_world(touch.location, window_height));
}

void InputDispatcher::touches_ended(const std::vector<TouchPoint>& points, Node* scene, float window_height)
{
    for (const TouchPoint& point : points) {
        auto it = touches_.find(point.id);
        if (it == touches_.end())
            continue;
        // Copied and removed first, so a callback may clear the touches or begin one with the same
        // id.
        ActiveTouch active = it->second;
        touches_.erase(it);
        active.touch.previous_location = active.touch.location;
        active.touch.location = {point.x, point.y};
        if (auto owner = live_owner(active, scene))
            owner->as_widget()->touch_ended(active.touch, to_world(active.touch.location, window_height));
        // Unlike the other phases, ends reach listeners one by one, each right after its own
        // widget.
        if (active.listeners_hear)
            notify_listeners(&TouchListener::ended, {active.touch});
    }
}

void InputDispatcher::touches_cancelled(const std::vector<TouchPoint>& points, Node* scene)
{
    std::vector<Touch> for_listeners;
    for (const TouchPoint& point : points) {
        auto it = touches_.find(point.id);
        if (it == touches_.end())
            continue;
        // The last known place is passed on; the coordinates in `points` are not used.
        const ActiveTouch active = it->second;
        touches_.erase(it);
        if (active.listeners_hear)
            for_listeners.push_back(active.touch);
        if (auto owner = live_owner(active, scene))
            owner->as_widget()->touch_cancelled(active.touch);
    }
    notify_listeners(&TouchListener::cancelled, for_listeners);
}

void InputDispatcher::key_released(Key key)
{
    // Copied because a handler may add or remove key listeners.
    const auto listeners = key_listeners_;
    for (const auto& entry : listeners)
        entry.second(key);
}

} // namespace vx

#pragma once
// A node that takes touches of its own. A touch that begins inside a visible, enabled,
// touch-enabled widget belongs to that widget until it lifts: the widget hears began, moved,
// and then ended when the finger lifts inside it or cancelled when it lifts outside.
#include "platform/engine/node.h"
#include "platform/engine/touch.h"

#include <functional>

namespace vx {

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget& sender, TouchEventType type)>;

    void set_touch_callback(TouchCallback callback) { callback_ = std::move(callback); }
    bool touch_enabled() const { return touch_enabled_; }
    void set_touch_enabled(bool on) { touch_enabled_ = on; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { change_look(enabled_, on); }
    // Dimmed when not bright; callers read the state to decide whether a press counts.
    bool bright() const { return bright_; }
    void set_bright(bool on) { change_look(bright_, on); }
    // A finger that began here is down and inside.
    bool highlighted() const { return highlighted_; }

    // A widget that does not swallow its touches lets the touch listeners hear them as well.
    virtual bool swallows_touches() const { return true; }
    // A press widget (button, check box, edit box) gives up a touch that travels past the drag
    // threshold to the scroll surface beneath it, which scrolls as if the touch began there.
    virtual bool yields_drags() const { return false; }
    // A scroll surface takes the drags that press widgets above it give up.
    virtual bool takes_drags() const { return false; }

    // Visible with all its ancestors, enabled and touch-enabled.
    bool accepts_touches() const;
    // `world_point` lies inside the content box, or inside a part the widget draws beyond it.
    virtual bool hit(Vec2 world_point) const;

    // Called by the input dispatch for a touch this widget owns.
    virtual void touch_began(const Touch& touch, Vec2 world_point);
    virtual void touch_moved(const Touch& touch, Vec2 world_point);
    virtual void touch_ended(const Touch& touch, Vec2 world_point);
    virtual void touch_cancelled(const Touch& touch);

    Widget* as_widget() override { return this; }

protected:
    void notify(TouchEventType type);

private:
    TouchCallback callback_;
    bool touch_enabled_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
};

} // namespace vx

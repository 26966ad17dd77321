/*
 * Turns the touches handed to a widget into its highlight and its callback events. Each handler
 * updates the highlight before it notifies, so a callback reads the new state. Hits are tested in
 * the node's own space, so the content box is tested correctly under rotation and scale.
 */
#include "platform/engine/widget.h"

namespace vx {

bool Widget::accepts_touches() const { return touch_enabled_ && enabled_ && visible_in_tree(); }

bool Widget::hit(Vec2 world_point) const
{
    const auto to_node = node_to_world().inverse();
    // A transform without an inverse, such as a scale of 0, leaves no area to hit.
    if (!to_node)
        return false;
    const Size size = content_size();
    return Rect{0, 0, size.width, size.height}.contains(to_node->apply(world_point));
}

void Widget::touch_began(const Touch&, Vec2)
{
    change_look(highlighted_, true);
    notify(TouchEventType::began);
}

void Widget::touch_moved(const Touch&, Vec2 world_point)
{
    change_look(highlighted_, hit(world_point));
    notify(TouchEventType::moved);
}

void Widget::touch_ended(const Touch&, Vec2 world_point)
{
    change_look(highlighted_, false);
    notify(hit(world_point) ? TouchEventType::ended : TouchEventType::cancelled);
}

void Widget::touch_cancelled(const Touch&)
{
    change_look(highlighted_, false);
    notify(TouchEventType::cancelled);
}

void Widget::notify(TouchEventType type)
{
    // A copy, so a callback may replace the widget's callback while it runs.
    if (TouchCallback callback = callback_)
        callback(*this, type);
}

} // namespace vx

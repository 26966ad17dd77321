#include "platform/engine/scroll_view.h"

#include <algorithm>

namespace vx {

std::shared_ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() : inner_(Node::create())
{
    add_child(inner_);
}

float ScrollView::lowest_y() const { return content_size().height - inner_container_size().height; }
float ScrollView::lowest_x() const { return std::min(0.0f, content_size().width - inner_container_size().width); }

Vec2 ScrollView::clamped(Vec2 position) const
{
    // A container shorter than the view stays at the top.
    const float low_y = lowest_y();
    const float y = low_y >= 0 ? low_y : std::clamp(position.y, low_y, 0.0f);
    return {std::clamp(position.x, lowest_x(), 0.0f), y};
}

void ScrollView::set_inner_container_size(Size size)
{
    inner_->set_content_size(size);
    inner_->set_position(clamped({0, lowest_y()}));
}

void ScrollView::set_content_size(Size size)
{
    Widget::set_content_size(size);
    inner_->set_position(clamped(inner_->position()));
}

void ScrollView::set_inner_container_position(Vec2 position) { inner_->set_position(clamped(position)); }

float ScrollView::scrolled_percent_vertical() const
{
    const float low_y = lowest_y();
    if (low_y >= 0)
        return 0;
    return 100.0f * (inner_->position().y - low_y) / -low_y;
}

void ScrollView::jump_to_percent_vertical(float percent)
{
    const float share = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    set_inner_container_position({inner_->position().x, lowest_y() * (1 - share)});
}

void ScrollView::jump_to_top() { jump_to_percent_vertical(0); }

void ScrollView::report(ScrollEvent event)
{
    if (EventCallback callback = event_callback_)
        callback(*this, event);
}

void ScrollView::touch_began(const Touch& touch, Vec2 world_point)
{
    Widget::touch_began(touch, world_point);
    last_finger_ = convert_to_node(world_point);
    scrolled_ = false;
}

void ScrollView::touch_moved(const Touch& touch, Vec2 world_point)
{
    Widget::touch_moved(touch, world_point);
    const Vec2 finger = convert_to_node(world_point);
    Vec2 step{finger.x - last_finger_.x, finger.y - last_finger_.y};
    last_finger_ = finger;
    if (direction_ == ScrollDirection::vertical)
        step.x = 0;
    if (direction_ == ScrollDirection::horizontal)
        step.y = 0;
    const Vec2 from = inner_->position();
    const Vec2 to = clamped({from.x + step.x, from.y + step.y});
    if (to.x == from.x && to.y == from.y)
        return;
    inner_->set_position(to);
    scrolled_ = true;
    report(ScrollEvent::scrolling);
    report(ScrollEvent::container_moved);
}

void ScrollView::end_scrolling()
{
    if (scrolled_)
        report(ScrollEvent::scrolling_ended);
    scrolled_ = false;
}

void ScrollView::touch_ended(const Touch& touch, Vec2 world_point)
{
    Widget::touch_ended(touch, world_point);
    end_scrolling();
}

void ScrollView::touch_cancelled(const Touch& touch)
{
    Widget::touch_cancelled(touch);
    end_scrolling();
}

} // namespace vx

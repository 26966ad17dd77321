/*
 * Moves an inner node within a view box by drags, by coasting after a release and by jumps from
 * code, with each new position passing through clamped(). During a drag, touch_moved records the
 * container's positions; touch_ended turns them into a velocity and hands it to a per-frame
 * callback that slows down and ends itself. A non-zero coast_id_ means that callback is
 * registered, so it is changed only by start_coasting and stop_coasting.
 */
#include "platform/engine/scroll_view.h"

#include "platform/engine/clock.h"
#include "platform/engine/director.h"

#include <algorithm>
#include <cmath>

namespace vx {

std::shared_ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() : inner_(Node::create())
{
    add_child(inner_);
}

// The scheduled callback captures this, so it has to be unregistered before the object goes.
ScrollView::~ScrollView() { stop_coasting(false); }

// Negative when the container is taller than the view: view 300 and inner 1000 give -700. Positive
// when it is shorter: inner 200 gives 100, the y that puts its top edge at the view's top.
float ScrollView::lowest_y() const { return content_size().height - inner_container_size().height; }
float ScrollView::lowest_x() const { return std::min(0.0f, content_size().width - inner_container_size().width); }

Vec2 ScrollView::clamped(Vec2 position) const
{
    // A container shorter than the view stays at the top.
    const float low_y = lowest_y();
    // std::clamp needs its low bound not above the high one, so a positive low_y must not reach
    // it.
    const float y = low_y >= 0 ? low_y : std::clamp(position.y, low_y, 0.0f);
    return {std::clamp(position.x, lowest_x(), 0.0f), y};
}

void ScrollView::set_inner_container_size(Size size)
{
    inner_->set_content_size(size);
    // lowest_y() reads the container's size, so the size has to be set first.
    inner_->set_position(clamped({0, lowest_y()}));
}

void ScrollView::set_content_size(Size size)
{
    Widget::set_content_size(size);
    inner_->set_position(clamped(inner_->position()));
}

void ScrollView::set_inner_container_position(Vec2 position)
{
    stop_coasting(false);
    inner_->set_position(clamped(position));
}

float ScrollView::scrolled_percent_vertical() const
{
    const float low_y = lowest_y();
    if (low_y >= 0)
        return 0;
    // With low_y -700 and y -350 this is 100 * 350 / 700 = 50. The return above also keeps a zero
    // low_y out of the division.
    return 100.0f * (inner_->position().y - low_y) / -low_y;
}

void ScrollView::jump_to_percent_vertical(float percent)
{
    const float share = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // The inverse of scrolled_percent_vertical: 25 percent with a lowest y of -700 gives -525. For
    // a container shorter than the view the clamp overrides the result.
    set_inner_container_position({inner_->position().x, lowest_y() * (1 - share)});
}

void ScrollView::jump_to_top() { jump_to_percent_vertical(0); }

void ScrollView::report(ScrollEvent event)
{
    // Calls a copy, so a callback that replaces event_callback_ does not destroy the function
    // while it runs.
    if (EventCallback callback = event_callback_)
        callback(*this, event);
}

void ScrollView::touch_began(const Touch& touch, Vec2 world_point)
{
    Widget::touch_began(touch, world_point);
    stop_coasting(false);
    // Kept in the view's coordinates, not the container's, so moving the container does not shift
    // the reference point.
    last_finger_ = convert_to_node(world_point);
    scrolled_ = false;
    samples_.clear();
    remember_position();
}

void ScrollView::remember_position()
{
    const std::int64_t now = engine_ms();
    samples_.push_back({now, inner_->position()});
    while (samples_.size() > 2 && samples_.front().ms < now - k_release_window_ms)
        samples_.pop_front();
}

Vec2 ScrollView::release_velocity() const
{
    // The way made in the last window before the release; nothing when the finger rested.
    const std::int64_t now = engine_ms();
    // The way is divided by the time up to the release, not up to the last sample, so a short
    // pause lowers the speed. Samples at 920 ms (y -500) and 960 ms (y -460) with a release at
    // 1000 ms give 40 / 0.08 = 500 points per second.
    const Sample* first = nullptr;
    for (const Sample& sample : samples_)
        if (sample.ms >= now - k_release_window_ms) {
            first = &sample;
            break;
        }
    // A drag that took no time at all (only code does that) has no speed.
    if (first == nullptr || now <= first->ms)
        return {};
    const Sample& last = samples_.back();
    const float seconds = float(now - first->ms) / 1000.0f;
    return {(last.position.x - first->position.x) / seconds, (last.position.y - first->position.y) / seconds};
}

void ScrollView::start_coasting(Vec2 velocity)
{
    stop_coasting(false);
    coast_velocity_ = velocity;
    coast_id_ = director().scheduler().schedule_every_frame(this, [this](float dt) { coast(dt); });
}

void ScrollView::coast(float dt)
{
    // The exponential makes the slowdown independent of the frame rate: two half frames decay as
    // much as one whole. From 500 points per second the stop speed of 20 is reached after about
    // 0.8 seconds.
    const float decay = std::exp(-k_coast_friction * std::max(dt, 0.0f));
    coast_velocity_ = {coast_velocity_.x * decay, coast_velocity_.y * decay};
    const float speed = std::hypot(coast_velocity_.x, coast_velocity_.y);
    const Vec2 from = inner_->position();
    const Vec2 wanted{from.x + coast_velocity_.x * dt, from.y + coast_velocity_.y * dt};
    const Vec2 to = clamped(wanted);
    const bool moved = to.x != from.x || to.y != from.y;
    if (moved) {
        inner_->set_position(to);
        // The callback may jump or otherwise stop the coasting here; coast_id_ is then 0 and the
        // stop_coasting(true) below reports nothing.
        report(ScrollEvent::container_moved);
    }
    // An edge takes the speed of its axis.
    if (to.x != wanted.x)
        coast_velocity_.x = 0;
    if (to.y != wanted.y)
        coast_velocity_.y = 0;
    if (!moved || speed < k_coast_stop_speed || (coast_velocity_.x == 0 && coast_velocity_.y == 0))
        stop_coasting(true);
}

void ScrollView::stop_coasting(bool report_end)
{
    if (coast_id_ == 0)
        return;
    // The id and velocity are cleared before the report, so the callback already sees coasting()
    // as false.
    director().scheduler().unschedule(coast_id_);
    coast_id_ = 0;
    coast_velocity_ = {};
    if (report_end)
        report(ScrollEvent::autoscroll_ended);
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
    // A drag held against an edge sends no events and leaves scrolled_ as it was. last_finger_ has
    // already advanced, so a reversed drag moves the container at once.
    if (to.x == from.x && to.y == from.y)
        return;
    inner_->set_position(to);
    remember_position();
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
    // Saved because end_scrolling clears scrolled_.
    const bool dragged = scrolled_;
    end_scrolling();
    if (dragged) {
        Vec2 velocity = release_velocity();
        if (direction_ == ScrollDirection::vertical)
            velocity.x = 0;
        if (direction_ == ScrollDirection::horizontal)
            velocity.y = 0;
        // Started even with zero velocity, since the first coast step then ends it and sends
        // autoscroll_ended.
        start_coasting(velocity);
    }
}

void ScrollView::touch_cancelled(const Touch& touch)
{
    Widget::touch_cancelled(touch);
    end_scrolling();
}

} // namespace vx

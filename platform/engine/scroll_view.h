#pragma once
// A scroll view: a view box (its content size) over an inner container that a finger drags
// within bounds. The inner container's position is its lower-left corner relative to the view:
// at the top, y = view height - inner height; at the bottom, y = 0. Jumps made from code report
// nothing. A release after a drag lets the container coast on (the automatic scroll): it keeps
// the finger's speed over its last 100 ms, slows down by friction, stops at an edge, and ends
// with `autoscroll_ended`, at the next frame when the finger had come to rest. A new touch or a
// jump from code stops the coasting without that event. Children are not clipped.
#include "platform/engine/color.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/widget.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace vx {

enum class ScrollDirection { vertical, horizontal, both };
enum class ScrollEvent { scrolling, container_moved, scrolling_ended, autoscroll_ended };

// How a drawing backend shows the scroll bar; headless it is only kept.
struct ScrollBarStyle {
    bool enabled = true;
    bool auto_hide = true;
    Color3 color{52, 65, 87};
    std::uint8_t opacity = 100;
};

class ScrollView : public Widget {
public:
    using EventCallback = std::function<void(ScrollView& sender, ScrollEvent event)>;

    // The coasting's friction (the speed falls by e per 1/k_coast_friction seconds) and the speed,
    // in points per second, below which it stops.
    static constexpr float k_coast_friction = 4.0f;
    static constexpr float k_coast_stop_speed = 20.0f;
    static constexpr std::int64_t k_release_window_ms = 100;

    static std::shared_ptr<ScrollView> create();
    ScrollView();
    ~ScrollView() override;
    ScrollView(const ScrollView&) = delete;
    ScrollView& operator=(const ScrollView&) = delete;

    ScrollDirection direction() const { return direction_; }
    void set_direction(ScrollDirection direction) { direction_ = direction; }
    Node& inner_container() { return *inner_; }
    Size inner_container_size() const { return inner_->content_size(); }
    // Puts the container at the top.
    void set_inner_container_size(Size size);
    Vec2 inner_container_position() const { return inner_->position(); }
    void set_inner_container_position(Vec2 position);
    // 0 at the top, 100 at the bottom; 0 while the container is no taller than the view.
    float scrolled_percent_vertical() const;
    void jump_to_percent_vertical(float percent);
    void jump_to_top();
    // The container coasts after a release.
    bool coasting() const { return coast_id_ != 0; }

    bool swallows_touches() const override { return swallow_; }
    bool takes_drags() const override { return true; }
    void set_swallow_touches(bool on) { swallow_ = on; }
    const ScrollBarStyle& scroll_bar() const { return scroll_bar_; }
    void set_scroll_bar(const ScrollBarStyle& style) { scroll_bar_ = style; }
    void set_event_callback(EventCallback callback) { event_callback_ = std::move(callback); }

    void touch_began(const Touch& touch, Vec2 world_point) override;
    void touch_moved(const Touch& touch, Vec2 world_point) override;
    void touch_ended(const Touch& touch, Vec2 world_point) override;
    void touch_cancelled(const Touch& touch) override;
    // A new view size keeps the container within bounds.
    void set_content_size(Size size) override;

    const char* kind() const override { return "ScrollView"; }

private:
    // The range of the container's corner on each axis: lowest..0, or fixed at the top.
    float lowest_y() const;
    float lowest_x() const;
    Vec2 clamped(Vec2 position) const;
    void end_scrolling();
    void report(ScrollEvent event);
    void remember_position();
    Vec2 release_velocity() const;
    void start_coasting(Vec2 velocity);
    void coast(float dt);
    void stop_coasting(bool report_end);

    struct Sample {
        std::int64_t ms;
        Vec2 position;
    };

    std::shared_ptr<Node> inner_;
    ScrollDirection direction_ = ScrollDirection::vertical;
    bool swallow_ = true;
    bool scrolled_ = false;
    Vec2 last_finger_;
    std::deque<Sample> samples_; // the container's positions during the drag, newest last
    Vec2 coast_velocity_;
    ScheduleId coast_id_ = 0;
    ScrollBarStyle scroll_bar_;
    EventCallback event_callback_;
};

} // namespace vx

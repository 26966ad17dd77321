/*
 * Turns a finger's position into a whole percent and draws the track, progress bar and ball from
 * it. follow_finger maps position to percent, and ball_x maps it back for the progress width, the
 * ball's box and the hit test, so these stay in agreement. The setters and the finger path both
 * change the percent, but only the latter sends events.
 */
#include "platform/engine/slider.h"

#include "platform/engine/picture_draw.h"
#include "platform/engine/texture_cache.h"

#include <algorithm>
#include <cmath>

namespace vx {

std::shared_ptr<Slider> Slider::create() { return std::make_shared<Slider>(); }

Slider::Slider() { set_anchor({0.5f, 0.5f}); }

bool Slider::load_bar_texture(const std::string& track)
{
    const bool ok = load_picture_into(track, bar_);
    if (!scale9_)
        fit_to_bar();
    return ok;
}

bool Slider::load_ball_textures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    // Each picture is loaded before the results are combined, so one failure does not keep the
    // others from loading.
    const bool normal_ok = load_picture_into(normal, ball_);
    const bool pressed_ok = load_picture_into(pressed, ball_pressed_);
    const bool disabled_ok = load_picture_into(disabled, ball_disabled_);
    return normal_ok && pressed_ok && disabled_ok;
}

bool Slider::load_progress_texture(const std::string& progress) { return load_picture_into(progress, progress_); }

void Slider::set_scale9_enabled(bool on)
{
    change_look(scale9_, on);
    // Leaving nine-slice mode discards a size set by hand; entering it keeps the current one.
    if (!scale9_)
        fit_to_bar();
}

void Slider::fit_to_bar() { set_content_size(bar_ ? bar_->pixel_size() : Size{}); }

void Slider::set_max_percent(int max)
{
    change_look(max_percent_, std::max(max, 0));
    // Needs the new maximum, so it comes second: a percent of 80 becomes 50 when the maximum drops
    // to 50.
    change_look(percent_, std::clamp(percent_, 0, max_percent_));
}

void Slider::set_percent(int percent) { change_look(percent_, std::clamp(percent, 0, max_percent_)); }

void Slider::report(SliderEvent event)
{
    // The copy keeps the function alive if the callback replaces event_callback_.
    if (EventCallback callback = event_callback_)
        callback(*this, event);
}

void Slider::follow_finger(Vec2 world_point)
{
    const float width = content_size().width;
    if (width <= 0)
        return;
    const float along = convert_to_node(world_point).x / width;
    // With width 200 and maximum 10, x = 67 gives 3.35 and so 3; x = 250 gives 12.5, rounded to 13
    // and clamped to 10.
    const int percent = std::clamp(static_cast<int>(std::lround(along * static_cast<float>(max_percent_))), 0,
                                   max_percent_);
    if (percent == percent_)
        return;
    change_look(percent_, percent);
    report(SliderEvent::percent_changed);
}

void Slider::touch_began(const Touch& touch, Vec2 world_point)
{
    Widget::touch_began(touch, world_point);
    // Sent before the ball moves, so a listener gets ball_down ahead of any percent_changed from
    // the same touch.
    report(SliderEvent::ball_down);
    follow_finger(world_point);
}

void Slider::touch_moved(const Touch& touch, Vec2 world_point)
{
    Widget::touch_moved(touch, world_point);
    follow_finger(world_point);
}

void Slider::touch_ended(const Touch& touch, Vec2 world_point)
{
    Widget::touch_ended(touch, world_point);
    // The release point is not followed; the percent stays as the last move left it.
    report(SliderEvent::ball_up);
}

void Slider::touch_cancelled(const Touch& touch)
{
    Widget::touch_cancelled(touch);
    // A cancelled drag keeps the percent it reached.
    report(SliderEvent::cancelled);
}

float Slider::ball_x() const
{
    // A maximum of 0 would divide by zero; the ball then rests at the left end.
    const float share = max_percent_ > 0 ? static_cast<float>(percent_) / static_cast<float>(max_percent_) : 0.0f;
    return content_size().width * share;
}

const TexturePtr& Slider::shown_ball() const
{
    // Disabled takes precedence over pressed, and a missing picture falls back to the normal ball.
    if (!enabled() && ball_disabled_)
        return ball_disabled_;
    if (highlighted() && ball_pressed_)
        return ball_pressed_;
    return ball_;
}

std::string Slider::picture() const { return bar_ ? bar_->name() : std::string(); }

void Slider::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    const Size size = content_size();
    if (bar_)
        draw_picture(renderer, *bar_, scale9_, {0, 0, size.width, size.height}, world, opacity, {});
    if (progress_ && ball_x() > 0)
        draw_picture(renderer, *progress_, scale9_, {0, 0, ball_x(), size.height}, world, opacity, {});
    if (const TexturePtr& ball = shown_ball())
        draw_stretched(renderer, *ball, ball_box(*ball), world, opacity, {});
}

Rect Slider::ball_box(const Texture& ball) const
{
    const Size ball_size = ball.pixel_size();
    // Centred on ball_x, so at 0 percent half of the ball lies left of the track. A 40-wide ball
    // at 50 percent of a 200-wide track covers 80 to 120.
    return {ball_x() - ball_size.width / 2, (content_size().height - ball_size.height) / 2, ball_size.width,
            ball_size.height};
}

bool Slider::hit(Vec2 world_point) const
{
    if (Widget::hit(world_point))
        return true;
    const TexturePtr& ball = shown_ball();
    // Without an inverse transform the point cannot be mapped, and the ball is not hit.
    const auto to_node = node_to_world().inverse();
    return ball && to_node && ball_box(*ball).contains(to_node->apply(world_point));
}

} // namespace vx

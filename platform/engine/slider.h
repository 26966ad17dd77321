#pragma once
// A horizontal slider: a track, a progress bar over the part left of the ball, and a ball
// (normal, pressed while dragged, disabled). Its value is an integer percent from 0 to a
// maximum; a finger on the track moves the ball to the nearest whole percent under it. Setting
// the percent or the maximum from code reports nothing.
#include "platform/engine/texture.h"
#include "platform/engine/widget.h"

#include <functional>

namespace vx {

enum class SliderEvent { percent_changed, ball_down, ball_up, cancelled };

class Slider : public Widget {
public:
    using EventCallback = std::function<void(Slider& sender, SliderEvent event)>;

    static std::shared_ptr<Slider> create();
    Slider();

    // Each loader keeps the old picture when the new one cannot be found and then gives false.
    bool load_bar_texture(const std::string& track);
    bool load_ball_textures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool load_progress_texture(const std::string& progress);
    const TexturePtr& bar_texture() const { return bar_; }
    const TexturePtr& ball_texture() const { return ball_; }
    // Without nine-slice mode the content size follows the track picture.
    void set_scale9_enabled(bool on);
    bool scale9_enabled() const { return scale9_; }

    int max_percent() const { return max_percent_; }
    // A maximum below 0 counts as 0; the percent is brought within the new range.
    void set_max_percent(int max);
    int percent() const { return percent_; }
    // Kept within 0..maximum.
    void set_percent(int percent);
    void set_event_callback(EventCallback callback) { event_callback_ = std::move(callback); }

    void touch_began(const Touch& touch, Vec2 world_point) override;
    void touch_moved(const Touch& touch, Vec2 world_point) override;
    void touch_ended(const Touch& touch, Vec2 world_point) override;
    void touch_cancelled(const Touch& touch) override;

    const char* kind() const override { return "Slider"; }
    std::string picture() const override;

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;
    // The track or the knob, which stands out above and below a thinner track.
    bool hit(Vec2 world_point) const override;

private:
    void fit_to_bar();
    void follow_finger(Vec2 world_point);
    void report(SliderEvent event);
    float ball_x() const;
    const TexturePtr& shown_ball() const;
    // Where the knob is drawn, in the slider's own coordinates.
    Rect ball_box(const Texture& ball) const;

    TexturePtr bar_, progress_, ball_, ball_pressed_, ball_disabled_;
    bool scale9_ = false;
    int max_percent_ = 100;
    int percent_ = 0;
    EventCallback event_callback_;
};

} // namespace vx

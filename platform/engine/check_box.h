#pragma once
// A check box: a background, a pressed background while a finger is down on it, a cross when
// selected, and disabled variants of background and cross. A tap (a touch that lifts inside)
// toggles it and reports the new state; setting the state from code reports nothing.
#include "platform/engine/texture.h"
#include "platform/engine/widget.h"

#include <functional>

namespace vx {

enum class CheckBoxEvent { selected, unselected };

class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(CheckBox& sender, CheckBoxEvent event)>;

    // Made even when pictures cannot be found; the content size is the background's size.
    static std::shared_ptr<CheckBox> create(const std::string& background, const std::string& background_pressed,
                                            const std::string& cross, const std::string& background_disabled,
                                            const std::string& cross_disabled);
    CheckBox();

    bool selected() const { return selected_; }
    void set_selected(bool selected) { change_look(selected_, selected); }
    void set_event_callback(EventCallback callback) { event_callback_ = std::move(callback); }

    void touch_ended(const Touch& touch, Vec2 world_point) override;
    bool yields_drags() const override { return true; }

    const char* kind() const override { return "CheckBox"; }
    std::string picture() const override;

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    const TexturePtr& shown_background() const;
    const TexturePtr& shown_cross() const;

    TexturePtr background_, background_pressed_, cross_, background_disabled_, cross_disabled_;
    bool selected_ = false;
    EventCallback event_callback_;
};

} // namespace vx

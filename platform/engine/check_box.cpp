/*
 * Loads five pictures, picks a background and a cross from the widget's state, and draws the cross
 * over the background. A touch that ends inside flips the selection and then calls the callback.
 * Drawing and the text from picture() use the same two choosers, so they agree.
 */
#include "platform/engine/check_box.h"

#include "platform/engine/picture_draw.h"
#include "platform/engine/texture_cache.h"

namespace vx {

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& background_pressed,
                                           const std::string& cross, const std::string& background_disabled,
                                           const std::string& cross_disabled)
{
    auto box = std::make_shared<CheckBox>();
    load_picture_into(background, box->background_);
    load_picture_into(background_pressed, box->background_pressed_);
    load_picture_into(cross, box->cross_);
    load_picture_into(background_disabled, box->background_disabled_);
    load_picture_into(cross_disabled, box->cross_disabled_);
    box->set_content_size(box->background_ ? box->background_->pixel_size() : Size{});
    return box;
}

CheckBox::CheckBox() { set_anchor({0.5f, 0.5f}); }

void CheckBox::touch_ended(const Touch& touch, Vec2 world_point)
{
    // The hit is tested before the base class handles the end of the touch, so that work cannot
    // alter the answer.
    const bool tapped = hit(world_point);
    Widget::touch_ended(touch, world_point);
    if (!tapped)
        return;
    set_selected(!selected_);
    // The callback runs from a copy, so it may replace itself on the box while running; the
    // selection is already the new one.
    if (EventCallback callback = event_callback_)
        callback(*this, selected_ ? CheckBoxEvent::selected : CheckBoxEvent::unselected);
}

// Disabled wins over pressed, and a variant without a picture falls through to the next choice.
const TexturePtr& CheckBox::shown_background() const
{
    if (!enabled() && background_disabled_)
        return background_disabled_;
    if (highlighted() && background_pressed_)
        return background_pressed_;
    return background_;
}

const TexturePtr& CheckBox::shown_cross() const { return !enabled() && cross_disabled_ ? cross_disabled_ : cross_; }

std::string CheckBox::picture() const
{
    const TexturePtr& background = shown_background();
    std::string text = background ? background->name() : std::string();
    // A selected box with pictures named a and b gives "a+b"; without a background it gives "+b".
    if (selected_ && shown_cross())
        text += "+" + shown_cross()->name();
    return text;
}

void CheckBox::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    const Size size = content_size();
    const Rect box{0, 0, size.width, size.height};
    if (const TexturePtr& background = shown_background())
        draw_stretched(renderer, *background, box, world, opacity, {});
    if (const TexturePtr& cross = shown_cross(); selected_ && cross)
        draw_stretched(renderer, *cross, box, world, opacity, {});
}

} // namespace vx

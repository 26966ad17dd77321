/*
 * Picks between two pictures and draws one over the whole content box, with an optional title
 * child kept at its centre. Size changes go through set_content_size, which also moves the title;
 * outside nine-slice mode, loading pictures sets the size again from the normal one.
 */
#include "platform/engine/button.h"

#include "platform/engine/picture_draw.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture_cache.h"

namespace vx {
namespace {

constexpr Color3 kDimmedTint{128, 128, 128};

} // namespace

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed)
{
    auto button = std::make_shared<Button>();
    button->load_textures(normal, pressed);
    return button;
}

Button::Button()
{
    set_anchor({0.5f, 0.5f});
    set_cascade_opacity(true);
}

Label& Button::title_label()
{
    if (!title_) {
        title_ = Label::create("", "Arial", 50);
        title_->set_line_alignment(LineAlignment::center);
        add_child(title_);
        // Setting the same size again runs the override, which centres the new title.
        set_content_size(content_size());
    }
    return *title_;
}

void Button::set_content_size(Size size)
{
    Widget::set_content_size(size);
    if (title_)
        title_->set_position(size.width / 2, size.height / 2);
}

bool Button::load_textures(const std::string& normal, const std::string& pressed)
{
    const bool normal_ok = load_picture_into(normal, normal_);
    const bool pressed_ok = load_picture_into(pressed, pressed_);
    if (!scale9_)
        fit_to_normal_picture();
    return normal_ok && pressed_ok;
}

// Without a normal picture the button gets a default Size, even if a pressed one is loaded.
void Button::fit_to_normal_picture() { set_content_size(normal_ ? normal_->pixel_size() : Size{}); }

void Button::set_scale9_enabled(bool on)
{
    // Turning nine-slice mode on keeps the current size; turning it off drops a size set by hand.
    change_look(scale9_, on);
    if (!scale9_)
        fit_to_normal_picture();
}

// A highlighted button without a pressed picture goes on showing the normal one.
const TexturePtr& Button::shown_texture() const { return highlighted() && pressed_ ? pressed_ : normal_; }

std::string Button::picture() const
{
    const TexturePtr& shown = shown_texture();
    return shown ? shown->name() : std::string();
}

void Button::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    const TexturePtr& texture = shown_texture();
    if (!texture)
        return;
    const Size box = content_size();
    draw_picture(renderer, *texture, scale9_, {0, 0, box.width, box.height}, world, opacity,
                 bright() ? Color3{} : kDimmedTint);
}

} // namespace vx

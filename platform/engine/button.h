#pragma once
// A push button: a normal picture, and a pressed one shown while a finger is down inside it.
// A dimmed (not bright) button is drawn greyed. Without nine-slice mode its content size is the
// normal picture's size; with it, the content size is free and the pictures stretch in nine pieces.
// An optional title label sits centred on the button; the button's opacity passes to it.
#include "platform/engine/label.h"
#include "platform/engine/texture.h"
#include "platform/engine/widget.h"

namespace vx {

class Button : public Widget {
public:
    // The button is made even when a picture cannot be found: that picture stays empty.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "");
    Button();

    // Replaces both pictures. An empty name means no picture; a name that cannot be found
    // keeps the picture that was there, and the result is false.
    bool load_textures(const std::string& normal, const std::string& pressed = "");
    const TexturePtr& normal_texture() const { return normal_; }
    const TexturePtr& pressed_texture() const { return pressed_; }
    // The picture drawn now.
    const TexturePtr& shown_texture() const;

    bool scale9_enabled() const { return scale9_; }
    void set_scale9_enabled(bool on);

    // The title, made on first use (empty text, font "Arial" at size 50, white).
    Label& title_label();
    void set_title_text(std::string text) { title_label().set_text(std::move(text)); }
    std::string title_text() const { return title_ ? title_->text() : std::string(); }

    void set_content_size(Size size) override;
    bool yields_drags() const override { return true; }
    // A button that does not swallow its touches lets the touch listeners hear them as well.
    bool swallows_touches() const override { return swallow_; }
    void set_swallow_touches(bool on) { swallow_ = on; }

    const char* kind() const override { return "Button"; }
    std::string picture() const override;

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    void fit_to_normal_picture();

    TexturePtr normal_;
    TexturePtr pressed_;
    std::shared_ptr<Label> title_;
    bool scale9_ = false;
    bool swallow_ = true;
};

} // namespace vx

/*
 * Keeps a caption exactly as large as its label's measured text, with the label centred in it.
 * Text and font size changes made here end in fit_to_label; a change made through label() skips it
 * and leaves the old size.
 */
#include "dialogs/row_caption.h"

std::shared_ptr<C_row_caption> C_row_caption::create(std::string text, std::string font_name, float font_size)
{
    auto caption = std::make_shared<C_row_caption>();
    caption->label_->set_font_name(std::move(font_name));
    caption->label_->set_font_size(font_size);
    caption->set_text(std::move(text));
    return caption;
}

C_row_caption::C_row_caption() : label_(vx::Label::create("", "", 0))
{
    set_touch_enabled(false);
    set_anchor({0.5f, 0.5f});
    // Dimming the caption dims its text.
    set_cascade_opacity(true);
    add_child(label_);
}

void C_row_caption::set_text(std::string text)
{
    label_->set_text(std::move(text));
    fit_to_label();
}

void C_row_caption::set_font_size(float size)
{
    label_->set_font_size(size);
    fit_to_label();
}

void C_row_caption::fit_to_label()
{
    const vx::Size size = label_->content_size();
    set_content_size(size);
    // A label of 120 x 30 is placed at (60, 15).
    label_->set_position(size.width / 2, size.height / 2);
}

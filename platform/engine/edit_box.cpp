#include "platform/engine/edit_box.h"

#include "platform/engine/picture_draw.h"
#include "platform/engine/texture_cache.h"

namespace vx {
namespace {

bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

} // namespace

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background)
{
    auto box = std::make_shared<EditBox>();
    load_picture_into(background, box->background_);
    box->set_content_size(size);
    return box;
}

EditBox::EditBox() : label_(Label::create("", "", 16))
{
    set_anchor({0.5f, 0.5f});
    label_->set_anchor({0, 0.5f});
    label_->set_color({0, 0, 0});
    add_child(label_);
}

void EditBox::set_content_size(Size size)
{
    Widget::set_content_size(size);
    label_->set_position(0, size.height / 2);
}

std::string EditBox::cut_to_max_length(std::string text) const
{
    if (max_length_ <= 0)
        return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (starts_character(text[i]) && ++characters > max_length_) {
            text.resize(i);
            break;
        }
    return text;
}

void EditBox::set_text(std::string text) { label_->set_text(cut_to_max_length(std::move(text))); }

void EditBox::set_max_length(int length)
{
    max_length_ = length < 0 ? 0 : length;
    set_text(text());
}

void EditBox::begin_editing()
{
    if (editing_)
        return;
    editing_ = true;
    if (delegate_)
        delegate_->editing_did_begin(*this);
}

void EditBox::enter_text(std::string text)
{
    if (!editing_)
        return;
    set_text(std::move(text));
    if (delegate_)
        delegate_->text_changed(*this, label_->text());
}

void EditBox::press_return()
{
    if (!editing_)
        return;
    if (delegate_)
        delegate_->editing_return(*this);
    end_editing();
}

void EditBox::end_editing()
{
    if (!editing_)
        return;
    editing_ = false;
    if (delegate_)
        delegate_->editing_did_end(*this);
}

void EditBox::touch_ended(const Touch& touch, Vec2 world_point)
{
    const bool tapped = hit(world_point);
    Widget::touch_ended(touch, world_point);
    if (tapped)
        begin_editing();
}

void EditBox::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    const Size size = content_size();
    if (background_)
        draw_picture(renderer, *background_, true, {0, 0, size.width, size.height}, world, opacity, {});
}

} // namespace vx

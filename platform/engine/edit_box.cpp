/*
 * Keeps the entered text apart from what is shown: text_ holds the string cut to the limit, and
 * lay_out_text turns it into the label's lines and the caret's rectangle. Changes of text, font or
 * size end in lay_out_text, so both stay in step. Editing runs from begin_editing to end_editing
 * under the editing_ flag; enter_text and press_return do nothing outside it. The delegate hears
 * of the start, a changed text and the end after the box's own state has changed.
 */
#include "platform/engine/edit_box.h"

#include "platform/engine/keyboard.h"
#include "platform/engine/picture_draw.h"
#include "platform/engine/renderer.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/text_wrap.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/utf8.h"

#include <algorithm>

namespace vx {
namespace {

// A caret is this share of a line high and of the font size wide (at least a pixel).
constexpr float kCaretHeightLines = 0.9f;
constexpr float kCaretWidthShare = 1.0f / 12;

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
    // With the anchor at the middle of the left edge, placing the label at half the box's height
    // centres its block of lines.
    label_->set_anchor({0, 0.5f});
    label_->set_color({0, 0, 0});
    // Every line starts at the left edge, where the caret's place is measured from.
    label_->set_line_alignment(LineAlignment::left);
    add_child(label_);
}

EditBox::~EditBox()
{
    // The keyboard must not keep a box that is gone; the delegate is not told here.
    if (editing_)
        keyboard().detach(*this);
}

void EditBox::set_content_size(Size size)
{
    Widget::set_content_size(size);
    lay_out_text();
}

void EditBox::set_font_name(std::string name)
{
    label_->set_font_name(std::move(name));
    lay_out_text();
}

void EditBox::set_font_size(float size)
{
    label_->set_font_size(size);
    lay_out_text();
}

void EditBox::lay_out_text()
{
    const TextMetrics& metrics = text_metrics();
    const std::string& font = label_->font_name();
    const float font_size = label_->font_size();
    const Size box = content_size();
    const float line_height = metrics.measure("Ay", font, font_size).height;
    const float inset = kSideInsetLines * line_height;
    std::vector<std::string> lines = wrap_lines(text_, font, font_size, std::max(0.0f, box.width - 2 * inset), metrics);
    const std::size_t fitting =
        line_height > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(box.height / line_height)) : 1;
    // A box 50 high with lines of 20 fits two, so of four lines the first two are dropped.
    if (lines.size() > fitting)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(fitting));
    label_->set_text(join_lines(lines));
    label_->set_position(inset, box.height / 2);

    // The caret follows the last line, which is empty after a final "\n".
    const float shown_lines = static_cast<float>(std::max<std::size_t>(1, lines.size()));
    // The block is centred, so the middle of its last line lies (n - 1) / 2 lines below the box's:
    // three lines of 20 in a box 100 high give 50 - 20 = 30.
    const float last_line_middle = box.height / 2 + (shown_lines / 2 - shown_lines + 0.5f) * line_height;
    const float last_width = lines.empty() ? 0 : metrics.measure(lines.back(), font, font_size).width;
    const float caret_height = kCaretHeightLines * line_height;
    const Rect caret{inset + last_width, last_line_middle - caret_height / 2, std::max(1.0f, kCaretWidthShare * font_size),
                     caret_height};
    change_look(caret_, caret);
}

void EditBox::set_text(std::string text)
{
    text_ = utf8_first_characters(std::move(text), max_length_);
    lay_out_text();
}

void EditBox::set_max_length(int length)
{
    max_length_ = length < 0 ? 0 : length;
    set_text(text_);
}

void EditBox::begin_editing()
{
    if (editing_)
        return;
    change_look(editing_, true);
    keyboard().attach(*this);
    if (delegate_)
        delegate_->editing_did_begin(*this);
}

void EditBox::enter_text(std::string text)
{
    if (!editing_)
        return;
    const std::string before = text_;
    set_text(std::move(text));
    // The texts are compared after the cut: with a limit of 3, "abc" becoming "abcd" is no change.
    if (delegate_ && text_ != before)
        delegate_->text_changed(*this, text_);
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
    // Cleared first, so a call back into end_editing from detach or the delegate returns at once.
    change_look(editing_, false);
    keyboard().detach(*this);
    if (delegate_)
        delegate_->editing_did_end(*this);
}

void EditBox::touch_ended(const Touch& touch, Vec2 world_point)
{
    // Taken first, so nothing the base class's handling sets off can alter the answer.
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
    if (editing_)
        renderer.draw_color({caret_, world, opacity, label_->color()});
}

} // namespace vx

/*
 * Keeps a label's drawn text and content size in step with its text, font, size and wrap width.
 * The setters of these end in measure(), which wraps first and then measures the wrapped result;
 * draw() uses what measure() stored.
 */
#include "platform/engine/label.h"

#include "platform/engine/renderer.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/text_wrap.h"

namespace vx {

std::shared_ptr<Label> Label::create(std::string text, std::string font_name, float font_size)
{
    auto label = std::make_shared<Label>();
    label->text_ = std::move(text);
    label->font_name_ = std::move(font_name);
    label->font_size_ = font_size;
    label->measure();
    return label;
}

Label::Label() { set_anchor({0.5f, 0.5f}); }

void Label::set_text(std::string text)
{
    change_look(text_, std::move(text));
    measure();
}

void Label::set_font_name(std::string font_name)
{
    change_look(font_name_, std::move(font_name));
    measure();
}

void Label::set_font_size(float size)
{
    change_look(font_size_, size);
    measure();
}

void Label::set_wrap_width(float width)
{
    // Negative widths, and NaN, become 0, which measure() reads as no wrapping.
    change_look(wrap_width_, width > 0 ? width : 0);
    measure();
}

void Label::measure()
{
    const TextMetrics& metrics = text_metrics();
    change_look(shown_text_, wrap_width_ > 0 ? join_lines(wrap_lines(text_, font_name_, font_size_, wrap_width_, metrics)) : text_);
    const Size size = metrics.measure(shown_text_, font_name_, font_size_);
    const float limit = metrics.drawable_limit();
    // Too large in either direction gives an empty size, which makes draw() skip the label; the
    // text itself is kept.
    set_content_size(size.width > limit || size.height > limit ? Size{} : size);
}

void Label::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    const Size box = content_size();
    if (box.width <= 0 || box.height <= 0)
        return;
    // The pointers lead to the label's own strings, so they hold only while the label lives and
    // its text and font stay unchanged.
    renderer.draw_text({&shown_text_, &font_name_, font_size_, box, world, opacity, color_, line_alignment_});
}

} // namespace vx

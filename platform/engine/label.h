#pragma once
// A line or lines of text in a system font. Its content size is measured at once, whenever the
// text, the font, the size or the wrap width changes, through the installed text metrics: the
// widest line by the number of lines ("\n" ends a line; empty text measures 0 by 0). A label
// larger than the metrics can draw measures 0 by 0.
// The font names "Bold" and "bold" draw the bold face, every other name the regular one.
#include "platform/engine/color.h"
#include "platform/engine/node.h"
#include "platform/engine/renderer.h"

namespace vx {

class Label : public Node {
public:
    static std::shared_ptr<Label> create(std::string text, std::string font_name, float font_size);
    Label();

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    const std::string& font_name() const { return font_name_; }
    void set_font_name(std::string font_name);
    // Fractional sizes are kept as given; a size of 0 is accepted and measures 0.
    float font_size() const { return font_size_; }
    void set_font_size(float size);
    Color3 color() const { return color_; }
    void set_color(Color3 color) { change_look(color_, color); }
    // Lines longer than this break at spaces (a longer word inside); 0 means no wrapping.
    float wrap_width() const { return wrap_width_; }
    void set_wrap_width(float width);
    // How the lines sit across the label's box; natural unless set.
    LineAlignment line_alignment() const { return line_alignment_; }
    void set_line_alignment(LineAlignment alignment) { change_look(line_alignment_, alignment); }
    // The lines as drawn, after wrapping.
    const std::string& shown_text() const { return shown_text_; }

    const char* kind() const override { return "Label"; }
    std::string picture() const override { return '"' + text_ + '"'; }

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    void measure();

    std::string text_;
    std::string shown_text_;
    std::string font_name_;
    float font_size_ = 0;
    float wrap_width_ = 0;
    Color3 color_;
    LineAlignment line_alignment_ = LineAlignment::natural;
};

} // namespace vx

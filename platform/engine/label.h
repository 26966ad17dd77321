#pragma once
// A line or lines of text in a system font. Its content size is measured at once, whenever the
// text, the font or the size changes, through the installed text metrics.
#include "platform/engine/color.h"
#include "platform/engine/node.h"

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
    void set_color(Color3 color) { color_ = color; }

    const char* kind() const override { return "Label"; }
    std::string picture() const override { return '"' + text_ + '"'; }

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    void measure();

    std::string text_;
    std::string font_name_;
    float font_size_ = 0;
    Color3 color_;
};

} // namespace vx

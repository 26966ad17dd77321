#pragma once
// The caption of a dialog row: a label held by a widget, so that the widget registry can name it
// like a button. It takes no touches: a finger on a caption reaches the scroll view below it.
#include "platform/engine/label.h"
#include "platform/engine/widget.h"

#include <memory>
#include <string>

class C_row_caption : public vx::Widget
{
public:
    static std::shared_ptr<C_row_caption> create(std::string text, std::string font_name, float font_size);
    C_row_caption();

    vx::Label& label() { return *label_; }
    const vx::Label& label() const { return *label_; }
    // Sets the text and takes the label's measured size as the caption's own.
    void set_text(std::string text);
    void set_font_size(float size);

    const char* kind() const override { return "Caption"; }
    std::string picture() const override { return label_->picture(); }

private:
    void fit_to_label();

    std::shared_ptr<vx::Label> label_;
};

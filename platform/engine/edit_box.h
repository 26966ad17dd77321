#pragma once
// A one-box text entry over a nine-slice background. A tap starts editing; the keyboard
// (vx::keyboard(), fed by a backend's text input or a test) then reaches the box, and the
// delegate hears every step on the main thread. The text wraps at the box's inner width and
// keeps its "\n"; when it has more lines than fit, the last ones show. While editing, a caret
// in the font's colour stands at the end of the text.
#include "platform/engine/color.h"
#include "platform/engine/label.h"
#include "platform/engine/texture.h"
#include "platform/engine/widget.h"

namespace vx {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editing_did_begin(EditBox& /*box*/) {}
    virtual void text_changed(EditBox& /*box*/, const std::string& /*text*/) {}
    virtual void editing_did_end(EditBox& /*box*/) {}
    virtual void editing_return(EditBox& /*box*/) {}
};

enum class ReturnKey { done, send };

class EditBox : public Widget {
public:
    // A missing background leaves the box without one.
    static std::shared_ptr<EditBox> create(Size size, const std::string& background);
    EditBox();

    ~EditBox() override;

    const std::string& text() const { return text_; }
    // Cut to the maximum length; the delegate is not told.
    void set_text(std::string text);
    const std::string& font_name() const { return label_->font_name(); }
    void set_font_name(std::string name);
    float font_size() const { return label_->font_size(); }
    void set_font_size(float size);
    Color3 font_color() const { return label_->color(); }
    void set_font_color(Color3 color) { label_->set_color(color); }
    // In UTF-8 characters; 0 means no limit.
    int max_length() const { return max_length_; }
    void set_max_length(int length);
    int input_mode() const { return input_mode_; }
    void set_input_mode(int mode) { input_mode_ = mode; }
    ReturnKey return_key() const { return return_key_; }
    void set_return_key(ReturnKey key) { return_key_ = key; }
    // The caller keeps `delegate` alive while installed; nullptr removes it.
    void set_delegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    bool editing() const { return editing_; }
    // Takes the keyboard: a box that was editing stops first.
    void begin_editing();
    // The keyboard's whole new text (cut to the maximum length), while editing; the delegate
    // hears it when it differs from the text before.
    void enter_text(std::string text);
    void press_return();
    void end_editing();

    // The lines shown and the caret's place, in the box's space.
    const Label& shown_lines() const { return *label_; }
    Rect caret() const { return caret_; }
    // Space kept free on the left and right of the text, in lines' heights.
    static constexpr float kSideInsetLines = 0.25f;

    void touch_ended(const Touch& touch, Vec2 world_point) override;
    bool yields_drags() const override { return true; }
    void set_content_size(Size size) override;

    const char* kind() const override { return "EditBox"; }
    std::string picture() const override { return background_ ? background_->name() : std::string(); }

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    void lay_out_text();

    std::string text_;
    std::shared_ptr<Label> label_;
    Rect caret_;
    TexturePtr background_;
    int max_length_ = 0;
    int input_mode_ = 0;
    ReturnKey return_key_ = ReturnKey::done;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

} // namespace vx

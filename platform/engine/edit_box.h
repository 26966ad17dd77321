#pragma once
// A one-box text entry over a nine-slice background. Headless there is no keyboard: a tap
// starts editing, and whatever stands for the keyboard (a backend's text input, a test) calls
// enter_text, press_return and end_editing. The delegate hears every step on the main thread.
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

    const std::string& text() const { return label_->text(); }
    // Cut to the maximum length; the delegate is not told.
    void set_text(std::string text);
    const std::string& font_name() const { return label_->font_name(); }
    void set_font_name(std::string name) { label_->set_font_name(std::move(name)); }
    float font_size() const { return label_->font_size(); }
    void set_font_size(float size) { label_->set_font_size(size); }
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
    void begin_editing();
    // The keyboard's whole new text (cut to the maximum length), while editing.
    void enter_text(std::string text);
    void press_return();
    void end_editing();

    void touch_ended(const Touch& touch, Vec2 world_point) override;
    void set_content_size(Size size) override;

    const char* kind() const override { return "EditBox"; }
    std::string picture() const override { return background_ ? background_->name() : std::string(); }

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    std::string cut_to_max_length(std::string text) const;

    std::shared_ptr<Label> label_;
    TexturePtr background_;
    int max_length_ = 0;
    int input_mode_ = 0;
    ReturnKey return_key_ = ReturnKey::done;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

} // namespace vx

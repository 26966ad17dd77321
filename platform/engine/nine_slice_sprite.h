#pragma once
// A picture drawn in nine pieces to any preferred size (panels, frames). Its content size is
// the preferred size, which starts as the picture's own size and survives a change of picture.
#include "platform/engine/node.h"
#include "platform/engine/texture.h"

namespace vx {

class NineSliceSprite : public Node {
public:
    // Null, quietly, when the picture cannot be found.
    static std::shared_ptr<NineSliceSprite> create(const std::string& file);
    NineSliceSprite();

    const TexturePtr& texture() const { return texture_; }
    // A file that cannot be found leaves the sprite as it was; the cap insets go back to a third.
    bool set_texture(const std::string& file);
    // The picture's own pixel size.
    Size original_size() const { return texture_ ? texture_->pixel_size() : Size{}; }
    Size preferred_size() const { return content_size(); }
    void set_preferred_size(Size size) { set_content_size(size); }
    // The stretchable centre in texture pixels; insets outside the picture are refused.
    Rect cap_insets() const { return insets_; }
    bool set_cap_insets(Rect insets);

    const char* kind() const override { return "NineSlice"; }
    std::string picture() const override { return texture_ ? texture_->name() : std::string(); }

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    TexturePtr texture_;
    Rect insets_;
};

} // namespace vx

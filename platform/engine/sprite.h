#pragma once
// A node that shows a picture, or a rectangle of one. Its content size is that rectangle's
// pixel size; it is centred on its position unless its anchor is changed.
#include "platform/engine/node.h"
#include "platform/engine/texture.h"

namespace vx {

class Sprite : public Node {
public:
    // Null, quietly, when the picture cannot be found.
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create(TexturePtr texture);
    // A sprite without a picture (size 0, draws nothing) that can be given one later.
    static std::shared_ptr<Sprite> create_empty();
    Sprite();

    const TexturePtr& texture() const { return texture_; }
    // Shows the whole of another picture. A file that cannot be found leaves the sprite as it was.
    bool set_texture(const std::string& file);
    void set_texture(TexturePtr texture);
    // The shown rectangle in texture pixels (origin at the picture's top left).
    Rect texture_rect() const { return texture_rect_; }
    void set_texture_rect(Rect rect);
    // Looks as Sprite::create(texture) made it: every property of reset_look at its start value
    // and the whole of the new picture. Only a sprite without parent or children is renewed
    // (false otherwise), so a tree never sees one of its nodes change z or name.
    bool renew(TexturePtr texture);
    void reset_look() override;

    const char* kind() const override { return "Sprite"; }
    std::string picture() const override;

protected:
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const override;

private:
    TexturePtr texture_;
    Rect texture_rect_;
};

} // namespace vx

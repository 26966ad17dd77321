/*
 * Shows a texture, or a rectangle of one, as a scene node. Both ways of setting a picture end in
 * the texture overload of set_texture, which puts the shown rectangle back to the whole picture;
 * the rectangle in turn sets the content size that draw uses as its target box. A narrower
 * rectangle therefore has to be set after the picture, not before it.
 */
#include "platform/engine/sprite.h"

#include "platform/engine/renderer.h"
#include "platform/engine/texture_cache.h"

namespace vx {

std::shared_ptr<Sprite> Sprite::create(const std::string& file)
{
    TexturePtr texture = texture_cache().get(file);
    return texture ? create(std::move(texture)) : nullptr;
}

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture)
{
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->set_texture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create_empty() { return std::make_shared<Sprite>(); }

Sprite::Sprite() { set_anchor({0.5f, 0.5f}); }

void Sprite::reset_look()
{
    Node::reset_look();
    set_anchor({0.5f, 0.5f});
}

bool Sprite::renew(TexturePtr texture)
{
    // Checked before anything is changed, so a refused sprite keeps its look, z, name and picture.
    if (parent() != nullptr || !children().empty())
        return false;
    reset_look();
    set_local_z(0);
    if (!name().empty())
        set_name({});
    set_texture(std::move(texture));
    return true;
}

bool Sprite::set_texture(const std::string& file)
{
    TexturePtr texture = texture_cache().get(file);
    if (!texture)
        return false;
    set_texture(std::move(texture));
    return true;
}

void Sprite::set_texture(TexturePtr texture)
{
    change_look(texture_, std::move(texture));
    // Read from the member, since the argument has been moved from. A null texture gives an empty
    // rectangle and so a content size of 0.
    const Size size = texture_ ? texture_->pixel_size() : Size{};
    set_texture_rect({0, 0, size.width, size.height});
}

void Sprite::set_texture_rect(Rect rect)
{
    change_look(texture_rect_, rect);
    set_content_size({rect.width, rect.height});
}

std::string Sprite::picture() const { return texture_ ? texture_->name() : std::string(); }

void Sprite::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    if (!texture_)
        return;
    const Size size = content_size();
    renderer.draw_texture({texture_.get(), texture_rect_, {0, 0, size.width, size.height}, world, opacity, {}});
}

} // namespace vx

/*
 * Holds a texture and its cap insets and hands both, with the content size, to draw_nine_slice().
 * A new texture resets the insets, so custom insets have to be set after it, while the content
 * size is left alone.
 */
#include "platform/engine/nine_slice_sprite.h"

#include "platform/engine/picture_draw.h"
#include "platform/engine/texture_cache.h"

namespace vx {

std::shared_ptr<NineSliceSprite> NineSliceSprite::create(const std::string& file)
{
    auto sprite = std::make_shared<NineSliceSprite>();
    if (!sprite->set_texture(file))
        return nullptr;
    sprite->set_preferred_size(sprite->original_size());
    return sprite;
}

NineSliceSprite::NineSliceSprite() { set_anchor({0.5f, 0.5f}); }

bool NineSliceSprite::set_texture(const std::string& file)
{
    TexturePtr texture = texture_cache().get(file);
    if (!texture)
        return false;
    change_look(texture_, std::move(texture));
    // Must follow the line above: the default insets are worked out from the new texture_.
    change_look(insets_, default_cap_insets(*texture_));
    return true;
}

bool NineSliceSprite::set_cap_insets(Rect insets)
{
    // Without a texture there is nothing to check the insets against, so they are refused.
    if (!texture_ || !cap_insets_fit(*texture_, insets))
        return false;
    change_look(insets_, insets);
    return true;
}

void NineSliceSprite::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity) const
{
    if (!texture_)
        return;
    const Size size = content_size();
    draw_nine_slice(renderer, *texture_, insets_, {0, 0, size.width, size.height}, world, opacity, {});
}

} // namespace vx

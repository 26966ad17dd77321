#pragma once
// Drawing pictures over a node's box: whole and stretched, or in nine pieces (the corners keep
// their pixel size, the edges stretch along their length and the centre both ways).
#include "platform/engine/renderer.h"
#include "platform/engine/texture.h"

namespace vx {

// The centre third of the picture each way: the default stretchable area.
Rect default_cap_insets(const Texture& texture);
// `insets` lies within the picture.
bool cap_insets_fit(const Texture& texture, Rect insets);

// The whole picture stretched over `box` in node space.
void draw_stretched(Renderer& renderer, const Texture& texture, Rect box, const Affine& world, std::uint8_t opacity,
                    Color3 tint);

// `texture` cut by `insets` (the stretchable centre, in texture pixels) over `box` in node
// space. Corners shrink evenly when the box is smaller than they are.
void draw_nine_slice(Renderer& renderer, const Texture& texture, Rect insets, Rect box, const Affine& world,
                     std::uint8_t opacity, Color3 tint);

// One of the two, as a widget's nine-slice switch says (nine pieces cut at the default insets).
void draw_picture(Renderer& renderer, const Texture& texture, bool nine_slice, Rect box, const Affine& world,
                  std::uint8_t opacity, Color3 tint);

} // namespace vx

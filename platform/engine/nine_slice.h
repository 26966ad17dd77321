#pragma once
// Drawing a picture as nine pieces: the corners keep their pixel size, the edges stretch along
// their length and the centre stretches both ways.
#include "platform/engine/renderer.h"
#include "platform/engine/texture.h"

namespace vx {

// The centre third of the picture each way: the default stretchable area.
Rect default_cap_insets(const Texture& texture);
// `insets` lies within the picture.
bool cap_insets_fit(const Texture& texture, Rect insets);

// Draws `texture` cut by `insets` (the stretchable centre, in texture pixels) over the box
// (0, 0)-(box) of node space. Corners shrink evenly when the box is smaller than they are.
void draw_nine_slice(Renderer& renderer, const Texture& texture, Rect insets, Size box, const Affine& world,
                     std::uint8_t opacity, Color3 tint);

} // namespace vx

/*
 * Turns one picture and a box into textured quads for the renderer: a single quad when stretched,
 * up to nine when cut. The nine-piece path cuts each axis on its own into cap, centre and cap,
 * then pairs the three row spans with the three column spans. Nothing is kept between calls, and
 * all the pieces share the caller's transform, opacity and tint.
 */
#include "platform/engine/picture_draw.h"

#include <algorithm>

namespace vx {
namespace {

// One axis of the cut: three source spans and three destination spans.
struct Spans {
    // Four cut positions per axis, so span i runs from [i] to [i + 1].
    float source[4];
    float dest[4];
};

// `low` and `high` are the fixed caps at either end; they shrink together to fit `length`.
Spans cut_axis(float picture_length, float low, float high, float length)
{
    const float caps = low + high;
    // Caps of 20 and 30 on a length of 25 give a fit of 0.5 and cuts at 0, 10, 10 and 25, so the
    // centre vanishes. The second test prevents a division by zero caps.
    const float fit = (caps > length && caps > 0) ? length / caps : 1.0f;
    return {{0, low, picture_length - high, picture_length}, {0, low * fit, length - high * fit, length}};
}

} // namespace

Rect default_cap_insets(const Texture& texture)
{
    const float w = static_cast<float>(texture.width()) / 3, h = static_cast<float>(texture.height()) / 3;
    return {w, h, w, h};
}

bool cap_insets_fit(const Texture& texture, Rect insets)
{
    return insets.x >= 0 && insets.y >= 0 && insets.width >= 0 && insets.height >= 0 &&
           insets.x + insets.width <= static_cast<float>(texture.width()) &&
           insets.y + insets.height <= static_cast<float>(texture.height());
}

void draw_stretched(Renderer& renderer, const Texture& texture, Rect box, const Affine& world, std::uint8_t opacity,
                    Color3 tint)
{
    const Size picture = texture.pixel_size();
    renderer.draw_texture({&texture, {0, 0, picture.width, picture.height}, box, world, opacity, tint});
}

void draw_picture(Renderer& renderer, const Texture& texture, bool nine_slice, Rect box, const Affine& world,
                  std::uint8_t opacity, Color3 tint)
{
    if (!nine_slice) {
        draw_stretched(renderer, texture, box, world, opacity, tint);
        return;
    }
    draw_nine_slice(renderer, texture, default_cap_insets(texture), box, world, opacity, tint);
}

void draw_nine_slice(Renderer& renderer, const Texture& texture, Rect insets, Rect box, const Affine& world,
                     std::uint8_t opacity, Color3 tint)
{
    const Size picture = texture.pixel_size();
    // The far cap is what the inset leaves over: a picture 30 wide with x 10 and width 12 has a
    // right cap of 8.
    const Spans columns = cut_axis(picture.width, insets.x, picture.width - insets.x - insets.width, box.width);
    // Texture rows run from the top, node space upwards: the top cap is the upper band of the box.
    const Spans rows = cut_axis(picture.height, insets.y, picture.height - insets.y - insets.height, box.height);
    for (int row = 0; row < 3; ++row) {
        const float src_y = rows.source[row], src_h = rows.source[row + 1] - rows.source[row];
        const float dst_h = rows.dest[row + 1] - rows.dest[row];
        // Cuts are measured from the top, so they are turned over here: in a box at y 0 of height
        // 100, a top cap of 10 lands at 90.
        const float dst_y = box.y + box.height - rows.dest[row + 1];
        for (int col = 0; col < 3; ++col) {
            const float src_x = columns.source[col], src_w = columns.source[col + 1] - columns.source[col];
            const float dst_x = box.x + columns.dest[col], dst_w = columns.dest[col + 1] - columns.dest[col];
            if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
                continue;
            renderer.draw_texture({&texture, {src_x, src_y, src_w, src_h}, {dst_x, dst_y, dst_w, dst_h}, world, opacity,
                                   tint});
        }
    }
}

} // namespace vx

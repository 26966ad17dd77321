/*
 * Appends one record per draw or clip call, so the list keeps the order of the calls. Starting a
 * frame empties the list, so a frame's records can be read until the next one begins.
 */
#include "platform/engine/recording_renderer.h"

#include "platform/engine/texture.h"

namespace vx {
namespace {

// An affine map keeps midpoints, so mapping the middle is right under rotation and mirroring too.
// A 40 by 60 rectangle at (10, 20) gives the point (30, 50) before the transform.
Vec2 centre(const Affine& world, Rect r) { return world.apply({r.x + r.width / 2, r.y + r.height / 2}); }

} // namespace

void RecordingRenderer::begin_frame(Size)
{
    records_.clear();
    ++frames_;
}

void RecordingRenderer::draw_texture(const TextureQuad& quad)
{
    records_.push_back({quad.texture->name(), quad.source, centre(quad.world, quad.dest), quad.opacity, quad.tint});
}

void RecordingRenderer::draw_text(const TextQuad& quad)
{
    records_.push_back({*quad.text, {}, centre(quad.world, {0, 0, quad.box.width, quad.box.height}), quad.opacity,
                        quad.color});
}

void RecordingRenderer::draw_color(const ColorQuad& quad)
{
    records_.push_back({"<color>", quad.rect, centre(quad.world, quad.rect), quad.opacity, quad.color});
}

void RecordingRenderer::push_clip(const Rect& region, const Affine& world)
{
    records_.push_back({"<clip>", region, centre(world, region), 255, {}});
}

void RecordingRenderer::pop_clip() { records_.push_back({"</clip>", {}, {}, 255, {}}); }

std::vector<std::string> RecordingRenderer::drawn_names() const
{
    std::vector<std::string> names;
    for (const auto& record : records_)
        names.push_back(record.what);
    return names;
}

} // namespace vx

/*
 * Measures how far the colour of each shown label stands out from the picture behind it.
 * caption_contrasts collects the labels, hides them, draws and reads one frame, and shows them
 * again; shown_box then finds the visible part of a label and contrast_over samples the frame
 * there. Boxes are in window units with y going up, while the frame is in pixels with its top row
 * first. The label pointers are plain ones into the scene, so the tree must not change during the
 * measurement.
 */
#include "caption_contrast.h"

#include "platform/engine/label.h"

#include <algorithm>
#include <cmath>

namespace vxt {
namespace {

// Undoes the sRGB curve, giving 0 for 0 and 1 for 255. The three weights in luminance() add up to
// 1, so it too stays within 0 to 1.
double linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

struct Box {
    float left, bottom, right, top;
    bool empty() const { return right <= left || top <= bottom; }
};

// Takes the extremes of all four corners, so a turned or mirrored node still gets an upright box
// that holds it.
Box world_box(const vx::Node& node, vx::Rect rect)
{
    const vx::Affine world = node.node_to_world();
    const vx::Vec2 corners[] = {world.apply({rect.x, rect.y}), world.apply({rect.x + rect.width, rect.y}),
                                world.apply({rect.x, rect.y + rect.height}),
                                world.apply({rect.x + rect.width, rect.y + rect.height})};
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const vx::Vec2& p : corners) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

// Boxes that do not meet give a right below the left or a top below the bottom, which empty()
// reports.
Box intersect(Box a, Box b)
{
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

// The label's box in world space, cut to the window and to every clip above it.
Box shown_box(const vx::Label& label, vx::Size window)
{
    const vx::Size size = label.content_size();
    Box box = intersect(world_box(label, {0, 0, size.width, size.height}), {0, 0, window.width, window.height});
    // Starts at the label itself, and each clip is converted by the node that owns it, since it is
    // given in that node's coordinates.
    for (const vx::Node* n = &label; n != nullptr; n = n->parent())
        if (const vx::Rect* clip = n->clip_region())
            box = intersect(box, world_box(*n, *clip));
    return box;
}

void collect_shown_labels(vx::Node& node, std::vector<vx::Label*>& labels)
{
    if (!node.visible())
        return;
    if (auto* label = dynamic_cast<vx::Label*>(&node); label && !label->shown_text().empty() && label->displayed_opacity() >= 50)
        labels.push_back(label);
    for (const vx::NodePtr& child : node.children())
        collect_shown_labels(*child, labels);
}

// The contrast of the label's colour blended at `opacity` over each pixel of the box, read on a
// grid; the value that four fifths of them reach.
double contrast_over(const vx::RgbaImage& frame, Box box, vx::Color3 colour, int opacity, vx::Size window)
{
    // Pixels per window unit: a frame 2560 wide for a window of 1280 gives 2.
    const float sx = float(frame.width) / window.width, sy = float(frame.height) / window.height;
    const double a = opacity / 255.0;
    std::vector<double> ratios;
    for (int y = int(box.bottom * sy); y < int(box.top * sy); y += 2)
        for (int x = int(box.left * sx); x < int(box.right * sx); x += 2) {
            // Row 0 of the frame is the top one, so in a frame 720 high y = 0 reads row 719.
            const std::size_t i = (std::size_t(frame.height - 1 - y) * std::size_t(frame.width) + std::size_t(x)) * 4;
            const std::uint8_t r = frame.pixels[i], g = frame.pixels[i + 1], b = frame.pixels[i + 2];
            const auto blend = [a](std::uint8_t text, std::uint8_t back) {
                return std::uint8_t(std::lround(a * text + (1 - a) * back));
            };
            ratios.push_back(contrast_ratio(blend(colour.r, r), blend(colour.g, g), blend(colour.b, b), r, g, b));
        }
    if (ratios.empty())
        return 21;
    // With 100 samples this is index 20 in rising order, so at least 80 reach the value and a few
    // bad pixels do not decide it.
    const std::size_t fifth = ratios.size() / 5;
    std::nth_element(ratios.begin(), ratios.begin() + long(fifth), ratios.end());
    return ratios[fifth];
}

} // namespace

// White on black gives 1.05 / 0.05 = 21 and equal colours give 1; the order of the two colours
// does not matter.
double contrast_ratio(std::uint8_t r1, std::uint8_t g1, std::uint8_t b1, std::uint8_t r2, std::uint8_t g2, std::uint8_t b2)
{
    const double l1 = luminance(r1, g1, b1), l2 = luminance(r2, g2, b2);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

std::vector<CaptionContrast> caption_contrasts(vx::Node& scene, vx::SdlRenderer& renderer, vx::Size window)
{
    std::vector<vx::Label*> labels;
    collect_shown_labels(scene, labels);
    // All are hidden before the one frame is drawn, so no label counts as the background of
    // another.
    for (vx::Label* label : labels)
        label->set_visible(false);
    renderer.begin_frame(window);
    scene.visit(renderer, vx::Affine{}, 255);
    renderer.end_frame();
    vx::RgbaImage frame;
    const bool read = renderer.read_frame(frame);
    // Collected labels were visible, so true is their former state; it is restored even when the
    // frame could not be read.
    for (vx::Label* label : labels)
        label->set_visible(true);
    std::vector<CaptionContrast> found;
    if (!read)
        return found;
    for (const vx::Label* label : labels) {
        const Box box = shown_box(*label, window);
        if (box.empty())
            continue;
        CaptionContrast reading{label->shown_text(), label->displayed_opacity()};
        reading.contrast = contrast_over(frame, box, label->color(), reading.opacity, window);
        found.push_back(reading);
    }
    return found;
}

} // namespace vxt

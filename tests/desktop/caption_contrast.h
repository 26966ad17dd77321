#pragma once
// How readable the texts of a drawn scene are: every shown label's colour, at its displayed
// opacity, against the pixels drawn behind it. The scene is drawn once with all of them hidden;
// each label's box (within the window and its clips) is then read from that frame.
#include "platform/desktop/sdl_renderer.h"
#include "platform/engine/node.h"

#include <cstdint>

#include <string>
#include <vector>

namespace vxt {

struct CaptionContrast {
    std::string text;
    int opacity = 255;
    // The contrast ratio (1..21) that four fifths of the pixels behind the text reach.
    double contrast = 21;
    // What the text needs: 4.5 at full opacity, 1.5 dimmed.
    double needed() const { return opacity >= 255 ? 4.5 : 1.5; }
    bool readable() const { return contrast >= needed(); }
};

// The WCAG contrast ratio of two sRGB colours.
double contrast_ratio(std::uint8_t r1, std::uint8_t g1, std::uint8_t b1, std::uint8_t r2, std::uint8_t g2, std::uint8_t b2);

// The labels of `scene` shown at an opacity of at least 50 and with some text, measured against
// a frame of `renderer` drawn without them. The labels are shown again afterwards.
std::vector<CaptionContrast> caption_contrasts(vx::Node& scene, vx::SdlRenderer& renderer, vx::Size window);

} // namespace vxt

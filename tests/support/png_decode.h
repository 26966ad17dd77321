#pragma once
// PNG files read back to RGBA pixels through libpng, for tests of captured frames.
#include "platform/engine/screen_capture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vxt {

// The pixels of a PNG file as RGBA; nullopt when it does not decode.
std::optional<vx::RgbaImage> decode_png(const std::vector<std::uint8_t>& file);

} // namespace vxt

/*
 * Decodes in libpng's two steps: the header gives the size, then the pixels are read into a buffer
 * of that size.
 */
#include "support/png_decode.h"

#include <png.h>

namespace vxt {

std::optional<vx::RgbaImage> decode_png(const std::vector<std::uint8_t>& file)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
        return std::nullopt;
    // Set before PNG_IMAGE_SIZE, which depends on it: 2 by 3 pixels take 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    vx::RgbaImage image{int(png.width), int(png.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        return std::nullopt;
    return image;
}

} // namespace vxt

#pragma once
// The pixel size of a PNG picture, read from its signature and IHDR chunk alone.
#include <cstddef>
#include <optional>
#include <string>

namespace vx {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// None unless `data` starts with the PNG signature and an IHDR chunk of a picture at least
// one pixel wide and high (and at most 2^31 - 1, the format's own limit).
std::optional<PixelSize> png_pixel_size(const unsigned char* data, std::size_t size);
// The same for a file; none when it cannot be read.
std::optional<PixelSize> png_file_pixel_size(const std::string& path);

} // namespace vx

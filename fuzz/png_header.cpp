// Pictures in the resource folder can be replaced by anyone: reading a picture's size from its
// header must never crash, and a size it reports is always positive.
#include "platform/engine/png_header.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto pixels = vx::png_pixel_size(data, size);
    if (pixels && (pixels->width <= 0 || pixels->height <= 0))
        __builtin_trap();
    return 0;
}

/*
 * An 8-bit RGB colour, white by default, compared channel by channel.
 */
#pragma once
#include <cstdint>

namespace vx {

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    bool operator==(const Color3&) const = default;
};

} // namespace vx

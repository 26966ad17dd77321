/*
 * Reads a picture's dimensions from the first 24 bytes of a PNG, without decoding pixels or
 * checking the chunk's checksum. The file variant fetches just those bytes and leaves all
 * validation to the memory variant.
 */
#include "platform/engine/png_header.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace vx {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4 + 4; // signature, chunk length, "IHDR", width, height
constexpr std::uint32_t kIhdrLength = 13;

std::uint32_t big_endian_32(const unsigned char* p)
{
    // Each of the upper bytes is widened before its shift, so a high first byte cannot overflow a
    // signed int. Bytes 0, 0, 1, 44 give 300.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

} // namespace

std::optional<PixelSize> png_pixel_size(const unsigned char* data, std::size_t size)
{
    // The size test comes before any byte is read, so the fixed offsets below stay inside the
    // buffer.
    if (data == nullptr || size < kHeaderBytes || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    if (big_endian_32(data + 8) != kIhdrLength || std::memcmp(data + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t width = big_endian_32(data + 16);
    const std::uint32_t height = big_endian_32(data + 20);
    constexpr std::uint32_t kMax = 0x7fffffff;
    // The upper limit also keeps both casts to int in range.
    if (width == 0 || height == 0 || width > kMax || height > kMax)
        return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PixelSize> png_file_pixel_size(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    unsigned char header[kHeaderBytes];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != static_cast<std::streamsize>(sizeof header))
        return std::nullopt;
    return png_pixel_size(header, sizeof header);
}

} // namespace vx

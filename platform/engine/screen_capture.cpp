#include "platform/engine/screen_capture.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace vx {
namespace {

struct PendingCapture {
    std::string full_path;
    CaptureDone done;
};

FrameSource* g_frame_source = nullptr;
std::vector<PendingCapture> g_pending;

std::array<std::uint32_t, 256> make_crc_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = make_crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put_u32_be(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_u16_le(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    put_u32_be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32_be(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of "stored" deflate blocks (at most 65,535 bytes each): no compression, so
// no compressor is needed, and any PNG reader takes it.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + length == raw.size();
        out.push_back(last ? 1 : 0);
        put_u16_le(out, static_cast<std::uint16_t>(length));
        put_u16_le(out, static_cast<std::uint16_t>(~length));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    } while (pos < raw.size());
    put_u32_be(out, adler32(raw));
    return out;
}

// Each row behind a filter byte 0 (none).
std::vector<std::uint8_t> filtered_rows(const RgbaImage& image)
{
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((row_bytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(row_bytes * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(row_bytes));
    }
    return raw;
}

std::string capture_path(const std::string& file_name)
{
    return !file_name.empty() && file_name.front() == '/' ? file_name : writable_path() + file_name;
}

void complete(PendingCapture capture, bool ok)
{
    if (!capture.done)
        return;
    post_to_main_thread([ok, capture = std::move(capture)] { capture.done(ok, capture.full_path); });
}

bool write_frame(const std::string& full_path)
{
    RgbaImage frame;
    if (g_frame_source == nullptr || !g_frame_source->read_frame(frame))
        return false;
    const std::vector<std::uint8_t> png = encode_png(frame);
    return !png.empty() && write_file(full_path, png);
}

} // namespace

void set_frame_source(FrameSource* source)
{
    g_frame_source = source;
}

void capture_screen(const std::string& file_name, CaptureDone done)
{
    PendingCapture capture{capture_path(file_name), std::move(done)};
    if (g_frame_source == nullptr || file_name.empty()) {
        complete(std::move(capture), false);
        return;
    }
    g_pending.push_back(std::move(capture));
}

void screen_capture_frame_rendered()
{
    std::vector<PendingCapture> captures;
    captures.swap(g_pending);
    for (PendingCapture& capture : captures) {
        const bool ok = write_frame(capture.full_path);
        complete(std::move(capture), ok);
    }
}

void clear_pending_captures()
{
    g_pending.clear();
}

std::vector<std::uint8_t> encode_png(const RgbaImage& image)
{
    // Two positive ints times 4 stay below 2^64, so the product cannot wrap.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return {};
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put_u32_be(header, static_cast<std::uint32_t>(image.width));
    put_u32_be(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter method, no interlace
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(filtered_rows(image)));
    put_chunk(png, "IEND", {});
    return png;
}

} // namespace vx

/*
 * Queues screenshot requests and serves them once a frame has been rendered: each one reads the
 * frame, encodes it as PNG and writes the file. Outcomes are posted to the main thread rather than
 * reported from inside the call. A request without a frame source or a file name fails at once and
 * is not queued.
 */
#include "platform/engine/screen_capture.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"

#include <png.h>

#include <cstddef>
#include <utility>

namespace vx {
namespace {

struct PendingCapture {
    std::string full_path;
    CaptureDone done;
};

// Not owned: it is never deleted here, and null makes captures fail.
FrameSource* g_frame_source = nullptr;
std::vector<PendingCapture> g_pending;

std::string capture_path(const std::string& file_name)
{
    return !file_name.empty() && file_name.front() == '/' ? file_name : writable_path() + file_name;
}

void complete(PendingCapture capture, bool ok)
{
    if (!capture.done)
        return;
    // The capture moves into the posted task, so its path and callback live until the task runs.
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
    // The test uses the name as given, since the full path of an empty name would still hold the
    // writable directory.
    if (g_frame_source == nullptr || file_name.empty()) {
        complete(std::move(capture), false);
        return;
    }
    g_pending.push_back(std::move(capture));
}

void screen_capture_frame_rendered()
{
    std::vector<PendingCapture> captures;
    // Taking the whole batch first means the loop walks a list that new requests cannot grow;
    // those wait for the next rendered frame.
    captures.swap(g_pending);
    for (PendingCapture& capture : captures) {
        const bool ok = write_frame(capture.full_path);
        complete(std::move(capture), ok);
    }
}

void clear_pending_captures()
{
    // Dropped requests are not reported: their callbacks never run.
    g_pending.clear();
}

std::vector<std::uint8_t> encode_png(const RgbaImage& image)
{
    // Two positive ints times 4 stay below 2^64, so the product cannot wrap.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The first call measures, the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed size. The row stride of 0 means tightly
    // packed rows, which the length check above ensures: 2 by 3 pixels take 24 bytes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    const bool written = png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    if (!written)
        return {};
    // The second call sets size to the bytes really written, so any surplus is cut off.
    out.resize(size);
    return out;
}

} // namespace vx

#pragma once
// Screen capture into a PNG file. A capture is taken from the first frame rendered after the
// request, so whatever the caller hid just before asking is gone from the picture; its
// completion runs on the main thread at the following frame boundary. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

// An image as rows of RGBA bytes, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes
};

// What renders frames (the desktop backend, or a headless renderer of the scene graph).
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The last rendered frame; false when there is none.
    virtual bool read_frame(RgbaImage& out) = 0;
};

// Registers the frame source (null: none). The caller keeps it alive while registered.
void set_frame_source(FrameSource* source);

using CaptureDone = std::function<void(bool ok, const std::string& full_path)>;

// Captures the screen into `file_name`, taken in the writable folder unless it is an
// absolute path. Without a frame source the capture fails (ok false).
void capture_screen(const std::string& file_name, CaptureDone done);

// Called by the director after each rendered frame: takes the captures asked for before it.
void screen_capture_frame_rendered();

// Drops captures still waiting for a frame (a test's clean start).
void clear_pending_captures();

// The PNG file of an image (8-bit RGBA, compressed through libpng); empty when the image's
// size and pixel count disagree or a side is not positive.
std::vector<std::uint8_t> encode_png(const RgbaImage& image);

} // namespace vx

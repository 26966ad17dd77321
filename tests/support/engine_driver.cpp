/*
 * Puts the process-wide engine into a known state around each driver, then feeds it time, touches,
 * keys and picture files by hand. The constructor hands the engine pointers to the driver's own
 * clock and renderer, and the destructor detaches them while those members still exist. Since the
 * director, the clock and the texture cache are shared, two drivers alive at once would disturb
 * each other.
 */
#include "engine_driver.h"

#include "platform/engine/main_thread.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/texture_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vxt {
namespace {

// Each test process gets its own folder: the tests of one binary run in parallel.
std::string private_picture_folder()
{
    const char* data_dir = std::getenv("VELONIX_DATA_DIR");
    // An empty variable counts as unset and falls back to /tmp.
    std::filesystem::path base = (data_dir != nullptr && *data_dir != '\0') ? data_dir : "/tmp";
    return (base / ("engine-pictures-" + std::to_string(::getpid()))).string();
}

// Runs at both ends of a driver's life, so neither posts nor textures, search paths or hooks pass
// from one test to the next.
void reset_engine()
{
    vx::director().reset();
    vx::clear_main_thread_posts();
    vx::texture_cache().clear();
    vx::texture_cache().clear_search_paths();
    vx::texture_cache().set_resource_root({});
    vx::texture_cache().set_loader(nullptr);
    vx::set_text_metrics(nullptr);
}

// Highest byte first, as PNG stores its numbers: 1280 is 0x500 and gives the bytes 00 00 05 00.
void put_big_endian_32(std::string& out, unsigned value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

std::string png_header_bytes(int width, int height)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The chunk length counts the data alone, not the "IHDR" name: 4 bytes of width, 4 of height
    // and the 5 below.
    put_big_endian_32(bytes, 13);
    bytes += "IHDR";
    put_big_endian_32(bytes, static_cast<unsigned>(width));
    put_big_endian_32(bytes, static_cast<unsigned>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    bytes += std::string("\x08\x06\x00\x00\x00", 5); // depth 8, RGBA, no interlace
    return bytes;
}

EngineDriver::EngineDriver(vx::Size window) : scene_(vx::Node::create()), picture_folder_(private_picture_folder())
{
    reset_engine();
    vx::set_clock(&clock_);
    vx::director().set_window_size(window);
    vx::director().run_scene(scene_);
    vx::director().set_renderer(&renderer_);
    std::filesystem::create_directories(picture_folder_);
    // Has to follow reset_engine(), which clears the search paths.
    vx::texture_cache().add_search_path(picture_folder_);
}

EngineDriver::~EngineDriver()
{
    reset_engine();
    vx::set_clock(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(picture_folder_, ignored);
}

void EngineDriver::step(int frames, int ms_per_frame)
{
    for (int i = 0; i < frames; ++i) {
        clock_.advance(ms_per_frame);
        vx::director().step_frame();
    }
}

void EngineDriver::touch_down(int id, float x, float y) { vx::director().touches_began({{id, x, y}}); }
void EngineDriver::touch_move(int id, float x, float y) { vx::director().touches_moved({{id, x, y}}); }
void EngineDriver::touch_up(int id, float x, float y) { vx::director().touches_ended({{id, x, y}}); }

void EngineDriver::tap(float x, float y, int id)
{
    // No frame runs between the two, so both touches reach the director before the next step().
    touch_down(id, x, y);
    touch_up(id, x, y);
}

void EngineDriver::press_back() { vx::director().key_released(vx::Key::back); }

void EngineDriver::add_picture(const std::string& name, int width, int height)
{
    const std::filesystem::path path = std::filesystem::path(picture_folder_) / name;
    // `name` may hold subfolders, as in "ui/a.png", and these are made first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out on
    // return.
    std::ofstream(path, std::ios::binary) << png_header_bytes(width, height);
}

std::string EngineDriver::dump() const { return vx::dump_scene(*scene_); }

} // namespace vxt

#pragma once
// The desktop backend as a whole: the window titled "VLX", its renderer, fonts, pictures, sound
// and input (mouse, keys, typing into edit boxes), plugged into the engine layer, and the frame loop at the director's frame rate.
// Offscreen, it renders with the software renderer on SDL's offscreen (or dummy) video driver
// and the dummy audio driver, so frames can be rendered and read without a display.
#include "platform/desktop/font_library.h"
#include "platform/desktop/mixer_sound.h"
#include "platform/desktop/mouse_input.h"
#include "platform/desktop/picture_loader.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/desktop/text_input.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace vx {

// Pictures' pixels come and go in large blocks (decoded, scaled, converted): from this call on,
// each large block is mapped on its own, so that letting go of one gives its memory back to the
// system at once rather than leaving it in the heap. A process-wide setting: the program calls it
// once at its start.
void give_large_blocks_back_at_once();

struct DesktopOptions {
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    bool sound = true;
};

class DesktopApp {
public:
    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and installs the backend in the engine: renderer, picture loader, text
    // metrics, sound output, frame source, window size. On failure nothing stays installed or
    // open, and error() says why. Labels made earlier keep their size until re-measured.
    bool open(const DesktopOptions& options);
    // Takes the backend out of the engine again and shuts SDL down.
    void close();
    bool is_open() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    // A display to open a window on (not needed offscreen).
    static bool display_available();

    // What closing the window does; by default it ends the director.
    void set_exit_request(std::function<void()> request) { exit_request_ = std::move(request); }

    // Handles the waiting events: input, window size, background and foreground, exit.
    void pump_events();
    // One frame: events, the director's frame, then the frame is shown if one was drawn. False
    // when none ran.
    bool run_frame();
    // Frames until the director ends, each started a frame interval after the one before;
    // while the director's loop is stopped (the window minimised) it only waits for events.
    void run();

    SDL_Window* window() const { return window_; }
    SdlRenderer& renderer() { return *renderer_; }
    FontLibrary& fonts() { return fonts_; }
    MixerSoundOutput& sound() { return sound_; }
    MouseInput& mouse() { return mouse_; }

private:
    bool open_window(const DesktopOptions& options);
    void install();
    void handle(const SDL_Event& event);
    void handle_window_event(const SDL_WindowEvent& event);
    Size output_size() const;
    Vec2 pixels_per_point() const;
    void request_exit();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    FontLibrary fonts_;
    FontMetrics metrics_{fonts_};
    SdlPictureLoader loader_;
    MixerSoundOutput sound_;
    MouseInput mouse_;
    TextInput text_input_;
    std::function<void()> exit_request_;
    bool size_changed_ = false;
    bool ttf_open_ = false;
    std::string error_;
};

} // namespace vx

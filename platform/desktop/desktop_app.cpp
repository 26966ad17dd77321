/*
 * Owns the SDL window, renderer, fonts and sound of a desktop run and lends them to the engine's
 * shared objects. Opening builds them in order and lends them out last; closing takes the loans
 * back before destroying what they point to. The main loop paces the frames: each pass handles the
 * waiting events, steps the director and presents the picture, and while the frame loop is stopped
 * it only waits for events.
 */
#include "platform/desktop/desktop_app.h"

#include "platform/engine/director.h"
#include "platform/engine/screen_capture.h"
#include "platform/engine/sound.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/texture_cache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include <malloc.h>

namespace vx {
namespace {

constexpr const char* kTitle = "VLX";
// While stopped in the background the loop looks at events this often.
constexpr int kBackgroundWaitMs = 100;
// Blocks of at least this many bytes get a mapping of their own (glibc's default starting point).
constexpr int kOwnMappingBytes = 128 * 1024;

// The hint must be set before the subsystem starts, because SDL picks its driver then. When both
// drivers fail, SDL's error text is that of the last attempt.
bool open_video(bool offscreen)
{
    if (!offscreen)
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (const char* driver : {"dummy", "offscreen"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
    }
    return false;
}

} // namespace

// Setting the threshold by hand, even to its default, switches off glibc's own adjustment for the
// whole process.
void give_large_blocks_back_at_once()
{
    // Once a mapped block is freed, glibc would raise its threshold to that block's size.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
}

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() { close(); }

// A variable that is set but empty counts as absent. Nothing is connected to here, so open() can
// still fail after a true.
bool DesktopApp::display_available()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

bool DesktopApp::open(const DesktopOptions& options)
{
    close();
    error_.clear();
    if (options.width <= 0 || options.height <= 0) {
        error_ = "the window size must be positive";
        return false;
    }
    if (!open_video(options.offscreen) || !open_window(options)) {
        // Read before close(), whose SDL calls could replace the error text.
        error_ = SDL_GetError();
        close();
        return false;
    }
    // Missing fonts or sound do not fail the opening; only the video, the window and its renderer
    // are required.
    ttf_open_ = TTF_Init() == 0;
    if (ttf_open_)
        fonts_.open(); // without fonts, labels draw nothing
    IMG_Init(IMG_INIT_PNG);
    if (options.sound) {
        if (options.offscreen)
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            sound_.open(); // no audio device: sounds stay silent
    }
    install();
    return true;
}

bool DesktopApp::open_window(const DesktopOptions& options)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr)
        return false;
    // Offscreen goes straight to the software renderer; a visible window falls back to it when
    // acceleration is unavailable.
    if (!options.offscreen)
        sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (sdl_renderer_ == nullptr)
        sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (sdl_renderer_ == nullptr)
        return false;
    renderer_ = std::make_unique<SdlRenderer>(sdl_renderer_, fonts_);
    return true;
}

// Runs after fonts and sound were tried, since their state decides between a real object and null.
// The engine gets plain pointers to members, so close() must withdraw them.
void DesktopApp::install()
{
    Director& d = director();
    d.set_renderer(renderer_.get());
    d.set_window_size(output_size());
    texture_cache().set_loader(&loader_);
    set_text_metrics(fonts_.is_open() ? &metrics_ : nullptr);
    set_sound_output(sound_.is_open() ? &sound_ : nullptr);
    set_frame_source(renderer_.get());
    text_input_.install();
}

void DesktopApp::close()
{
    // The renderer exists only once open_window() succeeded, so a half-failed or repeated close
    // leaves the engine's pointers alone.
    if (renderer_) {
        director().set_renderer(nullptr);
        texture_cache().set_loader(nullptr);
        set_text_metrics(nullptr);
        set_sound_output(nullptr);
        set_frame_source(nullptr);
        text_input_.uninstall();
    }
    mouse_.cancel();
    sound_.close();
    // Fonts must be closed while SDL_ttf is still running.
    fonts_.close();
    if (ttf_open_)
        TTF_Quit();
    ttf_open_ = false;
    renderer_.reset(); // its textures go before the SDL renderer
    if (sdl_renderer_ != nullptr)
        SDL_DestroyRenderer(sdl_renderer_);
    sdl_renderer_ = nullptr;
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    IMG_Quit();
    SDL_Quit();
}

Size DesktopApp::output_size() const
{
    int width = 0;
    int height = 0;
    if (sdl_renderer_ != nullptr)
        SDL_GetRendererOutputSize(sdl_renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// A window of 800x600 points with an output of 1600x1200 pixels gives {2, 2}. A size of zero gives
// {1, 1} instead of dividing by zero.
Vec2 DesktopApp::pixels_per_point() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Size pixels = output_size();
    if (width <= 0 || height <= 0)
        return {1, 1};
    return {pixels.width / static_cast<float>(width), pixels.height / static_cast<float>(height)};
}

// A callback, when set, decides alone: the director is not ended here.
void DesktopApp::request_exit()
{
    if (exit_request_)
        exit_request_();
    else
        director().end();
}

void DesktopApp::pump_events()
{
    if (!is_open())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
    // A drag of the window's edge sends many sizes: the engine hears only the last of a batch.
    if (size_changed_)
        director().set_window_size(output_size());
    size_changed_ = false;
}

void DesktopApp::handle(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        request_exit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        handle_window_event(event.window);
        return;
    }
    // An event that text input takes never reaches the mouse.
    if (!text_input_.handle(event))
        mouse_.handle(event, pixels_per_point());
}

void DesktopApp::handle_window_event(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        size_changed_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        mouse_.cancel();
        // Once the loop has stopped, a second event, such as hidden after minimised, does not
        // enter the background again.
        if (director().frame_loop_running())
            director().enter_background();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        director().ask_redraw();
        if (!director().frame_loop_running())
            director().enter_foreground();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        director().ask_redraw(); // the window lost some of its picture
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        mouse_.cancel(); // the button's release would go to another window
        break;
    case SDL_WINDOWEVENT_CLOSE:
        request_exit();
        break;
    default:
        break;
    }
}

bool DesktopApp::run_frame()
{
    pump_events();
    // Checked after the events, as handling them can end the run.
    if (!is_open() || !director().step_frame())
        return false;
    renderer_->present();
    return true;
}

void DesktopApp::run()
{
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    double next_frame = static_cast<double>(SDL_GetPerformanceCounter());
    while (is_open() && !director().ended()) {
        if (!director().frame_loop_running()) {
            // With a null event SDL leaves the event in the queue, so pump_events() still finds
            // it.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            pump_events();
            // Restarting the schedule keeps the time spent stopped from counting as lateness.
            next_frame = static_cast<double>(SDL_GetPerformanceCounter());
            continue;
        }
        run_frame();
        const double interval = director().frame_interval() * ticks_per_second;
        // The deadline moves by whole intervals rather than from now, so rounding in the delay
        // does not add up. At 60 frames a second (16.7 ms), a 10 ms frame waits 6 ms; a 25 ms one
        // is 8.3 ms late, so the next starts at once and catches up; a 40 ms one is 23.3 ms late,
        // more than an interval, and the schedule restarts.
        next_frame += interval;
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (next_frame > now)
            SDL_Delay(static_cast<Uint32>((next_frame - now) * 1000 / ticks_per_second));
        else if (now - next_frame > interval)
            next_frame = now; // far behind: carry on from now rather than rush to catch up
    }
}

} // namespace vx

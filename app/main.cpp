// The desktop game. With a display it opens the window "VLX" and runs the frame loop; offscreen
// (--offscreen[=FRAMES] or VELONIX_OFFSCREEN=FRAMES) it renders that many frames, writes the
// last one to a PNG (--out FILE, default velonix-offscreen.png) and exits.
#include "app/launch.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/director.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/screen_capture.h"
#include "core/program_init.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

struct Options {
    vx::DesktopOptions desktop;
    int offscreen_frames = 0; // 0: a window
    std::string out = "velonix-offscreen.png";
};

// Gives at least one frame: "30" gives 30, while "0", a negative number or text without a leading
// number gives 1.
int frames_from(std::string_view text)
{
    const int frames = std::atoi(std::string(text).c_str());
    return frames > 0 ? frames : 1;
}

// Writes both sides only when both are positive, so a rejected text leaves the size in options as
// it was.
bool parse_size(std::string_view text, vx::DesktopOptions& options)
{
    int width = 0;
    int height = 0;
    if (std::sscanf(std::string(text).c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        return false;
    options.width = width;
    options.height = height;
    return true;
}

// Reads the environment first and the arguments after it, so --offscreen=5 replaces a count from
// VELONIX_OFFSCREEN. A missing or bad value for --out or --size fails its condition and ends in
// the usage branch like an unknown argument.
bool parse_options(int argc, char** argv, Options& options)
{
    // Unset, empty and "0" all keep the window; the check for "0" is needed here because
    // frames_from would turn it into one frame.
    if (const char* env = std::getenv("VELONIX_OFFSCREEN"); env != nullptr && *env != '\0' && std::string_view(env) != "0")
        options.offscreen_frames = frames_from(env);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--offscreen")
            options.offscreen_frames = 1;
        else if (arg.starts_with("--offscreen="))
            options.offscreen_frames = frames_from(arg.substr(12));
        else if (arg == "--out" && i + 1 < argc)
            options.out = argv[++i];
        else if (arg == "--size" && i + 1 < argc && parse_size(argv[i + 1], options.desktop))
            ++i;
        else {
            std::fprintf(stderr, "usage: velonix [--offscreen[=FRAMES]] [--out FILE.png] [--size WIDTHxHEIGHT]\n");
            return false;
        }
    }
    // Derived once both sources are read, so the flag always agrees with the final frame count.
    options.desktop.offscreen = options.offscreen_frames > 0;
    return true;
}

int render_offscreen(vx::DesktopApp& app, const Options& options)
{
    // Stops one frame short, since the captured frame is the last one asked for: with 5, four
    // frames run here and the fifth is drawn in the capture loop below.
    for (int i = 1; i < options.offscreen_frames; ++i)
        app.run_frame();
    const std::string path = std::filesystem::absolute(options.out).string();
    bool finished = false;
    bool written = false;
    vx::capture_screen(path, [&](bool ok, const std::string&) {
        finished = true;
        written = ok;
    });
    // The capture is taken from the next frame and reported at the frame after it.
    for (int i = 0; i < 3 && !finished; ++i)
        app.run_frame();
    // Still false when the capture reported a failure and also when no report came within the
    // three frames.
    if (!written) {
        std::fprintf(stderr, "velonix: could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("velonix: rendered %d frame(s) offscreen to %s\n", options.offscreen_frames, path.c_str());
    return 0;
}

} // namespace

// Returns 2 for bad arguments and 1 when there is no display, the window cannot open or the
// picture is not written. The early returns all come before gf_launch_game creates the backend
// app, so they have nothing to destroy.
int main(int argc, char** argv)
{
    vx::give_large_blocks_back_at_once();
    gf_program_init();
    Options options;
    if (!parse_options(argc, argv, options))
        return 2;
    if (!options.desktop.offscreen && !vx::DesktopApp::display_available()) {
        std::fprintf(stderr, "velonix: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                             "Run it offscreen instead: VELONIX_OFFSCREEN=1 scripts/run, or scripts/run --offscreen[=FRAMES] "
                             "[--out FILE.png], renders frames to a PNG and exits.\n");
        return 1;
    }
    // With an error code, current_path gives an empty path instead of throwing when the working
    // folder cannot be read.
    std::error_code error;
    const std::string working_folder = std::filesystem::current_path(error).string();
    vx::install_resource_folders(vx::resource_folders(working_folder, std::getenv("VELONIX_RES_DIR"), VELONIX_BUILD_RES_DIR));

    vx::DesktopApp app;
    if (!app.open(options.desktop)) {
        std::fprintf(stderr, "velonix: cannot open the window: %s\n", app.error().c_str());
        return 1;
    }
    gf_launch_game(app);
    int result = 0;
    if (options.desktop.offscreen)
        result = render_offscreen(app, options);
    else
        app.run();
    // Saves the embedded database before the process ends.
    vx::backend_app_destroy();
    return result;
}

#pragma once
// The program's offscreen window and the engine clock behind it, stepped frame by frame, and
// clicks of the synthetic mouse at window points: what the desktop end-to-end fixtures share.
#include "desktop_fixture.h"
#include "synthetic_mouse.h"

#include "platform/desktop/resource_folders.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/screen_capture.h"
#include "platform/engine/widget.h"
#include "support/engine_driver.h"
#include "support/real_time_wait.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The stand-in pictures: VELONIX_RES_DIR, else "res" beside the test program's folder.
inline std::string gf_test_res_folder()
{
    const char* res_dir = std::getenv("VELONIX_RES_DIR");
    if (res_dir && *res_dir)
        return std::string(res_dir) + "/";
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "res").string() + "/";
}

// With VELONIX_DOCS_DIR set, the frame is also written there under `name` (renewing the pictures
// of the docs folder).
inline void gf_copy_to_docs_dir(const std::string& name, const vx::RgbaImage& frame)
{
    if (const char* docs = std::getenv("VELONIX_DOCS_DIR"); docs && *docs)
        vx::write_file(std::string(docs) + "/" + name, vx::encode_png(frame));
}

class Offscreen_program
{
protected:
    // The offscreen window of `window` pixels, without sound, over the stand-in pictures.
    void open_window(vx::Size window)
    {
        driver.emplace(window);
        app.emplace();
        vx::DesktopOptions options;
        options.offscreen = true;
        options.sound = false;
        options.width = int(window.width);
        options.height = int(window.height);
        ASSERT_TRUE(app->open(options)) << app->error();
        vx::install_resource_folders({gf_test_res_folder()});
    }
    // `n` frames of 16 ms each, fewer when the program ends. The file worker finishes what a
    // frame asked of it before the next frame starts, so a run takes the same frames, and the
    // fake clock the same times, on a fast machine and on a loaded one.
    void frames(int n)
    {
        for (int i = 0; i < n && !vx::director().ended(); ++i) {
            vx::wait_for_file_work();
            driver->clock().advance(16);
            app->run_frame();
        }
    }
    // Frames until `done`, at most `most` of them; whether it came.
    bool frames_until(const std::function<bool()>& done, int most = 600)
    {
        for (int i = 0; i < most; ++i) {
            if (done())
                return true;
            frames(1);
        }
        return done();
    }
    // Frames until `done`, for work on another thread or process (the store, the file worker):
    // bounded by real time, never by a number of frames.
    ::testing::AssertionResult frames_until_in_real_time(const std::string& what, const std::function<bool()>& done)
    {
        return vxt::step_until(what, done, [&] { frames(1); });
    }
    // A left click at a window point (pixels from the top left), then two frames.
    void click(int x, int y)
    {
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
        gf_push_left_button(SDL_MOUSEBUTTONUP, x, y);
        frames(2);
    }
    // The centre of the widget's box in window pixels from the top left.
    static vx::Vec2 window_point(const vx::Widget& widget)
    {
        const vx::Size size = widget.content_size();
        const vx::Vec2 world = widget.convert_to_world({size.width / 2, size.height / 2});
        return {world.x, vx::director().window_size().height - world.y};
    }

    std::optional<vxt::EngineDriver> driver;
    std::optional<vx::DesktopApp> app;
};

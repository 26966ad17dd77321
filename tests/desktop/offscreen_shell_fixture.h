#pragma once
// The program in the offscreen window as a player meets it: the real main scene and tick over
// the desktop backend and the stand-in pictures, a fresh writable folder with the program's own
// settings file, and clicks of the synthetic mouse on the real widgets.
#include "offscreen_program.h"

#include "view/widget_registry.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "shell/startup_loading.h"
#include "shell/main_scene.h"
#include "core/pending_input.h"
#include "common/screens.h"
#include "common/app_globals.h"
#include "support/program_reset.h"
#include "support/test_folder.h"

#include <cstdlib>
#include <functional>
#include <optional>

class Offscreen_shell_test : public ::testing::Test, protected Offscreen_program
{
protected:
    void SetUp() override
    {
        const char* data_dir = std::getenv("VELONIX_DATA_DIR");
        m_data_dir = data_dir ? data_dir : "";
        g_s_WritablePath = vxt::fresh_test_folder();
        ASSERT_FALSE(g_s_WritablePath.empty());
        setenv("VELONIX_DATA_DIR", g_s_WritablePath.c_str(), 1);
        gf_reset_program_state();
        g_s_WritablePath = vx::writable_path();
    }
    void TearDown() override
    {
        quit();
        setenv("VELONIX_DATA_DIR", m_data_dir.c_str(), 1);
    }

    // The launch as the program does it, with the settings file of the writable folder.
    void launch(vx::Size window)
    {
        ASSERT_NO_FATAL_FAILURE(open_window(window));
        vx::settings_store_open();
        if (before_scene)
            before_scene();
        vx::director().run_scene(HelloWorld::f_create_scene());
        ASSERT_NE(gp_this, nullptr);
        ASSERT_TRUE(frames_until([] { return !gf_startup_loading_runs(); }, 200));
        frames(1);
    }
    // The program ends; its settings file stays.
    void quit()
    {
        gf_reset_program_state();
        app.reset();
        driver.reset();
        vx::settings_store_close();
    }

    void click_widget(const vx::Widget& widget)
    {
        ASSERT_TRUE(widget.visible_in_tree());
        const vx::Vec2 p = window_point(widget);
        click(int(p.x), int(p.y));
    }
    // Clicks the row of the current screen, then lets the screen switch.
    void click_row(int text_nr)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        ASSERT_TRUE(widget) << "no row " << text_nr << " on screen " << g_Scene_now;
        click_widget(*widget);
        frames(2);
    }
    // A drag of the left button from one window point to another in `steps` moves; with Ctrl
    // held the press puts down two fingers (a pinch).
    void drag(vx::Vec2 from, vx::Vec2 to, bool ctrl = false, int steps = 8)
    {
        if (ctrl)
            SDL_SetModState(KMOD_LCTRL);
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, int(from.x), int(from.y));
        frames(1);
        SDL_SetModState(KMOD_NONE);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            gf_push_left_drag_motion(int(from.x + (to.x - from.x) * t), int(from.y + (to.y - from.y) * t));
            frames(1);
        }
        gf_push_left_button(SDL_MOUSEBUTTONUP, int(to.x), int(to.y));
        frames(2);
    }
    // Writes the current frame into the writable folder, and into VELONIX_DOCS_DIR when that is
    // set; its path in the writable folder.
    std::string save_frame(const std::string& name)
    {
        frames(2);
        driver->step(1, 16);
        vx::RgbaImage frame;
        EXPECT_TRUE(app->renderer().read_frame(frame));
        const std::string path = g_s_WritablePath + name;
        EXPECT_TRUE(vx::write_file(path, vx::encode_png(frame)));
        gf_copy_to_docs_dir(name, frame);
        return path;
    }

    // A returning player's settings: English, the tutorial done, the data exchange question answered.
    static void store_returning_player()
    {
        vx::settings_set_string("lang_code", "en");
        vx::settings_set_integer("tutorial_shown", 1);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
    }
    static std::string orientation_name(vx::Size window) { return window.width > window.height ? "landscape" : "portrait"; }

    // Runs after the settings store opens, before the main scene is made.
    std::function<void()> before_scene;
    std::string m_data_dir;
};

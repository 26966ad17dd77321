/*
 * Prepares the engine's services and settings for an already opened window, passes on the window's
 * current size, and only then creates the main scene and hands it to the director.
 */
#include "app/launch.h"

#include "platform/backend/backend_app.h"
#include "platform/desktop/desktop_app.h"
#include "platform/engine/director.h"
#include "platform/engine/settings_store.h"
#include "platform/social/plugin_kit.h"
#include "platform/social/social.h"
#include "shell/main_scene.h"
#include "shell/window_layout.h"

void gf_launch_game(vx::DesktopApp& app)
{
    vx::plugin_kit_init("", vx::plugin_kit_configured_secret(), "all", false);
    vx::social_init();
    vx::Director& director = vx::director();
    director.set_frame_interval(0.016666668f);
    vx::settings_store_open();
    vx::backend_app_create();
    // The request only raises a flag; this callback closes nothing itself.
    app.set_exit_request([] { g_bl_exit = 1; });
    const vx::Size window = director.window_size();
    gf_on_window_size_changed(int(window.width), int(window.height));
    director.run_scene(HelloWorld::f_create_scene());
}

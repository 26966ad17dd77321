/*
 * Closes the application settings: row 163 on screen 23 runs the after-close step, then shows the
 * main menu; other presses return false.
 */
#include "shell/navigation_options.h"

#include "common/screens.h"
#include "shell/app_settings_close.h"

namespace {

constexpr int kMain_menu = 1;
constexpr int kApp_settings = 23;
constexpr int kApp_settings_close = 163;

} // namespace

bool gf_react_to_options_press(int id)
{
    if (id == kApp_settings_close && g_Scene_now == kApp_settings) {
        gf_after_app_settings_close();
        g_Scene_now = kMain_menu;
        return true;
    }
    return false;
}

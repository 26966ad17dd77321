/*
 * Makes the option dialogs and initialises them on entry. Screens 23 and 36 get their f_init as
 * soon as they are made, while 17 and 18 get it from gf_enter_options_screen.
 */
#include "shell/options_screens.h"

#include "dialogs/app_settings_panel.h"
#include "dialogs/credits_panel.h"
#include "dialogs/game_screen_view_panel.h"
#include "dialogs/languages_panel.h"

namespace {

constexpr int kLanguages_menu = 17;
constexpr int kCredits = 18;
constexpr int kApp_settings = 23;
constexpr int kGame_screen_view = 36;

// The dialogs built when their object is made: the settings once more on every entry.
CmyNodeScrollScalePanel* built(CmyNodeScrollScalePanel* dialog, int screen)
{
    dialog->f_init(screen);
    return dialog;
}

} // namespace

CmyNodePanel* gf_make_options_screen(int screen)
{
    switch (screen) {
    case kLanguages_menu:
        return new C_Languages__Panel();
    case kCredits:
        return new C_Credits__Panel();
    case kApp_settings:
        return built(new C_App_settings__Panel(), screen);
    case kGame_screen_view:
        return built(new C_Game_screen_view__Panel(), screen);
    default:
        return nullptr;
    }
}

void gf_enter_options_screen(CmyNodePanel& panel, int screen)
{
    // Screen 36 keeps the f_init from its making and is not initialised again here.
    if (screen != kLanguages_menu && screen != kCredits && screen != kApp_settings)
        return;
    // A panel of another type fails the cast and is left as it is.
    if (auto* dialog = dynamic_cast<CmyNodeScrollScalePanel*>(&panel))
        dialog->f_init(screen);
}

#include "shell/options_screens.h"

#include "dialogs/languages_panel.h"

namespace {

constexpr int kLanguages_menu = 17;

} // namespace

CmyNodePanel* gf_make_options_screen(int screen)
{
    switch (screen) {
    case kLanguages_menu:
        return new C_Languages__Panel();
    default:
        return nullptr;
    }
}

void gf_enter_options_screen(CmyNodePanel& panel, int screen)
{
    if (screen != kLanguages_menu)
        return;
    if (auto* dialog = dynamic_cast<CmyNodeScrollScalePanel*>(&panel))
        dialog->f_init(screen);
}

/*
 * Makes and enters the connecting dialog in two steps: creation leaves it unbuilt, and f_init on
 * entry builds it.
 */
#include "shell/connecting_screen.h"

#include "common/screens.h"
#include "dialogs/connecting_panel.h"

CmyNodePanel* gf_make_connecting_screen(int screen)
{
    return screen == kConnecting_screen ? new C_Connecting__Panel() : nullptr;
}

void gf_enter_connecting_screen(CmyNodePanel& panel, int screen)
{
    if (screen != kConnecting_screen)
        return;
    if (auto* dialog = dynamic_cast<C_Connecting__Panel*>(&panel))
        dialog->f_init(screen);
}

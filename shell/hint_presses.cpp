#include "shell/hint_presses.h"

#include "common/screens.h"
#include "core/game_step_changes.h"

#include <algorithm>

namespace {

constexpr int kIn_game_menu = 5;
constexpr int kMenu_button_step = 2;

// The screens the in-game menu stays under.
bool shown_over_the_menu(int screen)
{
    static constexpr int kScreens[] = {5, 6, 16, 28, 29, 34, 36};
    return std::find(std::begin(kScreens), std::end(kScreens), screen) != std::end(kScreens);
}

} // namespace

void gf_press_show_hint()
{
    g_GS_Changes.f_hint_clear(true, true);
    g_GS_Changes.m_hint_state = 1;
    // A step reached by an earlier search may be stale: hints may have been off since.
    g_GS_Changes.m_hint_resume_step = 1;
    g_Scene_now = kMap_screen;
}

void gf_press_hide_hint()
{
    CGame_Step_Changes& c = g_GS_Changes;
    if (c.m_bl_first_offer_hint)
        c.f_turn_off_first_offer_to_hint();
    // The tutorial ends first, so that the clear also takes down a tutorial's pointer.
    c.m_hint_countdown = 0;
    c.f_hint_clear(true, true);
    c.m_hint_state = 0;
    g_Scene_now = kMap_screen;
}

void gf_hint_on_screen_switch(int old_screen, int new_screen)
{
    CGame_Step_Changes& c = g_GS_Changes;
    if (old_screen != kIn_game_menu || shown_over_the_menu(new_screen))
        return;
    if (c.m_hint_countdown != 0) {
        c.m_hint_countdown = kMenu_button_step;
    } else if (c.m_hint_state != 0) {
        c.f_hint_clear(true, false);
        c.m_hint_state = 1;
    }
}

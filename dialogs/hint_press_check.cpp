#include "dialogs/hint_press_check.h"

#include "core/game_step_changes.h"
#include "core/pending_input.h"
#include "view/widget_registry.h"
#include "view/game_screen_play.h"

namespace {

bool is_play_bar_code(int id) { return id <= -1 && id >= -CGameScreen_Play::k_buttons_Q; }

} // namespace

void gf_hint_check_on_widget_press(int widget_nr)
{
    g_last_widget_pressed = gf_is_widget_id(widget_nr) || is_play_bar_code(widget_nr) ? widget_nr : 0;
    CGame_Step_Changes& c = g_GS_Changes;
    if (c.m_hint_countdown == 0)
        return;
    // A press of no known widget never matches, not even while the tutorial points at nothing.
    if (g_last_widget_pressed != 0 && g_last_widget_pressed == c.m_hint_widget)
        c.f_hint___turning_on___take_next();
    else
        c.f_hint_clear(false, true);
}

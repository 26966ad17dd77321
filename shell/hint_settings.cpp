/*
 * Turns two stored flags and one application switch into the tutorial's starting step.
 */
#include "shell/hint_settings.h"

#include "common/app_switches.h"
#include "core/game_step_changes.h"
#include "core/hints.h"
#include "platform/engine/settings_store.h"

namespace {

constexpr int kFirst_tutorial_step = 7;
constexpr int kData_exchange_step = 9;

} // namespace

void gf_read_tutorial_step()
{
    if (!vx::settings_store())
        return;
    const bool tutorial_shown = vx::settings_get_integer(kTutorial_shown_key, 0) != 0;
    const bool exchange_asked = vx::settings_get_integer(kExchange_asked_key, 0) != 0;

    CGame_Step_Changes& c = g_GS_Changes;
    // 0 means no tutorial. A tutorial not yet shown gives 7, which the last test raises to 9 while
    // the exchange question is unasked and its switch is off.
    c.m_hint_countdown = tutorial_shown ? 0 : kFirst_tutorial_step;
    if (!tutorial_shown)
        c.m_bl_first_offer_hint = 1;
    // The data-exchange question comes first, whatever the tutorial's state.
    if (!exchange_asked && !g_app_sets_bl__exchange_data_with_Server_allowed)
        c.m_hint_countdown = kData_exchange_step;
}

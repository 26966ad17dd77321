// The hint fields' operations: clearing the pointer, moving the tutorial on, and storing that the
// tutorial has been shown.
#include "core/hints.h"

#include "common/hooks.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/scene_hooks.h"
#include "core/unit_types.h"
#include "platform/engine/settings_store.h"

void CGame_Step_Changes::f_hint_clear(bool hide, bool reset)
{
    // A running tutorial keeps its pointer.
    if (m_hint_countdown != 0)
        return;
    m_hint_cell = CBPT();
    m_hint_widget = 0;
    if (reset)
        m_hint_state = 0;
    if (hide)
        gf_if_hooked(g_scene_hooks.m_hide_hint_arrow);
    if (reset && !hide) {
        // The pointer moves to the end-turn button.
        m_hint_widget = -2;
        m_hint_state = 4;
    }
}

void CGame_Step_Changes::f_hint___turning_on___take_next()
{
    if (m_hint_countdown > 0)
        --m_hint_countdown;
    if (vx::settings_store()) {
        // A user who completed the tutorial before sees only the data-exchange steps.
        if (vx::settings_get_integer(kTutorial_shown_key, 0) != 0 && m_hint_countdown == 7)
            m_hint_countdown = 0;
        // The tutorial's end hides the pointer and leaves the map hints as they were: a reset
        // here would switch them on (state 4) without the user asking for them.
        if (m_hint_countdown == 0)
            f_hint_clear(true, false);
    }
    m_hint_widget = 0;
    m_hint_cell = CBPT();
}

void CGame_Step_Changes::f_turn_off_first_offer_to_hint()
{
    if (!m_bl_first_offer_hint || !vx::settings_store())
        return;
    m_bl_first_offer_hint = 0;
    vx::settings_set_integer(kTutorial_shown_key, 1);
}

bool gf_hint_local_human_to_move(const CGame_Step_Changes& c)
{
    return c.m_bl_game_running && gf_current_player_is_local_human();
}

void gf_hint_ask_new_search(CGame_Step_Changes& c)
{
    if (c.m_hint_countdown != 0 || c.m_hint_state == 0)
        return;
    c.f_hint_clear(true, true);
    c.m_hint_state = 1;
}

int gf_hint_widget_of_search_result(int found_widget)
{
    constexpr int kPurchase_base = -19;
    if (found_widget >= kPurchase_base)
        return found_widget;
    const int unit_type = kPurchase_base - found_widget;
    return -gf_purchase_button_of(unit_type);
}

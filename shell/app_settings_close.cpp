/*
 * Applies the settings when the dialog closes. The dialog's values are taken over first, because
 * storing and the change checks after it read the global switches. Two switches have an __OLD
 * copy, so their follow-up work runs on a real change and not on each closing.
 */
#include "shell/app_settings_close.h"

#include "common/call_trace.h"
#include "core/game_step_changes.h"
#include "core/hints.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "platform/engine/settings_store.h"
#include "common/analytics_events.h"
#include "common/app_switches.h"
#include "shell/map_texts_calls.h"
#include "shell/settings_keys.h"
#include "common/screens.h"

namespace {

constexpr int kSettings_closed_step = 8;

} // namespace

void gf_after_app_settings_close()
{
    // With another panel, or none, the cast gives null; the remaining steps then run on the switch
    // values already in place.
    if (auto* dialog = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel()))
        dialog->f_dialog_data__get__check_limitations__and__set__wrapper(true, false, false);
    CGame_Step_Changes& c = g_GS_Changes;
    c.m_hint_countdown = kSettings_closed_step;
    c.f_hint___turning_on___take_next();
    gf_store_app_switches();
    g_bl_call_trace_allowed = g_app_sets_bl_CA_allowed != 0;
    if (g_app_sets_bl_Show_inappropriate_texts != g_app_sets_bl_Show_inappropriate_texts__OLD) {
        // Bringing the copy up to date keeps the next closing from refreshing the names again.
        g_app_sets_bl_Show_inappropriate_texts__OLD = g_app_sets_bl_Show_inappropriate_texts;
        gf_map_texts_refresh_name_nice(true);
    }
    if (g_app_sets_bl__exchange_data_with_Server_allowed != g_app_sets_bl__exchange_data_with_Server_allowed__OLD) {
        g_app_sets_bl__exchange_data_with_Server_allowed__OLD = g_app_sets_bl__exchange_data_with_Server_allowed;
        gf_log_event(g_app_sets_bl__exchange_data_with_Server_allowed ? "server_data_exchange_Y"
                                                                       : "server_data_exchange_no");
    }
}

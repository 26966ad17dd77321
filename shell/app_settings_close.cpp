#include "shell/app_settings_close.h"

#include "core/game_step_changes.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "shell/analytics_events.h"
#include "shell/app_switches.h"
#include "shell/screen_globals.h"
#include "shell/settings_keys.h"

namespace {

constexpr int kApp_settings_closed_step = 8;

void take_dialog_values()
{
    if (g_Scene_now < 0 || g_Scene_now >= kScreens_Q)
        return;
    if (auto* dialog = dynamic_cast<CmyNodeScrollScalePanel*>(g_game_Screens[g_Scene_now]))
        dialog->f_dialog_data__get__check_limitations__and__set__wrapper(true, false, false);
}

// The map texts choose their display names again when the texts switch changed.
void take_changed_texts_switch()
{
    if (g_app_sets_bl_Show_inappropriate_texts == g_app_sets_bl_Show_inappropriate_texts__OLD)
        return;
    g_app_sets_bl_Show_inappropriate_texts__OLD = g_app_sets_bl_Show_inappropriate_texts;
}

void report_changed_exchange_switch()
{
    if (g_app_sets_bl__exchange_data_with_Server_allowed == g_app_sets_bl__exchange_data_with_Server_allowed__OLD)
        return;
    g_app_sets_bl__exchange_data_with_Server_allowed__OLD = g_app_sets_bl__exchange_data_with_Server_allowed;
    gf_log_event(g_app_sets_bl__exchange_data_with_Server_allowed ? "server_data_exchange_Y" : "server_data_exchange_no");
}

} // namespace

void gf_after_app_settings_close()
{
    take_dialog_values();
    g_GS_Changes.m_hint_countdown = kApp_settings_closed_step;
    g_GS_Changes.f_hint___turning_on___take_next();
    gf_store_app_switches();
    take_changed_texts_switch();
    report_changed_exchange_switch();
}

/*
 * Polls the online controller on each timer call and turns its state into two label texts, the
 * connection status and the countdown. The last written texts are remembered, so a label is
 * touched only when its text changes. An idle controller ends the dialog from the same timer call.
 */
#include "dialogs/connecting_panel.h"

#include "common/screens.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPlay_menu = 2;
constexpr int kConnected_text = 213;
constexpr int kNot_connected_text = 212;

// Limit plus start minus now, so the result turns negative once the limit has passed: limit 30000,
// start 1000 and now 32000 give -1000.
int64_t ms_left(const NMPE2& c, int64_t now)
{
    switch (c.m_state) {
    case NMPE2::e_looking:
        return c.m_ms_limit_state_3 + c.m_ms_state_3_start - now;
    case NMPE2::e_waiting:
        return c.m_ms_limit_state_2 + c.m_ms_state_2_start - now;
    default:
        return 0;
    }
}

} // namespace

void C_Connecting__Panel::f_init(int screen_nr)
{
    if (!m_root_node) {
        f_use_lilac_pictures();
        m_image_background = "png/dialogs/bg/bg__22.png";
        m_bl_button_columns = 0;
        m_bl_layout_labels = 1;
        m_bl_keep_row_texts = 1;
        m_title = mLE.getText(k_title_row, false);
        m_widget_ids = {k_title_row, k_status_row, k_countdown_row, k_cancel_row};
        m_row_kinds = {E_WIDGET_KIND::e_label, E_WIDGET_KIND::e_label, E_WIDGET_KIND::e_label,
                       E_WIDGET_KIND::e_button};
        m_row_texts = {mLE.getText(k_title_row, false), mLE.getText(k_status_row, false), " ",
                       mLE.getText(k_cancel_row, false)};
        // The remembered texts must match the new widgets. Emptied here, they make the first timer
        // call with a non-empty text write it.
        m_status_text_shown.clear();
        m_countdown_text_shown.clear();
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_Connecting__Panel::f_dialog_data__SET__first_show()
{
    gf_apply_setup_dialog_frames(*this);
    f_dialog_data__SET();
    f_on_ScreenSizeChanged();
}

std::string C_Connecting__Panel::f_countdown_text(const NMPE2& controller, int64_t now_ms)
{
    // Held at 0: once a limit has passed the division would give "0:-1" until the controller
    // reacts.
    const int64_t s = std::max<int64_t>(0, ms_left(controller, now_ms) / 1000);
    char text[32];
    // Whole seconds, cut towards zero: 125900 ms are 125 s and give "2:05", and the last 999 ms
    // already show "0:00".
    std::snprintf(text, sizeof text, "%01d:%02d", int(s / 60), int(s % 60));
    return text;
}

void C_Connecting__Panel::f_onTimer()
{
    CmyNodeScrollScalePanel::f_onTimer();
    NMPE2* c = g_p_nmpe_2;
    const std::string status = mLE.getText(c && c->m_bl_connected ? kConnected_text : kNot_connected_text, false);
    std::string countdown;
    if (c) {
        countdown = f_countdown_text(*c, vx::engine_ms());
        // The test is made on the state alone, so a controller that is still idle at the first
        // timer call sends the user back at once.
        if (c->m_state == NMPE2::e_idle) {
            g_Scene_now = kPlay_menu;
            c->f_me_exit();
            // Cleared after f_me_exit, so the error is 0 afterwards whatever the exit call left
            // there.
            c->m_error = 0;
        }
    }
    show_if_changed(k_status_row, status, m_status_text_shown);
    show_if_changed(k_countdown_row, countdown, m_countdown_text_shown);
}

void C_Connecting__Panel::show_if_changed(int text_nr, const std::string& text, std::string& shown)
{
    if (text == shown)
        return;
    // Remembered before the widget is changed, so the next timer call with the same text returns
    // above.
    shown = text;
    f_replace_widget_text(text_nr, text, true);
}

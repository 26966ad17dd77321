/*
 * Keeps one current message in the main scene and shows it in g_Message_panel. Setting a message
 * only stores its text, its times and a changed flag; gf_tick_message_panel() later carries the
 * text to the panel. Hiding takes the same path, by setting message 6.
 */
#include "shell/message_panel.h"

#include "dialogs/my_node_panel.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"
#include "shell/main_scene.h"

#include <cstdint>

CmyNodePanel g_Message_panel;

namespace {

constexpr int kNo_message_nr = 6;
constexpr int64_t kMin_show_ms = 1300;
constexpr int64_t kShow_ms = 30'000;
// 6,000,000 ms is 100 minutes, against 30 seconds for other messages.
constexpr int64_t kLong_show_ms = 6'000'000;

int64_t show_time_of(int msg_nr)
{
    const bool waiting_message = msg_nr == 7 || msg_nr == 13 || msg_nr == 14;
    return waiting_message ? kLong_show_ms : kShow_ms;
}

} // namespace

void gf_set_new_Msg(int msg_nr, bool substitute, std::string a1, std::string a2, std::string a3,
                    std::string a4, std::string a5, std::string a6, std::string a7,
                    std::string a8, std::string a9, std::string a10)
{
    if (!gp_this)
        return;
    // Epoch time, the same clock the tick passes in; engine time would not compare with it.
    const int64_t now = vx::epoch_ms();
    if (msg_nr == kNo_message_nr) {
        gp_this->m_Msg_hide_at_ms = 0;
        gp_this->m_Msg_shown_at_ms = 0;
    } else {
        gp_this->m_Msg_shown_at_ms = now;
        gp_this->m_Msg_hide_at_ms = now + show_time_of(msg_nr);
    }
    // Without substitution the arguments a1 to a10 are ignored.
    gp_this->m_s_Msg = substitute ? mLE.getText(msg_nr, true, std::move(a1), std::move(a2), std::move(a3),
                                                std::move(a4), std::move(a5), std::move(a6), std::move(a7),
                                                std::move(a8), std::move(a9), std::move(a10))
                                  : mLE.getText(msg_nr, false);
    gp_this->m_bl_Msg_changed = 1;
}

void gf_hide_and_clean_error_msg(int /*caller*/, bool respect_min_time)
{
    if (!gp_this)
        return;
    // A message shown at 10,000 ms refuses to be hidden at 11,000 and gives way from 11,300 on. A
    // refused request is not remembered, so the caller has to ask again or the message stays until
    // its hide time.
    const bool too_early = respect_min_time && gp_this->m_Msg_hide_at_ms != 0
                           && vx::epoch_ms() < gp_this->m_Msg_shown_at_ms + kMin_show_ms;
    if (too_early)
        return;
    gf_set_new_Msg(kNo_message_nr, false);
}

void gf_tick_message_panel(int64_t now_epoch_ms)
{
    if (!gp_this)
        return;
    HelloWorld& scene = *gp_this;
    if (scene.m_bl_Msg_changed) {
        CmyNodePanel& panel = g_Message_panel;
        if (!scene.m_s_Msg.empty()) {
            if (!panel.m_widget_ids.empty()) {
                panel.m_title = scene.m_s_Msg;
                panel.m_relayout_countdown = 2;
            }
            if (panel.m_root_node)
                panel.m_root_node->set_visible(true);
        } else if (panel.m_root_node) {
            panel.m_root_node->set_visible(false);
        }
        scene.m_bl_Msg_changed = 0;
    }
    // Runs after the changed flag was served, so an expired message leaves the panel in the next
    // tick.
    if (scene.m_Msg_hide_at_ms != 0 && scene.m_Msg_hide_at_ms < now_epoch_ms)
        gf_hide_and_clean_error_msg(0, true);
}

void gf_replace_panel_widget(CmyNodePanel* panel, int from, int to)
{
    if (panel)
        panel->f_replace_widget(from, to);
}

void gf_replace_panel_widget_text(CmyNodePanel* panel, int widget, std::string text, bool relayout)
{
    if (panel)
        panel->f_replace_widget_text(widget, std::move(text), relayout);
}

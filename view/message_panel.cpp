/*
 * Carries a changed m_s_Msg into the title of g_Message_panel, where the layout passes asked for
 * through m_relayout_countdown turn it into the caption; clearing m_bl_Msg_changed makes this
 * happen once per change.
 */
#include "view/message_panel.h"

#include "core/shown_message.h"
#include "view/my_node_panel.h"

CmyNodePanel g_Message_panel;

void gf_tick_message_panel(int64_t now_epoch_ms)
{
    CShown_message* msg = gf_shown_message();
    if (!msg)
        return;
    if (msg->m_bl_Msg_changed) {
        CmyNodePanel& panel = g_Message_panel;
        if (!msg->m_s_Msg.empty()) {
            if (!panel.m_widget_ids.empty()) {
                panel.m_title = msg->m_s_Msg;
                panel.m_relayout_countdown = 2;
            }
            if (panel.m_root_node)
                panel.m_root_node->set_visible(true);
        } else if (panel.m_root_node) {
            panel.m_root_node->set_visible(false);
        }
        msg->m_bl_Msg_changed = 0;
    }
    // A hide time of 0 means the message has no timed hide.
    if (msg->m_Msg_hide_at_ms != 0 && msg->m_Msg_hide_at_ms < now_epoch_ms)
        gf_hide_and_clean_error_msg(0, true);
}

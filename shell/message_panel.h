#pragma once
// One message at a time, shown in a panel over every screen. The text lives in the main scene.
#include <cstdint>
#include <string>

class CmyNodePanel;

// The message panel, a plain menu of one title row.
extern CmyNodePanel g_Message_panel;

// Shows text `msg_nr` as the message (6, the empty text, hides it). With substitute, the
// placeholders are filled from the ten arguments. Nothing happens before the main scene exists.
void gf_set_new_Msg(int msg_nr, bool substitute, std::string a1 = {}, std::string a2 = {},
                    std::string a3 = {}, std::string a4 = {}, std::string a5 = {},
                    std::string a6 = {}, std::string a7 = {}, std::string a8 = {},
                    std::string a9 = {}, std::string a10 = {});

// Hides the message. With respect set, a message shown for less than 1300 ms stays. The int
// only marks the caller.
void gf_hide_and_clean_error_msg(int caller, bool respect_min_time);

// The main tick's two message steps: a changed text goes into the panel (or hides it), then a
// message whose time is up hides, respecting the minimum show time.
void gf_tick_message_panel(int64_t now_epoch_ms);

// Forwarders to the panel's own operations; nothing for a null panel.
void gf_replace_panel_widget(CmyNodePanel* panel, int from, int to);
void gf_replace_panel_widget_text(CmyNodePanel* panel, int widget, std::string text, bool relayout);

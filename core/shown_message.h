#pragma once
// One message at a time over every screen: its text and timing, kept by the main scene, which
// hooks itself in when it is made. Before that there is no message and setting one does nothing.
#include <cstdint>
#include <string>

struct CShown_message
{
    // The shown message; empty exactly when no message is shown.
    std::string m_s_Msg;
    // The message changed; the next tick updates the message panel.
    unsigned char m_bl_Msg_changed = 0;
    // Epoch milliseconds at which the message was set and at which it hides by itself; 0 = none.
    int64_t m_Msg_shown_at_ms = 0;
    int64_t m_Msg_hide_at_ms = 0;
};

// The main scene's message; null before the main scene exists.
extern CShown_message* (*g_p_shown_message)();
CShown_message* gf_shown_message();
// A message is shown.
bool gf_Msg_shown();

// Shows text `msg_nr` as the message (6, the empty text, hides it). With substitute, the
// placeholders are filled from the ten arguments. Nothing happens before the main scene exists.
void gf_set_new_Msg(int msg_nr, bool substitute, std::string a1 = {}, std::string a2 = {},
                    std::string a3 = {}, std::string a4 = {}, std::string a5 = {},
                    std::string a6 = {}, std::string a7 = {}, std::string a8 = {},
                    std::string a9 = {}, std::string a10 = {});

// Hides the message. With respect set, a message shown for less than 1300 ms stays. The int
// only marks the caller.
void gf_hide_and_clean_error_msg(int caller, bool respect_min_time);

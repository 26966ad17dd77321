/*
 * Sets, times and hides the one message through a getter pointer that may be unset. Hiding uses
 * the same setter as showing, with the number of the empty text, so both raise the changed flag.
 * The functions fetch the message anew on entry; when the getter is unset or returns null, they do
 * nothing or report that no message is shown.
 */
#include "core/shown_message.h"

#include "localisation/cle.h"
#include "platform/engine/clock.h"

CShown_message* (*g_p_shown_message)() = nullptr;

namespace {

constexpr int kNo_message_nr = 6;
constexpr int64_t kMin_show_ms = 1300;
constexpr int64_t kShow_ms = 30'000;
constexpr int64_t kLong_show_ms = 6'000'000;

// Numbers 7, 13 and 14 stay up for 6,000,000 ms, which is 100 minutes; the others for 30 seconds.
int64_t show_time_of(int msg_nr)
{
    const bool waiting_message = msg_nr == 7 || msg_nr == 13 || msg_nr == 14;
    return waiting_message ? kLong_show_ms : kShow_ms;
}

} // namespace

CShown_message* gf_shown_message() { return g_p_shown_message ? g_p_shown_message() : nullptr; }

bool gf_Msg_shown()
{
    const CShown_message* msg = gf_shown_message();
    return msg && !msg->m_s_Msg.empty();
}

void gf_set_new_Msg(int msg_nr, bool substitute, std::string a1, std::string a2, std::string a3,
                    std::string a4, std::string a5, std::string a6, std::string a7,
                    std::string a8, std::string a9, std::string a10)
{
    CShown_message* msg = gf_shown_message();
    if (!msg)
        return;
    const int64_t now = vx::epoch_ms();
    // Zero times mark that nothing is on screen, and a zero hide time also switches off the
    // minimum-time test in gf_hide_and_clean_error_msg.
    if (msg_nr == kNo_message_nr) {
        msg->m_Msg_hide_at_ms = 0;
        msg->m_Msg_shown_at_ms = 0;
    } else {
        msg->m_Msg_shown_at_ms = now;
        msg->m_Msg_hide_at_ms = now + show_time_of(msg_nr);
    }
    msg->m_s_Msg = substitute ? mLE.getText(msg_nr, true, std::move(a1), std::move(a2), std::move(a3),
                                            std::move(a4), std::move(a5), std::move(a6), std::move(a7),
                                            std::move(a8), std::move(a9), std::move(a10))
                              : mLE.getText(msg_nr, false);
    msg->m_bl_Msg_changed = 1;
}

void gf_hide_and_clean_error_msg(int /*caller*/, bool respect_min_time)
{
    const CShown_message* msg = gf_shown_message();
    if (!msg)
        return;
    // For a message set at 10,000 ms, a call at 11,299 is turned away and one at 11,300 hides it.
    const bool too_early = respect_min_time && msg->m_Msg_hide_at_ms != 0
                           && vx::epoch_ms() < msg->m_Msg_shown_at_ms + kMin_show_ms;
    if (too_early)
        return;
    gf_set_new_Msg(kNo_message_nr, false);
}

/*
 * Drains the platform's file problem reports on each call, logs their details and queues a
 * numbered message with the bare file name. At most one queued message leaves per call, and only
 * while the main scene exists and its message text is empty.
 */
#include "shell/file_problem_messages.h"

#include "platform/backend/crash_log.h"
#include "platform/engine/file_problems.h"
#include "shell/main_scene.h"
#include "core/shown_message.h"

#include <deque>
#include <string>
#include <utility>

namespace {

struct Waiting_message {
    int m_msg_nr;
    std::string m_file_name;
};

std::deque<Waiting_message> g_waiting;

int message_of(vx::FileProblem problem)
{
    switch (problem) {
    case vx::FileProblem::store_set_aside:
        return 720;
    case vx::FileProblem::settings_set_aside:
        return 721;
    case vx::FileProblem::user_set_aside:
        return 722;
    case vx::FileProblem::user_unreadable:
        return 723;
    case vx::FileProblem::store_not_committed:
        return 724;
    case vx::FileProblem::save_failed:
        return 725;
    }
    // Reached only by a value outside the cases above, which then reads as a failed save.
    return 725;
}

std::string file_name_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    // "a/b/x.dat" gives "x.dat"; a path ending in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void gf_tick_file_problem_messages()
{
    for (vx::FileProblemReport& report : vx::take_file_problems()) {
        vx::crash_log_line(report.detail);
        g_waiting.push_back({message_of(report.problem), file_name_of(report.path)});
    }
    // Messages stay queued while there is no main scene, so early reports are not lost.
    if (g_waiting.empty() || !gp_this || !gp_this->m_s_Msg.empty())
        return;
    gf_set_new_Msg(g_waiting.front().m_msg_nr, true, g_waiting.front().m_file_name);
    g_waiting.pop_front();
}

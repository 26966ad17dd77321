/*
 * Turns trace calls into numbered text lines and hands them to the crash log. The start function
 * starts that channel before it raises the flag which the header's inline functions test. The
 * writer does not test the flag again, only that the log is open.
 */
#include "common/call_trace.h"

#include "platform/backend/crash_log.h"

#include <cstdint>
#include <cstdio>

std::atomic<bool> g_bl_call_trace_allowed{false};

namespace {

std::atomic<std::uint64_t> g_call_trace_lines_written{0};

const char* gf_call_trace_format(E_CALL_TRACE_KIND kind)
{
    switch (kind) {
    case E_CALL_TRACE_KIND::e_entry:
        return "%04d===%04d  %s";
    case E_CALL_TRACE_KIND::e_exit:
        return "%04d-X-%04d  %s";
    case E_CALL_TRACE_KIND::e_inside:
        break;
    }
    return "%04d---%04d  %s";
}

} // namespace

void gf_call_trace_start()
{
    vx::crash_log_start();
    g_bl_call_trace_allowed = true;
}

void gf_call_trace_write(E_CALL_TRACE_KIND kind, int trace_nr, const char* name)
{
    if (!vx::crash_log_is_open())
        return;
    // fetch_add returns the old value, so the first line gets 1; concurrent calls still get
    // distinct totals.
    const std::uint64_t line_nr = g_call_trace_lines_written.fetch_add(1, std::memory_order_relaxed) + 1;
    const int counter = static_cast<int>(line_nr % 10000);
    char buffer[g_call_trace_buffer_size];
    const int length = std::snprintf(buffer, sizeof buffer, gf_call_trace_format(kind), counter, trace_nr,
                                     name != nullptr ? name : "");
    if (length < 0)
        return;
    // snprintf returns the length the uncut line needs: 2500 keeps 1998 bytes, the terminating
    // zero left out.
    const int kept = length < g_call_trace_buffer_size ? length : g_call_trace_buffer_size - 1;
    vx::crash_log_line(std::string_view(buffer, static_cast<std::size_t>(kept)));
}

void gf_call_trace_reset_counter()
{
    g_call_trace_lines_written = 0;
}

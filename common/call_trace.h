#pragma once
// The call trace: numbered lines into the crash-log channel on entry to a function, on its
// exit and at points inside, while the trace is allowed. A trace point that is off costs one
// load and a branch, with no formatting, so it can stand at the entry of hot functions.
//
//   "%04d===%04d  %s"  entry      (line counter, trace point number, function name)
//   "%04d-X-%04d  %s"  exit
//   "%04d---%04d  %s"  inside
//
// The line counter runs 1..9999 and then wraps to 0; it advances only for lines written.
#include <atomic>

// Whether the trace may write. Off at program start; start-up turns it on once the crash log
// has started, and the shell later sets it from the "logging_enabled" setting.
extern std::atomic<bool> g_bl_call_trace_allowed;

enum class E_CALL_TRACE_KIND { e_entry, e_exit, e_inside };

// Length of the line buffer; longer lines are cut to one byte less.
constexpr int g_call_trace_buffer_size = 1999;

// Starts the crash-log channel and allows the trace (the set-up's step).
void gf_call_trace_start();

// Formats and sends one line; call through the inline functions below.
void gf_call_trace_write(E_CALL_TRACE_KIND kind, int trace_nr, const char* name);

// The next counter value is 1 again (a test's clean start).
void gf_call_trace_reset_counter();

inline bool gf_call_trace_on()
{
    return g_bl_call_trace_allowed.load(std::memory_order_relaxed);
}

inline void gf_trace_entry(int trace_nr, const char* name)
{
    if (gf_call_trace_on())
        gf_call_trace_write(E_CALL_TRACE_KIND::e_entry, trace_nr, name);
}

inline void gf_trace_exit(int trace_nr, const char* name)
{
    if (gf_call_trace_on())
        gf_call_trace_write(E_CALL_TRACE_KIND::e_exit, trace_nr, name);
}

inline void gf_trace_inside(int trace_nr, const char* name)
{
    if (gf_call_trace_on())
        gf_call_trace_write(E_CALL_TRACE_KIND::e_inside, trace_nr, name);
}

// Writes the entry line now and the exit line when the scope ends.
class C_call_trace_scope {
public:
    C_call_trace_scope(int trace_nr, const char* name) : m_trace_nr(trace_nr), m_name(name)
    {
        gf_trace_entry(m_trace_nr, m_name);
    }
    ~C_call_trace_scope() { gf_trace_exit(m_trace_nr, m_name); }
    C_call_trace_scope(const C_call_trace_scope&) = delete;
    C_call_trace_scope& operator=(const C_call_trace_scope&) = delete;

private:
    int m_trace_nr;
    const char* m_name;
};

// Traces the enclosing function under its own name: GF_CALL_TRACE(8162);
#define GF_CALL_TRACE(trace_nr) C_call_trace_scope call_trace_scope__(trace_nr, __func__)

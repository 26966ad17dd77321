#pragma once
// This test program run again as another process: one test of it (chosen by a filter), an
// environment of the parent's plus some entries, its standard input written and its standard
// output read line by line. Tests of two game processes on one store use it.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vxt {

class ChildProcess {
public:
    // Starts the program with --gtest_filter=`filter`; `environment` entries ("NAME=value")
    // replace the parent's of the same name. Null when the process cannot start.
    static std::unique_ptr<ChildProcess> start(const std::string& filter, const std::vector<std::string>& environment);
    ~ChildProcess(); // kills a process still running and waits for it

    // The next line the process wrote (without its end); nothing after `timeout_ms` or at its end.
    std::optional<std::string> read_line(int timeout_ms);
    // Reads lines until one starts with `prefix`; that line, or nothing after `timeout_ms`.
    std::optional<std::string> read_line_starting(const std::string& prefix, int timeout_ms);
    // Writes `line` to the process's standard input.
    void tell(const std::string& line);
    // Tells `order` and reads the answer: the next line starting with the order's first word.
    std::optional<std::string> ask(const std::string& order, int timeout_ms = 20000);
    void kill_now(); // SIGKILL, as when the device dies
    // Waits for the end; true when the process exited with status 0.
    bool exited_well(int timeout_ms);
    pid_t pid() const { return m_pid; }

private:
    ChildProcess() = default;
    // Reads what the process wrote within `timeout_ms` into the buffer; false at its end.
    bool fill(int timeout_ms);
    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
    std::string m_buffer;
    bool m_reaped = false;
    int m_status = 0;
};

// The line a child writes to its parent: flushed at once.
void tell_parent(const std::string& line);
// The next line the parent wrote; nothing after `timeout_ms` or when the parent closed it.
std::optional<std::string> order_from_parent(int timeout_ms);

} // namespace vxt

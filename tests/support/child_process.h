#pragma once
// This test program run again as another process: one test of it (chosen by a filter), an
// environment of the parent's plus some entries, its standard input written and its standard
// output read line by line. Tests of two game processes on one store use it. Another program
// can run the same way, watched without waiting: its output (standard error too) kept line by
// line as it comes.
#include <sys/types.h>

#include <functional>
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
    // Starts the program `argv`[0] with the arguments after it; its standard error goes with its
    // standard output. Null when the process cannot start.
    static std::unique_ptr<ChildProcess> start_program(const std::vector<std::string>& argv,
                                                       const std::vector<std::string>& environment);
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

    // Watching without waiting: reads what has arrived and keeps every whole line.
    void poll();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool has_line(const std::string& line) const;
    // The first kept line that starts with `prefix`, "" when none.
    std::string line_starting(const std::string& prefix) const;
    // Every kept line, one after another, and what follows the last one (for failure messages).
    std::string output() const;
    // Whether the process still runs; its exit status after it ended (128 + the signal after a
    // signal, -1 before).
    bool running();
    int exit_status() const;

private:
    ChildProcess() = default;
    static std::unique_ptr<ChildProcess> launch(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& environment, bool with_errors);
    // Reads what the process wrote within `timeout_ms` into the buffer; false at its end.
    bool fill(int timeout_ms);
    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
    std::string m_buffer;
    bool m_reaped = false;
    int m_status = 0;
    std::vector<std::string> m_lines;
};

// Polls the processes every few milliseconds until `done` holds; false after `timeout_ms`.
bool poll_until(const std::vector<ChildProcess*>& processes, const std::function<bool()>& done, int timeout_ms);

// The line a child writes to its parent: flushed at once.
void tell_parent(const std::string& line);
// The next line the parent wrote; nothing after `timeout_ms` or when the parent closed it.
std::optional<std::string> order_from_parent(int timeout_ms);

} // namespace vxt

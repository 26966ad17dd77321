#pragma once
// A program started by a test as a process of its own, its output (stdout and stderr together)
// read line by line through a pipe. The destructor ends a process still running (SIGKILL).
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vxt {

class ChildProcess {
public:
    // Starts `argv` (argv[0] the program's path) with the test's environment, each
    // "NAME=value" of `environment` added or replacing; null when it cannot start.
    static std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what has arrived without waiting.
    void poll();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool has_line(const std::string& line) const;
    // The first line that starts with `prefix`, "" when none.
    std::string line_starting(const std::string& prefix) const;
    // Every line read, one after another (for failure messages).
    std::string output() const;
    // Whether the process still runs; the exit status once it has ended (-1 before, 128 + signal
    // after a signal).
    bool running();
    int exit_status() const { return m_status; }
    void kill_now();
    pid_t pid() const { return m_pid; }

private:
    ChildProcess() = default;
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_status = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
};

// Polls the processes every few milliseconds until `done` holds; false after `timeout_ms`.
bool poll_until(const std::vector<ChildProcess*>& processes, const std::function<bool()>& done, int timeout_ms);

} // namespace vxt

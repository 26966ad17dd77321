/*
 * Runs a child process with its standard streams on pipes and gathers what it prints in one
 * buffer. launch does the fork and exec, and fill is the one place that reads the child's pipe.
 * read_line takes lines off the front of the buffer while poll moves them into m_lines, so a line
 * taken by one is not seen by the other. Once waitpid has collected the child, m_reaped keeps its
 * pid from being signalled or waited for again. tell_parent and order_from_parent are the child's
 * side of the talk.
 */
#include "support/child_process.h"
#include "support/real_time_wait.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace vxt {

namespace {

// Names are compared together with their '=', so a given HOME=/x replaces the parent's HOME= entry
// but leaves HOME_DIR= in place.
std::vector<std::string> merged_environment(const std::vector<std::string>& given)
{
    std::vector<std::string> merged = given;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const auto& own : given)
            replaced = replaced || std::string_view(own).substr(0, own.find('=') + 1) == name;
        if (!replaced)
            merged.emplace_back(text);
    }
    return merged;
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& filter, const std::vector<std::string>& environment)
{
    // The link is resolved in the forked child, which is still this program, so the working
    // directory and the name it was started by do not matter.
    return launch({"/proc/self/exe", "--gtest_filter=" + filter}, environment, false);
}

std::unique_ptr<ChildProcess> ChildProcess::start_program(const std::vector<std::string>& argv,
                                                          const std::vector<std::string>& environment)
{
    return argv.empty() ? nullptr : launch(argv, environment, true);
}

std::unique_ptr<ChildProcess> ChildProcess::launch(const std::vector<std::string>& argv,
                                                   const std::vector<std::string>& environment, bool with_errors)
{
    // The strings and pointer arrays are finished before the fork, because a child forked from a
    // program with several threads should not allocate memory before its exec. The pointers are
    // taken once each string vector is complete, since growing it could move the text.
    std::vector<std::string> entries = merged_environment(environment);
    std::vector<char*> envp;
    for (auto& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = argv;
    std::vector<char*> args;
    for (auto& argument : arguments)
        args.push_back(argument.data());
    args.push_back(nullptr);
    int pipe_ends[2];
    int input_ends[2];
    if (::pipe(pipe_ends) != 0)
        return nullptr;
    if (::pipe(input_ends) != 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return nullptr;
    }
    std::fflush(stdout);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int end : {pipe_ends[0], pipe_ends[1], input_ends[0], input_ends[1]})
            ::close(end);
        return nullptr;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test
        // The parent may die between the fork and the prctl call, and then the death signal would
        // never come. A changed parent pid shows this.
        if (::getppid() != parent)
            ::_exit(1);
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        if (with_errors)
            ::dup2(pipe_ends[1], STDERR_FILENO);
        ::dup2(input_ends[0], STDIN_FILENO);
        // The copies made by dup2 stay open. If the child kept the writing end of its own input
        // pipe, it would never see the end of its input.
        for (int end : {pipe_ends[0], pipe_ends[1], input_ends[0], input_ends[1]})
            ::close(end);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    ::close(input_ends[0]);
    // Null stands for a failed pipe or fork only. If the exec fails, the caller still gets a
    // child, which ends with status 127.
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->m_pid = pid;
    child->m_out = pipe_ends[0];
    child->m_in = input_ends[1];
    return child;
}

ChildProcess::~ChildProcess()
{
    // SIGKILL cannot be caught or ignored, so the blocking wait comes to an end, and it leaves no
    // zombie behind.
    if (!m_reaped && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0)
        ::close(m_out);
    if (m_in >= 0)
        ::close(m_in);
}

// True means only that the end was not reached: a timeout gives true with the buffer unchanged.
// One call reads at most 4096 bytes, which may stop in the middle of a line.
bool ChildProcess::fill(int timeout_ms)
{
    if (m_out < 0)
        return false;
    pollfd wait{m_out, POLLIN, 0};
    if (::poll(&wait, 1, timeout_ms) <= 0)
        return true;
    char bytes[4096];
    const ssize_t got = ::read(m_out, bytes, sizeof(bytes));
    if (got <= 0) {
        ::close(m_out);
        m_out = -1;
        return false;
    }
    m_buffer.append(bytes, std::size_t(got));
    return true;
}

std::optional<std::string> ChildProcess::read_line(int timeout_ms)
{
    // The deadline is fixed once, as a line may arrive in several pieces and each wait gets only
    // the time left. The buffer is searched first, so a line already there is returned even with a
    // timeout of 0. Text after the last newline is never returned: "a\nb" gives "a", then nothing.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (true) {
        const auto newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !fill(int(left.count())))
            return std::nullopt;
    }
}

std::optional<std::string> ChildProcess::read_line_starting(const std::string& prefix, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Past the deadline the time is held at 0, so lines already buffered are still looked at.
        // Lines that do not match are dropped.
        auto line = read_line(int(std::max<long>(0, left.count())));
        if (!line)
            return std::nullopt;
        if (line->rfind(prefix, 0) == 0)
            return line;
    }
}

void ChildProcess::tell(const std::string& line)
{
    const std::string text = line + "\n";
    // A failed or short write closes the input for good, and later calls then write nothing.
    if (m_in >= 0 && ::write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ::close(m_in);
        m_in = -1;
    }
}

std::optional<std::string> ChildProcess::ask(const std::string& order, int timeout_ms)
{
    tell(order);
    // The order "load 3" waits for a line starting with "load". An order without a space is itself
    // the prefix.
    return read_line_starting(order.substr(0, order.find(' ')), timeout_ms);
}

void ChildProcess::kill_now()
{
    if (!m_reaped && m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

bool ChildProcess::exited_well(int timeout_ms)
{
    // A timeout returns false and leaves the process running. An end by a signal counts as false
    // too.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!m_reaped) {
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_reaped = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
        if (!fill(5)) // keeps the pipe from filling up; at its end, waits a little
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
}

void ChildProcess::poll()
{
    for (;;) {
        const std::size_t before = m_buffer.size();
        // An unchanged size after a true result means nothing more is waiting.
        if (!fill(0) || m_buffer.size() == before)
            break;
    }
    std::size_t newline;
    while ((newline = m_buffer.find('\n')) != std::string::npos) {
        m_lines.push_back(m_buffer.substr(0, newline));
        m_buffer.erase(0, newline + 1);
    }
}

bool ChildProcess::has_line(const std::string& line) const
{
    for (const std::string& kept : m_lines)
        if (kept == line)
            return true;
    return false;
}

std::string ChildProcess::line_starting(const std::string& prefix) const
{
    for (const std::string& kept : m_lines)
        if (kept.rfind(prefix, 0) == 0)
            return kept;
    return {};
}

std::string ChildProcess::output() const
{
    std::string all;
    for (const std::string& kept : m_lines)
        all += kept + "\n";
    return all + m_buffer;
}

bool ChildProcess::running()
{
    if (m_reaped || m_pid <= 0)
        return false;
    if (::waitpid(m_pid, &m_status, WNOHANG) != m_pid)
        return true;
    m_reaped = true;
    // The pipe still holds what the process wrote just before it ended, so this last poll puts its
    // final lines among the kept ones.
    poll();
    return false;
}

int ChildProcess::exit_status() const
{
    if (!m_reaped)
        return -1;
    // A process ended by SIGKILL, signal 9, gives 137. The status is known only after running or
    // exited_well has collected the process.
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

bool poll_until(const std::vector<ChildProcess*>& processes, const std::function<bool()>& done, int timeout_ms)
{
    const auto poll_all = [&] {
        for (ChildProcess* p : processes)
            p->poll();
    };
    // Polling before the first check lets done see lines that arrived before the call.
    poll_all();
    return run_until_in_real_time(done, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        poll_all();
    }, std::chrono::milliseconds(timeout_ms));
}

void tell_parent(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    // Standard output on a pipe is not flushed at each newline, so without this the parent could
    // wait for a line still held in the child.
    std::fflush(stdout);
}

std::optional<std::string> order_from_parent(int timeout_ms)
{
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd wait{STDIN_FILENO, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, int(left.count())) <= 0)
            return std::nullopt;
        char c = 0;
        // Reading byte by byte leaves the following lines in the pipe for the next call. A larger
        // read would take part of them, and nothing here keeps it.
        if (::read(STDIN_FILENO, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line.push_back(c);
    }
}

} // namespace vxt

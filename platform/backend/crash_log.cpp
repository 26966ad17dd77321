/*
 * Appends lines to one log file and moves to a new file before the size limit would be passed.
 * Starting opens the file and notes its present size; crash_log_line then adds up what it writes
 * and calls rotate when needed. All of this happens under the channel's mutex, which the private
 * helpers expect their caller to hold.
 */
#include "platform/backend/crash_log.h"

#include "platform/engine/file_utils.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vx {
namespace {

struct Channel {
    std::mutex mutex;
    // Follows whether file is set, so crash_log_is_open can answer without taking the mutex.
    std::atomic<bool> open{false};
    std::FILE* file = nullptr;
    std::string path;
    std::int64_t size = 0;
    std::int64_t limit = crash_log_default_limit;
};

Channel& channel()
{
    static Channel c;
    return c;
}

// Expects the channel's mutex held.
void close_file(Channel& c)
{
    c.open = false;
    if (c.file != nullptr)
        std::fclose(c.file);
    c.file = nullptr;
}

// Expects the channel's mutex held.
bool open_file(Channel& c)
{
    c.file = std::fopen(c.path.c_str(), "ab");
    if (c.file == nullptr)
        return false;
    const std::int64_t size = file_size(c.path);
    c.size = size > 0 ? size : 0;
    c.open = true;
    return true;
}

// Expects the channel's mutex held. The current file becomes "<file>.1".
void rotate(Channel& c)
{
    close_file(c);
    std::rename(c.path.c_str(), (c.path + ".1").c_str());
    open_file(c);
}

} // namespace

bool crash_log_start()
{
    return crash_log_start_file(writable_path() + "crash.log");
}

bool crash_log_start_file(const std::string& path, std::int64_t limit_bytes)
{
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    close_file(c);
    c.path = path;
    c.limit = limit_bytes > 0 ? limit_bytes : crash_log_default_limit;
    return open_file(c);
}

void crash_log_close()
{
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    close_file(c);
}

bool crash_log_is_open()
{
    return channel().open.load(std::memory_order_relaxed);
}

void crash_log_line(std::string_view line)
{
    Channel& c = channel();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.file == nullptr)
        return;
    const auto length = static_cast<std::int64_t>(line.size()) + 1;
    // The newline counts too: at limit 100 and size 90, a line of 9 characters fits exactly and
    // one of 10 rotates first. An empty file takes a line of any length, so an oversized line is
    // still written.
    if (c.size > 0 && c.size + length > c.limit) {
        rotate(c);
        // When the new file cannot be opened, this line is dropped and the channel stays closed
        // until the next start.
        if (c.file == nullptr)
            return;
    }
    std::fwrite(line.data(), 1, line.size(), c.file);
    std::fputc('\n', c.file);
    std::fflush(c.file);
    c.size += length;
}

} // namespace vx

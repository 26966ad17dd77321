#pragma once
// The crash-log channel: lines appended to a log file in the writable folder, flushed one at
// a time so the last lines before a crash are kept. The file is bounded: past its limit it
// is renamed to "<file>.1" (replacing the older one) and a new file begins. While the channel
// is closed nothing is written. Safe from any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

constexpr std::int64_t crash_log_default_limit = 1024 * 1024;

// Opens "crash.log" in the writable folder, or the given file, appending to what it holds.
// False (and the channel closed) when the file cannot be opened.
bool crash_log_start();
bool crash_log_start_file(const std::string& path, std::int64_t limit_bytes = crash_log_default_limit);
void crash_log_close();
bool crash_log_is_open();

// Writes one line; the newline is added.
void crash_log_line(std::string_view line);

} // namespace vx

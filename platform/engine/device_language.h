#pragma once
#include <string>

namespace vx {

// The device's language as a two-letter lower-case code, read from the locale in the
// environment (LC_ALL, then LC_MESSAGES, then LANG, the order in which the C library
// lets them win); "en" when none is set or the locale is "C" or "POSIX".
std::string device_language_code();

} // namespace vx

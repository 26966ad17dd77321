#pragma once
#include <string>

namespace vxt {

// An empty folder of the current test's own under the writable folder ("Suite.Name/"), so tests
// running in parallel processes never share files; empty string when it cannot be made.
std::string fresh_test_folder();

} // namespace vxt

#pragma once
// A test's wait for work on another thread or process (the file worker, the store, a server, a
// child process): a step (a frame, a pump of the posted work) repeats until the awaited state is
// there or a generous span of real time has passed. The number of steps never bounds it, so a
// fast build and a loaded machine wait alike, and only a fault runs out of time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace vxt {

// Long enough for a machine loaded far past its cores, well inside a test's time limit.
constexpr std::chrono::milliseconds k_generous_wait{120000};

// Runs `step` until `done` holds, checked before each step; false once `limit` of real time
// has passed without it.
bool run_until_in_real_time(const std::function<bool()>& done, const std::function<void()>& step,
                            std::chrono::milliseconds limit = k_generous_wait);

// The same as an assertion whose failure says what was awaited and for how long:
//   ASSERT_TRUE(vxt::step_until("the file worker's listing", listed, [&] { tick(); }));
::testing::AssertionResult step_until(const std::string& what, const std::function<bool()>& done,
                                      const std::function<void()>& step,
                                      std::chrono::milliseconds limit = k_generous_wait);

} // namespace vxt

/*
 * Repeats a step until a condition holds or real time runs out, with a variant that words the
 * timeout as a test failure.
 */
#include "support/real_time_wait.h"

namespace vxt {

bool run_until_in_real_time(const std::function<bool()>& done, const std::function<void()>& step,
                            std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Asks once more at the deadline, since the state may have arrived after the loop's last
        // check.
        if (std::chrono::steady_clock::now() >= end)
            return done();
        step();
    }
    return true;
}

::testing::AssertionResult step_until(const std::string& what, const std::function<bool()>& done,
                                      const std::function<void()>& step, std::chrono::milliseconds limit)
{
    if (run_until_in_real_time(done, step, limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << limit.count() / 1000.0 << " s of real time for " << what;
}

} // namespace vxt

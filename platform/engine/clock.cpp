/*
 * Sends both time readings to an installed clock, or to the system clocks when none is installed.
 * The installed pointer is shared and atomic, so one thread can read it while another sets it.
 */
#include "platform/engine/clock.h"

#include <chrono>

namespace vx {
namespace {

class SystemClock : public Clock {
public:
    std::int64_t engine_ms() const override
    {
        using namespace std::chrono;
        // steady_clock does not jump when the wall clock is set.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::int64_t epoch_ms() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

const SystemClock g_system_clock;
std::atomic<const Clock*> g_clock{nullptr};

const Clock& current_clock()
{
    // One load serves both the test and the use, so a swap in between cannot yield null.
    const Clock* clock = g_clock.load();
    return clock ? *clock : g_system_clock;
}

} // namespace

FakeClock::FakeClock(std::int64_t engine_start, std::int64_t epoch_start) : engine_(engine_start), epoch_(epoch_start) {}

void FakeClock::advance(std::int64_t ms)
{
    engine_ += ms;
    epoch_ += ms;
}

std::int64_t engine_ms() { return current_clock().engine_ms(); }
std::int64_t epoch_ms() { return current_clock().epoch_ms(); }
void set_clock(const Clock* clock) { g_clock.store(clock); }

} // namespace vx

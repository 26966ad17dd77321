#pragma once
// The two clocks of the engine layer. Both read through one replaceable source, so a test can
// install a fake clock and step time by hand.
#include <atomic>
#include <cstdint>

namespace vx {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds; only differences mean anything.
    virtual std::int64_t engine_ms() const = 0;
    // Wall-clock milliseconds since 1970-01-01 UTC.
    virtual std::int64_t epoch_ms() const = 0;
};

// A clock that moves only when told; both readings advance together.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::int64_t engine_start = 1000, std::int64_t epoch_start = 1'767'225'600'000);
    std::int64_t engine_ms() const override { return engine_.load(); }
    std::int64_t epoch_ms() const override { return epoch_.load(); }
    void advance(std::int64_t ms);

private:
    std::atomic<std::int64_t> engine_;
    std::atomic<std::int64_t> epoch_;
};

std::int64_t engine_ms();
std::int64_t epoch_ms();

// Replaces the clock source; nullptr restores the system clocks. The caller keeps `clock` alive
// while it is installed.
void set_clock(const Clock* clock);

} // namespace vx

#include "platform/engine/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(EngineClock, AnInstalledFakeClockDrivesBothReadingsUntilRemoved)
{
    vx::FakeClock fake(500, 1'000'000);
    vx::set_clock(&fake);
    fake.advance(250);
    EXPECT_EQ(vx::engine_ms(), 750);
    EXPECT_EQ(vx::epoch_ms(), 1'000'250);

    vx::set_clock(nullptr);
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    EXPECT_NEAR(static_cast<double>(vx::epoch_ms()), static_cast<double>(wall), 1000.0);
    const std::int64_t before = vx::engine_ms();
    EXPECT_GE(vx::engine_ms(), before);
}

} // namespace

#pragma once
// Limits of the bots' thinking slices.
#include <cstdint>

namespace bot_driver {
constexpr int64_t k_slice_budget_ms = 200;
constexpr int64_t k_slice_budget_finger_down_ms = 50;
constexpr int k_last_step = 10;
// Steps of the machine: 1 start of a cycle, 2..9 the steps, 10 end of a cycle.
constexpr bool f_is_known_level(int level) { return level >= 1 && level <= 5; }
} // namespace bot_driver

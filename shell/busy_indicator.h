#pragma once
// The busy indicator: a wheel of ten segments that empties with time (nearly empty after 15 s),
// with a stop button over it while a stop applies. The operations are members of the main scene.
#include <array>
#include <cstdint>

// A screenshot share or a social-network login waits for its answer.
extern unsigned char g_bl_waiting_for_Facebook_response;

// Opacity of segment k (0..9, the order in which they empty) at a ratio (clamped to 0..1).
std::array<std::uint8_t, 10> gf_busy_segment_opacities(float ratio);

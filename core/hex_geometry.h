#pragma once
// Hex distance and the six axial directions 0..5.
#include "core/bpt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

inline int gf_distance_simple(int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const auto sign_of = [](int v) { return (v > 0) - (v < 0); };
    if (sign_of(dx) == sign_of(dy))
        return std::abs(dx) + std::abs(dy);
    return std::max(std::abs(dx), std::abs(dy));
}

inline float gf_distance_sq_float(float x1, float y1, float x2, float y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

// Offsets of direction d: (-1,+1), (0,+1), (+1,0), (+1,-1), (0,-1), (-1,0).
constexpr int k_hex_dx[6] = {-1, 0, 1, 1, 0, -1};
constexpr int k_hex_dy[6] = {1, 1, 0, -1, -1, 0};

// Packed neighbour (y*256 + x, bytes wrap) with no test; the tile itself for a direction outside 0..5.
inline uint16_t get_around_hex_pos_by_0_5_index__no_check(const int& x, const int& y, const int& d)
{
    if (d < 0 || d > 5)
        return CBPT(x, y).f_packed();
    return CBPT(x + k_hex_dx[d], y + k_hex_dy[d]).f_packed();
}
// dy*256 + dx with each offset as a byte; 0 for a direction outside 0..5.
inline uint16_t get_around_hex_pos_by_0_5_index__shift__no_check(const int& d)
{
    if (d < 0 || d > 5)
        return 0;
    return CBPT(k_hex_dx[d], k_hex_dy[d]).f_packed();
}

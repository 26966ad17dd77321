#include "core/hex_geometry.h"

#include "core/bpt.h"

#include <algorithm>
#include <cstdlib>

namespace {
int sign_of(int v) { return (v > 0) - (v < 0); }
bool is_direction(int d) { return d >= 0 && d <= 5; }
} // namespace

int gf_distance_simple(int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (sign_of(dx) == sign_of(dy))
        return std::abs(dx) + std::abs(dy);
    return std::max(std::abs(dx), std::abs(dy));
}

float gf_distance_sq_float(float x1, float y1, float x2, float y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

uint16_t get_around_hex_pos_by_0_5_index__no_check(const int& x, const int& y, const int& d)
{
    if (!is_direction(d))
        return CBPT(x, y).f_packed();
    return CBPT(x + k_hex_dx[d], y + k_hex_dy[d]).f_packed();
}

uint16_t get_around_hex_pos_by_0_5_index__shift__no_check(const int& d)
{
    if (!is_direction(d))
        return 0;
    return CBPT(k_hex_dx[d], k_hex_dy[d]).f_packed();
}

/*
 * Packs the position of a tile's neighbour, or a direction's bare offset, and gives a squared
 * distance that spares the square root.
 */
#include "core/hex_geometry.h"

#include "core/bpt.h"

#include <algorithm>
#include <cstdlib>

namespace {
bool is_direction(int d) { return d >= 0 && d <= 5; }
} // namespace

float gf_distance_sq_float(float x1, float y1, float x2, float y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

uint16_t get_around_hex_pos_by_0_5_index__no_check(const int& x, const int& y, const int& d)
{
    if (!is_direction(d))
        return CBPT(x, y).f_packed();
    // Direction 3 from (5, 4) gives (6, 3), packed as 774.
    return CBPT(x + k_hex_dx[d], y + k_hex_dy[d]).f_packed();
}

uint16_t get_around_hex_pos_by_0_5_index__shift__no_check(const int& d)
{
    if (!is_direction(d))
        return 0;
    return CBPT(k_hex_dx[d], k_hex_dy[d]).f_packed();
}

#include "core/map.h"

#include "core/hex_geometry.h"
#include "core/unit_types.h"

int CMap::m_w = 0;
int CMap::m_h = 0;
int CMap::m_max_1w = 0;
int CMap::m_max_1h = 0;
int CMap::m_usable_w = 0;
int CMap::m_usable_h = 0;
int CMap::m_actual_w = 0;
int CMap::m_actual_h = 0;
int CMap::m_x_shift = 0;
int CMap::m_old__max_1w = 0;
int CMap::m_old__max_1h = 0;
int CMap::m_border_w__in__screen = 1;
int CMap::m_border_h__in__screen = 2;
int CMap::m_border_w__out_screen = 2;
int CMap::m_border_h__out_screen = 2;
bool CMap::m_bl_tiles_vertically_straight = false;
int CMap::m_land_tiles_Q = 0;
uint8_t CMap::m_creep_type = 0;

namespace {
// First playable column of row y; y >> 1 rounds towards minus infinity.
int first_column(int y) { return CMap::m_border_w__in__screen + CMap::m_x_shift + (y >> 1) - y; }
} // namespace

bool CMap::f_in_area(int x, int y, int a, int b)
{
    if (y < m_border_h__in__screen + b || y >= m_max_1h - m_border_h__in__screen - b)
        return false;
    const int first = first_column(y);
    return x >= first + a && x <= first + m_usable_w - a - 2;
}

bool CMap::f_is_playable(int x, int y)
{
    return x != 0 && y != 0 && f_in_area(x, y, 0, 0);
}

uint16_t CMap::get_around_hex_pos_by_0_5_index(const int& x, const int& y, const int& d, int a, int b)
{
    if (d < 0 || d > 5)
        return 0;
    const CBPT n(x + k_hex_dx[d], y + k_hex_dy[d]);
    return f_in_area(n.x, n.y, a, b) ? n.f_packed() : 0;
}

uint16_t CMap::get_around_hex_pos_by_0_5_index(const CBPT& tile, const int& d, int a, int b)
{
    return get_around_hex_pos_by_0_5_index(int(tile.x), int(tile.y), d, a, b);
}

template <class Counts> int CMap::f_count_playable_neighbours(CBPT tile, Counts counts) const
{
    int q = 0;
    for (int d = 0; d < 6; ++d) {
        const CBPT n(tile.x + k_hex_dx[d], tile.y + k_hex_dy[d]);
        if (f_is_playable(n.x, n.y) && counts(n, f_at(n.x, n.y)))
            ++q;
    }
    return q;
}

int CMap::f_negbour_presented(CBPT tile, int code, const std::set<CBPT>& excluded) const
{
    return f_count_playable_neighbours(tile, [&](CBPT n, uint8_t v) { return v == code && !excluded.count(n); });
}

int CMap::f_negbour_player_presented(CBPT tile, const std::set<CBPT>& excluded) const
{
    return f_count_playable_neighbours(tile, [&](CBPT n, uint8_t v) { return v <= 124 && v != E_map_color::e_no_owner && !excluded.count(n); });
}

int CMap::f_land_presented_Q(CBPT tile) const
{
    return f_count_playable_neighbours(tile, [](CBPT, uint8_t v) { return v < E_map_color::e_sea; });
}

int CMap::f_unit_presented_arround_Q(CBPT tile, uint8_t value) const
{
    return f_count_playable_neighbours(tile, [&](CBPT, uint8_t v) { return v == value; });
}

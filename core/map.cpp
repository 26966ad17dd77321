/*
 * Holds the sizes that all map layers share and counts a tile's neighbours by kind. The counters
 * differ only in the test they hand to f_count_playable_neighbours, which walks the six
 * directions. f_playable_area keeps the playable area as one table that follows the current sizes.
 */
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

const CPlayable_area& CMap::f_playable_area()
{
    static CPlayable_area table;
    const std::array<int, 5> size = f_neighbour_lookup_sizes();
    // The table starts with zero sizes and no tile set, which agree: with m_max_1h at 0 no row is
    // playable. A rebuild happens in place, so references handed out earlier see the new area.
    if (table.m_size != size) {
        table.m_size = size;
        for (int x = -1; x <= 128; ++x)
            for (int y = -1; y <= 128; ++y) {
                // Passing through a tile gives the test the coordinates as a tile stores them, as
                // the neighbour lookup does.
                const CBPT tile(x, y);
                table.m_in[(x + 1) * CPlayable_area::k_side + (y + 1)] = f_in_area(tile.x, tile.y, 0, 0);
            }
    }
    return table;
}

template <class Counts> int CMap::f_count_playable_neighbours(CBPT tile, Counts counts) const
{
    int q = 0;
    for (int d = 0; d < 6; ++d) {
        const CBPT n(tile.x + k_hex_dx[d], tile.y + k_hex_dy[d]);
        // Playability comes first because a neighbour at the edge can lie outside the cells f_at
        // indexes.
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

#pragma once
// One layer of the game world: 125 columns by 90 rows of bytes, with the sizes that all layers share.
#include "core/bpt.h"
#include "core/hex_geometry.h"

#include <array>
#include <cstdint>
#include <set>

// The playable area (the neighbour lookups' area, shrunk by nothing) as a table over the columns
// and rows -1 to 128, which hold every neighbour of a grid tile: the searches that test a neighbour
// at every step look it up.
class CPlayable_area
{
public:
    static constexpr int k_side = 130;
    bool f_contains(int x, int y) const { return m_in[(x + 1) * k_side + (y + 1)] != 0; }

private:
    friend class CMap;
    std::array<int, 5> m_size{};
    uint8_t m_in[k_side * k_side] = {};
};

class CMap
{
public:
    static constexpr int k_columns = 125;
    static constexpr int k_rows = 90;

    // Construction and clear leave the bytes as they are: every user fills a layer before reading it.
    CMap() {}
    void clear() {}

    uint8_t& f_at(int x, int y) { return m_cells[x * k_rows + y]; }
    uint8_t f_at(int x, int y) const { return m_cells[x * k_rows + y]; }

    // Packed neighbour of (x, y) in direction d when it lies in the playable area shrunk by
    // a columns and b rows; 0 otherwise. Does not test the neighbour against 0.
    static uint16_t get_around_hex_pos_by_0_5_index(const int& x, const int& y, const int& d, int a, int b);
    static uint16_t get_around_hex_pos_by_0_5_index(const CBPT& tile, const int& d, int a, int b);

    // Whether (x, y) is inside the playable area: x and y not 0, row and column within the area.
    static bool f_is_playable(int x, int y);
    // The table of the area in which get_around_hex_pos_by_0_5_index (shrunk by nothing) finds a
    // neighbour, for the current map size: a neighbour (x, y) is found where it holds (x, y), taken
    // as the bytes of a tile.
    static const CPlayable_area& f_playable_area();
    // Every size get_around_hex_pos_by_0_5_index reads: tables of neighbours made for one map are
    // made again when these change.
    static std::array<int, 5> f_neighbour_lookup_sizes()
    {
        return {m_border_h__in__screen, m_max_1h, m_border_w__in__screen, m_x_shift, m_usable_w};
    }

    // Neighbour counters over the playable neighbours of tile, in direction order.
    int f_negbour_presented(CBPT tile, int code, const std::set<CBPT>& excluded) const;
    int f_negbour_player_presented(CBPT tile, const std::set<CBPT>& excluded) const;
    int f_land_presented_Q(CBPT tile) const;
    int f_unit_presented_arround_Q(CBPT tile, uint8_t value) const;

    // Map generator (map_generator.cpp). Builds the start position's owner layer (this) and unit
    // layer from rand(); false without a start position or game info, or when 20 attempts gave
    // no fair map.
    bool f_map_create_2(bool no_owner_tiles_allowed);
    // Grows land around centre with a budget of size; with free_land clear each tile gets a random
    // player colour instead of land without owner.
    void spawnIsland(CBPT centre, int size, bool free_land);
    // A random tile (packed y*256 + x) of the usable area shrunk by margin that is land, or any tile
    // with accept_any; 0 when 999 tries found none.
    uint16_t get_random_hex_pos(int margin, bool accept_any);
    // Fills the used part of the grid: 1 everywhere for a unit layer, else sea in the playable
    // area and outside elsewhere.
    void f_map_create_simple_resize_and_reset(bool unit_layer);

    uint8_t m_cells[k_columns * k_rows];

    static int m_w;
    static int m_h;
    static int m_max_1w;
    static int m_max_1h;
    static int m_usable_w;
    static int m_usable_h;
    static int m_actual_w;
    static int m_actual_h;
    static int m_x_shift;
    static int m_old__max_1w;
    static int m_old__max_1h;
    static int m_border_w__in__screen;
    static int m_border_h__in__screen;
    static int m_border_w__out_screen;
    static int m_border_h__out_screen;
    static bool m_bl_tiles_vertically_straight;
    static int m_land_tiles_Q;
    static uint8_t m_creep_type;

private:
    static bool f_in_area(int x, int y, int a, int b);
    template <class Counts> int f_count_playable_neighbours(CBPT tile, Counts counts) const;
};

// The small geometry tests are defined here so that every caller can inline them.
inline bool CMap::f_in_area(int x, int y, int a, int b)
{
    if (y < m_border_h__in__screen + b || y >= m_max_1h - m_border_h__in__screen - b)
        return false;
    // First playable column of row y; y >> 1 rounds towards minus infinity.
    const int first = m_border_w__in__screen + m_x_shift + (y >> 1) - y;
    return x >= first + a && x <= first + m_usable_w - a - 2;
}

inline bool CMap::f_is_playable(int x, int y) { return x != 0 && y != 0 && f_in_area(x, y, 0, 0); }

inline uint16_t CMap::get_around_hex_pos_by_0_5_index(const int& x, const int& y, const int& d, int a, int b)
{
    if (d < 0 || d > 5)
        return 0;
    const CBPT n(x + k_hex_dx[d], y + k_hex_dy[d]);
    return f_in_area(n.x, n.y, a, b) ? n.f_packed() : 0;
}

inline uint16_t CMap::get_around_hex_pos_by_0_5_index(const CBPT& tile, const int& d, int a, int b)
{
    return get_around_hex_pos_by_0_5_index(int(tile.x), int(tile.y), d, a, b);
}

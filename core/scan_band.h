#pragma once
// The whole-map scan band: rows 1 .. m_h - 2 and, in row y, the m_usable_w columns from
// m_x_shift + floor(y / 2) - y. The playable area lies inside it; its other tiles hold 126.
#include "core/cell_area.h"
#include "core/countries.h"
#include "core/map.h"
#include "core/size_keyed_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline int gf_scan_band_first(int y) { return CMap::m_x_shift + (y >> 1) - y; }

inline bool gf_in_scan_band(int x, int y)
{
    const int first = gf_scan_band_first(y);
    return x >= first && x < first + CMap::m_usable_w;
}

// Calls visit(x, y) for every tile of the band inside the grid in use, rows and columns ascending.
template <class Visit> void gf_for_each_scan_band_tile(Visit visit)
{
    for (int y = 1; y <= CMap::m_h - 2; ++y) {
        const int first = gf_scan_band_first(y);
        for (int x = std::max(first, 0); x < first + CMap::m_usable_w; ++x)
            if (gf_in_grid_in_use(x, y))
                visit(x, y);
    }
}

// The same walk restricted to the tiles within `half` columns and rows of (cx, cy): the searches
// whose targets lie within such a square visit it alone, in the order of the whole walk.
template <class Visit> void gf_for_each_scan_band_tile_in_square(int cx, int cy, int half, Visit visit)
{
    if (half < 0)
        return;
    for (int y = std::max(1, cy - half); y <= std::min(CMap::m_h - 2, cy + half); ++y) {
        const int first = gf_scan_band_first(y);
        for (int x = std::max({first, 0, cx - half}); x < first + CMap::m_usable_w && x <= cx + half; ++x)
            if (gf_in_grid_in_use(x, y))
                visit(x, y);
    }
}

// The tiles of the scan band from row 1 down that lie in the grid in use, as a table over the
// columns and rows -1 to the grid's size, which hold every neighbour of a grid tile: the searches
// that test a neighbour at every step look it up. Worked out once per map size.
class CScan_band_cells
{
public:
    bool f_contains(int x, int y) const { return m_in[size_t((x + 1) * k_side_y + (y + 1))] != 0; }

private:
    friend const CScan_band_cells& gf_scan_band_cells();
    static constexpr int k_side_x = CMap::k_columns + 2;
    static constexpr int k_side_y = CMap::k_rows + 2;
    std::array<uint8_t, size_t(k_side_x * k_side_y)> m_in{};
};

// The sizes the scan band's tables follow.
inline std::array<int, 4> gf_scan_band_sizes() { return {CMap::m_w, CMap::m_h, CMap::m_x_shift, CMap::m_usable_w}; }

inline const CScan_band_cells& gf_scan_band_cells()
{
    static CSize_keyed_table<std::array<int, 4>, CScan_band_cells> cached;
    return cached.f_for(gf_scan_band_sizes(), [](CScan_band_cells& table) {
        for (int x = -1; x <= CMap::k_columns; ++x)
            for (int y = -1; y <= CMap::k_rows; ++y)
                table.m_in[size_t((x + 1) * CScan_band_cells::k_side_y + (y + 1))] =
                    y >= 1 && gf_in_scan_band(x, y) && x >= 0 && gf_in_grid_in_use(x, y);
    });
}

// Whether (x, y) is one of the tiles gf_for_each_scan_band_tile_in_square(cx, cy, half) visits.
inline bool gf_in_scan_band_square(int cx, int cy, int half, int x, int y)
{
    return half >= 0 && y >= std::max(1, cy - half) && y <= std::min(CMap::m_h - 2, cy + half) && x >= 0 &&
           x >= cx - half && x <= cx + half && gf_in_scan_band(x, y) && gf_in_grid_in_use(x, y);
}

// The band's tiles of each column of the grid in use form one run of rows, since a row's first
// column falls as the rows go down. The runs are worked out once per map size: the first and the
// last row of each column, the first -1 for a column without band tiles.
struct CScan_band_columns
{
    std::array<std::array<int, 2>, CMap::k_columns> rows{};
};

inline const CScan_band_columns& gf_scan_band_columns()
{
    static CSize_keyed_table<std::array<int, 4>, CScan_band_columns> cached;
    return cached.f_for(gf_scan_band_sizes(), [](CScan_band_columns& table) {
        for (int x = 0; x < CMap::k_columns; ++x) {
            int first = -1, last = -1;
            for (int y = 1; y <= CMap::m_h - 2; ++y)
                if (gf_in_scan_band(x, y) && gf_in_grid_in_use(x, y)) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            table.rows[size_t(x)] = {first, last};
        }
    });
}

// Calls visit(x, first_row, last_row) for every column that has band tiles, columns ascending.
template <class Visit> void gf_for_each_scan_band_column(Visit visit)
{
    const CScan_band_columns& columns = gf_scan_band_columns();
    for (int x = 0; x < CMap::k_columns; ++x)
        if (columns.rows[size_t(x)][0] >= 0)
            visit(x, columns.rows[size_t(x)][0], columns.rows[size_t(x)][1]);
}

// The same runs cut to the rectangle `area`: calls visit(x, first_row, last_row) for every column
// that has band tiles inside it.
template <class Visit> void gf_for_each_scan_band_column_in_area(const CCell_area& area, Visit visit)
{
    if (area.m_x0 > area.m_x1 || area.m_y0 > area.m_y1)
        return;
    const CScan_band_columns& columns = gf_scan_band_columns();
    const int x_end = area.m_x1 < CMap::k_columns ? area.m_x1 + 1 : CMap::k_columns;
    for (int x = std::max(area.m_x0, 0); x < x_end; ++x) {
        const auto [first, last] = columns.rows[size_t(x)];
        const int from = std::max(first, area.m_y0);
        const int to = std::min(last, area.m_y1);
        if (first >= 0 && from <= to)
            visit(x, from, to);
    }
}

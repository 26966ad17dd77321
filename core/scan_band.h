#pragma once
// The whole-map scan band: rows 1 .. m_h - 2 and, in row y, the m_usable_w columns from
// m_x_shift + floor(y / 2) - y. The playable area lies inside it; its other tiles hold 126.
#include "core/cell_area.h"
#include "core/countries.h"
#include "core/map.h"

#include <algorithm>
#include <array>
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

// The band's tiles of each column of the grid in use form one run of rows, since a row's first
// column falls as the rows go down: calls visit(x, first_row, last_row) for every column that has
// band tiles. The runs are worked out once per map size.
template <class Visit> void gf_for_each_scan_band_column(Visit visit)
{
    struct Runs
    {
        std::array<int, 4> size{};
        std::vector<std::array<int, 3>> runs;
    };
    static Runs cached;
    const std::array<int, 4> size{CMap::m_w, CMap::m_h, CMap::m_x_shift, CMap::m_usable_w};
    if (cached.size != size || cached.runs.empty()) {
        cached.size = size;
        cached.runs.clear();
        for (int x = 0; x < CMap::k_columns; ++x) {
            int first = -1, last = -1;
            for (int y = 1; y <= CMap::m_h - 2; ++y)
                if (gf_in_scan_band(x, y) && gf_in_grid_in_use(x, y)) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            if (first >= 0)
                cached.runs.push_back({x, first, last});
        }
        if (cached.runs.empty())
            cached.runs.push_back({-1, 0, -1});
    }
    for (const auto& [x, first, last] : cached.runs)
        if (x >= 0)
            visit(x, first, last);
}

// The same runs cut to the rectangle `area`: calls visit(x, first_row, last_row) for every column
// that has band tiles inside it.
template <class Visit> void gf_for_each_scan_band_column_in_area(const CCell_area& area, Visit visit)
{
    if (area.m_x0 > area.m_x1 || area.m_y0 > area.m_y1)
        return;
    gf_for_each_scan_band_column([&](int x, int first, int last) {
        const int from = std::max(first, area.m_y0);
        const int to = std::min(last, area.m_y1);
        if (x >= area.m_x0 && x <= area.m_x1 && from <= to)
            visit(x, from, to);
    });
}

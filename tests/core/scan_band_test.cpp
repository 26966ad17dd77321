// The scan band's tables and cut-outs give the tiles the band's own tests and whole walks give.
#include "core_fixture.h"
#include "core/scan_band.h"

#include <random>
#include <set>

namespace {

using Scan_band_test = Core_test;

// The bounds checks in the expected value run in a fixed order: y >= 1 comes before
// gf_in_scan_band, and x >= 0 before gf_in_grid_in_use, so neither is asked about the row or
// column that the check before it rules out.
TEST_F(Scan_band_test, tables_and_cut_outs_match_the_band_for_every_map_size)
{
    std::mt19937 random(60);
    for (const auto& [w, h] : {std::pair{12, 8}, std::pair{15, 10}, std::pair{80, 80}, std::pair{45, 70}}) {
        gf_set_map_size(w, h);
        const CScan_band_cells& cells = gf_scan_band_cells();
        // The loops go one tile past the grid on each side, so the tables must also answer for -1,
        // k_columns and k_rows.
        for (int x = -1; x <= CMap::k_columns; ++x)
            for (int y = -1; y <= CMap::k_rows; ++y)
                ASSERT_EQ(cells.f_contains(x, y), y >= 1 && gf_in_scan_band(x, y) && x >= 0 && gf_in_grid_in_use(x, y))
                    << w << "x" << h << " at " << x << "," << y;
        for (int round = 0; round < 30; ++round) {
            // The centre lies on the map but the square need not: cx 0 with half 11 spans columns
            // -11 to 11, so all three ways must clip alike.
            const int cx = int(random() % unsigned(CMap::m_w));
            const int cy = int(random() % unsigned(CMap::m_h));
            const int half = int(random() % 12);
            std::set<std::pair<int, int>> walked;
            gf_for_each_scan_band_tile_in_square(cx, cy, half, [&](int x, int y) { walked.insert({x, y}); });
            std::set<std::pair<int, int>> in_square;
            std::set<std::pair<int, int>> in_columns;
            CCell_area area = CCell_area::f_none();
            area.f_take(cx - half, cy - half);
            area.f_take(cx + half, cy + half);
            gf_for_each_scan_band_column_in_area(area, [&](int x, int first, int last) {
                // Both ends of a column's run are included.
                for (int y = first; y <= last; ++y)
                    in_columns.insert({x, y});
            });
            for (int x = -1; x <= CMap::k_columns; ++x)
                for (int y = -1; y <= CMap::k_rows; ++y)
                    if (gf_in_scan_band_square(cx, cy, half, x, y))
                        in_square.insert({x, y});
            EXPECT_EQ(in_square, walked) << w << "x" << h << " square " << cx << "," << cy << " half " << half;
            EXPECT_EQ(in_columns, walked) << w << "x" << h << " square " << cx << "," << cy << " half " << half;
        }
    }
}

} // namespace

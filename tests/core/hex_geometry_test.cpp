/*
 * Fixes the geometry of the hex grid: distances, the six directions, packed positions and the
 * slanted playable area. A position packs into 16 bits with y in the high byte and x in the low
 * one, and directions 0 to 5 are offsets in that form. The unchecked functions only add an offset,
 * while those of CMap also test the target against the area and give 0 when it lies outside. The
 * map tests share one small map set by their fixture through the static sizes of CMap, and the
 * counters build on the same neighbours.
 */
#include "core_fixture.h"

#include "core/hex_geometry.h"

#include <set>

namespace {

TEST(Hex_distance, hand_worked_cases)
{
    struct Case { int x1, y1, x2, y2, distance; };
    // One step can change x and y together only in opposite senses, as in (+1, -1). Thus (+2, -2)
    // takes 2 steps but (+2, +2) takes 4, and (-3, -2) takes 5.
    const Case cases[] = {
        {3, 5, 5, 3, 2},   // opposite signs: the larger magnitude
        {3, 5, 5, 7, 4},   // same signs: the sum
        {3, 5, 3, 9, 4},
        {3, 5, 3, 5, 0},
        {4, 4, 1, 2, 5},
        {4, 4, 6, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gf_distance_simple(c.x1, c.y1, c.x2, c.y2), c.distance) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(gf_distance_simple(c.x2, c.y2, c.x1, c.y1), c.distance);
    }
    // The result is the square without a root: 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(gf_distance_sq_float(1, 2, 4, 6), 25.0f);
}

TEST(Hex_directions, offsets_and_unchecked_neighbours)
{
    // Each value holds the change of y in the high byte and that of x in the low one, with 255 for
    // -1. So 511 = 0x01FF is (-1, +1), 65281 = 0xFF01 is (+1, -1), and index 6 is no movement.
    const uint16_t shifts[] = {511, 256, 1, 65281, 65280, 255, 0};
    for (int d = 0; d <= 6; ++d)
        EXPECT_EQ(get_around_hex_pos_by_0_5_index__shift__no_check(d), shifts[d]) << d;
    EXPECT_EQ(get_around_hex_pos_by_0_5_index__shift__no_check(-1), 0);

    EXPECT_EQ(get_around_hex_pos_by_0_5_index__no_check(10, 5, 2), CBPT(11, 5).f_packed());
    EXPECT_EQ(get_around_hex_pos_by_0_5_index__no_check(10, 5, 6), CBPT(10, 5).f_packed());
    EXPECT_EQ(get_around_hex_pos_by_0_5_index__no_check(10, 5, -1), CBPT(10, 5).f_packed());
    EXPECT_EQ(get_around_hex_pos_by_0_5_index__no_check(0, 0, 0), 0x01FF); // x wraps to 255
    // The way back works only if x and y are added as separate bytes. As one number, (10, 5) in
    // direction 5 would be 1290 + 255 = 0x0609, which is (9, 6) and not (9, 5).
    for (int d = 0; d < 6; ++d) {
        const CBPT n = CBPT::f_from_packed(get_around_hex_pos_by_0_5_index__no_check(10, 5, d));
        const CBPT back = CBPT::f_from_packed(get_around_hex_pos_by_0_5_index__no_check(n.x, n.y, (d + 3) % 6));
        EXPECT_EQ(back, CBPT(10, 5)) << "direction " << d << " and " << (d + 3) % 6 << " are opposite";
    }
}

TEST(Tile_position, packing_and_order)
{
    // 5 * 256 + 10 = 1290. Coordinates are signed bytes, so -1 is stored as 255 and comes back as
    // -1.
    EXPECT_EQ(CBPT(10, 5).f_packed(), 1290);
    EXPECT_EQ(CBPT(-1, 1).f_packed(), 0x01FF);
    EXPECT_EQ(CBPT::f_from_packed(0x01FF), CBPT(-1, 1));
    std::set<CBPT> tiles = {CBPT(2, 3)};
    EXPECT_FALSE(tiles.insert(CBPT(-2, 3)).second) << "(2, 3) and (-2, 3) are one element";
    // The order looks at x before y, so even a y of 126 does not outweigh a smaller x.
    EXPECT_TRUE(CBPT(0, 126) < CBPT(1, 0));
}

class Playable_area : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        gf_set_map_size(15, 10); // m_h 14, x_shift 7, m_w 24
    }
    // First playable column of row y, where 7 is the x shift of this map. The start moves one
    // column to the left every second row: rows 5 and 6 both begin at 5, and row 11 at 8 + 5 - 11
    // = 2.
    static int first(int y) { return 1 + 7 + (y >> 1) - y; }
    // The margins a and b default to 0, meaning the full playable area. A packed 0 in the result
    // stands for no neighbour.
    static CBPT neighbour(int x, int y, int d, int a = 0, int b = 0)
    {
        return CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(x, y, d, a, b));
    }
};

TEST_F(Playable_area, rows_hold_usable_width_minus_one_tiles)
{
    ASSERT_EQ(CMap::m_h, 14);
    ASSERT_EQ(CMap::m_w, 24);
    EXPECT_EQ(first(2), 7);
    for (int y = 0; y < CMap::m_h; ++y) {
        int count = 0;
        for (int x = 0; x < CMap::m_w; ++x)
            count += CMap::f_is_playable(x, y);
        EXPECT_EQ(count, (y >= 2 && y <= 11) ? 14 : 0) << "row " << y;
    }
    // Row 5 begins at column 5 and holds 14 tiles, so 5 and 18 are in while 4 and 19 are out.
    EXPECT_TRUE(CMap::f_is_playable(first(5), 5));
    EXPECT_FALSE(CMap::f_is_playable(first(5) - 1, 5));
    EXPECT_TRUE(CMap::f_is_playable(first(5) + 13, 5));
    EXPECT_FALSE(CMap::f_is_playable(first(5) + 14, 5));
}

TEST_F(Playable_area, neighbours_at_the_edges)
{
    const int x2 = first(2) + 3;
    EXPECT_EQ(neighbour(x2, 2, 3).f_packed(), 0) << "first row: nothing above";
    EXPECT_EQ(neighbour(x2, 2, 4).f_packed(), 0);
    EXPECT_EQ(neighbour(x2, 2, 1), CBPT(x2, 3));
    const int x11 = first(11) + 3;
    EXPECT_EQ(neighbour(x11, 11, 0).f_packed(), 0) << "last row: nothing below";
    EXPECT_EQ(neighbour(x11, 11, 1).f_packed(), 0);
    EXPECT_EQ(neighbour(x11, 11, 4), CBPT(x11, 10));
    const int last6 = first(6) + 13;
    EXPECT_EQ(neighbour(last6, 6, 2).f_packed(), 0) << "last column: nothing to the right";
    EXPECT_EQ(neighbour(last6, 6, 5), CBPT(last6 - 1, 6));
    // An invalid direction gives 0 here, whereas the unchecked function returns the tile itself.
    EXPECT_EQ(neighbour(10, 6, 6).f_packed(), 0);
    EXPECT_EQ(neighbour(10, 6, -1).f_packed(), 0);
    EXPECT_EQ(CMap::get_around_hex_pos_by_0_5_index(CBPT(10, 6), 2, 0, 0), CBPT(11, 6).f_packed());
}

TEST_F(Playable_area, margins_shrink_the_accepted_area)
{
    // The margin a cuts columns on both sides and b cuts rows, and it is the target that is
    // tested, not the tile asked from. With both at 1, row 6 accepts columns 6 to 17 instead of 5
    // to 18.
    EXPECT_EQ(neighbour(9, 3, 4, 0, 0), CBPT(9, 2));
    EXPECT_EQ(neighbour(9, 3, 4, 1, 1).f_packed(), 0) << "row 2 is cut by b = 1";
    EXPECT_EQ(neighbour(9, 4, 4, 1, 1), CBPT(9, 3));
    const int f6 = first(6);
    EXPECT_EQ(neighbour(f6 + 1, 6, 5, 0, 0), CBPT(f6, 6));
    EXPECT_EQ(neighbour(f6 + 1, 6, 5, 1, 1).f_packed(), 0) << "first column is cut by a = 1";
    EXPECT_EQ(neighbour(f6 + 11, 6, 2, 1, 1), CBPT(f6 + 12, 6));
    EXPECT_EQ(neighbour(f6 + 12, 6, 2, 1, 1).f_packed(), 0) << "last column is cut by a = 1";
}

TEST_F(Playable_area, neighbour_counters)
{
    CMap layer;
    std::fill(std::begin(layer.m_cells), std::end(layer.m_cells), uint8_t(3));
    EXPECT_EQ(layer.f_unit_presented_arround_Q(CBPT(0, 0), 3), 0) << "every neighbour lies outside";
    EXPECT_EQ(layer.f_unit_presented_arround_Q(CBPT(10, 6), 3), 6);
    // Of the six neighbours of (7, 2), only (6, 3), (7, 3) and (8, 2) are playable.
    EXPECT_EQ(layer.f_unit_presented_arround_Q(CBPT(first(2), 2), 3), 3) << "corner tile";

    const CBPT centre(10, 6);
    layer.f_at(9, 7) = 125;  // d 0: sea
    layer.f_at(10, 7) = 15;  // d 1: land without owner
    layer.f_at(11, 6) = 2;   // d 2: player 2
    layer.f_at(11, 5) = 2;   // d 3: player 2
    layer.f_at(10, 5) = 124; // d 4: highest land code
    layer.f_at(9, 6) = 126;  // d 5: outside code
    // Land is 15, 2, 2 and 124, which makes 4, as codes 125 and 126 do not count. Neighbouring
    // players leave out the 15 as well, which makes 3. Tiles in the list are skipped, so naming
    // one of the two tiles of player 2 lowers each count by one.
    EXPECT_EQ(layer.f_land_presented_Q(centre), 4);
    EXPECT_EQ(layer.f_negbour_player_presented(centre, {}), 3);
    EXPECT_EQ(layer.f_negbour_player_presented(centre, {CBPT(11, 5)}), 2);
    EXPECT_EQ(layer.f_negbour_presented(centre, 2, {}), 2);
    EXPECT_EQ(layer.f_negbour_presented(centre, 2, {CBPT(11, 6)}), 1);
}

TEST_F(Playable_area, column_0_is_outside_for_the_counters_but_not_for_the_neighbour_query)
{
    // The first column of row 8 is now 1 + 3 + 4 - 8 = 0. The neighbour query accepts that tile,
    // but f_is_playable refuses column 0, so the counter finds 6 - 2 = 4. Code that uses both must
    // not expect them to agree there.
    CMap::m_x_shift = 3; // row 8 now starts at column 0
    CMap layer;
    std::fill(std::begin(layer.m_cells), std::end(layer.m_cells), uint8_t(5));
    EXPECT_EQ(CMap::get_around_hex_pos_by_0_5_index(1, 8, 5, 0, 0), CBPT(0, 8).f_packed());
    EXPECT_FALSE(CMap::f_is_playable(0, 8));
    EXPECT_EQ(layer.f_unit_presented_arround_Q(CBPT(1, 8), 5), 4) << "(0, 9) and (0, 8) are not counted";
}

} // namespace

// Cell picking in both orientations, showing a cell in the window, and the previous and next jumps.
#include "map_renderer_fixture.h"

namespace {

using Cell = std::array<float, 2>;

class Cell_picking_test : public Map_renderer_test
{
protected:
    static Cell pick(float wx, float wy) { return g_G_Screen_Map.f_cell_pos_from_screen_pos(wx, wy); }
};

TEST_F(Cell_picking_test, KnownPointsNearRowBoundaries)
{
    struct Case
    {
        float wx, wy;
        bool vertical;
        Cell cell;
    };
    CMap::m_x_shift = 42;
    const Case cases[] = {
        {13, 8.57f, false, {50, 10}},     // on the row's centre line
        {13, 8.956f, false, {50, 10}},    // near the upper row, under the centre
        {13.4f, 8.956f, false, {50, 11}}, // near the upper row, right of the centre
        {12.6f, 8.956f, false, {49, 11}}, // near the upper row, left of the centre
        {13, 8.184f, false, {50, 10}},    // near the lower row
        {8.57f, 13, true, {50, 10}},      // the axes exchanged
        {8.956f, 13.4f, true, {50, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wx << ", " << c.wy);
        CMap::m_bl_tiles_vertically_straight = c.vertical;
        EXPECT_EQ(pick(c.wx, c.wy), c.cell);
    }
}

TEST_F(Cell_picking_test, EveryCellCentreAndPointsJustInsideItsEdgesPickTheCell)
{
    for (bool vertical : {false, true}) {
        CMap::m_bl_tiles_vertically_straight = vertical;
        for (int x = 1; x < CMap::m_w; ++x)
            for (int y = 1; y < CMap::m_h; ++y) {
                SCOPED_TRACE(testing::Message() << vertical << " " << x << "," << y);
                const Cell centre = CGameScreen_Map::f_cell_centre(x, y);
                EXPECT_EQ(pick(centre[0], centre[1]), (Cell{float(x), float(y)}));
                // 0.45 of the half width toward each side along the row.
                for (float along : {-0.45f, 0.45f}) {
                    const Cell p = vertical ? Cell{centre[0], centre[1] + along} : Cell{centre[0] + along, centre[1]};
                    EXPECT_EQ(pick(p[0], p[1]), (Cell{float(x), float(y)}));
                }
            }
    }
}

TEST_F(Cell_picking_test, ShowCellMovesTheOffsetJustEnough)
{
    struct Case
    {
        std::array<int, 4> window; // left, top, right, bottom
        std::array<int, 2> offset_before, offset_after;
    };
    // Cell (6, 4) has its centre at world (2, 3.428): at zoom 20, 40 pixels right of the offset
    // and 68 above it.
    const Case cases[] = {
        {{0, 0, 1000, 600}, {-30, 0}, {-20, 0}},  // 10 px inside on the left: moved to 20
        {{0, 0, 1000, 600}, {0, 0}, {0, 0}},      // far enough inside
        {{0, 0, 50, 600}, {0, 0}, {-10, 0}},      // right edge: 40 + 20 > 50
        {{0, 0, 30, 600}, {-30, 0}, {-20, 0}},    // narrower than two cells: the left rule wins
        {{0, 0, 1000, 600}, {0, 520}, {0, 512}},  // top edge: screen y 600 - 520 - 68 = 12
        {{0, 0, 1000, 600}, {0, -70}, {0, -48}},  // bottom edge: screen y 602
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset_before[0] << "," << c.offset_before[1]);
        gpSE->m_zoom = 20;
        gpSE->m_viewRectWnd = c.window;
        gpSE->m_offset = c.offset_before;
        gpSE->m_show_state = 0;
        g_G_Screen_Map.f_show_map_cell_on_screen(6, 4);
        EXPECT_EQ(gpSE->m_offset, c.offset_after);
        EXPECT_EQ(gpSE->m_show_state, c.offset_after == c.offset_before ? 0 : 1);
    }
}

// Where the map root, placed at the offset and scaled by the zoom, draws a world point: screen
// pixels from the top left.
std::array<float, 2> drawn_at(float wx, float wy)
{
    return {gpSE->m_offset[0] + gpSE->m_zoom * wx, gpSE->m_screen_h - gpSE->m_offset[1] - gpSE->m_zoom * wy};
}

TEST_F(Cell_picking_test, AShownCellEndsAZoomUnitInsideEveryEdgeInBothOrientations)
{
    enum Edge { left, right, top, bottom };
    const std::array<int, 4> window = {100, 50, 900, 550};
    constexpr float z = 20;
    for (bool vertical : {false, true})
        for (Edge edge : {left, right, top, bottom}) {
            SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal") << " edge " << edge);
            CMap::m_bl_tiles_vertically_straight = vertical;
            gpSE->reset__m_viewRect(0, vertical ? -0.5f : 0, 16, 10); // the base view's y0 differs
            gpSE->m_zoom = z;
            gpSE->m_viewRectWnd = window;
            const std::array<float, 2> c = CGameScreen_Map::f_cell_centre(6, 4);
            // The cell 5 pixels inside the edge, in the middle of the window along it.
            const float sx = edge == left ? 105 : edge == right ? 895 : 500;
            const float sy = edge == top ? 55 : edge == bottom ? 545 : 300;
            gpSE->m_offset = {static_cast<int>(sx - z * c[0]), static_cast<int>(gpSE->m_screen_h - sy - z * c[1])};
            g_G_Screen_Map.f_show_map_cell_on_screen(6, 4);
            const std::array<float, 2> at = drawn_at(c[0], c[1]);
            const float inside[4] = {at[0] - window[0], window[2] - at[0], at[1] - window[1], window[3] - at[1]};
            EXPECT_NEAR(inside[edge], z, 1.01f);
            for (float d : inside)
                EXPECT_GE(d, z - 1.01f);
        }
}

class Jumps_test : public Map_renderer_test
{
protected:
    // Movable units a to d in map order with the types of strength 12, 12, 8 and 5.
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        const int types[] = {EM::e_unit4, EM::e_unit4, EM::e_unit2, EM::e_unit1};
        for (int i = 0; i < 4; ++i) {
            land(m_units[i].x, m_units[i].y, 1, types[i]);
            can_act(m_units[i].x, m_units[i].y, 1, 1);
        }
        land(4, 6, 1, EM::e_tree);
        gpSE->m_zoom = 20;
        gpSE->m_viewRectWnd = {0, 0, 1000, 600};
    }
    static CBPT jump(bool next, bool unit, CBPT from)
    {
        g_G_Screen_Map.m_jump_cell = from;
        g_G_Screen_Map.f_show__next_prev__jumping__unit_castle(next, unit);
        return g_G_Screen_Map.m_jump_cell;
    }
    const CBPT m_units[4] = {{5, 4}, {6, 4}, {7, 4}, {8, 4}};
};

TEST_F(Jumps_test, UnitsInOrderOfStrengthThenMapOrder)
{
    const CBPT &a = m_units[0], &b = m_units[1], &c = m_units[2], &d = m_units[3];
    struct Case
    {
        bool next;
        CBPT from, to;
    };
    const Case cases[] = {
        {true, a, b}, {true, b, c}, {true, c, d}, {true, d, a},   // next wraps to the strongest
        {false, a, d}, {false, d, c}, {false, c, b}, {false, b, a},
        {true, CBPT(0, 0), a}, {false, CBPT(0, 0), d},             // from nothing
        {true, CBPT(4, 6), a}, {false, CBPT(4, 6), d},             // from a tile without a soldier
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.next << " from " << int(k.from.x) << "," << int(k.from.y));
        g_tapped_new_x_get = g_tapped_new_y_get = -1;
        EXPECT_EQ(jump(k.next, true, k.from), k.to);
        EXPECT_EQ(g_tapped_new_x_get, k.to.x);
        EXPECT_EQ(g_tapped_new_y_get, k.to.y);
    }
}

TEST_F(Jumps_test, CapitalsWrapBothWays)
{
    std::set<CBPT>& capitals = step().m_capitals_able_to_buy;
    const CBPT p(5, 4), q(7, 4), r(8, 4);
    capitals = {p, q, r};
    EXPECT_EQ(jump(true, false, r), p);
    EXPECT_EQ(jump(true, false, p), q);
    EXPECT_EQ(jump(true, false, CBPT(0, 0)), p);
    EXPECT_EQ(jump(false, false, p), r);
    EXPECT_EQ(jump(false, false, CBPT(4, 6)), r);
    EXPECT_EQ(jump(false, false, r), q);
}

TEST_F(Jumps_test, ChoosingTheTileUnderHandlingChangesNothing)
{
    g_tapped_new_x = 6;
    g_tapped_new_y = 4;
    g_map_marks.m_selected_province.m_id = 777;
    gpSE->m_offset = {-30, 0};
    EXPECT_EQ(jump(true, true, m_units[0]), m_units[1]);
    EXPECT_EQ(g_map_marks.m_selected_province.m_id, 777);
    EXPECT_EQ(g_tapped_new_x_get, -1);
    EXPECT_EQ(gpSE->m_offset, (std::array<int, 2>{-30, 0}));

    // Another tile resets the selection, queues the tile and brings it into view.
    g_tapped_new_x = 1;
    EXPECT_EQ(jump(true, true, m_units[0]), m_units[1]);
    EXPECT_EQ(g_map_marks.m_selected_province.m_id, 0);
    EXPECT_EQ(g_tapped_new_x, 0);
    EXPECT_EQ(gpSE->m_offset, (std::array<int, 2>{-20, 0}));
}

TEST_F(Jumps_test, NothingToChooseQueuesTheEmptyTile)
{
    step().m_units_able_to_act.clear();
    g_tapped_new_x = 6;
    EXPECT_EQ(jump(true, true, m_units[0]), CBPT(0, 0));
    EXPECT_EQ(g_tapped_new_x_get, 0);
    EXPECT_EQ(g_tapped_new_y_get, 0);
}

} // namespace

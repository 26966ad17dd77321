// The editor brush: painting by tap, its refusals, the editor's counts, and undo and redo.
#include "small_map_fixture.h"
#include "core/pending_input.h"
#include "core/load_save_wrapper.h"
#include "core/bar_requests.h"
#include "core/map_view.h"

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <random>
#include <vector>

namespace {

// One row of land across the small map, tile i at column m_x0 + i of row 5:
//   i:     0   1   2   3   4   5   6   7   8
//   owner  15  1   1   1   15  2   2   2   15
//   unit   .   C   .   .   .   .   .   C   .
// Every tile but the ends joins the row's two halves, so it may not become sea.
class Brush_test : public Small_map_test
{
protected:
    static constexpr int k_row = 5;
    // Code 15 is land without an owner, and 1 and 2 are the players. Sea has its own code, 125,
    // which is not in this row.
    static constexpr int k_owners[9] = {15, 1, 1, 1, 15, 2, 2, 2, 15};

    void SetUp() override
    {
        Small_map_test::SetUp();
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short());
        m_x0 = 0;
        while (!CMap::f_is_playable(m_x0, k_row))
            ++m_x0;
        // One more step to the right leaves a playable sea column to the left of tile 0.
        ++m_x0;
        for (int i = 0; i < 9; ++i)
            land(x(i), k_row, k_owners[i], i == 1 || i == 7 ? EM::e_capital : EM::e_empty);
        // The land was laid without the brush, so the editor's counts know nothing of it until
        // this recount. A test that lays more land directly has to recount again.
        g_GS_Changes.f_update_edited_map_colors_units_Q();
        g__ME.m_edit_mode = 1;
    }

    int x(int i) const { return m_x0 + i; }
    static uint8_t owner(int x, int y) { return step().m_step.m_map_color.f_at(x, y); }
    static uint8_t unit(int x, int y) { return step().m_step.m_map_units.f_at(x, y); }
    // Taps reach the editor through global coordinates, so they and the brush must be set before
    // the call. Brush 0 keeps the tile's owner, 1 is land without owner, n + 1 is player colour n,
    // 10 is sea and 11 a random colour; brush 4 is thus player 3.
    static void paint(int x, int y, int brush, int object)
    {
        g__ME.m_brush_owner = uint8_t(brush);
        g__ME.m_brush_unit = uint8_t(object);
        g_tapped_new_x_get = x;
        g_tapped_new_y_get = y;
        g_GS_Changes.f_paint_map_cell();
    }
    // Joins the owner bytes and the unit bytes of the whole map, so one comparison also catches a
    // change to a cell the test did not aim at.
    static std::vector<uint8_t> layers()
    {
        const CGame_Step_Short& s = step().m_step;
        std::vector<uint8_t> bytes(s.m_map_color.m_cells, std::end(s.m_map_color.m_cells));
        bytes.insert(bytes.end(), s.m_map_units.m_cells, std::end(s.m_map_units.m_cells));
        return bytes;
    }
    // The painting code keeps the counts up to date step by step. They must be copied before the
    // recount, which overwrites them; copied afterwards, they would be compared with themselves.
    static void expect_counts_match_recount()
    {
        const std::vector<int> tiles = g__ME.m_tiles_by_owner;
        const std::vector<int> units = g__ME.m_tiles_by_unit;
        g_GS_Changes.f_update_edited_map_colors_units_Q();
        EXPECT_EQ(tiles, g__ME.m_tiles_by_owner);
        EXPECT_EQ(units, g__ME.m_tiles_by_unit);
    }

    int m_x0 = 0;
};

// The result is the index used for the brush and for the owner counts. Codes 0 and 15 both give 1,
// land without owner.
TEST_F(Brush_test, ShownColourIndexOfOwnerCodes)
{
    const int cases[][2] = {{125, 10}, {15, 1}, {1, 2}, {8, 9}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(gf_get_map_color_show_from_internal(c[0]), c[1]) << c[0];
}

TEST_F(Brush_test, RecountGivesTheRowsCounts)
{
    ASSERT_EQ(g__ME.m_tiles_by_owner.size(), 11u);
    ASSERT_EQ(g__ME.m_tiles_by_unit.size(), 35u);
    // The positions are shown colour indices: 1 is the three tiles without owner, 2 and 3 are
    // three tiles for each player, and 10 is the sea, 88 playable tiles less the 9 of the row, so
    // 79.
    EXPECT_EQ(g__ME.m_tiles_by_owner, (std::vector<int>{0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 8 * 11 - 9})); // 11 playable tiles a row
    EXPECT_EQ(g__ME.m_tiles_by_unit[EM::e_capital], 2);
    // Nine land tiles less the two capitals.
    EXPECT_EQ(g__ME.m_tiles_by_unit[EM::e_empty], 7); // empty sea is not counted
}

TEST_F(Brush_test, RefusedPaintingsChangeNothing)
{
    struct Case
    {
        const char* what;
        int i, dy, brush, object;
    };
    // Here i is the tile's place in the row and dy the rows below it, so dy 0 is the row itself
    // and dy 2 or 3 is open sea.
    const Case cases[] = {
        {"the tile's own owner and unit", 2, 0, 0, 0},
        {"sea on a tile joining two halves", 2, 0, 10, 0},
        {"sea on the other half's middle", 5, 0, 10, 0},
        {"land onto sea without land around", 4, 3, 1, 0},
        {"neutral land with a capital", 0, 0, 1, EM::e_capital},
        {"a capital on land without owner", 4, 0, 0, EM::e_capital},
        {"the random colour on sea", 4, 2, 11, 0},
        {"the last living capital of a player emptied", 1, 0, 0, EM::e_empty},
        {"sea with a capital on empty sea", 4, 2, 10, EM::e_capital},
        {"a colour no player shows", 2, 0, 3, 0},
    };
    g__ME.m_players_color[2] = 5; // colour 2 is nobody's now
    // The reference state is taken once, before the loop, so a painting that slips through also
    // fails the cases after it.
    const std::vector<uint8_t> before = layers();
    const std::vector<int> tiles = g__ME.m_tiles_by_owner;
    for (const Case& c : cases) {
        paint(x(c.i), k_row + c.dy, c.brush, c.object);
        EXPECT_EQ(layers(), before) << c.what;
        EXPECT_TRUE(g__ME.m_changes.empty()) << c.what;
        EXPECT_EQ(g__ME.m_tiles_by_owner, tiles) << c.what;
    }
    // Coordinates 0, 0 stand for no tap, so even the sea brush must leave the map alone.
    g_tapped_new_x_get = g_tapped_new_y_get = 0;
    g__ME.m_brush_owner = 10;
    g_GS_Changes.f_paint_map_cell();
    // Sea on the end of the row is otherwise accepted, so only the snapshot index, 3 instead of 0,
    // can cause this refusal. The index is put back before anything else relies on it.
    g_change_nr_current_A = 3;
    paint(x(0), k_row, 10, 0);
    g_change_nr_current_A = 0;
    EXPECT_EQ(layers(), before);
    EXPECT_TRUE(g__ME.m_changes.empty());
}

TEST_F(Brush_test, SeaAndLandPaintingsThatAreAccepted)
{
    land(x(0), k_row, E_map_color::e_no_owner, EM::e_unit2);
    g_GS_Changes.f_update_edited_map_colors_units_Q();
    // An end tile has a single land neighbour, so removing it splits nothing. The soldier goes
    // with the land.
    paint(x(0), k_row, 10, 0); // the row's end, holding a soldier
    EXPECT_EQ(owner(x(0), k_row), E_map_color::e_sea);
    EXPECT_EQ(unit(x(0), k_row), EM::e_empty);

    paint(x(8), k_row - 2, 0, EM::e_tree); // an empty sea tile keeps the sea and takes a tree
    EXPECT_EQ(owner(x(8), k_row - 2), E_map_color::e_sea);
    EXPECT_EQ(unit(x(8), k_row - 2), EM::e_tree);
    paint(x(6), k_row - 2, 10, EM::e_tree);
    EXPECT_EQ(unit(x(6), k_row - 2), EM::e_tree);

    // Accepted because it touches the row, while the same brush three rows down was refused.
    paint(x(4), k_row + 1, 1, 0); // land beside the row
    EXPECT_EQ(owner(x(4), k_row + 1), E_map_color::e_no_owner);

    // Each accepted painting adds one record. The done counter tells how many of the records are
    // applied to the map at present.
    EXPECT_EQ(g__ME.m_changes.size(), 4u);
    EXPECT_EQ(g__ME.m_changes_done, 4);
    EXPECT_EQ(g__ME.m_changes_Q, 4);
    // A record keeps owner and unit from before and after, here 15 with a soldier and 125 with
    // nothing, which is enough to go either way.
    const C_map_edit_changes& first = g__ME.m_changes[0];
    EXPECT_EQ(first.m_x, x(0));
    EXPECT_EQ(first.m_owner_before, 15);
    EXPECT_EQ(first.m_unit_before, EM::e_unit2);
    EXPECT_EQ(first.m_owner_after, 125);
    EXPECT_EQ(first.m_unit_after, EM::e_empty);
    expect_counts_match_recount();
}

TEST_F(Brush_test, NewCapitalReplacesTheProvincesOldOneAndUndoRestoresBoth)
{
    const std::vector<uint8_t> before = layers();
    // Raised first so that the painting can be seen to lower it.
    g__ME.m_bl_map_saved = 1;
    paint(x(3), k_row, 0, EM::e_capital);
    EXPECT_EQ(unit(x(3), k_row), EM::e_capital);
    EXPECT_EQ(unit(x(1), k_row), EM::e_empty);
    // Still 2: one capital was added and the province's old one removed in the same painting.
    EXPECT_EQ(g__ME.m_tiles_by_unit[EM::e_capital], 2);
    ASSERT_EQ(g__ME.m_changes.size(), 1u);
    // The removed capital stands on another tile than the painted one, so the record has to name
    // its cell; otherwise undo could not put it back.
    EXPECT_EQ(g__ME.m_changes[0].m_removed_capitals, (std::vector<CBPT>{CBPT(x(1), k_row)}));
    EXPECT_EQ(g__ME.m_bl_map_saved, 0);
    EXPECT_EQ(g_bar_requests.m_bl_edit_buttons_visibility__asked, 1);
    EXPECT_GE(CMap_marks::m_map__big_redraw_mode__asked, 2);
    expect_counts_match_recount();

    // True undoes and false redoes.
    g_GS_Changes.f_paint_map_cell__undo_redo(true);
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(g__ME.m_changes_done, 0);
    expect_counts_match_recount();

    g_GS_Changes.f_paint_map_cell__undo_redo(false);
    EXPECT_EQ(unit(x(3), k_row), EM::e_capital);
    EXPECT_EQ(unit(x(1), k_row), EM::e_empty);
    EXPECT_EQ(g__ME.m_changes_done, 1);
    expect_counts_match_recount();
}

TEST_F(Brush_test, PaintingAThirdProvinceNamesTheSaveByItsLivingPlayersAndUsedSize)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Player 3's land beside the row's neutral middle, then its capital on player 1's last tile.
    paint(x(4), k_row, 4, 0);
    paint(x(3), k_row, 4, EM::e_capital);
    // Player 3 now holds tiles 3 and 4 with a capital, next to the provinces of players 1 and 2.
    EXPECT_EQ(g__ME.m_players_Q, 3);
    EXPECT_EQ(g__ME.m_humans_Q, 1);
    // The name begins with 3 players and the used land of 1 row by 9 columns. Only these 8
    // characters are compared, because the rest depends on the time passed in.
    EXPECT_EQ(gf_new_save_file_name(t).substr(0, 8), "3_01x09_");
    // The human's capital painted away: no human holds a province, the money button turns red.
    paint(x(1), k_row, 1, EM::e_empty);
    EXPECT_EQ(g__ME.m_humans_Q, 0);
    // Player 1 still owns tile 2, but without a capital it does not count as a living player.
    EXPECT_EQ(g__ME.m_players_Q, 2);
}

TEST_F(Brush_test, RandomColourDiffersFromTheTilesOwner)
{
    srand(7);
    for (int n = 0; n < 20; ++n) {
        // The owner is read again in every round, because each painting has to differ from the
        // result of the one before and not just from the first owner.
        const int c = owner(x(3), k_row);
        paint(x(3), k_row, 11, 0);
        const int now = owner(x(3), k_row);
        EXPECT_NE(now, c);
        EXPECT_GE(now, 1);
        EXPECT_LE(now, 8);
    }
    expect_counts_match_recount();
}

TEST_F(Brush_test, NewPaintingDropsTheRedoTail)
{
    paint(x(8), k_row - 2, 0, EM::e_tree);
    paint(x(7), k_row - 2, 0, EM::e_tree);
    paint(x(6), k_row - 2, 0, EM::e_tree);
    g_GS_Changes.f_paint_map_cell__undo_redo(true);
    g_GS_Changes.f_paint_map_cell__undo_redo(true);
    // Undo moves only the done counter, from 3 to 1; the undone records stay for redo.
    EXPECT_EQ(g__ME.m_changes_done, 1);
    EXPECT_EQ(g__ME.m_changes.size(), 3u);
    paint(x(5), k_row - 2, 0, EM::e_grave);
    // The new painting first drops the two undone records and then adds its own: 1 + 1 = 2. The
    // grave therefore sits at index 1, where an undone tree was.
    ASSERT_EQ(g__ME.m_changes.size(), 2u);
    EXPECT_EQ(g__ME.m_changes_done, 2);
    EXPECT_EQ(g__ME.m_changes_Q, 2);
    EXPECT_EQ(g__ME.m_changes[1].m_unit_after, EM::e_grave);
    EXPECT_EQ(unit(x(7), k_row - 2), EM::e_empty);
}

// The cell a stand-in map view jumped to.
CBPT s_jump_cell;

TEST_F(Brush_test, UndoAtTheStartAndRedoAtTheEndOnlyClearTheJumpCell)
{
    // Stands in for the map view: it forgets the cell and reports whether there was one.
    g_map_view.m_forget_jump_cell = [] {
        const bool jumped = s_jump_cell != CBPT(0, 0);
        s_jump_cell = CBPT(0, 0);
        return jumped;
    };
    paint(x(8), k_row - 2, 0, EM::e_tree);
    const std::vector<uint8_t> painted = layers();
    // The first round redoes with nothing undone. The second first undoes the only painting, so
    // that its second undo finds nothing left.
    for (bool undo : {false, true}) {
        if (undo)
            g_GS_Changes.f_paint_map_cell__undo_redo(true);
        const std::vector<uint8_t> now = layers();
        const int done = g__ME.m_changes_done;
        s_jump_cell = CBPT(x(2), k_row);
        // The value 7 matches none of the starting values, so a skipped reset would show.
        std::fill(std::begin(g_map_marks.m_selected_ranges), std::end(g_map_marks.m_selected_ranges), 7);
        g_GS_Changes.f_paint_map_cell__undo_redo(undo);
        EXPECT_EQ(layers(), now);
        EXPECT_EQ(g__ME.m_changes_done, done);
        EXPECT_EQ(s_jump_cell, CBPT(0, 0));
        // The selection is cleaned as after a tap: the ranges back to their starting values.
        const std::vector<int> ranges(std::begin(g_map_marks.m_selected_ranges), std::end(g_map_marks.m_selected_ranges));
        EXPECT_EQ(ranges, (std::vector<int>{0, 1, 0, 1}));
    }
    // Confirms that the undo inside the loop really took the tree away.
    EXPECT_NE(layers(), painted);
    g_map_view.m_forget_jump_cell = nullptr;
}

TEST_F(Brush_test, RandomEditsKeepTheCountsAndUndoAllRestoresTheMapByteForByte)
{
    const std::vector<uint8_t> start = layers();
    const std::vector<int> start_tiles = g__ME.m_tiles_by_owner;
    const std::vector<int> start_units = g__ME.m_tiles_by_unit;
    // Fixed seeds let a failing run be repeated.
    std::mt19937 pick(11);
    srand(3);
    const int objects[] = {0, EM::e_empty, EM::e_zombi1, EM::e_tree, EM::e_unit1, EM::e_capital, EM::e_tower3};
    for (int n = 0; n < 400; ++n) {
        // Of ten values, 0 undoes, 1 redoes and the other eight paint somewhere in the row or the
        // rows directly above and below it, with any of the brushes 0 to 11. Many of these
        // paintings are refused, which must leave the counts right as well.
        const int op = int(pick() % 10);
        if (op == 0)
            g_GS_Changes.f_paint_map_cell__undo_redo(true);
        else if (op == 1)
            g_GS_Changes.f_paint_map_cell__undo_redo(false);
        else
            paint(x(int(pick() % 9)), k_row - 1 + int(pick() % 3), int(pick() % 12), objects[pick() % 7]);
        expect_counts_match_recount();
        // Stops at the first wrong count, since later rounds would only bury the step that caused
        // it.
        if (HasFailure())
            return;
    }
    // The random run may end with some records undone, so they are redone first; the way back then
    // covers every record.
    while (g__ME.m_changes_done < int(g__ME.m_changes.size()))
        g_GS_Changes.f_paint_map_cell__undo_redo(false);
    const std::vector<uint8_t> end = layers();
    // Guards against a run in which nearly everything was refused, which would prove little.
    ASSERT_GT(g__ME.m_changes.size(), 20u);
    while (g__ME.m_changes_done > 0)
        g_GS_Changes.f_paint_map_cell__undo_redo(true);
    EXPECT_EQ(layers(), start);
    EXPECT_EQ(g__ME.m_tiles_by_owner, start_tiles);
    EXPECT_EQ(g__ME.m_tiles_by_unit, start_units);
    // Redoing everything from the start must reach the same bytes, so the records hold in both
    // directions.
    while (g__ME.m_changes_done < int(g__ME.m_changes.size()))
        g_GS_Changes.f_paint_map_cell__undo_redo(false);
    EXPECT_EQ(layers(), end);
}

} // namespace

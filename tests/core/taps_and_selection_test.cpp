/*
 * Drives the tap handler as a player would and checks the selection it leaves. Each tap goes
 * through the tapped-tile globals into onTap, which updates the tap state, the selected province,
 * unit and cell, and the highlight marks. In these tests state 0 means nothing is selected, 1 an
 * empty tile, 2 a tile with an own unit or building, and 3 the view of who can reach the tile
 * after a second tap. State carries over from tap to tap, so the order of taps in a test matters.
 */
#include "command_fixture.h"

#include <set>

namespace {

// Player 1: capital (4,5), empty (5,5), soldier unit1 (6,5), empty (7,5) and (8,5).
// Player 2: empty (7,6) and (8,6), soldier unit2 (9,6). Everything else is sea.
class Taps_test : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        row(5, 4, 8, 1);
        unit(4, 5, EM::e_capital);
        unit(6, 5, EM::e_unit1);
        row(6, 7, 9, 2);
        unit(9, 6, EM::e_unit2);
        // One attack and one move let the soldier act. The test for a soldier without moves
        // overwrites this entry with zeros.
        can_act(6, 5, 1, 1);
        settle();
        money(4, 5, 50);
        gpGI->m_max_move_distance = 4; // as the game info's set-up leaves it for these unit types
    }
    // The handler takes no arguments and reads the tile from the globals, so both must be set
    // before the call. It finishes before returning, and its results can be checked at once.
    static void tap(int x, int y)
    {
        g_tapped_new_x = x;
        g_tapped_new_y = y;
        g_GS_Changes.onTap();
    }
    static int state() { return g_GS_Changes.m_tap_state; }
    static CMap_marks& map() { return g_map_marks; }
    // The marks are gathered over the whole grid, so a comparison with an expected set also
    // catches marks that should not be there.
    static std::set<CBPT> marked()
    {
        std::set<CBPT> s;
        for (int x = 0; x < CMap_marks::k_columns; ++x)
            for (int y = 0; y < CMap_marks::k_rows; ++y)
                if (map().m_highlight_marks[CMap_marks::f_index(x, y)])
                    s.insert(CBPT(x, y));
        return s;
    }
    static void expect_nothing_selected()
    {
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(map().m_selected_province.m_id, 0);
        EXPECT_EQ(map().m_selected_province.m_companion, 99);
        // A cleared cell may hold 0 as well as e_empty, so any type up to e_empty counts as no
        // unit.
        EXPECT_LE(map().m_selected_unit_cell.m_type, EM::e_empty);
        EXPECT_EQ(map().m_selected_cell[0], 0);
        EXPECT_EQ(map().m_selected_cell[1], 0);
        EXPECT_TRUE(marked().empty());
    }
};

TEST_F(Taps_test, a_tap_on_a_soldier_selects_it_and_marks_the_reach_rules_targets)
{
    tap(6, 5);
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(map().m_selected_province.m_id, gf_province_id(4, 5));
    EXPECT_EQ(map().m_selected_unit_cell.m_type, EM::e_unit1);
    EXPECT_EQ(map().m_selected_unit_cell.x, 6);
    EXPECT_EQ(map().m_selected_unit_cell.y, 5);
    EXPECT_EQ(map().m_selected_cell[0], 6);
    EXPECT_EQ(map().m_selected_cell[1], 5);
    EXPECT_EQ(map().m_selected_ranges[0], g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 6, 5));
    // (8,6) is guarded by the unit2 beside it; the capital is no target.
    const std::set<CBPT> expected = {{5, 5}, {6, 5}, {7, 5}, {7, 6}, {8, 5}};
    EXPECT_EQ(marked(), expected);
    // The soldier's own tile is marked too but is no destination, so it is left out. For the
    // others the reach rule must answer with more than 1.
    for (const CBPT& t : expected)
        if (!(t == CBPT(6, 5))) {
            EXPECT_GT(map().f_if_unit_can_go_to_cell(EM::e_unit1, CBPT(6, 5), t), 1) << t.x << "," << t.y;
        }
}

TEST_F(Taps_test, a_tap_on_a_target_moves_the_selected_soldier)
{
    tap(6, 5);
    // Tile (7,6) is empty and belongs to player 2, so the move also takes it over, which the owner
    // check confirms.
    tap(7, 6);
    EXPECT_EQ(unit_on(7, 6), EM::e_unit1);
    EXPECT_EQ(owner_on(7, 6), 1);
    EXPECT_EQ(unit_on(6, 5), EM::e_empty);
}

TEST_F(Taps_test, second_tap_on_the_soldier_marks_who_can_reach_it_and_a_third_deselects)
{
    tap(6, 5);
    tap(6, 5);
    EXPECT_EQ(state(), 3);
    tap(6, 5);
    expect_nothing_selected();
}

// This is the move chosen backwards: the destination first, then the soldier. The second tap on
// (5,5) marks the soldier at (6,5) but not the capital at (4,5), and the tap on a marked soldier
// carries out the move.
TEST_F(Taps_test, a_destination_tapped_twice_marks_the_soldier_and_a_tap_on_it_moves_there)
{
    tap(5, 5);
    EXPECT_EQ(state(), 1);
    tap(5, 5);
    EXPECT_EQ(state(), 3);
    EXPECT_TRUE(map().f_is_tile_TO__is_hightlited(6, 5));
    EXPECT_FALSE(map().f_is_tile_TO__is_hightlited(4, 5));
    tap(6, 5);
    EXPECT_EQ(unit_on(5, 5), EM::e_unit1);
    EXPECT_EQ(unit_on(6, 5), EM::e_empty);
}

TEST_F(Taps_test, in_the_destination_state_a_tap_elsewhere_starts_a_new_selection)
{
    tap(5, 5);
    tap(5, 5);
    // Tile (7,5) holds no soldier that could go to (5,5), so the tap counts as a first tap on a
    // new tile and gives state 1 again, not 3.
    tap(7, 5);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(map().m_selected_cell[0], 7);
    EXPECT_EQ(map().m_selected_cell[1], 5);
    EXPECT_EQ(unit_on(6, 5), EM::e_unit1);
}

TEST_F(Taps_test, a_tap_outside_the_targets_drops_the_soldier_and_selects_that_tile)
{
    tap(6, 5);
    tap(4, 5); // the own capital: no target of the soldier
    EXPECT_EQ(unit_on(6, 5), EM::e_unit1);
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(map().m_selected_cell[0], 4);
    EXPECT_EQ(map().m_selected_unit_cell.m_type, 0); // only a soldier is kept as the unit to move
}

TEST_F(Taps_test, a_soldier_without_moves_left_stays_put)
{
    // This replaces the entry from SetUp. The soldier can still be tapped, but the tap on its
    // neighbour must not move it.
    can_act(6, 5, 0, 0);
    tap(6, 5);
    tap(5, 5);
    EXPECT_EQ(unit_on(6, 5), EM::e_unit1);
    EXPECT_EQ(unit_on(5, 5), EM::e_empty);
}

TEST_F(Taps_test, an_enemy_tile_beside_own_land_selects_the_richest_own_province)
{
    // The selected cell and the selected province differ here: the cell is the enemy's (8,6),
    // while the province is player 1's, the only one that player has on this map.
    tap(8, 6);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(map().m_selected_province.m_id, gf_province_id(4, 5));
    EXPECT_EQ(map().m_selected_cell[0], 8);
    EXPECT_EQ(map().m_selected_cell[1], 6);
    EXPECT_FALSE(marked().empty());
}

TEST_F(Taps_test, sea_outside_rows_and_far_enemy_tiles_deselect_everything)
{
    // In order: sea, row 0, the row numbered m_h, a column far to the left, one far to the right,
    // and an enemy soldier that touches no own land.
    const CBPT taps[] = {{5, 3}, {6, 0}, {6, CMap::m_h}, {-40, 5}, {200, 5}, {9, 6}};
    for (const CBPT& t : taps) {
        SCOPED_TRACE(testing::Message() << t.x << "," << t.y);
        // Each case starts from a real selection, so there is something to lose. State 1 also
        // shows that the previous case left nothing behind, since a second tap on a still selected
        // (5,5) would give 3.
        tap(5, 5);
        ASSERT_EQ(state(), 1);
        tap(t.x, t.y);
        expect_nothing_selected();
    }
}

TEST_F(Taps_test, a_tap_on_the_own_capital_is_remembered)
{
    tap(4, 5);
    EXPECT_EQ(map().m_bl_capital_tapped, 1);
    EXPECT_EQ(state(), 2);
    tap(5, 5);
    EXPECT_EQ(map().m_bl_capital_tapped, 0);
}

TEST_F(Taps_test, during_an_animation_a_tap_only_ends_it_and_a_thinking_bot_keeps_it)
{
    // Any end time other than 0 stands for a running animation. While the bot's progress total is
    // above 0 the tap leaves it alone; at 0 the tap ends it. In both cases the tap is used up and
    // selects nothing.
    g_GS_Changes.m_wave_end_ms = 123;
    g_GS_Changes.m_bot_progress_total = 10;
    tap(6, 5);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 123);
    expect_nothing_selected();
    g_GS_Changes.m_bot_progress_total = 0;
    tap(6, 5);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    expect_nothing_selected();
}

TEST_F(Taps_test, only_a_local_human_selects)
{
    // Being local and being human are switched off one at a time, so each is shown to be needed on
    // its own.
    gpGI->m_players[0].m_bl_local = false;
    tap(6, 5);
    expect_nothing_selected();
    gpGI->m_players[0].m_bl_local = true;
    gpGI->m_players[0].m_bl_human = false;
    tap(6, 5);
    expect_nothing_selected();
}

TEST_F(Taps_test, clean_selection_resets_what_its_flags_name)
{
    tap(6, 5);
    // With all flags off only the province is dropped: the tap state stays 2 and the marks remain.
    g_GS_Changes.f_clean_selection(false, false, false);
    EXPECT_EQ(map().m_selected_province.m_id, 0);
    EXPECT_EQ(state(), 2);
    EXPECT_FALSE(marked().empty());
    // Cleared first, so that the 1 found below must come from the second call.
    g_bar_requests.m_bl_play_tile_info__asked = 0;
    g_GS_Changes.f_clean_selection(true, true, true);
    expect_nothing_selected();
    EXPECT_EQ(map().m_selected_ranges[1], 1);
    EXPECT_EQ(map().m_selected_ranges[3], 1);
    EXPECT_EQ(g_tapped_new_x, 0);
    EXPECT_EQ(g_bar_requests.m_bl_play_tile_info__asked, 1);
}

TEST_F(Taps_test, empty_own_neighbour_search)
{
    struct Case { int x, y; bool found; };
    const Case cases[] = {
        {5, 4, true},   // (5,5) below is empty and own
        {6, 5, true},   // (5,5) and (7,5) beside it
        {3, 5, false},  // beside it only the capital
        {8, 4, true},   // (7,5) below
        {9, 6, false},  // only the enemy's tiles and sea
    };
    // The tile itself does not count, only those around it. Tile (8,5) is own and empty, yet (9,6)
    // expects false, so the two are not neighbours.
    for (const Case c : cases)
        EXPECT_EQ(g_GS_Changes.f_if_there_arround_current_player_empty_cell(c.x, c.y), c.found) << c.x << "," << c.y;
}

} // namespace

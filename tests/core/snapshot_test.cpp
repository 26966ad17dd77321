/*
 * Checks what copying, moving and default construction do to full and short game snapshots. A
 * helper builds a snapshot with a recognisable value in the layers, maps, sets and lists. The
 * tests then copy or move it, change one side and read the other. The fixed layers and own values
 * are expected to be copied even by a move, while the remaining containers are expected to leave
 * the source empty.
 */
#include "core_fixture.h"

#include <cstring>

namespace {

// Tile (4,5) and province id 1029 tie the values together: the id stands in the layer, is the key
// in the province list, and that province holds the tile.
CGame_Step_Full make_full_snapshot()
{
    CGame_Step_Full s;
    std::memset(s.m_step.m_map_color.m_cells, 15, sizeof s.m_step.m_map_color.m_cells);
    std::memset(s.m_step.m_map_units.m_cells, 1, sizeof s.m_step.m_map_units.m_cells);
    std::memset(s.m_step.m_may_have, 0, sizeof s.m_step.m_may_have);
    s.m_step.m_turn_nr = 3;
    s.m_step.m_map_units.f_at(4, 5) = EM::e_unit2;
    // Indexing creates the entry, so the map at index 2 holds exactly one element, which the size
    // checks below count.
    s.m_step.m_units_own_values[2][CBPT(4, 5)].m_attack = 2;
    s.m_countries_id_map.f_id(4, 5) = 1029;
    s.m_countries_list[1029].m_money = 12;
    s.m_countries_list[1029].m_tiles.insert(CBPT(4, 5));
    s.m_units_able_to_act[CBPT(4, 5)] = CAM_pts{1, 1};
    s.m_handled_units.insert(CBPT(4, 5));
    s.m_capitals_able_to_buy.insert(CBPT(4, 4));
    s.m_auto_move_values[2] = 7;
    return s;
}

TEST(Snapshots, copies_share_nothing)
{
    // The source is const, so a change seen in it can only have come through something shared with
    // the copy.
    const CGame_Step_Full source = make_full_snapshot();
    CGame_Step_Full copy(source);
    copy.m_step.m_units_own_values[2][CBPT(4, 5)].m_attack = 5;
    copy.m_step.m_map_units.f_at(4, 5) = EM::e_unit3;
    copy.m_countries_id_map.f_id(4, 5) = 0;
    copy.m_countries_list[1029].m_tiles.insert(CBPT(5, 5));
    copy.m_units_able_to_act.clear();
    copy.m_auto_move_values[2] = 0;

    EXPECT_EQ(source.m_step.m_units_own_values[2].at(CBPT(4, 5)).m_attack, 2);
    EXPECT_EQ(source.m_step.m_map_units.f_at(4, 5), EM::e_unit2);
    EXPECT_EQ(source.m_countries_id_map.f_id(4, 5), 1029);
    EXPECT_EQ(source.m_countries_list.at(1029).m_tiles.size(), 1u);
    EXPECT_EQ(source.m_units_able_to_act.size(), 1u);
    EXPECT_EQ(source.m_auto_move_values[2], 7);

    // The short step is also assigned on its own, over an object that already exists, which uses
    // assignment instead of the copy constructor.
    CGame_Step_Short short_copy;
    short_copy = source.m_step;
    short_copy.m_units_own_values[2].clear();
    EXPECT_EQ(source.m_step.m_units_own_values[2].size(), 1u);
    EXPECT_EQ(short_copy.m_turn_nr, 3);
}

TEST(Snapshots, move_assignment_copies_the_layers_and_takes_the_rest)
{
    CGame_Step_Full source = make_full_snapshot();
    CGame_Step_Full target;
    target = std::move(source);

    EXPECT_EQ(target.m_step.m_map_units.f_at(4, 5), EM::e_unit2);
    EXPECT_EQ(target.m_countries_id_map.f_id(4, 5), 1029);
    EXPECT_EQ(target.m_countries_list.at(1029).m_money, 12);
    EXPECT_EQ(target.m_units_able_to_act.size(), 1u);
    EXPECT_EQ(target.m_handled_units.size(), 1u);
    EXPECT_EQ(target.m_capitals_able_to_buy.size(), 1u);
    EXPECT_EQ(target.m_auto_move_values[2], 7);

    // The emptied containers are part of the expected result here, not just a valid but
    // unspecified moved-from state.
    EXPECT_TRUE(source.m_countries_list.empty());
    EXPECT_TRUE(source.m_units_able_to_act.empty());
    EXPECT_TRUE(source.m_handled_units.empty());
    EXPECT_TRUE(source.m_capitals_able_to_buy.empty());
    EXPECT_TRUE(source.m_auto_move_values.empty());
    EXPECT_EQ(source.m_step.m_map_units.f_at(4, 5), EM::e_unit2) << "layers stay";
    EXPECT_EQ(source.m_step.m_units_own_values[2].size(), 1u) << "own values are copied";
    EXPECT_EQ(source.m_countries_id_map.f_id(4, 5), 1029);
}

TEST(Snapshots, self_assignment_keeps_the_maps)
{
    CGame_Step_Full s = make_full_snapshot();
    CGame_Step_Short& step = s.m_step;
    // The expression *& yields the same object, so this is a real self-assignment. An assignment
    // that cleared its target before copying would lose the one entry.
    step = *&step;
    EXPECT_EQ(step.m_units_own_values[2].size(), 1u);
    // The same for the move: emptying the source after taking its contents would empty the object
    // itself.
    s = std::move(*&s);
    EXPECT_EQ(s.m_countries_list.size(), 1u);
}

TEST(Snapshots, new_snapshots)
{
    const CGame_Step_Full s;
    EXPECT_EQ(s.m_auto_move_values, std::vector<int>(6, 0));
    EXPECT_EQ(s.m_step.m_turn_nr, 0);
    EXPECT_EQ(s.m_step.m_units_starved, 0);
    // The last cell of the layer is read, so zeroing that stopped short of the end would show.
    EXPECT_EQ(s.m_countries_id_map.f_id(CCountries_id_map::k_columns - 1, CCountries_id_map::k_rows - 1), 0);
    EXPECT_TRUE(s.m_countries_list.empty());
}

} // namespace

// The map editor's operations: alliances, the measure of the edited map, the players order,
// entering the editor and leaving it to play.
#include "small_map_fixture.h"
#include "core/load_save_wrapper.h"

#include <cstring>
#include <vector>

namespace {

// Operations run through g_GS_Changes and leave their results in g__ME, CMap, gpGI and step(), so
// the tests plant values in these globals first and read them back after the call.
class Map_editor_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        // The base SetUp has to run before this, because the push goes through gpGI. The entry
        // must exist before the leaving test writes through m_p_GSA_archive[0].
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short());
    }
    // Tile at column r counted from the start of row y.
    static int col(int r, int y) { return std::max(0, CMap::m_x_shift + (y >> 1) - y) + r; }
    // A two-tile province of owner at row y, its capital first.
    static void province(int r, int y, int owner)
    {
        // Rows start further left as y grows. Where the clamp in col does not act, row 3 starts at
        // x = shift - 2 and row 7 at shift - 4, so r can be compared between rows while raw x
        // cannot.
        land(col(r, y), y, owner, EM::e_capital);
        land(col(r + 1, y), y, owner);
    }
    static std::vector<int> allies()
    {
        std::vector<int> a;
        for (const CPlayer_Info& p : gpGI->m_players)
            a.push_back(p.m_ally_nr);
        return a;
    }
};

TEST_F(Map_editor_test, AlliancesTakeAMembersColour)
{
    struct Case
    {
        std::vector<int> before, after;
    };
    // Index i belongs to player i + 1. In the first row the alliance takes 2, so a rule that
    // picked the first member would give 1, 1, 1, 4 and fail. A player with 0 gets his own number.
    const Case cases[] = {
        {{7, 7, 7, 0}, {2, 2, 2, 4}},
        {{5, 5, 0, 0}, {1, 1, 3, 4}},
        {{6, 6, 6, 6}, {1, 2, 3, 4}}, // one alliance of all is none
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.before.size(); ++i)
            gpGI->m_players[i].m_ally_nr = c.before[i];
        g_GS_Changes.f_fix_players_allies_nr__in_edit_mode();
        EXPECT_EQ(allies(), c.after);
    }
    // The last case left this player with ally number 4, so the 0 expected below can only come
    // from his being out of the game.
    gpGI->m_players[3].m_bl_in_game = false;
    g_GS_Changes.f_fix_players_allies_nr__in_edit_mode();
    EXPECT_EQ(gpGI->m_players[3].m_ally_nr, 0);
}

TEST_F(Map_editor_test, ChangedRulesAreCounted)
{
    g_GS_Changes.f_update_edited_map_new_size_and_pq(false, false);
    EXPECT_EQ(g__ME.m_rules_changed_Q, 0);
    rule(e_rule_fog_of_war, true);
    g_GS_Changes.f_update_edited_map_new_size_and_pq(false, false);
    EXPECT_EQ(g__ME.m_rules_changed_Q, 1);
    rule(e_rule_fog_of_war, false);
    // Flipping the current value works whatever the default is. The count falls from 1 to 0
    // because fog is back at its old value and this switch is not counted.
    rule(e_rule_neutral_protect, !g_Game_Rules__current.m_switches[e_rule_neutral_protect]);
    g_GS_Changes.f_update_edited_map_new_size_and_pq(false, false);
    EXPECT_EQ(g__ME.m_rules_changed_Q, 0);
    // Fresh rules drop the flipped switch, so the 3 comes from the classic flag alone.
    g_Game_Rules__current = CGame_Rules();
    g_Game_Rules__current.m_bl_classic_rules = 1;
    g_GS_Changes.f_update_edited_map_new_size_and_pq(false, false);
    EXPECT_EQ(g__ME.m_rules_changed_Q, 3);
}

TEST_F(Map_editor_test, MeasureFindsLivingProvincesAndTheLandBox)
{
    // Stale sizes are planted so that the zeros show the call writes both values even when there
    // is no land.
    CMap::m_actual_w = CMap::m_actual_h = 7;
    g_GS_Changes.f_update_edited_map_new_size_and_pq(false, false);
    EXPECT_EQ(CMap::m_actual_w, 0);
    EXPECT_EQ(CMap::m_actual_h, 0);
    EXPECT_EQ(g__ME.m_players_Q, 0);

    province(1, 3, 1);
    province(5, 7, 2);
    // This tile adds nothing to the player count but does stretch the land box: without it the
    // columns would end at 6 and the width would be 6.
    land(col(8, 5), 5, 3, EM::e_capital); // a capital with no neighbour of its own
    g_GS_Changes.f_update_edited_map_new_size_and_pq(false, false);
    EXPECT_EQ(g__ME.m_players_Q, 2);
    // The index is the owner's number. Owner 3 has a capital and still counts 0, as his province
    // is a single tile.
    EXPECT_EQ(g__ME.m_living_by_owner, (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CMap::m_actual_w, 8); // columns 1 to 8 of their rows
    EXPECT_EQ(CMap::m_actual_h, 5); // rows 3 to 7
}

TEST_F(Map_editor_test, PlayersOrderSwapsRecordsColoursAndTiles)
{
    province(1, 3, 1);
    province(5, 7, 2);
    // Owner 3 maps to himself in the order below, so his tiles must come through unchanged.
    province(1, 5, 3);
    g__ME.m_players_color[1] = 5;
    g__ME.m_players_color[2] = 6;
    // The undo list has to hold something, or its being emptied could not be seen.
    g__ME.m_changes.resize(2);
    g__ME.m_changes_Q = g__ME.m_changes_done = 2;
    CGame_Step_Short before;
    std::memcpy(before.m_map_color.m_cells, step().m_step.m_map_color.m_cells, sizeof before.m_map_color.m_cells);

    // Entry 0 stands for no player; entries 1 and 2 are exchanged and the rest map to themselves.
    const signed char order[9] = {0, 2, 1, 3, 4, 5, 6, 7, 8};
    std::memcpy(g__ME.m_players_order, order, sizeof order);
    g_GS_Changes.f_change_players_order_in_edit_mode();

    ASSERT_GE(gpGI->m_players.size(), 2u);
    EXPECT_FALSE(gpGI->m_players[0].m_bl_human); // the human player 1 is now player 2
    EXPECT_TRUE(gpGI->m_players[1].m_bl_human);
    EXPECT_EQ(g__ME.m_players_color[1], 6);
    EXPECT_EQ(g__ME.m_players_color[2], 5);
    EXPECT_EQ(step().m_step.m_map_color.f_at(col(1, 3), 3), 2);
    EXPECT_EQ(step().m_step.m_map_color.f_at(col(5, 7), 7), 1);
    EXPECT_EQ(step().m_step.m_map_color.f_at(col(1, 5), 5), 3);
    EXPECT_TRUE(g__ME.m_changes.empty());
    EXPECT_EQ(g__ME.m_changes_done, 0);

    // Swapping back restores every tile.
    std::memcpy(g__ME.m_players_order, order, sizeof order);
    // The same exchange is its own inverse, 1 to 2 to 1. The order is copied in again so that this
    // call does not rely on what the first one left there.
    g_GS_Changes.f_change_players_order_in_edit_mode();
    EXPECT_EQ(std::memcmp(before.m_map_color.m_cells, step().m_step.m_map_color.m_cells, sizeof before.m_map_color.m_cells), 0);
    EXPECT_EQ(g__ME.m_players_color[1], 5);
}

TEST_F(Map_editor_test, EnteringInMode2KeepsOneHistoryEntryAndTheProvincesMoney)
{
    province(1, 3, 1);
    province(5, 7, 2);
    settle();
    ASSERT_FALSE(step().m_countries_list.empty());
    // The amounts become 41 and 42, so swapped or reset money would show.
    for (auto& [id, p] : step().m_countries_list)
        p.m_money = 40 + p.m_color;
    g_GS_Changes.m_steps_history.resize(6);
    for (int i = 1; i < 6; ++i)
        g_GS_Changes.m_steps_history[size_t(i)] = g_GS_Changes.m_steps_history[0];
    // Only entry 5, the current one, holds this unit. Finding it after the call proves that entry
    // 5 was kept and not entry 0.
    g_GS_Changes.m_steps_history[5].m_step.m_map_units.f_at(col(2, 7), 7) = EM::e_unit1;
    g_change_nr_current_A = 5;
    g__ME.m_edit_mode = 2;
    g_GS_Changes.f_enter_exit_edit_mode();

    ASSERT_EQ(g_GS_Changes.m_steps_history.size(), 1u);
    EXPECT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(step().m_step.m_map_units.f_at(col(2, 7), 7), EM::e_unit1);
    for (const auto& [id, p] : step().m_countries_list)
        EXPECT_EQ(p.m_money, 40 + p.m_color);
    EXPECT_EQ(g__ME.m_bl_in_editor, 1);
    EXPECT_EQ(g__ME.m_paint_switch, 1);
    EXPECT_EQ(g__ME.m_brush_owner, 11);
    EXPECT_EQ(g__ME.m_brush_unit, EM::e_zombi1);
    EXPECT_EQ(g__ME.m_brush_unit_button, 29);
    EXPECT_EQ(g__ME.m_humans_Q_shown, -2);
    EXPECT_EQ(gpGI->m_players_Q, 8);
    // The unit stands at column 2, outside the province's columns 5 and 6, so owner 2 keeps two
    // tiles while the unit is still counted by type.
    EXPECT_EQ(g__ME.m_tiles_by_owner[2], 2);
    EXPECT_EQ(g__ME.m_tiles_by_unit[EM::e_unit1], 1);
}

TEST_F(Map_editor_test, LeavingMakesTheEditedMapTheStartMap)
{
    province(1, 3, 1);
    province(5, 7, 2);
    settle();
    g_p_GSS_start = new CGame_Step_Start();
    // Non-zero turn numbers and counters are planted so that the zeros expected at the end prove a
    // reset.
    g_p_GSS_start->m_turn_nr = 9;
    gpGI->m_p_GSA_archive[0]->m_turn_nr = 4;
    gpGI->m_p_GSA_archive[0]->m_units_created = 3;
    g_current_Player_nr = 6;
    g__ME.m_edit_mode = 1;
    g_GS_Changes.f_enter_exit_edit_mode();
    // The same function enters and leaves, and m_edit_mode decides which. The editor has to be
    // entered first for the leaving to mean anything.
    g__ME.m_edit_mode = -2;
    g_GS_Changes.f_enter_exit_edit_mode();

    EXPECT_EQ(g__ME.m_bl_in_editor, 0);
    EXPECT_EQ(g__ME.m_players_Q, 2);
    const CGame_Step_Short& archived = *gpGI->m_p_GSA_archive[0];
    EXPECT_EQ(archived.m_turn_nr, 0);
    EXPECT_EQ(archived.m_units_created, 0);
    // Whole layers are compared byte for byte, so a tile outside the two provinces that differs
    // fails too.
    EXPECT_EQ(std::memcmp(archived.m_map_color.m_cells, step().m_step.m_map_color.m_cells, sizeof archived.m_map_color.m_cells), 0);
    EXPECT_EQ(std::memcmp(g_p_GSS_start->m_map_units.m_cells, step().m_step.m_map_units.m_cells, sizeof archived.m_map_units.m_cells), 0);
    EXPECT_EQ(g_p_GSS_start->m_turn_nr, 0);
    EXPECT_EQ(g_p_GSS_start->m_current_player, 1);
}

} // namespace

/*
 * Checks which tiles a unit may go to, what would happen there, and which tiles the map then
 * highlights. A small board is laid through land() and settle(), units get their points from
 * can_act(), and the tests read either a returned reach code or the members that an update call
 * leaves in g_map_marks. Selection, tapped tile, rules and step are global state, so a test has to
 * set them before the call that reads them. The last test drops the hand-made board for random
 * ones and compares the marks with a set built unit by unit.
 */
#include "small_map_fixture.h"
#include "core/scan_band.h"

#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace {

using Switches = std::vector<std::pair<E_rule_switch, bool>>;

// Player 1: capital (4,5), empty (5,5), unit1 (6,5) and (6,6), tower2 (4,6), grave (6,4), tree (5,4).
// Player 3, the ally: empty (5,6), capital (4,7). Neutral: farm (7,4), tower1 (8,3), empty (8,4).
// Player 2: unit2 (7,5), tower2 (8,5). Player 4: empty (7,6).
class Reach_test : public Small_map_test
{
protected:
    // land() edits one tile at a time and settle() runs once after the last of them, since the
    // tests then look up province (4,5) and read protection with no preparation of their own. A
    // tile added to the layout belongs before settle(), and next to player 1 it also changes the
    // expected border sets further down.
    void SetUp() override
    {
        Small_map_test::SetUp();
        land(4, 5, 1, EM::e_capital);
        land(5, 5, 1);
        land(6, 5, 1, EM::e_unit1);
        land(6, 6, 1, EM::e_unit1);
        land(4, 6, 1, EM::e_tower2);
        land(6, 4, 1, EM::e_grave);
        land(5, 4, 1, EM::e_tree);
        land(5, 6, 3);
        land(4, 7, 3, EM::e_capital);
        land(7, 4, E_map_color::e_no_owner, EM::e_farm);
        land(8, 3, E_map_color::e_no_owner, EM::e_tower1);
        land(8, 4, E_map_color::e_no_owner);
        land(7, 5, 2, EM::e_unit2);
        land(8, 5, 2, EM::e_tower2);
        land(7, 6, 4);
        settle();
    }
    // Goes back to the default rules before setting the switches, so one table row can't affect
    // the next. If the gift rule stayed on, a later row that expects 0 on the ally's empty tile
    // could see 7.
    static void apply(const Switches& switches)
    {
        g_Game_Rules__current.f_data_reset();
        for (const auto& [s, on] : switches)
            rule(s, on);
    }
};

// Protection is the strongest single cover on a tile, not a sum: (4,5) holds the capital, worth 1,
// beside a tower2 worth 2, and reads 2, not 3. The second number leaves soldiers out, so (6,5)
// with its unit1 reads 1 and 0. Cover ends at the owner's border: (7,6) stays 0 although the unit2
// of another player stands next to it.
TEST_F(Reach_test, protection_of_the_hand_made_layout)
{
    struct Case { int x, y, protection, by_objects; };
    const Case cases[] = {
        {4, 5, 2, 2}, {5, 5, 2, 2}, {4, 6, 2, 2}, {5, 4, 1, 1}, // capital 1 and tower2 2 of player 1
        {6, 5, 1, 0}, {6, 6, 1, 0}, {6, 4, 1, 0},               // soldiers raise only the protection
        {5, 6, 1, 1}, {4, 7, 1, 1},                             // the ally's capital
        {7, 4, 1, 1}, {8, 4, 1, 1}, {8, 3, 1, 1},               // neutral tower1 over neutral land
        {7, 5, 2, 2}, {8, 5, 2, 2}, {7, 6, 0, 0},
    };
    for (const Case c : cases) {
        EXPECT_EQ(protection(c.x, c.y), c.protection) << c.x << "," << c.y;
        EXPECT_EQ(protection_by_objects(c.x, c.y), c.by_objects) << c.x << "," << c.y;
    }
}

TEST_F(Reach_test, reach_code_of_each_target)
{
    using S = E_rule_switch;
    struct Case
    {
        const char* what;
        // Equal tiles stand for a unit being placed instead of walking. Those rows have no moves
        // and no attacks and still give 2, 3, 5 or 6, but protection counts as usual: on (8,4),
        // protected by 1, a placed unit1 gives 0 and a unit2 gives 2.
        CBPT from, to;
        // The points block different targets. Without an attack the own grave, the neutral farm
        // and the ally's capital give 0, yet the empty enemy tile next to the unit still gives 3.
        // Without a move that enemy tile gives 0, while own empty land still gives 2, so a code of
        // 2 does not prove that the unit has a move left.
        int type, attacks, moves;
        Switches switches;
        // As the rows use it: 0 is refused, 1 is stopped by an own piece, 2 is empty own or
        // neutral land, 3 is an attack or the clearing of a grave or tree, 4 is a captured neutral
        // farm, 5 is a merge, 6 is a downgrade of the unit there and 7 is a gift. Legal targets
        // start at 2.
        int code;
    };
    // An attacker must be stronger than the protection, not equal to it: against (7,5), protected
    // by 2, unit2 gives 0 and unit3 gives 3. The downgrade rule turns that 3 into 6, while the
    // tower2 two steps away still gives 3 under the same rule. With e_rule_non_close_attack off,
    // targets two steps away give 0, even the own tree and the unprotected tile (7,6).
    const Case cases[] = {
        {"own empty", {6, 5}, {5, 5}, EM::e_unit1, 1, 1, {}, 2},
        {"own empty without a move", {6, 5}, {5, 5}, EM::e_unit1, 1, 0, {}, 2},
        {"merge into unit2", {6, 5}, {6, 6}, EM::e_unit1, 1, 1, {}, 5},
        {"unit4 cannot merge", {6, 5}, {6, 6}, EM::e_unit4, 1, 1, {}, 1},
        {"own tower blocks", {6, 5}, {4, 6}, EM::e_unit1, 1, 1, {}, 1},
        {"own grave next to the unit", {6, 5}, {6, 4}, EM::e_unit1, 1, 1, {}, 3},
        {"own grave without an attack", {6, 5}, {6, 4}, EM::e_unit1, 0, 1, {}, 0},
        {"own tree two away", {6, 5}, {5, 4}, EM::e_unit1, 1, 1, {}, 3},
        {"own tree two away, close attacks only", {6, 5}, {5, 4}, EM::e_unit1, 1, 1, {{S::e_rule_non_close_attack, false}}, 0},
        {"neutral farm protected by 1", {6, 5}, {7, 4}, EM::e_unit1, 1, 1, {}, 0},
        {"neutral farm captured", {6, 5}, {7, 4}, EM::e_unit2, 1, 1, {{S::e_rule_capture_ownerless, true}}, 4},
        {"neutral farm attacked", {6, 5}, {7, 4}, EM::e_unit2, 1, 1, {}, 3},
        {"neutral farm without an attack", {6, 5}, {7, 4}, EM::e_unit2, 0, 1, {{S::e_rule_capture_ownerless, true}}, 0},
        {"neutral empty protected by 1", {6, 5}, {8, 4}, EM::e_unit1, 1, 1, {}, 0},
        {"neutral empty", {6, 5}, {8, 4}, EM::e_unit2, 1, 1, {}, 2},
        {"enemy unit2 as strong", {6, 5}, {7, 5}, EM::e_unit2, 1, 1, {}, 0},
        {"enemy unit2 downgraded", {6, 5}, {7, 5}, EM::e_unit3, 1, 1, {{S::e_rule_close_attack_downgrades, true}}, 6},
        {"enemy unit2 attacked", {6, 5}, {7, 5}, EM::e_unit3, 1, 1, {}, 3},
        {"enemy tower2 two away", {6, 5}, {8, 5}, EM::e_unit3, 1, 1, {{S::e_rule_close_attack_downgrades, true}}, 3},
        {"enemy tower2 two away, close attacks only", {6, 5}, {8, 5}, EM::e_unit3, 1, 1, {{S::e_rule_non_close_attack, false}}, 0},
        {"enemy empty next, no attack needed", {6, 6}, {7, 6}, EM::e_unit1, 0, 1, {}, 3},
        {"enemy empty next, no move", {6, 6}, {7, 6}, EM::e_unit1, 1, 0, {}, 0},
        {"enemy empty two away", {6, 5}, {7, 6}, EM::e_unit1, 1, 1, {}, 3},
        {"enemy empty two away, close attacks only", {6, 5}, {7, 6}, EM::e_unit1, 1, 1, {{S::e_rule_non_close_attack, false}}, 0},
        {"ally's tile", {6, 5}, {5, 6}, EM::e_unit1, 1, 1, {}, 0},
        {"gift onto the ally's empty tile", {6, 5}, {5, 6}, EM::e_unit1, 1, 1, {{S::e_rule_gift_to_ally, true}}, 7},
        {"gift onto the ally's capital", {5, 5}, {4, 7}, EM::e_unit2, 1, 1, {{S::e_rule_gift_to_ally, true}}, 0},
        {"ally attacked, as strong as its protection", {6, 5}, {5, 6}, EM::e_unit1, 1, 1, {{S::e_rule_attack_ally, true}}, 0},
        {"ally attacked", {6, 5}, {5, 6}, EM::e_unit2, 1, 1, {{S::e_rule_attack_ally, true}}, 3},
        {"ally attacked without an attack", {6, 5}, {4, 7}, EM::e_unit2, 0, 1, {{S::e_rule_attack_ally, true}}, 0},
        {"ally attacked two away, close attacks only", {6, 5}, {4, 7}, EM::e_unit2, 1, 1,
         {{S::e_rule_attack_ally, true}, {S::e_rule_non_close_attack, false}}, 0},
        {"sea next to the unit", {6, 6}, {5, 7}, EM::e_unit1, 1, 1, {}, 0},
        {"placed on own empty land without moves", {5, 5}, {5, 5}, EM::e_unit1, 0, 0, {}, 2},
        {"placed on neutral land", {8, 4}, {8, 4}, EM::e_unit2, 0, 0, {}, 2},
        {"placed on protected neutral land", {8, 4}, {8, 4}, EM::e_unit1, 0, 0, {}, 0},
        {"placed on an enemy tile", {7, 6}, {7, 6}, EM::e_unit1, 0, 0, {}, 3},
        {"placed onto an enemy unit2", {7, 5}, {7, 5}, EM::e_unit3, 0, 0, {{S::e_rule_close_attack_downgrades, true}}, 6},
        {"placed onto an own unit1", {6, 6}, {6, 6}, EM::e_unit1, 0, 0, {}, 5},
    };
    for (const Case& c : cases) {
        apply(c.switches);
        // The step outlives the loop, so points given in earlier rows would still be there. After
        // this only the unit on c.from can act.
        step().m_units_able_to_act.clear();
        can_act(c.from.x, c.from.y, c.attacks, c.moves);
        EXPECT_EQ(g_map_marks.f_if_unit_can_go_to_cell(EM::unit_types(c.type), c.from, c.to), c.code) << c.what;
    }
}

// The counter goes up for foreign targets at a distance, whatever the answer: both counted calls
// are refused, since unit1 is too weak for (7,5) and for (8,4). The own tile and the placement
// with equal tiles leave it alone, which gives 2 out of four calls.
TEST_F(Reach_test, reach_code_needs_a_game_info_and_counts_foreign_tests)
{
    can_act(6, 5, 1, 1);
    CMap_marks& map = g_map_marks;
    map.m_foreign_targets_tested = 0;
    map.f_if_unit_can_go_to_cell(EM::e_unit1, {6, 5}, {5, 5}); // own
    map.f_if_unit_can_go_to_cell(EM::e_unit1, {7, 6}, {7, 6}); // foreign, but no distance
    map.f_if_unit_can_go_to_cell(EM::e_unit1, {6, 5}, {7, 5});
    map.f_if_unit_can_go_to_cell(EM::e_unit1, {6, 5}, {8, 4});
    EXPECT_EQ(map.m_foreign_targets_tested, 2);
    delete gpGI;
    // Deleting alone would leave a dangling pointer; the query has to see null. The same move onto
    // (5,5) gives 2 while a game info exists.
    gpGI = nullptr;
    EXPECT_EQ(map.f_if_unit_can_go_to_cell(EM::e_unit1, {6, 5}, {5, 5}), 0);
}

// The map holds the steps left plus one, so with a range of 2 the start gets 3, its neighbours 2
// and the next ring 1. A 0 means not reached and -1 means closed. Neighbours can't be told by eye:
// (5,6) is one step from (6,5), but (7,6) and (5,4) are two. (8,5) stays 0 although it touches
// (7,5), because the wave does not go on from foreign land.
TEST_F(Reach_test, wave_jump_walks_own_tiles_and_stops_at_allies_and_sea)
{
    CMap_marks& map = g_map_marks;
    map.m_selected_unit_cell = {EM::e_unit1, 6, 5};
    const uint16_t province = gf_province_id(4, 5);
    map.f_wave_jump(province, 2);
    struct Case { int x, y, cell; };
    const Case cases[] = {
        {6, 5, 3},                         // the unit's own tile: d + 1
        {5, 5, 2}, {6, 6, 2}, {6, 4, 2},   // one step
        {7, 5, 2}, {7, 6, 1},              // foreign land is entered but not walked through
        {5, 6, -1},                        // the ally of the province's owner
        {4, 5, 1}, {5, 4, 1}, {4, 6, 1},   // two steps
        {8, 5, 0},                         // behind enemy land
        {5, 7, -1},                        // sea
    };
    for (const Case c : cases)
        EXPECT_EQ(map.m_wave_jump_map[CMap_marks::f_index(c.x, c.y)], c.cell) << c.x << "," << c.y;

    rule(e_rule_gift_to_ally, true);
    map.f_wave_jump(province, 2);
    EXPECT_EQ(map.m_wave_jump_map[CMap_marks::f_index(5, 6)], 2) << "no ally is blocked under the gift rule";

    // Each call fills the map afresh: (5,5) held 2 after the calls before and is back to 0. A
    // range of 0 still marks the start with 1, which keeps it apart from a tile that was not
    // reached.
    map.f_wave_jump(province, 0);
    EXPECT_EQ(map.m_wave_jump_map[CMap_marks::f_index(6, 5)], 1);
    EXPECT_EQ(map.m_wave_jump_map[CMap_marks::f_index(5, 5)], 0);
}

// The path runs over tiles of the starting colour and may change colour on its last step alone.
// From (6,6) to (4,7) it goes by (6,5), (5,5) and (4,6), 4 steps, where crossing the ally's (5,6)
// would take 2. The value 999999 stands for no path, for a column off the board and for a missing
// history entry, so comparing it with any normal range already refuses the target.
TEST_F(Reach_test, path_distance_through_own_tiles)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    struct Case { int x1, y1, x2, y2, steps; };
    const Case cases[] = {
        {6, 5, 6, 5, 0},
        {6, 5, 7, 5, 1},      // adjacent, another colour
        {6, 5, 4, 6, 2},      // through (5,5)
        {6, 6, 4, 7, 4},      // round the ally's tile, then into its capital
        {6, 5, 8, 5, 999999}, // behind a tile of another colour
        {6, 5, 200, 5, 999999},
    };
    for (const Case c : cases)
        EXPECT_EQ(gsc.f_distance_path_may_be_color_change_at_end(c.x1, c.y1, c.x2, c.y2, 0), c.steps)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    EXPECT_EQ(gsc.f_distance_path_may_be_color_change_at_end(6, 5, 7, 5, 1), 999999) << "no such history entry";
}

// With a soldier selected, the targets are the tiles its walk and its reach code both allow, plus
// the tile it stands on. (7,6) is among them at two steps, by way of (6,6), because it is
// unprotected.
TEST_F(Reach_test, highlighted_targets_of_a_selected_soldier)
{
    CMap_marks& map = g_map_marks;
    can_act(6, 5, 1, 1);
    map.m_selected_unit_cell = {EM::e_unit1, 6, 5};
    map.f_update_Country_hightlited_tile(gf_province_id(4, 5), true, false, true, false);
    // Not the capital, the tower, the protected farm and enemy unit2, nor the ally's two tiles.
    EXPECT_EQ(map.m_highlight_targets, (std::set<CBPT>{{6, 5}, {5, 5}, {6, 6}, {6, 4}, {5, 4}, {7, 6}}));
    EXPECT_TRUE(map.f_is_tile_TO__is_hightlited(7, 6));
    EXPECT_FALSE(map.f_is_tile_TO__is_hightlited(4, 5));
    EXPECT_GT(map.m_foreign_targets_tested, 0);

    // Every offered target is one the command entry accepts: none needs a move the unit lacks.
    can_act(6, 5, 1, 0);
    // The reach code for (5,5) would still be 2 without a move, so the highlight can't rely on the
    // code alone and has to look at the moves as well. What stays is the unit's own tile.
    map.f_update_Country_hightlited_tile(gf_province_id(4, 5), true, false, true, false);
    EXPECT_EQ(map.m_highlight_targets, (std::set<CBPT>{{6, 5}}));
}

// The border is every foreign land tile next to the province: (7,4) neutral, (7,5) and (7,6) of
// enemies, (5,6) and (4,7) of the ally. (8,4) touches no own tile and stays out. The last argument
// decides whether the ally's two tiles are kept.
TEST_F(Reach_test, highlighted_tiles_of_a_province_scan_and_stored_sets)
{
    CMap_marks& map = g_map_marks;
    const uint16_t province = gf_province_id(4, 5);
    const std::set<CBPT> own{{4, 5}, {5, 5}, {6, 5}, {6, 6}, {4, 6}, {6, 4}, {5, 4}};
    std::set<CBPT> with_border = own;
    with_border.insert({{7, 5}, {7, 6}, {7, 4}});
    std::set<CBPT> with_allies = with_border;
    with_allies.insert({{5, 6}, {4, 7}});

    // A tower about to be bought on the capital: no walking reach, every tile of the province and its border.
    map.m_selected_unit_cell = {EM::e_tower2, 4, 5};
    map.m_selected_cell[0] = 4;
    map.m_selected_cell[1] = 5;
    map.f_update_Country_hightlited_tile(province, true, true, true, false);
    EXPECT_EQ(map.m_highlight_targets, with_border) << "allies' tiles are dropped";
    EXPECT_EQ(map.m_bl_highlights_shown, 1);
    map.f_update_Country_hightlited_tile(province, true, true, true, true);
    EXPECT_EQ(map.m_highlight_targets, with_allies);

    // These calls pass false for the scan, the third argument, and have to find the same tiles
    // from the sets stored for the province. The first two rows repeat the results of the scan, so
    // a change to one way of finding the border must be made in the other too.
    struct Case { bool with_border, with_province, keep_allied; std::set<CBPT> targets; };
    const Case stored[] = {
        {true, true, false, with_border},
        {true, true, true, with_allies},
        {false, true, false, own},
        {true, false, false, {{7, 5}, {7, 6}, {7, 4}}},
        {false, false, false, {}},
    };
    for (const Case& c : stored) {
        map.f_update_Country_hightlited_tile(province, c.with_border, false, c.with_province, c.keep_allied);
        EXPECT_EQ(map.m_highlight_targets, c.targets) << c.with_border << c.with_province << c.keep_allied;
    }
    // (9,5) is sea, so its id has no province behind it. The targets of the call before must not
    // survive.
    map.f_update_Country_hightlited_tile(gf_province_id(9, 5), true, false, true, false);
    EXPECT_TRUE(map.m_highlight_targets.empty()) << "no such province";
}

TEST_F(Reach_test, richest_province_next_to_a_tile)
{
    // at() throws if the province was not stored, where operator[] would quietly add an empty one
    // and hide the mistake. With its money at 0 the province must still win, so the search can't
    // start from 0 as the best sum so far and ask for more.
    step().m_countries_list.at(gf_province_id(4, 5)).m_money = 0;
    EXPECT_EQ(g_map_marks.f_return_richest_close_Country(5, 6), gf_province_id(4, 5)) << "money 0 counts";
    // (8,4) lies beside player 2's land but beside none of player 1's, and the answer is 0, the
    // value for no province.
    EXPECT_EQ(g_map_marks.f_return_richest_close_Country(8, 4), 0);
    EXPECT_TRUE(g_map_marks.f_check_if_tile_close_to_Country(gf_province_id(4, 5), 7, 6));
    EXPECT_FALSE(g_map_marks.f_check_if_tile_close_to_Country(gf_province_id(4, 5), 8, 4));
}

// This asks the reverse question: which units could come to the tapped tile. The tap is read from
// g_tapped_new_x and g_tapped_new_y, so both are written before each call. The first range is the
// distance of the farthest unit found, negated: (6,5) is 1 away and (6,6) is 2, which gives -2.
// With no unit found it is 0 and the second range turns from 0 to 1.
TEST_F(Reach_test, units_that_can_reach_a_tapped_tile)
{
    CMap_marks& map = g_map_marks;
    gpGI->m_max_move_distance = 4;
    can_act(6, 5, 1, 1);
    can_act(6, 6, 1, 1);
    map.m_selected_TO_unit = EM::e_unit1;
    g_tapped_new_x = 5;
    g_tapped_new_y = 5;
    map.f_update_hightlited_tile_TO(true, true);
    EXPECT_EQ(map.m_highlight_targets, (std::set<CBPT>{{6, 5}, {6, 6}}));
    EXPECT_TRUE(map.f_is_tile_TO__is_hightlited(6, 6));
    EXPECT_EQ(map.m_selected_cell[0], 5);
    EXPECT_EQ(map.m_selected_ranges[0], -2) << "(6,6) is two steps away";
    EXPECT_EQ(map.m_selected_ranges[1], 0);
    EXPECT_EQ(map.m_bl_highlights_shown, 1);

    g_tapped_new_x = 8; // neutral, protected against unit1
    g_tapped_new_y = 4;
    map.f_update_hightlited_tile_TO(true, true);
    EXPECT_TRUE(map.m_highlight_targets.empty());
    EXPECT_EQ(map.m_selected_ranges[0], 0);
    EXPECT_EQ(map.m_selected_ranges[1], 1);

    g_tapped_new_x = 5; // sea
    g_tapped_new_y = 7;
    map.f_update_hightlited_tile_TO(true, true);
    EXPECT_EQ(map.m_selected_cell[0], 0);
    // The two flags can differ after a call, so neither can stand in for the other.
    EXPECT_EQ(map.m_bl_highlights_shown, 0);
    EXPECT_EQ(map.m_bl_highlights_shown_drawn, 1);

    g_tapped_new_x = 5;
    g_tapped_new_y = 5;
    map.f_update_hightlited_tile_TO(false, false);
    EXPECT_EQ(g_tapped_new_x, 0) << "without redraw the tap is dropped";
    EXPECT_EQ(map.m_selected_ranges[3], 1);
}

// No unit gets points here, so the distance alone decides. (6,5) is one step from the tapped (5,5)
// and (6,6) is two: radius 2 finds both, radius 1 the nearer one, and radius 0 nothing, as no
// soldier stands on (5,5) itself.
TEST_F(Reach_test, soldiers_in_a_radius)
{
    CMap_marks& map = g_map_marks;
    g_tapped_new_x = 5;
    g_tapped_new_y = 5;
    map.f_update_hightlited_tile_TO__also_units_without_move(2, EM::e_unit1);
    EXPECT_EQ(map.m_highlight_targets, (std::set<CBPT>{{6, 5}, {6, 6}})) << "neither has moves left";
    map.f_update_hightlited_tile_TO__also_units_without_move(1, EM::e_unit1);
    EXPECT_EQ(map.m_highlight_targets, (std::set<CBPT>{{6, 5}}));
    map.f_update_hightlited_tile_TO__also_units_without_move(0, EM::e_unit1);
    EXPECT_TRUE(map.m_highlight_targets.empty());

    // The unit2 replaces the tree one step from (5,5). The type passed below is a strict upper
    // bound, so this unit is left out under e_unit2 and found under e_unit3.
    land(5, 4, 1, EM::e_unit2);
    map.f_get_curr_province__all_movable_units_set_in_radius(5, 5, 2, EM::e_unit2);
    EXPECT_EQ(map.m_movable_units_in_radius, (std::set<CBPT>{{6, 5}, {6, 6}})) << "soldiers weaker than unit2";
    map.f_get_curr_province__all_movable_units_set_in_radius(5, 5, 1, EM::e_unit3);
    EXPECT_EQ(map.m_movable_units_in_radius, (std::set<CBPT>{{6, 5}, {5, 4}}));
}

// The tapped tile gets 5 and each step takes one off: (6,8) has 4, (9,8) at four steps has 1, and
// (10,8) would be 0, the same as no mark. No tile of the layout touches row 8, so the flood runs
// along the row.
TEST_F(Reach_test, marks_within_four_steps_of_a_tapped_tile)
{
    CMap_marks& map = g_map_marks;
    for (int x = 5; x <= 12; ++x)
        land(x, 8, 1); // a row of land below the layout
    map.f_update_hightlited_tile(5, 8);
    auto mark = [&](int x, int y) { return int(map.m_highlight_marks[CMap_marks::f_index(x, y)]); };
    EXPECT_EQ(mark(5, 8), 5);
    EXPECT_EQ(mark(6, 8), 4);
    EXPECT_EQ(mark(9, 8), 1);
    EXPECT_EQ(mark(10, 8), 0);
    EXPECT_EQ(map.m_selected_province.m_companion, 99);

    // A tap on sea or off the board marks nothing, but it still has to remove the marks of the tap
    // before it.
    map.f_update_hightlited_tile(5, 7); // sea
    for (int x = 5; x <= 12; ++x)
        EXPECT_EQ(mark(x, 8), 0) << x;
    map.f_update_hightlited_tile(200, 8);
    EXPECT_EQ(mark(5, 8), 0);
}

// A highlight leaves no mark of the one before it, wherever that one lay: the flood's marks far
// from a selected soldier and the marks of a province scan go when the soldier's targets are marked.
TEST_F(Reach_test, a_highlight_clears_every_mark_of_the_one_before)
{
    CMap_marks& map = g_map_marks;
    for (int x = 5; x <= 12; ++x)
        land(x, 8, 1);
    // Collects the tiles with a mark outside the given rectangle, bounds included, over the whole
    // array instead of the part of the board in use, so a leftover anywhere shows up.
    auto marked_outside = [&](int x0, int x1, int y0, int y1) {
        std::set<CBPT> found;
        for (int x = 0; x < CMap_marks::k_columns; ++x)
            for (int y = 0; y < CMap_marks::k_rows; ++y)
                if (map.m_highlight_marks[CMap_marks::f_index(x, y)] && (x < x0 || x > x1 || y < y0 || y > y1))
                    found.insert(CBPT(x, y));
        return found;
    };
    can_act(6, 5, 1, 1);
    map.f_update_hightlited_tile(12, 8);
    // Proves that there is something to clear. The flood from (12,8) marks x 8 to 12, so 11 and 12
    // lie outside; without those marks the check after the soldier's highlight would pass for
    // nothing.
    ASSERT_FALSE(marked_outside(0, 10, 0, 99).empty());
    map.m_selected_unit_cell = {EM::e_unit1, 6, 5};
    map.f_update_Country_hightlited_tile(gf_province_id(4, 5), true, true, true, false);
    const int reach = g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 6, 5);
    // A soldier's marks fit in the square of its move distance. With a distance of 4 that is x 2
    // to 10, and a flood mark left at 11 or 12 would be found.
    EXPECT_TRUE(marked_outside(6 - reach, 6 + reach, 5 - reach, 5 + reach).empty());

    map.f_update_hightlited_tile(12, 8);
    // Dropping the selection makes the next call mark the province instead of a soldier's reach.
    // Its tiles lie above row 8, where the flood that follows sets no marks, so any of them still
    // marked afterwards is a leftover.
    map.m_selected_unit_cell = CSelected_unit_cell();
    map.f_update_Country_hightlited_tile(gf_province_id(4, 5), true, true, true, false);
    ASSERT_FALSE(marked_outside(8, 12, 8, 8).empty()) << "the province scan marks its tiles";
    map.f_update_hightlited_tile(12, 8);
    EXPECT_TRUE(marked_outside(8, 12, 8, 8).empty());
}

// On random land of the current player, an ally and others, the units marked as reaching a tapped
// tile are the units with a move left whose own path search and reach code allow it; the soldiers
// in reach are those whose path search reaches it within the radius, for every tile and radius.
TEST_F(Small_map_test, units_reaching_a_tile_are_those_whose_own_path_reaches_it)
{
    // A fixed seed gives the same boards on every run of a build, so a failure can be repeated.
    std::mt19937 random(60);
    // Repeated entries weight the draw: half of the tiles go to player 1, and two units in six are
    // empty. That leaves enough connected own land for paths to exist.
    const int owners[] = {1, 1, 1, 1, 2, 3, E_map_color::e_no_owner, E_map_color::e_sea};
    const int units[] = {EM::e_empty, EM::e_empty, EM::e_unit1, EM::e_unit2, EM::e_unit3, EM::e_tree};
    CMap_marks& map = g_map_marks;
    int found = 0;
    int reached = 0;
    for (int round = 0; round < 6; ++round) {
        for (int x = 0; x < CMap::m_w; ++x)
            for (int y = 0; y < CMap::m_h; ++y)
                if (CMap::f_is_playable(x, y))
                    land(x, y, owners[random() % std::size(owners)], units[random() % std::size(units)]);
        // The tiles are drawn anew each round, so points from the last round would belong to units
        // that may be gone.
        step().m_units_able_to_act.clear();
        for (int x = 0; x < CMap::m_w; ++x)
            for (int y = 0; y < CMap::m_h; ++y)
                if (gf_is_soldier_type(step().m_step.m_map_units.f_at(x, y)) && random() % 4 != 0)
                    can_act(x, y, int(random() % 2), int(random() % 4 != 0));
        settle();
        for (int x = 0; x < CMap::m_w; ++x)
            for (int y = 0; y < CMap::m_h; ++y) {
                const int owner = step().m_step.m_map_color.f_at(x, y);
                if (!CMap::f_is_playable(x, y) || owner == E_map_color::e_sea)
                    continue;
                std::set<CBPT> reaching;
                // No unit farther off than the largest move distance could arrive, so the square
                // holds all candidates. Each one is asked on its own: own colour, a move left, a
                // path within its distance, and a code above 1, because 1 means that an own piece
                // is in the way.
                gf_for_each_scan_band_tile_in_square(x, y, gpGI->m_max_move_distance, [&](int ux, int uy) {
                    const int moves = g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, ux, uy);
                    const auto type = EM::unit_types(step().m_step.m_map_units.f_at(ux, uy));
                    if (step().m_step.m_map_color.f_at(ux, uy) == 1 && g_GS_Changes.f_unit_moves_left(ux, uy) > 0 &&
                        g_GS_Changes.f_distance_path_within(ux, uy, x, y, g_change_nr_current_A, moves) <= moves &&
                        map.f_if_unit_can_go_to_cell(type, CBPT(ux, uy), CBPT(x, y)) > 1)
                        reaching.insert(CBPT(ux, uy));
                });
                g_tapped_new_x = x;
                g_tapped_new_y = y;
                map.f_update_hightlited_tile_TO(true, false);
                EXPECT_EQ(map.m_highlight_targets, reaching) << x << "," << y;
                for (int ux = 0; ux < CMap::m_w; ++ux)
                    for (int uy = 0; uy < CMap::m_h; ++uy)
                        EXPECT_EQ(map.f_is_tile_TO__is_hightlited(ux, uy), reaching.count(CBPT(ux, uy)) == 1)
                            << ux << "," << uy << " to " << x << "," << y;
                reached += int(reaching.size());
                for (const int radius : {1, 3, 6}) {
                    std::set<CBPT> expected;
                    gf_for_each_scan_band_tile_in_square(x, y, radius, [&](int ux, int uy) {
                        const int t = step().m_step.m_map_units.f_at(ux, uy);
                        // Soldier type numbers rise with strength, so a plain comparison picks the
                        // ones below unit3. Moves left and the reach code are not asked, unlike in
                        // the check above.
                        if (gf_is_soldier_type(t) && t < EM::e_unit3 && step().m_step.m_map_color.f_at(ux, uy) == 1 &&
                            g_GS_Changes.f_distance_path_within(ux, uy, x, y, g_change_nr_current_A, radius) <= radius)
                            expected.insert(CBPT(ux, uy));
                    });
                    map.f_get_curr_province__all_movable_units_set_in_radius(x, y, radius, EM::e_unit3);
                    EXPECT_EQ(map.m_movable_units_in_radius, expected) << x << "," << y << " radius " << radius;
                    found += int(expected.size());
                }
            }
    }
    // Empty sets on both sides would agree as well, so the totals make sure that the boards really
    // had units in reach.
    EXPECT_GT(found, 200);
    EXPECT_GT(reached, 30);
}

} // namespace

/*
 * Paints owners and units into the first history step, runs the code that groups land into
 * provinces, and compares the outcome with values worked out by hand. Some tests rebuild the whole
 * province list, others run the merging or dividing flood, which collects its sums in the shared
 * m_flood_province, and the last compares the border code with a plain neighbour walk. Painting
 * alone changes no province, so a rebuild or a flood must follow it. A province is known by its
 * capital's packed tile, x * 256 + y.
 */
#include "core_fixture.h"
#include "core/online_game.h"

#include <cstring>
#include <iterator>
#include <random>
#include <set>

namespace {

// A 10 by 6 playable area (rows 2..7, nine tiles a row) of sea, two players.
class Province_test : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        // The size must be set before the loops below, because f_is_playable depends on it.
        gf_set_map_size(10, 6);
        gpGI = new CGame_Info();
        gpGI->m_players.resize(2);
        g_current_Player_nr = 1;
        CGame_Step_Short& s = step().m_step;
        std::memset(s.m_map_units.m_cells, EM::e_empty, sizeof s.m_map_units.m_cells);
        // The loops cover the whole fixed grid and not just the part in use, so no cell keeps an
        // old owner.
        for (int x = 0; x < CMap::k_columns; ++x)
            for (int y = 0; y < CMap::k_rows; ++y)
                s.m_map_color.f_at(x, y) = CMap::f_is_playable(x, y) ? E_map_color::e_sea : E_map_color::e_outside;
    }
    static CGame_Step_Full& step() { return g_GS_Changes.m_steps_history[0]; }
    static void land(int x, int y, int owner, int unit = EM::e_empty)
    {
        // A failed ASSERT leaves only this helper, not the calling test; the tile then stays
        // unpainted and the test is marked as failed.
        ASSERT_TRUE(CMap::f_is_playable(x, y)) << x << "," << y;
        step().m_step.m_map_color.f_at(x, y) = static_cast<uint8_t>(owner);
        step().m_step.m_map_units.f_at(x, y) = static_cast<uint8_t>(unit);
    }
    static void rebuild(E_update_provinces_money::E_update_provinces_money mode = E_update_provinces_money::e_keep)
    {
        step().m_countries_id_map.refresh_countries_list(mode);
    }
    static int id_of(int x, int y) { return step().m_countries_id_map.f_id(x, y); }
    // Returns a reference to the live list, so a test can change a province's money in place
    // between two rebuilds.
    static auto& provinces() { return step().m_countries_list; }

    // Player 1: capital (6,3), farm (7,3), unit1 (5,3), tree (5,4), tower2 (6,4);
    // next to it a capital-less tile of player 2 at (8,3) and land without owner at (4,3).
    static void paint_mixed_province()
    {
        land(6, 3, 1, EM::e_capital);
        land(7, 3, 1, EM::e_farm);
        land(5, 3, 1, EM::e_unit1);
        land(5, 4, 1, EM::e_tree);
        land(6, 4, 1, EM::e_tower2);
        land(8, 3, 2);
        land(4, 3, E_map_color::e_no_owner);
    }
};

// The packed form of tile (6,3), 1539, which is the id of the province whose capital stands there.
constexpr uint16_t k_id_6_3 = 6 * 256 + 3;

TEST_F(Province_test, ids_counts_income_box_and_border)
{
    paint_mixed_province();
    rebuild();
    ASSERT_EQ(provinces().size(), 1u);
    const CCountries_List_E& p = provinces().at(k_id_6_3);
    EXPECT_EQ(p.m_capital, k_id_6_3);
    EXPECT_EQ(p.m_color, 1);
    EXPECT_EQ(p.m_money, 10);
    EXPECT_EQ(p.m_tiles_Q, 5);
    EXPECT_EQ(p.m_farms_Q, 1);
    EXPECT_EQ(p.m_towers_Q, 1);
    EXPECT_EQ(p.m_net_income, 1 + 5 - 1 + 0 + 0) << "capital, farm, unit1, tree, tower2";
    // The soldier's tile drops out altogether: capital 1 plus farm 5. It is not counted as an
    // empty tile, which would bring 1 and make 7.
    EXPECT_EQ(p.m_income_without_soldiers, 6);
    EXPECT_EQ(p.m_farm_allowance, 2) << "twice the current player's bot level";
    EXPECT_EQ(p.m_box.m_min_x, 5);
    EXPECT_EQ(p.m_box.m_min_y, 3);
    EXPECT_EQ(p.m_box.m_max_x, 7);
    EXPECT_EQ(p.m_box.m_max_y, 4);
    EXPECT_EQ(p.m_tiles, (std::set<CBPT>{{6, 3}, {7, 3}, {5, 3}, {5, 4}, {6, 4}}));
    EXPECT_EQ(p.m_border, (std::set<CBPT>{{8, 3}, {4, 3}}));
    // Five own tiles and two border tiles, which never overlap because the border holds no land of
    // the owner.
    EXPECT_EQ(p.m_tiles_and_border.size(), 7u);
    EXPECT_EQ(p.m_auto_move_values, std::vector<int>(6, 0));
    for (const CBPT& t : p.m_tiles)
        EXPECT_EQ(id_of(t.x, t.y), k_id_6_3);
    // Ids below 256 cannot be a tile outside column 0, so 1 is free to mark player land that
    // belongs to no province.
    EXPECT_EQ(id_of(8, 3), 1) << "player land without a capital";
    EXPECT_EQ(id_of(4, 3), 0) << "land without owner";
    EXPECT_EQ(id_of(9, 5), 0) << "sea";
    EXPECT_EQ(g_GS_Changes.m_p_province_being_built, nullptr);
}

TEST_F(Province_test, money_survives_a_rebuild_and_new_provinces_get_the_start_money)
{
    paint_mixed_province();
    rebuild();
    provinces().at(k_id_6_3).m_money = 33;
    // Changed after the first build, so the two provinces tell the cases apart: the known one
    // keeps 33 and the new one starts with 17.
    g_Game_Rules__current.m_start_money = 17;
    land(10, 6, 2, EM::e_capital);
    rebuild();
    EXPECT_EQ(provinces().at(k_id_6_3).m_money, 33);
    EXPECT_EQ(provinces().at(10 * 256 + 6).m_money, 17);

    land(6, 3, 1, EM::e_empty); // the capital is gone
    rebuild();
    EXPECT_EQ(provinces().count(k_id_6_3), 0u);
    EXPECT_EQ(id_of(7, 3), 1);
    // The one left is player 2's at (10,6); the tiles around the lost capital fall back to id 1.
    EXPECT_EQ(provinces().size(), 1u);
}

TEST_F(Province_test, mode_1_takes_the_loaded_money_and_every_rebuild_empties_the_pending_table)
{
    paint_mixed_province();
    land(10, 6, 2, EM::e_capital);
    // The id 1234 matches no province and must be ignored. The province at (10,6) has no loaded
    // amount.
    g__LS.m_trans_provinces_money = {{k_id_6_3, 55}, {1234, 9}};
    gf_online_turn().m_received_province_money = {{10 * 256 + 6, 77}}; // replaced by the loaded money
    rebuild(E_update_provinces_money::e_take_pending);
    EXPECT_EQ(provinces().at(k_id_6_3).m_money, 55);
    // It gets the start money of 10 and not the received 77, which shows that the loaded table
    // replaces the received one instead of being merged with it.
    EXPECT_EQ(provinces().at(10 * 256 + 6).m_money, 10);
    EXPECT_TRUE(gf_online_turn().m_received_province_money.empty());

    gf_online_turn().m_received_province_money = {{k_id_6_3, 99}};
    rebuild(E_update_provinces_money::e_keep);
    EXPECT_EQ(provinces().at(k_id_6_3).m_money, 55) << "mode 0 does not take pending money";
    // The table is emptied although its 99 was not used, so a pending amount cannot turn up in a
    // later rebuild.
    EXPECT_TRUE(gf_online_turn().m_received_province_money.empty());
}

TEST_F(Province_test, land_split_by_sea_forms_separate_regions)
{
    land(6, 3, 1, EM::e_capital);
    land(7, 3, 1);
    land(10, 6, 1);
    land(11, 6, 1);
    rebuild();
    ASSERT_EQ(provinces().size(), 1u);
    EXPECT_EQ(provinces().at(k_id_6_3).m_tiles_Q, 2);
    // The same owner is not enough: these tiles do not touch (6,3) and have no capital, so they
    // join no province.
    EXPECT_EQ(id_of(10, 6), 1);
    EXPECT_EQ(id_of(11, 6), 1);

    land(11, 6, 1, EM::e_capital);
    rebuild();
    ASSERT_EQ(provinces().size(), 2u);
    EXPECT_EQ(provinces().at(11 * 256 + 6).m_tiles_Q, 2);
    // With a capital of its own the second region becomes province 2822, and its plain tile takes
    // that id as well.
    EXPECT_EQ(id_of(10, 6), 11 * 256 + 6);
    EXPECT_EQ(provinces().at(k_id_6_3).m_tiles_Q, 2);
}

TEST_F(Province_test, one_tile_province)
{
    land(9, 5, 2, EM::e_capital);
    rebuild();
    const CCountries_List_E& p = provinces().at(9 * 256 + 5);
    EXPECT_EQ(p.m_tiles_Q, 1);
    EXPECT_EQ(p.m_net_income, 1);
    // Only sea lies around the tile, and sea is never part of a border.
    EXPECT_TRUE(p.m_border.empty());
    EXPECT_EQ(p.m_box.m_min_x, 9);
    EXPECT_EQ(p.m_box.m_max_y, 5);
}

TEST_F(Province_test, farm_allowance_follows_the_current_player_and_is_bounded)
{
    gpGI->m_players[1].m_bot_level = 3;
    land(9, 5, 1, EM::e_capital);
    struct Case { int current_player, allowance; };
    // The province belongs to player 1 throughout, so the result depends on the current player
    // alone. Player 2 is m_players[1] with level 3, giving 2 * 3 = 6. Number 7 lies beyond the two
    // players, and 0 and -3 below the first; these give 0.
    for (const Case c : {Case{2, 6}, Case{7, 0}, Case{0, 0}, Case{-3, 0}}) {
        g_current_Player_nr = c.current_player;
        rebuild();
        EXPECT_EQ(provinces().at(9 * 256 + 5).m_farm_allowance, c.allowance) << c.current_player;
    }
}

TEST_F(Province_test, a_bot_leaves_its_allies_out_of_the_border_unless_attacking_allies_is_allowed)
{
    paint_mixed_province();
    gpGI->m_players[0].m_ally_nr = 1;
    gpGI->m_players[1].m_ally_nr = 1;
    rebuild();
    // The ally's tile (8,3) is gone, and only the land without owner remains.
    EXPECT_EQ(provinces().at(k_id_6_3).m_border, (std::set<CBPT>{{4, 3}}));

    g_Game_Rules__current.m_switches[e_rule_attack_ally] = 1;
    rebuild();
    EXPECT_EQ(provinces().at(k_id_6_3).m_border.size(), 2u);

    // The rule is switched off again so that the next result depends on the human flag alone.
    g_Game_Rules__current.m_switches[e_rule_attack_ally] = 0;
    gpGI->m_players[0].m_bl_human = true;
    rebuild();
    EXPECT_EQ(provinces().at(k_id_6_3).m_border.size(), 2u) << "a human's border keeps its allies";
}

TEST_F(Province_test, the_rebuild_needs_a_current_snapshot)
{
    paint_mixed_province();
    // The painted land sits in entry 0, so with this change number the rebuild finds no step to
    // work on and must leave the list empty.
    g_change_nr_current_A = 1;
    rebuild();
    EXPECT_TRUE(provinces().empty());
    g_change_nr_current_A = 0;
    // Deleting while no province exists must do no harm. The second call, after the rebuild,
    // removes the province that now stands there.
    step().m_countries_id_map.f_delete_some_country(6, 3);
    rebuild();
    step().m_countries_id_map.f_delete_some_country(6, 3);
    EXPECT_TRUE(provinces().empty());
}

// Provinces (6,3)-(7,3) and (9,3)-(10,3) of player 1, with player 2 at (8,3) and (11,3); then (8,3)
// becomes player 1's and the merging flood runs from it for the province of (6,3).
CFlood_province& join_two_provinces()
{
    auto land = [](int x, int y, int owner, int unit) {
        g_GS_Changes.m_steps_history[0].m_step.m_map_color.f_at(x, y) = uint8_t(owner);
        g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(x, y) = uint8_t(unit);
    };
    CGame_Step_Full& step = g_GS_Changes.m_steps_history[0];
    land(6, 3, 1, EM::e_capital);
    land(7, 3, 1, EM::e_empty);
    land(8, 3, 2, EM::e_empty);
    land(9, 3, 1, EM::e_capital);
    land(10, 3, 1, EM::e_empty);
    land(11, 3, 2, EM::e_empty);
    // The rebuild has to run while (8,3) still belongs to player 2, or there would be one province
    // from the start and nothing to merge.
    step.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    step.m_countries_list.at(9 * 256 + 3).m_money = 7;
    step.m_capitals_able_to_buy = {CBPT(6, 3), CBPT(9, 3)};

    // Only the owner layer changes here; the list still holds two provinces when the flood starts.
    land(8, 3, 1, EM::e_empty);
    CFlood_province& acc = g_GS_Changes.m_flood_province;
    // The accumulator is shared and keeps its sums, so it is cleared first. The flood then needs
    // the id, colour and capital of the province that survives, and a box that already holds the
    // starting tile.
    acc = CFlood_province();
    acc.m_id = k_id_6_3;
    acc.m_color = 1;
    acc.m_capital = CBPT(6, 3);
    acc.m_box.f_take(8, 3);
    g_GS_Changes.EFUFM_flood_update_Final_Map(8, 3);
    // This is a reference to the shared accumulator, so a second call overwrites what the first
    // one returned.
    return acc;
}

TEST_F(Province_test, merging_flood_joins_two_provinces_of_one_colour)
{
    const CFlood_province& acc = join_two_provinces();
    // The start money 10 of the surviving province plus the 7 of the absorbed one.
    EXPECT_EQ(provinces().at(k_id_6_3).m_money, 17);
    EXPECT_EQ(provinces().count(9 * 256 + 3), 0u);
    EXPECT_EQ(step().m_step.m_map_units.f_at(9, 3), EM::e_empty) << "the extra capital disappears";
    EXPECT_EQ(step().m_capitals_able_to_buy, (std::set<CBPT>{CBPT(6, 3)}));
    EXPECT_EQ(acc.m_tiles_Q, 5);
    EXPECT_EQ(acc.m_net_income, 5);
    EXPECT_EQ(acc.m_province_tiles.size(), 5u);
    // The five tiles from (6,3) to (10,3) and the one border tile (11,3) of player 2.
    EXPECT_EQ(acc.m_tiles_with_border.size(), 6u);
    EXPECT_TRUE(acc.m_tiles_with_border.count(CBPT(11, 3)));
    EXPECT_EQ(acc.m_box.m_min_x, 6);
    EXPECT_EQ(acc.m_box.m_max_x, 10);
    for (int x = 6; x <= 10; ++x)
        EXPECT_EQ(id_of(x, 3), k_id_6_3);
}

TEST_F(Province_test, merging_flood_of_a_bot_leaves_its_allies_out_of_the_border)
{
    gpGI->m_players[0].m_ally_nr = 1;
    gpGI->m_players[1].m_ally_nr = 1;
    // The ally's tile (11,3) is left out, so only the five own tiles remain. The size is read at
    // once because the next call reuses the accumulator.
    EXPECT_EQ(join_two_provinces().m_tiles_with_border.size(), 5u);
    gpGI->m_players_Q = 1; // player 2 lies above the players quantity: not allied
    EXPECT_EQ(join_two_provinces().m_tiles_with_border.size(), 6u);
}

TEST_F(Province_test, divided_flood_counts_one_part_and_keeps_the_last_capital_met)
{
    land(5, 3, 1, EM::e_capital);
    land(6, 3, 1, EM::e_farm);
    land(7, 3, 1, EM::e_capital);
    land(8, 3, 2, EM::e_capital);
    // Same owner but not connected to the row above, so the flood must not count this tile; with
    // it there would be four.
    land(9, 5, 1);
    CFlood_province& acc = g_GS_Changes.m_flood_province;
    acc = CFlood_province();
    acc.m_color = 1;
    acc.m_box.f_take(6, 3);
    g_GS_Changes.f_influence_map__visited_tiles_a_counter_check();
    g_GS_Changes.EFUFM_flood_update_divided_Final_Map(6, 3);
    EXPECT_EQ(acc.m_tiles_Q, 3);
    EXPECT_EQ(acc.m_farms_Q, 1);
    EXPECT_EQ(acc.m_capital, CBPT(7, 3)) << "breadth-first from (6,3) meets (5,3) first";
    EXPECT_EQ(acc.m_net_income, 1 + 5 + 1);
    // The tiles come in ascending packed order, 1283, 1539, 1795, and not in the order of the
    // flood, which starts at (6,3).
    EXPECT_EQ(acc.m_part_tiles, (std::vector<uint16_t>{5 * 256 + 3, 6 * 256 + 3, 7 * 256 + 3}));
}

// A province's border worked out tile by tile: each in-grid neighbour of a tile that is not of the
// owner, land inside the playable area off row and column 0, of an owner the alliance rule keeps;
// and whether a neighbour of the owner lies outside the tiles.
struct Border_by_neighbours
{
    std::set<CBPT> border;
    bool own_land_outside = false;
};

Border_by_neighbours border_by_neighbours(const CMap& owners, const std::set<CBPT>& tiles, uint8_t colour,
                                          int excluded_alliance)
{
    Border_by_neighbours r;
    for (const CBPT t : tiles)
        for (int d = 0; d < 6; ++d) {
            const int x = t.x + k_hex_dx[d];
            const int y = t.y + k_hex_dy[d];
            // Tiles on the edge of the grid have neighbours outside it, so this must come before
            // the layer is read.
            if (!gf_in_grid_in_use(x, y))
                continue;
            const uint8_t code = owners.f_at(x, y);
            // Land of the same colour is never border. It only matters when it is not among the
            // given tiles, which means that the tiles are not the whole region.
            if (code == colour) {
                r.own_land_outside = r.own_land_outside || !tiles.count(CBPT(x, y));
                continue;
            }
            // Owner codes above the players quantity, such as 9 with eight players or land without
            // owner, pass without the alliance question. The order of the conditions keeps sea and
            // such codes away from gf_border_owner_allowed.
            if (code <= 124 && x != 0 && y != 0 && CMap::f_playable_area().f_contains(x, y) &&
                (code > gpGI->m_players_Q || gf_border_owner_allowed(code, excluded_alliance)))
                r.border.insert(CBPT(x, y));
        }
    return r;
}

// Random owners over the largest grid, tiles anywhere on it (its edges, and tiles of other owners,
// included): the border, and its union with the tiles, come out as the neighbour by neighbour walk
// gives them, in tile order.
TEST_F(Province_test, border_of_any_tiles_is_the_one_their_neighbours_give)
{
    gf_set_map_size(80, 80);
    gpGI->m_players.resize(8);
    gpGI->m_players_Q = 8;
    // Players 1, 4 and 7 get 0, players 2, 5 and 8 get 1, and players 3 and 6 get 2, so some
    // rounds leave out an alliance and others do not.
    for (int p = 0; p < 8; ++p)
        gpGI->m_players[size_t(p)].m_ally_nr = p % 3;
    // A fixed seed repeats the same boards on every run, so a failing round number can be
    // replayed.
    std::mt19937 random(60);
    const uint8_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, E_map_color::e_no_owner, E_map_color::e_sea};
    CMap& owners = step().m_step.m_map_color;
    int borders_seen = 0;
    int outside_seen = 0;
    int excluded_seen = 0;
    for (int round = 0; round < 40; ++round) {
        for (int x = 0; x < CMap::m_w; ++x)
            for (int y = 0; y < CMap::m_h; ++y)
                if (CMap::f_is_playable(x, y))
                    owners.f_at(x, y) = codes[random() % std::size(codes)];
        // The colour runs through 1 to 8 and starts again, so 40 rounds try each player five
        // times.
        const uint8_t colour = uint8_t(1 + round % 8);
        std::set<CBPT> chosen;
        const int n = 1 + int(random() % 400);
        // The same tile may be drawn twice, and the set then keeps it once, so n is only an upper
        // limit for the random tiles.
        for (int i = 0; i < n; ++i)
            chosen.insert(CBPT(int(random() % unsigned(CMap::m_w)), int(random() % unsigned(CMap::m_h))));
        // The corners bring in neighbours outside the grid. They also guarantee at least three
        // tiles, so the modulus in the capital's pick, size - 1, is never zero.
        for (const CBPT corner : {CBPT(0, 0), CBPT(CMap::m_w - 1, CMap::m_h - 1), CBPT(0, CMap::m_h - 1)})
            chosen.insert(corner);
        CTile_set tiles;
        for (const CBPT t : chosen)
            tiles.insert(t);
        // The capital's owner decides the alliance a bot leaves out.
        const CBPT capital = *std::next(chosen.begin(), 1 + long(random() % (chosen.size() - 1)));
        // The owner is read from the capital's own tile, which need not be of the colour under
        // test and may even be sea.
        const int excluded = gf_border_excluded_alliance(owners.f_at(capital.x, capital.y));
        excluded_seen += excluded != 0;
        const Border_by_neighbours expected = border_by_neighbours(owners, chosen, colour, excluded);
        std::set<CBPT> union_expected = chosen;
        union_expected.insert(expected.border.begin(), expected.border.end());
        CTile_set border;
        CTile_set both;
        EXPECT_EQ(gf_flood_border_tiles(owners, tiles, colour, capital, border, both, true), expected.own_land_outside)
            << round;
        EXPECT_EQ(border, expected.border) << round;
        EXPECT_EQ(both, union_expected) << round;
        // Without the last flag the answer is false even where own land lies outside. The sets
        // still hold the previous result and must come out equal again.
        EXPECT_FALSE(gf_flood_border_tiles(owners, tiles, colour, capital, border, both, false)) << round;
        EXPECT_EQ(border, expected.border) << round;
        EXPECT_EQ(both, union_expected) << round;
        borders_seen += !border.empty();
        outside_seen += expected.own_land_outside;
    }
    // These limits keep the comparison from passing on empty cases: over 30 of the 40 rounds need
    // a border, and over 10 need own land outside and an excluded alliance.
    EXPECT_GT(borders_seen, 30);
    EXPECT_GT(outside_seen, 10);
    EXPECT_GT(excluded_seen, 10);
}

} // namespace

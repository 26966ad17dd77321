/*
 * Checks the two updates of the world: f_spawn_trees_for_new_Turn, which turns graves into plants,
 * spreads plants and counts the game turn, and
 * f_update_map_PQ__alive_provinces__and__actual_map_size, which fills up the player records. The
 * fixture covers the playable area with unowned land, so a test paints only the tiles that matter.
 * The spreading draws from std::rand, so a test either makes the chances certain or sets the seed.
 */
#include "small_map_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A unit of 0 does not mean an empty tile: paint() turns such a tile into sea.
struct Painted { int x, y, unit; };

// Every playable tile is land without owner; the game info has an archive entry at turn 4.
class World_update_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        for (int x = 0; x < CMap::k_columns; ++x)
            for (int y = 0; y < CMap::k_rows; ++y)
                if (CMap::f_is_playable(x, y))
                    step().m_step.m_map_color.f_at(x, y) = E_map_color::e_no_owner;
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short());
        gpGI->m_p_GSA_archive[0]->m_turn_nr = 4;
    }
    // A chance is counted out of 200: 200 always succeeds and 0 never does, so the table below
    // needs no luck.
    static void chances(int zombie, int tree)
    {
        g_Game_Rules__current.m_units_mods[1][EM::e_zombi1].m_unit.m_creep_chance = uint8_t(zombie);
        g_Game_Rules__current.m_units_mods[1][EM::e_tree].m_unit.m_creep_chance = uint8_t(tree);
    }
    static void paint(const std::vector<Painted>& tiles)
    {
        for (const Painted& p : tiles) {
            if (p.unit == 0)
                land(p.x, p.y, E_map_color::e_sea);
            else
                land(p.x, p.y, E_map_color::e_no_owner, p.unit);
        }
    }
    static int unit(int x, int y) { return step().m_step.m_map_units.f_at(x, y); }
};

constexpr int k_sea = 0;

// Each scene is painted on the land; the tile (9,5) is looked at. Its neighbours are
// (8,6), (9,6), (10,5), (10,4), (9,4) and (8,5).
TEST_F(World_update_test, graves_turn_into_plants_and_plants_spread)
{
    struct Case
    {
        const char* what;
        std::vector<Painted> scene;
        int zombie_chance, tree_chance, after;
    };
    // Sea next to (9,5) makes it coastal, where a grave becomes e_zombi1 instead of e_tree. Inland
    // it takes two plants as neighbours to sprout a tree, and creep counts as one of them. A grave
    // next door stops this even with two trees and full chances.
    const Case cases[] = {
        {"grave by the sea", {{9, 5, EM::e_grave}, {8, 5, k_sea}}, 200, 200, EM::e_zombi1},
        {"grave inland", {{9, 5, EM::e_grave}}, 200, 200, EM::e_tree},
        {"next to a grave nothing sprouts", {{10, 5, EM::e_grave}, {9, 4, EM::e_tree}, {8, 5, EM::e_tree}}, 200, 200, EM::e_empty},
        {"coast next to creep", {{8, 6, k_sea}, {9, 6, EM::e_zombi1}}, 200, 200, EM::e_zombi1},
        {"creep and a tree inland", {{9, 6, EM::e_zombi1}, {9, 4, EM::e_tree}}, 200, 200, EM::e_tree},
        {"two trees", {{9, 4, EM::e_tree}, {8, 5, EM::e_tree}}, 200, 200, EM::e_tree},
        {"one tree only", {{9, 4, EM::e_tree}}, 200, 200, EM::e_empty},
        {"coastal creep fails, the tree chance follows", {{8, 6, k_sea}, {9, 6, EM::e_zombi1}, {9, 4, EM::e_tree}}, 0, 200, EM::e_tree},
        {"no chance", {{9, 4, EM::e_tree}, {8, 5, EM::e_tree}}, 200, 0, EM::e_empty},
    };
    for (const Case& c : cases) {
        // Each scene needs fresh land, as the tiles and the plants of the one before would still
        // be there.
        SetUp();
        paint(c.scene);
        chances(c.zombie_chance, c.tree_chance);
        g_GS_Changes.f_spawn_trees_for_new_Turn();
        EXPECT_EQ(unit(9, 5), c.after) << c.what;
    }
}

// The coastal tile (9,5) next to creep and a tree draws the creep chance, and the tree chance only
// when that fails; (8,7), also coastal next to the creep, draws after it in row order.
TEST_F(World_update_test, spreading_draws_once_per_chance_in_row_order)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SetUp();
        paint({{8, 6, k_sea}, {9, 6, EM::e_zombi1}, {9, 4, EM::e_tree}});
        // Works out the expected result by making the same draws from the same seed, which is then
        // set again for the real call. 60 and 40 are the chances in the fixture's rules, which
        // this test does not change.
        std::srand(seed);
        int expected = EM::e_empty;
        if (std::rand() % 200 < 60)
            expected = EM::e_zombi1;
        else if (std::rand() % 200 < 40)
            expected = EM::e_tree;
        // This is the second draw when the creep on (9,5) succeeded and the third when it failed,
        // so one draw too many or too few shows up here.
        const int expected_8_7 = std::rand() % 200 < 60 ? EM::e_zombi1 : EM::e_empty;
        std::srand(seed);
        g_GS_Changes.f_spawn_trees_for_new_Turn();
        EXPECT_EQ(unit(9, 5), expected) << "seed " << seed;
        EXPECT_EQ(unit(8, 7), expected_8_7) << "seed " << seed;
    }
}

// The first call raises the number from 4 to 5 in the archive entry and in the snapshot. With an
// index that has no entry, the second must change nothing: the grave stays and the number is still
// 5.
TEST_F(World_update_test, game_turn_number_and_missing_archive)
{
    g_GS_Changes.f_spawn_trees_for_new_Turn();
    EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 5);
    EXPECT_EQ(step().m_step.m_turn_nr, 5);

    land(9, 5, E_map_color::e_no_owner, EM::e_grave);
    g_current_archive_nr = 1;
    g_GS_Changes.f_spawn_trees_for_new_Turn();
    EXPECT_EQ(unit(9, 5), EM::e_grave);
    EXPECT_EQ(step().m_step.m_turn_nr, 5);
}

TEST_F(World_update_test, two_player_game_fills_eight_records)
{
    gpGI->m_players.resize(2);
    gpGI->m_players_Q = 2;
    gpGI->m_players[1].m_bl_human = true;
    gpGI->m_bot_level_setting = 3;
    land(5, 5, 1, EM::e_capital);
    land(6, 5, 1);
    land(9, 5, 2, EM::e_capital); // no tile of its colour next to it
    g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);

    ASSERT_EQ(gpGI->m_players.size(), 8u);
    EXPECT_EQ(gpGI->m_players_Q, 8);
    EXPECT_TRUE(gpGI->m_players[0].m_bl_in_game);
    EXPECT_TRUE(gpGI->m_players[0].m_bl_human);
    EXPECT_FALSE(gpGI->m_players[1].m_bl_in_game);
    EXPECT_FALSE(gpGI->m_players[1].m_bl_human) << "a player out of the game is no human";
    // The names count from the third record: index 2 has colour 3 and is Bot-1, index 7 has colour
    // 8 and is Bot-6.
    for (int i = 2; i < 8; ++i) {
        const CPlayer_Info& p = gpGI->m_players[i];
        EXPECT_EQ(p.m_color, i + 1);
        EXPECT_EQ(p.m_name, "Bot-" + std::to_string(i - 1)) << "no bot among the first two";
        EXPECT_FALSE(p.m_bl_in_game);
        EXPECT_FALSE(p.m_bl_human);
        EXPECT_EQ(p.m_ally_nr, 0);
        EXPECT_EQ(p.m_bot_level, 3);
    }
}

TEST_F(World_update_test, bot_level_of_new_records)
{
    for (const int setting : {0, 5}) {
        // Cutting back to two records makes the update create the other six again under the new
        // setting. Setting 5 comes last because the check after the loop reads its records.
        gpGI->m_players.resize(2);
        gpGI->m_bot_level_setting = setting;
        g_GS_Changes.f_update_map_PQ__alive_provinces__and__actual_map_size(false, false);
        for (int i = 2; i < 8; ++i) {
            EXPECT_GE(gpGI->m_players[i].m_bot_level, 1) << setting;
            EXPECT_LE(gpGI->m_players[i].m_bot_level, 4) << setting;
        }
    }
    EXPECT_EQ(gpGI->m_players[7].m_bot_level, 4) << "level 5 is capped";
}

} // namespace

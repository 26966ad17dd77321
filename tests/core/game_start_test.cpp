/*
 * Follows create_campaign_game from its inputs (level number, keep-start choice and file name) to
 * the start position, the sizes and the current player it leaves in globals. Each test of it first
 * calls f_make_setup for a given number of players and then alters single globals. Several checks
 * rest on the random sequence: the level number seeds the map, so one level and one set-up must
 * give the same map again. Two small functions without global state are tested at the end.
 */
#include "files_fixture.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

using Game_start_test = Files_test;

TEST_F(Game_start_test, level_zero_keeps_the_start_position_after_one_discarded_draw)
{
    f_make_setup(2);
    // Filling the layer with 7 marks it, so a regenerated map would show at the tile read below.
    std::memset(g_p_GSS_start->m_map_color.m_cells, 7, sizeof g_p_GSS_start->m_map_color.m_cells);
    std::srand(77);
    ASSERT_TRUE(gpGI->create_campaign_game(0, false, "", false));
    // The number after the call reveals how many draws it made. Under the same seed four draws
    // must be skipped before the fifth equals it; one draw more or less would shift the random
    // numbers that follow.
    const int next = std::rand();
    std::srand(77);
    for (int i = 0; i < 1 + 3; ++i) // the discarded draw, then the three of the derived values
        std::rand();
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(g_p_GSS_start->m_map_color.f_at(40, 40), 7);
    EXPECT_EQ(gpGI->m_p_GSA_archive.size(), 1u);
}

TEST_F(Game_start_test, playable_size_from_the_size_factor)
{
    // The factor multiplies 15 x 10, and each side is capped at 80: factor 6 would give 90 x 60
    // and becomes 80 x 60, and factor 9 would give 135 x 90 and becomes 80 x 80.
    const struct { int scale, w, h; } cases[] = {{1, 15, 10}, {2, 30, 20}, {6, 80, 60}, {9, 80, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        gf_reset_core_globals();
        f_make_setup(2);
        g_map_size_scale = c.scale;
        ASSERT_TRUE(gpGI->create_campaign_game(30100 + c.scale, false, "", false));
        EXPECT_EQ(CMap::m_usable_w, c.w);
        EXPECT_EQ(CMap::m_usable_h, c.h);
        EXPECT_EQ(g_level_nr, 30100 + c.scale);
    }
}

TEST_F(Game_start_test, one_level_and_set_up_give_one_start_position)
{
    f_make_setup(3);
    ASSERT_TRUE(gpGI->create_campaign_game(30777, false, "", false));
    // This is a copy by value, because the second call works on the same global start position.
    const CGame_Step_Start first = *g_p_GSS_start;
    std::srand(1); // whatever came before, the seed decides
    ASSERT_TRUE(gpGI->create_campaign_game(30777, false, "", false));
    EXPECT_EQ(std::memcmp(first.m_map_color.m_cells, g_p_GSS_start->m_map_color.m_cells, sizeof first.m_map_color.m_cells), 0);
    EXPECT_EQ(std::memcmp(first.m_map_units.m_cells, g_p_GSS_start->m_map_units.m_cells, sizeof first.m_map_units.m_cells), 0);
    EXPECT_EQ(g_current_Player_nr, 1);
    EXPECT_EQ(g__LS.m_current_player_loaded, 1);
    // The second game replaces the archive of the first instead of adding to it.
    EXPECT_EQ(gpGI->m_p_GSA_archive.size(), 1u);
}

TEST_F(Game_start_test, fails_without_start_position_or_with_a_missing_file)
{
    f_make_setup(2);
    delete g_p_GSS_start;
    g_p_GSS_start = nullptr;
    EXPECT_FALSE(gpGI->create_campaign_game(30001, false, "", false));
    // A start position is put back, so the second failure can come only from the file.
    g_p_GSS_start = new CGame_Step_Start();
    g__LS.m_s_file_name = "no_such_file_here";
    EXPECT_FALSE(gpGI->create_campaign_game(30001, false, g__LS.m_s_file_name, false));
}

TEST_F(Game_start_test, keep_start_takes_the_loaded_current_player)
{
    f_make_setup(3);
    g__LS.m_current_player_loaded = 3;
    // The size factor gives widths from 15 upwards, so a 12 afterwards shows that no size was
    // worked out anew.
    CMap::m_usable_w = 12;
    ASSERT_TRUE(gpGI->create_campaign_game(30001, true, "", false));
    EXPECT_EQ(CMap::m_usable_w, 12); // the statics are kept
    EXPECT_EQ(g_current_Player_nr, 3);
    EXPECT_EQ(g_p_GSS_start->m_current_player, 3);
    EXPECT_EQ(g__LS.m_bl_just_loaded, 1);
}

TEST(Game_start_orientation, tiles_vertically_straight)
{
    // The result is true when the map is wide and the screen tall, or the other way round. If
    // either of them is square there is nothing to gain, and the answer is false.
    EXPECT_TRUE(gf_tiles_vertically_straight(30, 20, 1080, 1920));
    EXPECT_FALSE(gf_tiles_vertically_straight(30, 20, 1920, 1080));
    EXPECT_FALSE(gf_tiles_vertically_straight(20, 20, 1080, 1920));
    EXPECT_FALSE(gf_tiles_vertically_straight(30, 20, 1000, 1000));
    EXPECT_TRUE(gf_tiles_vertically_straight(20, 30, 1920, 1080));
}

TEST(Random_level, stays_above_30000_without_overflow)
{
    // The result is the draw plus 30001, held at INT_MAX: 12345 gives 42346. INT_MAX - 30001 is
    // the largest draw that still fits without the cap.
    EXPECT_EQ(gf_random_level_nr(0), 30001);
    EXPECT_EQ(gf_random_level_nr(12345), 42346);
    EXPECT_EQ(gf_random_level_nr(INT_MAX), INT_MAX);
    EXPECT_EQ(gf_random_level_nr(INT_MAX - 30001), INT_MAX);
}

} // namespace

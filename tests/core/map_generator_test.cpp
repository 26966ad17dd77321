/*
 * Generates maps and checks what ends up in the layers of g_p_GSS_start and in the static sizes of
 * CMap. A player setup and a usable size come first, then f_generate, and the result has to be
 * copied or hashed before the next generation overwrites the same globals. The parameterised tests
 * check repeatability and fairness over several sizes and both province modes. The others pin
 * hashes for fixed seeds, refusals and single rules. Draws come from std::rand(), so the pinned
 * hashes depend on the C library's sequence.
 */
#include "core/map_generator.h"

#include "files_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// A copy of one generated map. The defaulted comparison covers the sizes, land count and creep
// type as well as both layers, so equal means equal in every field.
struct Generated
{
    std::vector<uint8_t> owners;
    std::vector<uint8_t> units;
    int w, h, shift, land, creep;
    bool operator==(const Generated&) const = default;
};

Generated take_map()
{
    Generated g{{}, {}, CMap::m_w, CMap::m_h, CMap::m_x_shift, CMap::m_land_tiles_Q, CMap::m_creep_type};
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y) {
            g.owners.push_back(g_p_GSS_start->m_map_color.f_at(x, y));
            g.units.push_back(g_p_GSS_start->m_map_units.f_at(x, y));
        }
    return g;
}

// Connected tiles of one owner in the playable area, each set in tile order.
std::vector<std::set<CBPT>> provinces_of(int colour)
{
    const CMap& owners = g_p_GSS_start->m_map_color;
    std::set<CBPT> seen;
    std::vector<std::set<CBPT>> found;
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y) {
            // Only playable tiles start a province, and a tile already reached from an earlier
            // start is skipped, so no province is found twice.
            if (!CMap::f_is_playable(x, y) || owners.f_at(x, y) != colour || seen.count(CBPT(x, y)))
                continue;
            std::set<CBPT> province;
            std::vector<CBPT> stack{CBPT(x, y)};
            // Tiles are marked as seen when pushed, not when popped, which keeps a tile with
            // several neighbours in the province from being stacked more than once.
            seen.insert(stack[0]);
            while (!stack.empty()) {
                const CBPT t = stack.back();
                stack.pop_back();
                province.insert(t);
                for (int d = 0; d < 6; ++d) {
                    const uint16_t p = CMap::get_around_hex_pos_by_0_5_index(t, d, 0, 0);
                    const CBPT n = CBPT::f_from_packed(p);
                    // The insert comes last in the condition, so only tiles of this colour enter
                    // seen. A packed 0 and tiles in column 0 or row 0 are passed over before the
                    // layer is read.
                    if (p && n.x && n.y && owners.f_at(n.x, n.y) == colour && seen.insert(n).second)
                        stack.push_back(n);
                }
            }
            found.push_back(province);
        }
    return found;
}

struct Map_setup
{
    int w, h, players;
    unsigned humans;
    bool no_owner;
};

class Map_generator_test : public Files_test, public ::testing::WithParamInterface<Map_setup>
{
protected:
    void SetUp() override
    {
        Files_test::SetUp();
        const Map_setup& s = GetParam();
        f_make_setup(s.players, s.humans);
        f_set_usable(s.w, s.h);
    }
};

TEST_P(Map_generator_test, same_seed_gives_the_same_map_and_other_seeds_differ)
{
    ASSERT_TRUE(f_generate(30011, GetParam().no_owner));
    const Generated first = take_map();
    // This run starts from the globals the first one left behind, so equality also shows that no
    // state leaks from one generation into the next.
    ASSERT_TRUE(f_generate(30011, GetParam().no_owner));
    EXPECT_EQ(take_map(), first);
    ASSERT_TRUE(f_generate(30012, GetParam().no_owner));
    // Only the owners are compared, so a difference in trees or creep type alone would not pass as
    // another map.
    EXPECT_NE(take_map().owners, first.owners);
}

TEST_P(Map_generator_test, every_generated_map_is_fair)
{
    const Map_setup& s = GetParam();
    for (unsigned seed = 30001; seed < 30009; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(f_generate(seed, s.no_owner));
        const CMap& owners = g_p_GSS_start->m_map_color;
        const CMap& units = g_p_GSS_start->m_map_units;
        int land = 0;
        for (int y = CMap::m_border_h__in__screen; y < CMap::m_h - CMap::m_border_h__in__screen; ++y) {
            // The row start moves left by half of y, rounded up: 2 for y = 4, 3 for y = 5 and 3
            // for y = 6.
            const int first = CMap::m_border_w__in__screen + CMap::m_x_shift - (y - y / 2);
            EXPECT_GE(owners.f_at(first - 1, y), E_map_color::e_sea);
            EXPECT_GE(owners.f_at(first + s.w - 1, y), E_map_color::e_sea);
            // A row holds w - 1 tiles between the two sea tiles checked above, 14 for a width of
            // 15. Codes up to 124 count as land.
            for (int x = first; x <= first + s.w - 2; ++x)
                land += owners.f_at(x, y) <= 124;
        }
        EXPECT_EQ(land, CMap::m_land_tiles_Q);
        // For 15 by 10 this asks for more than 45 land tiles.
        EXPECT_GT(float(land), 0.3f * float(s.w * s.h));
        for (int c = 1; c <= s.players; ++c) {
            bool has_big = false;
            for (const std::set<CBPT>& province : provinces_of(c)) {
                int capitals = 0;
                for (CBPT t : province)
                    capitals += units.f_at(t.x, t.y) == EM::e_capital;
                // Single tiles are left out of the capital rule, but they do not satisfy has_big
                // either.
                if (province.size() < 2)
                    continue;
                has_big = true;
                EXPECT_EQ(capitals, 1) << "colour " << c;
                // The set is ordered, so rbegin is the province's last tile in tile order; the
                // capital must stand on another one.
                EXPECT_NE(units.f_at(province.rbegin()->x, province.rbegin()->y), EM::e_capital);
            }
            EXPECT_TRUE(has_big) << "colour " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, Map_generator_test,
                         ::testing::Values(Map_setup{15, 10, 2, 1, true}, Map_setup{15, 10, 2, 1, false},
                                           Map_setup{30, 20, 4, 3, true}, Map_setup{30, 20, 4, 1, false},
                                           Map_setup{11, 7, 2, 0, true}, Map_setup{80, 80, 8, 0x81, true},
                                           Map_setup{80, 80, 8, 1, false}));

using Map_generator_rules_test = Files_test;

// Fingerprint of a generated map: it pins the order of every draw of the generator.
uint32_t fingerprint(const Generated& g)
{
    uint32_t h = 2166136261u;
    auto mix = [&](uint32_t v) { h = (h ^ v) * 16777619u; };
    for (size_t i = 0; i < g.owners.size(); ++i) {
        mix(g.owners[i]);
        mix(g.units[i]);
    }
    // The next draw goes into the hash, so one draw more or less changes it even if the map is the
    // same. This also advances the sequence, so the hash must be taken straight after the
    // generation.
    mix(uint32_t(std::rand()));
    return h;
}

TEST_F(Map_generator_rules_test, known_maps_for_fixed_seeds)
{
    f_make_setup(3, 1);
    f_set_usable(30, 20);
    ASSERT_TRUE(f_generate(30500, true));
    const uint32_t small_provinces = fingerprint(take_map());
    ASSERT_TRUE(f_generate(30500, false));
    const uint32_t big_provinces = fingerprint(take_map());
    EXPECT_EQ(small_provinces, 3602202072u);
    EXPECT_EQ(big_provinces, 1879046085u);
}

// With one player the land count is not divided, and no draw picks the positions per player:
// every position the placement finds belongs to the one player.
TEST_F(Map_generator_rules_test, known_map_for_one_player)
{
    f_make_setup(1, 1);
    f_set_usable(15, 10);
    ASSERT_TRUE(f_generate(30500, true));
    EXPECT_EQ(fingerprint(take_map()), 253360449u);
}

TEST_F(Map_generator_rules_test, refuses_without_start_position_or_game_info)
{
    CMap::m_usable_w = 15;
    CMap::m_usable_h = 10;
    g_p_GSS_start = new CGame_Step_Start();
    EXPECT_FALSE(g_p_GSS_start->m_map_color.f_map_create_2(true)); // no game info yet
    delete g_p_GSS_start;
    f_make_setup(2);
    // The second refusal needs a layer of its own, because the start position that owns the other
    // layers is removed before the call.
    CMap layer;
    delete g_p_GSS_start;
    g_p_GSS_start = nullptr;
    EXPECT_FALSE(layer.f_map_create_2(true));
}

TEST_F(Map_generator_rules_test, one_player_with_one_big_province_is_never_fair)
{
    f_make_setup(1);
    f_set_usable(15, 10);
    // The same player count and size succeed in the one-player test above with the other province
    // mode.
    EXPECT_FALSE(f_generate(30001, false));
}

TEST_F(Map_generator_rules_test, sizes_beyond_the_grid_are_refused)
{
    f_make_setup(2);
    CMap::m_usable_w = 120;
    CMap::m_usable_h = 80;
    EXPECT_FALSE(f_generate(30001, true));
    // The width is still 0, so the refusal comes before any size is written.
    EXPECT_EQ(CMap::m_w, 0); // nothing was changed
}

TEST_F(Map_generator_rules_test, random_tile_draws_two_numbers_per_try)
{
    f_make_setup(2);
    f_set_usable(15, 10);
    // No generation runs here, so the grid size has to be set by hand before the layer is reset.
    gf_set_map_size(15, 10);
    g_p_GSS_start->m_map_color.f_map_create_simple_resize_and_reset(false); // all sea: no try succeeds
    std::srand(9);
    EXPECT_EQ(g_p_GSS_start->m_map_color.get_random_hex_pos(1, false), 0);
    const int after = std::rand();
    std::srand(9);
    // 999 failed tries of two draws use up 1998 numbers, so the next one must equal the draw taken
    // after the search.
    for (int i = 0; i < 2 * 999; ++i)
        std::rand();
    EXPECT_EQ(std::rand(), after);
    // With a margin that leaves no range the tile is the middle of the usable area.
    const CBPT t = CBPT::f_from_packed(g_p_GSS_start->m_map_color.get_random_hex_pos(20, true));
    // A margin of 20 is wider than the 15 by 10 area. The row is then 5 plus the border.
    EXPECT_EQ(t.y, 10 / 2 + CMap::m_border_h__in__screen);
    // The column is 7 from the row's start, shifted left by half of the row, rounded up.
    EXPECT_EQ(t.x, CMap::m_x_shift + CMap::m_border_w__in__screen + 15 / 2 - (t.y - t.y / 2));
}

TEST_F(Map_generator_rules_test, creep_plant_and_speed_are_set)
{
    f_make_setup(2);
    f_set_usable(15, 10);
    ASSERT_TRUE(f_generate(30002, true));
    EXPECT_EQ(g_Game_Rules__current.m_pictures[EM::e_tree], CMap::m_creep_type ? "palm" : "tree");
    EXPECT_GE(g_ms_map_creation_my_time, 1);
    EXPECT_LE(g_ms_map_creation_my_time, 65533);
}

} // namespace

// The flat tile map keeps the entries, the order and the equivalent keys of an ordered map from
// tile to value, through any mix of insertions, assignments and erasures.
#include "core/tile_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// Both maps hold the same keys, exactly as stored, with the same values, in the same order.
void expect_same(const CTile_map<int>& flat, const std::map<CBPT, int>& expected, const char* what)
{
    ASSERT_EQ(flat.size(), expected.size()) << what;
    auto e = expected.begin();
    for (const auto& [tile, value] : flat) {
        EXPECT_TRUE(tile == e->first) << what;
        EXPECT_EQ(value, e->second) << what;
        ++e;
    }
}

TEST(Tile_map_test, random_changes_match_an_ordered_map)
{
    struct Case
    {
        int x_min; // below 0: tiles with a negative column, equivalent to their mirror
        int rows;  // 128: row 127, whose tiles are equivalent to the first tile of the next column
        unsigned seed;
    } cases[] = {{0, 90, 1}, {-20, 90, 2}, {0, 128, 3}, {0, 4, 4}};
    for (const Case& c : cases) {
        std::srand(c.seed);
        CTile_map<int> flat;
        std::map<CBPT, int> expected;
        for (int i = 0; i < 3000; ++i) {
            const CBPT t(c.x_min + std::rand() % (40 - c.x_min), std::rand() % c.rows);
            switch (std::rand() % 4) {
            case 0: EXPECT_EQ(flat.emplace(t, i).second, expected.emplace(t, i).second); break;
            case 1: flat[t] = i, expected[t] = i; break;
            case 2: EXPECT_EQ(flat.erase(t), expected.erase(t)); break;
            default:
                EXPECT_EQ(flat.count(t), expected.count(t));
                if (expected.count(t)) {
                    EXPECT_EQ(flat.at(t), expected.at(t));
                }
            }
        }
        expect_same(flat, expected, "after the changes");
        flat.f_erase_if([](const auto& e) { return e.second % 3 == 0; });
        std::erase_if(expected, [](const auto& e) { return e.second % 3 == 0; });
        expect_same(flat, expected, "after the erasure by value");
    }
}

TEST(Tile_map_test, tiles_in_order_are_appended_and_an_equivalent_key_keeps_the_first)
{
    CTile_map<int> flat;
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            flat[CBPT(x, y)] = x * 10 + y;
    EXPECT_EQ(flat.size(), 9u);
    EXPECT_FALSE(flat.emplace(CBPT(-2, 3), 99).second);
    EXPECT_EQ(flat.at(CBPT(2, 3)), 23);
    EXPECT_EQ(flat.find(CBPT(-2, 3))->first.x, 2);
    EXPECT_THROW(flat.at(CBPT(4, 4)), std::out_of_range);
}

} // namespace

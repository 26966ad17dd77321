// The flat number per tile holds what an ordered map from tile to number holds, equivalent tiles
// (a negative column, row 127) sharing one entry as they do there, through any mix of changes; and
// a queue over a tile set gives its tiles in order while the set it was taken from changes.
#include "core/tile_ints.h"
#include "core/tile_queue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

TEST(Tile_ints_test, random_changes_match_an_ordered_map)
{
    struct Case
    {
        int x_min; // below 0: tiles with a negative column, equivalent to their mirror
        int rows;  // 128: row 127, whose tiles are equivalent to the first tile of the next column
        unsigned seed;
    } cases[] = {{0, 90, 1}, {-20, 90, 2}, {0, 128, 3}, {-128, 128, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::srand(c.seed);
        auto flat = std::make_unique<CTile_ints>();
        std::map<CBPT, int> expected;
        for (int i = 0; i < 5000; ++i) {
            const CBPT t(c.x_min + std::rand() % (40 - c.x_min), std::rand() % c.rows);
            switch (std::rand() % 20) {
            case 0: flat->clear(), expected.clear(); break;
            case 1: case 2: case 3: case 4: case 5: flat->emplace(t, i), expected.emplace(t, i); break;
            case 6: case 7: case 8: (*flat)[t] = i, expected[t] = i; break;
            case 9: ++(*flat)[t], ++expected[t]; break;
            default: break;
            }
            ASSERT_EQ(flat->size(), expected.size());
            ASSERT_EQ(flat->empty(), expected.empty());
            const auto found = expected.find(t);
            ASSERT_EQ(flat->count(t), found == expected.end() ? 0u : 1u) << i;
            if (found != expected.end()) {
                ASSERT_EQ(flat->at(t), found->second) << i;
            }
        }
        for (const auto& [t, v] : expected)
            EXPECT_EQ(*flat->f_find(t), v);
    }
}

TEST(Tile_ints_test, a_tile_without_a_number_is_refused)
{
    auto flat = std::make_unique<CTile_ints>();
    (*flat)[CBPT(3, 4)] = 7;
    flat->clear();
    EXPECT_EQ(flat->f_find(CBPT(3, 4)), nullptr);
    EXPECT_THROW(flat->at(CBPT(3, 4)), std::out_of_range);
}

TEST(Tile_queue_test, takes_the_tiles_of_the_set_as_it_was_in_order)
{
    CTile_set tiles;
    for (const CBPT t : {CBPT(5, 2), CBPT(1, 9), CBPT(5, 1), CBPT(2, 2)})
        tiles.insert(t);
    CTile_queue queue;
    queue = tiles;
    tiles.erase(CBPT(1, 9));
    tiles.insert(CBPT(0, 1));
    std::vector<CBPT> taken;
    while (!queue.empty()) {
        EXPECT_EQ(queue.size(), 4 - taken.size());
        taken.push_back(queue.front());
        queue.pop_front();
    }
    EXPECT_EQ(taken, (std::vector<CBPT>{CBPT(1, 9), CBPT(2, 2), CBPT(5, 1), CBPT(5, 2)}));
    queue = tiles;
    EXPECT_TRUE(queue.front() == CBPT(0, 1)) << "a new set starts from its first tile";
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

} // namespace

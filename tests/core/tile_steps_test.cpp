// The flat steps map holds what an ordered map from tile to steps holds, through sets, erases and
// clears in any mix; a clear forgets every earlier value at once.
#include "core/tile_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

TEST(Tile_steps_test, random_sets_erases_and_clears_match_an_ordered_map)
{
    auto steps = std::make_unique<CTile_steps>();
    std::map<CBPT, uint16_t> expected;
    std::srand(19);
    for (int i = 0; i < 20000; ++i) {
        const CBPT t(std::rand() % 30, std::rand() % 20);
        const int op = std::rand() % 100;
        if (op < 60) {
            const uint16_t v = uint16_t(std::rand() % 500);
            steps->f_set(t, v);
            expected[t] = v;
        } else if (op < 95) {
            ASSERT_EQ(steps->erase(t), expected.erase(t));
        } else if (op == 99) {
            steps->clear();
            expected.clear();
        }
        ASSERT_EQ(steps->size(), expected.size());
        ASSERT_EQ(steps->empty(), expected.empty());
        const auto found = expected.find(t);
        ASSERT_EQ(steps->f_value_or(t, -1), found == expected.end() ? -1 : found->second) << i;
    }
    for (const auto& [t, v] : expected)
        EXPECT_EQ(steps->at(t), v);
}

TEST(Tile_steps_test, tiles_outside_hold_nothing)
{
    auto steps = std::make_unique<CTile_steps>();
    steps->f_set(CBPT(-3, 4), 7);
    EXPECT_TRUE(steps->empty());
    EXPECT_EQ(steps->count(CBPT(-3, 4)), 0u);
    EXPECT_EQ(steps->count(CBPT(3, 4)), 0u);
    EXPECT_THROW(steps->at(CBPT(3, 4)), std::out_of_range);
}

} // namespace

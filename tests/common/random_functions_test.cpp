/*
 * Checks the random helpers for their bounds, for their exact use of std::rand and for their rough
 * frequency. Each test seeds the generator first, which makes its draws repeatable and lets two
 * runs from one seed be compared.
 */
#include "common/random_functions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

TEST(RandFromToIncluded, StaysInsideTheBoundsInEitherOrder)
{
    struct Case {
        int a, b, low, high;
    };
    // The pair INT_MIN and INT_MAX spans 2^32 values, a count that does not fit in a 32-bit int.
    const Case cases[] = {
        {4, 1, 1, 4},
        {1, 4, 1, 4},
        {5, 5, 5, 5},
        {-3, 2, -3, 2},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX, INT_MAX - 1, INT_MAX - 1, INT_MAX},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2},
    };
    std::srand(11);
    for (const Case& c : cases)
        for (int draw = 0; draw < 200; ++draw) {
            const int value = rand_from_to_included(c.a, c.b);
            ASSERT_GE(value, c.low) << c.a << " " << c.b;
            ASSERT_LE(value, c.high) << c.a << " " << c.b;
        }
}

TEST(RandFromToIncluded, DrawsOnceLikeTheLowPlusRemainderFormula)
{
    // The map of a level number depends on this exact sequence, one draw per call.
    std::srand(2024);
    // Bounds 3 and 100 hold 100 - 3 + 1 = 98 values, hence the remainder by 98.
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(3 + std::rand() % 98);
    expected.push_back(7 + std::rand() % 1);

    // The same seed restarts the sequence, so call i must use up draw i and no more.
    std::srand(2024);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(rand_from_to_included(100, 3), expected[i]) << i;
    EXPECT_EQ(rand_from_to_included(7, 7), expected[50]);
}

TEST(TrueIfRandom199SmallerThan, NeverForNonPositiveAlwaysFrom200)
{
    std::srand(5);
    int hits = 0;
    for (int draw = 0; draw < 2000; ++draw) {
        EXPECT_FALSE(gf_true_if_random_199_smaller_than(0));
        EXPECT_FALSE(gf_true_if_random_199_smaller_than(-7));
        EXPECT_TRUE(gf_true_if_random_199_smaller_than(200));
        EXPECT_TRUE(gf_true_if_random_199_smaller_than(INT_MAX));
        hits += gf_true_if_random_199_smaller_than(100) ? 1 : 0;
    }
    // About half of the draws for a chance of 100 in 200.
    EXPECT_GT(hits, 800);
    EXPECT_LT(hits, 1200);
}

TEST(TrueIfRandom199SmallerThan, MakesNoDrawForANonPositiveChance)
{
    // The first value after the seed is the yardstick: a draw inside either call would move the
    // generator on, and the final rand() would return a later value.
    std::srand(9);
    const int first = std::rand();
    std::srand(9);
    gf_true_if_random_199_smaller_than(0);
    gf_true_if_random_199_smaller_than(-1);
    EXPECT_EQ(std::rand(), first);
}

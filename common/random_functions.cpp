#include "common/random_functions.h"

#include <cstdlib>

bool gf_true_if_random_199_smaller_than(int v)
{
    return v > 0 && std::rand() % 200 < v;
}

int rand_from_to_included(int a, int b)
{
    const long long low = a < b ? a : b;
    const long long high = a < b ? b : a;
    // In 64 bits the count of values cannot overflow, even for the whole int range; for every
    // count up to RAND_MAX + 1 the draw is the same as in plain int arithmetic.
    const long long count = high - low + 1;
    return static_cast<int>(low + std::rand() % count);
}

#pragma once
// The program's two random functions; both draw from the C library's rand(), which the map
// generator and the bot slices seed.

// True with a chance of v in 200: v > 0 and rand() % 200 < v. No draw is made when v <= 0.
bool gf_true_if_random_199_smaller_than(int v);

// A random integer from min(a, b) to max(a, b), both included: min + rand() % (max - min + 1).
int rand_from_to_included(int a, int b);

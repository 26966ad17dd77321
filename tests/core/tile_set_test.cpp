// The flat tile set keeps the elements and the order of an ordered set of tiles, whether filled by
// inserts or appended in bulk and sorted, for small and large sets and for equivalent tiles.
#include "core/tile_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Columns run from x_min to 124 and rows from 0 to 89: with x_min -20 the remainder is taken by
// 145, giving -20 to 124. Reseeding on each call makes equal arguments give equal lists. Tiles may
// repeat.
std::vector<CBPT> random_tiles(size_t n, int x_min, unsigned seed)
{
    std::srand(seed);
    std::vector<CBPT> tiles;
    for (size_t i = 0; i < n; ++i)
        tiles.push_back(CBPT(x_min + std::rand() % (125 - x_min), std::rand() % 90));
    return tiles;
}

TEST(Tile_set_test, bulk_fill_and_inserts_match_an_ordered_set)
{
    struct Case
    {
        size_t n;
        int x_min; // below 0: tiles with a negative column, equivalent to their mirror
    } cases[] = {{0, 0}, {5, 0}, {63, 0}, {64, 0}, {3000, 0}, {40, -20}, {500, -60}};
    for (const Case& c : cases) {
        const std::vector<CBPT> tiles = random_tiles(c.n, c.x_min, unsigned(c.n) + 7u);
        std::set<CBPT> expected;
        CTile_set inserted;
        CTile_set bulk;
        for (const CBPT t : tiles) {
            // Comparing the returned flags shows that a repeated or equivalent tile is refused at
            // the very same insert as in the ordered set.
            EXPECT_EQ(inserted.insert(t).second, expected.insert(t).second);
            bulk.f_append(t);
        }
        // Appending takes tiles in any order and with repeats, so the set is compared only after
        // this sort.
        bulk.f_sort();
        EXPECT_TRUE(inserted == expected) << c.n << " tiles from column " << c.x_min;
        // This must stop the test on failure, because the loop below steps through both sets
        // together and relies on equal lengths.
        ASSERT_TRUE(bulk == expected) << c.n << " tiles from column " << c.x_min;
        // Of equivalent tiles the first one stays, in both ways of filling.
        auto b = bulk.begin();
        // Columns are compared with their sign, which tells a tile from its equivalent mirror.
        for (const CBPT a : expected)
            EXPECT_EQ(a.x, (b++)->x);
    }
}

TEST(Tile_set_test, erase_find_and_copies_behave_as_values)
{
    CTile_set a;
    for (const CBPT t : random_tiles(200, 0, 3))
        a.insert(t);
    CTile_set copy = a;
    const CBPT first = *a.begin();
    EXPECT_EQ(copy.erase(first), 1u);
    EXPECT_EQ(copy.erase(first), 0u);
    EXPECT_EQ(a.count(first), 1u);
    EXPECT_EQ(copy.count(first), 0u);
    EXPECT_EQ(copy.size() + 1, a.size());
    // The random tiles may or may not include (0,0), so both outcomes are accepted: not found, or
    // found and counted once.
    EXPECT_TRUE(a.find(CBPT(0, 0)) == a.end() || a.count(CBPT(0, 0)) == 1);
}

TEST(Tile_set_test, erase_if_and_an_assigned_ordered_set_match_the_ordered_set)
{
    for (const int x_min : {0, -40}) {
        std::set<CBPT> expected;
        for (const CBPT t : random_tiles(300, x_min, 11))
            expected.insert(t);
        CTile_set tiles;
        tiles = expected;
        ASSERT_TRUE(tiles == expected) << x_min;
        // The order keys are compared instead of the tiles, so the last elements need only have
        // the same place in the order.
        EXPECT_EQ(tiles.rbegin()->f_order_key(), expected.rbegin()->f_order_key()) << x_min;
        // The rule works for negative columns too: -4 and 1 add up to -3, whose remainder is 0, so
        // that tile is dropped.
        const auto drop = [](CBPT t) { return (t.x + t.y) % 3 == 0; };
        const size_t removed = std::erase_if(expected, drop);
        EXPECT_EQ(tiles.f_erase_if(drop), removed) << x_min;
        EXPECT_TRUE(tiles == expected) << x_min;
        // A second pass finds nothing left to remove and must report 0.
        EXPECT_EQ(tiles.f_erase_if(drop), 0u) << x_min;
        tiles = std::set<CBPT>();
        EXPECT_TRUE(tiles.empty()) << x_min;
    }
}

TEST(Tile_set_test, union_matches_inserting_both_sets)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<CBPT> a_tiles = random_tiles(300, 0, seed);
        // The second set grows with the seed, from 40 to 80 to 120 tiles, and may overlap the
        // first. A shared tile must appear once in the union.
        const std::vector<CBPT> b_tiles = random_tiles(40 * seed, 0, seed + 10u);
        CTile_set a, b, both;
        std::set<CBPT> expected;
        for (const CBPT t : a_tiles) {
            a.insert(t);
            expected.insert(t);
        }
        for (const CBPT t : b_tiles) {
            b.insert(t);
            expected.insert(t);
        }
        both.f_assign_union(a, b);
        EXPECT_TRUE(both == expected) << seed;
    }
}

// Copies share their tiles until one changes: every change, on the copy or on the original, leaves
// the other one as it was.
TEST(Tile_set_test, a_change_to_a_copy_or_to_its_original_leaves_the_other_as_it_was)
{
    struct Change
    {
        const char* name;
        // Each entry must leave the set different from the filled one. The lambdas capture
        // nothing, so they convert to plain function pointers. The union entry passes a temporary
        // copy of the set, because the set itself is also the target. The entry that fills in
        // order writes its two tiles already sorted, (1,7) before (4,4).
        void (*apply)(CTile_set&);
    } changes[] = {
        {"insert", [](CTile_set& s) { s.insert(CBPT(100, 80)); }},
        {"insert at the end", [](CTile_set& s) { s.insert(s.end(), CBPT(124, 89)); }},
        {"erase", [](CTile_set& s) { s.erase(*s.begin()); }},
        {"clear", [](CTile_set& s) { s.clear(); }},
        {"append and sort", [](CTile_set& s) { s.f_append(CBPT(1, 1)); s.f_sort(); }},
        {"union", [](CTile_set& s) { CTile_set b; b.insert(CBPT(2, 2)); s.f_assign_union(CTile_set(s), b); }},
        {"clear and refill", [](CTile_set& s) { s.clear(); s.f_append(CBPT(3, 3)); s.f_sort(); }},
        {"erase if", [](CTile_set& s) { s.f_erase_if([](CBPT t) { return t.x % 2 == 1; }); }},
        {"assign an ordered set", [](CTile_set& s) { s = std::set<CBPT>{{4, 4}, {1, 7}}; }},
        {"fill in order", [](CTile_set& s) { s.f_fill_in_order(2, [](CBPT* out) { out[0] = CBPT(1, 7); out[1] = CBPT(4, 4); }); }},
    };
    CTile_set filled;
    for (const CBPT t : random_tiles(100, 0, 5))
        filled.insert(t);
    // An ordered set built from the tiles shares no storage with any CTile_set, so it stays a
    // reliable reference whatever the changes do.
    const std::set<CBPT> as_filled = filled;
    for (const Change& c : changes) {
        for (const bool change_the_copy : {true, false}) {
            // The original also shares its tiles with filled, which is used again in each round. A
            // change that reached the shared tiles would therefore spoil later rounds as well.
            CTile_set original = filled;
            CTile_set copy = original;
            CTile_set& changed = change_the_copy ? copy : original;
            const CTile_set& kept = change_the_copy ? original : copy;
            c.apply(changed);
            EXPECT_TRUE(kept == as_filled) << c.name << (change_the_copy ? " on the copy" : " on the original");
            // Without this, a change that did nothing would pass the check on the kept set.
            EXPECT_FALSE(changed == as_filled) << c.name;
        }
    }
}

} // namespace

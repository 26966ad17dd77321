#include "core/map_generator.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step.h"
#include "core/map.h"
#include "core/tile_set.h"
#include "core/unit_types.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

int g_ms_map_creation_my_time = 1;

namespace {
using Tile_set = std::set<CBPT>;

// Sweep distance per tile of the grid; -1 for a tile without one. Walking the grid column by
// column, row by row, is the CBPT order of the tiles.
class Distance_map
{
public:
    Distance_map() : m_values(CMap::k_columns * CMap::k_rows, -1) {}
    void clear() { std::fill(m_values.begin(), m_values.end(), -1); }
    int& at(CBPT t) { return m_values[t.x * CMap::k_rows + t.y]; }
    int& at_cell(int cell) { return m_values[size_t(cell)]; }
    int at(CBPT t) const { return m_values[t.x * CMap::k_rows + t.y]; }
    bool has(CBPT t) const { return at(t) >= 0; }
    // The values by grid cell, x * k_rows + y.
    const int* f_data() const { return m_values.data(); }

private:
    std::vector<int> m_values;
};

// The sweep distances of every player by grid cell, side by side in the eight lanes of one
// vector, so that one walk reads and lowers all of them at once. A tile without a distance holds
// the largest value, k_none; the lanes of missing players hold 0, so that no walk lowers them.
class Distance_table
{
public:
    static constexpr int k_lanes = 8;
    static constexpr int16_t k_none = INT16_MAX;
    using Lanes = int16_t __attribute__((vector_size(2 * k_lanes)));
    explicit Distance_table(int players) : m_cells(size_t(CMap::k_columns * CMap::k_rows))
    {
        Lanes empty;
        for (int i = 0; i < k_lanes; ++i)
            empty[i] = i < players ? k_none : 0;
        std::fill(m_cells.begin(), m_cells.end(), empty);
    }
    Lanes& at_cell(int cell) { return m_cells[size_t(cell)]; }
    // The distance of player p to t; -1 for none.
    int at(int p, CBPT t) const
    {
        const int16_t v = m_cells[size_t(t.x * CMap::k_rows + t.y)][p];
        return v == k_none ? -1 : v;
    }

private:
    std::vector<Lanes> m_cells;
};

// Whether any lane of a comparison's result is set.
bool any_lane(Distance_table::Lanes mask)
{
    using Words = uint64_t __attribute__((vector_size(16)));
    const Words words = reinterpret_cast<Words>(mask);
    return (words[0] | words[1]) != 0;
}

constexpr int k_attempts = 20;
constexpr int k_max_height = 150;
constexpr int k_max_width = 225;
constexpr uint8_t k_land_max = 124;

int half_up(int y) { return y - y / 2; }
// d mod n of a draw, for n >= 1 (a draw is never negative).
int draw_mod(int n) { return std::rand() % std::max(n, 1); }

bool in_grid(CBPT t) { return t.x >= 0 && t.x < CMap::k_columns && t.y >= 0 && t.y < CMap::k_rows; }

// Per-tile values 1..3 of one working set, indexed by the tiles' order key, so that membership
// works as in an ordered set of tiles; f_begin empties the set at once.
class Keyed_marks
{
public:
    static constexpr int k_keys = 128 * 127 + 128 + 1;
    void f_begin()
    {
        m_base += 4;
        if (m_base > 0xFFFFFFF0u) {
            std::fill(m_marks.begin(), m_marks.end(), 0u);
            m_base = 4;
        }
    }
    void f_set(CBPT t, unsigned value) { m_marks[size_t(t.f_order_key())] = m_base + value; }
    unsigned f_value(CBPT t) const
    {
        const unsigned m = m_marks[size_t(t.f_order_key())];
        return m > m_base && m <= m_base + 3 ? m - m_base : 0;
    }
    bool f_has(CBPT t) const { return f_value(t) != 0; }

private:
    std::vector<unsigned> m_marks = std::vector<unsigned>(k_keys, 0u);
    unsigned m_base = 0;
};

// The neighbours of t in direction order inside the area shrunk by `a` columns, skipping x or y of 0.
template <class Visit> void for_each_neighbour(CBPT t, int a, Visit visit)
{
    for (int d = 0; d < 6; ++d) {
        const uint16_t p = CMap::get_around_hex_pos_by_0_5_index(t, d, a, 0);
        const CBPT n = CBPT::f_from_packed(p);
        if (p != 0 && n.x != 0 && n.y != 0)
            visit(n);
    }
}

// The neighbours of one grid cell as for_each_neighbour gives them: grid cells (x * k_rows + y)
// and tiles.
struct Neighbours
{
    int16_t m_cells[6] = {};
    int m_count = 0;
};
struct Neighbour_tiles
{
    CBPT m_tiles[6];
    int m_count = 0;
};

// The neighbours of every grid cell inside the whole area (for_each_neighbour(t, 0)) and inside
// the area shrunk by one column (for_each_neighbour(t, 1)), made again only when the sizes they
// depend on change: maps of one size share them.
class Neighbour_tables
{
public:
    static const Neighbour_tables& f_current()
    {
        static Neighbour_tables tables;
        const std::array<int, 5> sizes = CMap::f_neighbour_lookup_sizes();
        if (!tables.m_made || tables.m_sizes != sizes)
            tables.f_make(sizes);
        return tables;
    }
    const Neighbours& f_around(int cell) const { return m_around[size_t(cell)]; }
    const Neighbour_tiles& f_around_shrunk(CBPT t) const { return m_around_shrunk[size_t(t.x * CMap::k_rows + t.y)]; }

private:
    void f_make(const std::array<int, 5>& sizes)
    {
        for (int x = 0; x < CMap::k_columns; ++x)
            for (int y = 0; y < CMap::k_rows; ++y) {
                Neighbours& around = m_around[size_t(x * CMap::k_rows + y)];
                around.m_count = 0;
                for_each_neighbour(CBPT(x, y), 0, [&](CBPT n) { around.m_cells[around.m_count++] = int16_t(n.x * CMap::k_rows + n.y); });
                Neighbour_tiles& shrunk = m_around_shrunk[size_t(x * CMap::k_rows + y)];
                shrunk.m_count = 0;
                for_each_neighbour(CBPT(x, y), 1, [&](CBPT n) { shrunk.m_tiles[shrunk.m_count++] = n; });
            }
        m_sizes = sizes;
        m_made = true;
    }

    bool m_made = false;
    std::array<int, 5> m_sizes{};
    std::vector<Neighbours> m_around = std::vector<Neighbours>(CMap::k_columns * CMap::k_rows);
    std::vector<Neighbour_tiles> m_around_shrunk = std::vector<Neighbour_tiles>(CMap::k_columns * CMap::k_rows);
};

// Every cell of the grid for which CMap::f_is_playable holds, row by row.
template <class Visit> void for_each_playable_cell(Visit visit)
{
    const int bw = CMap::m_border_w__in__screen;
    const int bh = CMap::m_border_h__in__screen;
    for (int y = std::max(bh, 1); y < CMap::m_max_1h - bh && y < CMap::k_rows; ++y) {
        const int first = bw + CMap::m_x_shift + (y >> 1) - y;
        for (int x = std::max(first, 1); x <= first + CMap::m_usable_w - 2 && x < CMap::k_columns; ++x)
            visit(x, y);
    }
}

// The lowest and highest value of a tile and the column of the tile that first gave it.
struct Extent
{
    int min = 0;
    int min_x = 0;
    int max = 0;
    int max_x = 0;
};

// One run of the generator on the start position; the members are the working sets of an attempt.
class Generator
{
public:
    Generator(CMap& owners, CMap& units, bool no_owner, int players)
        : m_owner(owners), m_units(units), m_no_owner(no_owner), m_P(players) {}

    bool f_attempt();

private:
    uint8_t& owner(CBPT t) { return m_owner.f_at(t.x, t.y); }
    uint8_t owner_or_outside(CBPT t) const { return in_grid(t) ? m_owner.f_at(t.x, t.y) : uint8_t(E_map_color::e_outside); }
    uint8_t& unit(CBPT t) { return m_units.f_at(t.x, t.y); }

    void f_make_land();
    // One pass of islands; true when they made enough land. first_centre := the first centre in
    // tile order, where the land set is flooded from.
    bool f_land_pass(int islands, int size, CBPT& first_centre);
    void f_flood_land_set(CBPT from);
    void f_centre_land();
    void f_place_starts();
    CBPT f_seed_candidate();
    void f_sweep(Distance_map& dist, const Tile_set& first_level);
    void f_mark_joined(int cell, int level);
    void f_sweep_others(Distance_table& dist, int p, CBPT from);
    void f_make_land_neighbour_table();
    Tile_set f_first_level(CBPT candidate, bool with_neighbour);
    bool f_trim();
    void f_grow_small_provinces();
    void f_grow_one_province(CBPT entry, int colour, int budget);
    void f_divide_big_provinces();
    bool f_find_provinces();
    void f_place_capitals();
    void f_place_province_creeps();
    void f_place_free_creeps();
    uint8_t f_creep_for(CBPT t, bool coastal_anyway) const;

    CMap& m_owner;
    CMap& m_units;
    const bool m_no_owner;
    const int m_P;
    CTile_set m_land;
    std::vector<CBPT> m_positions;
    int m_Z = 0;
    std::vector<std::vector<Tile_set>> m_provinces;
    // Sweep marks by grid cell: visited, and the level a tile joined, in sweep m_sweep_id.
    struct Sweep_mark
    {
        int m_visited = 0;
        int m_joined_sweep = 0;
        int m_joined_level = 0;
    };
    int m_sweep_id = 0;
    std::vector<Sweep_mark> m_sweep_marks = std::vector<Sweep_mark>(CMap::k_columns * CMap::k_rows);
    const Neighbour_tables* m_neighbours = nullptr;
    // Walk m_walk_id of f_sweep_others: the cells it reached, and the land it walks over.
    int m_walk_id = 0;
    std::vector<int> m_walk_visited = std::vector<int>(CMap::k_columns * CMap::k_rows);
    std::vector<int> m_walk_queue = std::vector<int>(CMap::k_columns * CMap::k_rows + 1);
    std::vector<Neighbours> m_land_neighbours = std::vector<Neighbours>(CMap::k_columns * CMap::k_rows);
    std::vector<int> m_sweep_level;
    std::vector<int> m_sweep_next;
    Keyed_marks m_marks;
};


void Generator::f_make_land()
{
    const int uw = CMap::m_usable_w;
    const int uh = CMap::m_usable_h;
    const int n = uh * uw / 78;
    const int islands = n - 1 < 1 ? 1 : std::min(draw_mod(n - 1), 11) + 1;
    const int size = std::max(uw, uh);
    CBPT first_centre;
    while (!f_land_pass(islands, size, first_centre))
        for_each_playable_cell([&](int x, int y) { m_owner.f_at(x, y) = E_map_color::e_sea; });
    f_flood_land_set(first_centre);
}

// Order keys waiting to be taken, smallest first: one bit per key. A key is added at most once
// between two emptyings, so this takes them in the order a priority queue would.
class Key_queue
{
public:
    bool empty() const { return m_size == 0; }
    void push(int key)
    {
        const int word = key >> 6;
        m_bits[size_t(word)] |= uint64_t(1) << (key & 63);
        m_lowest_word = std::min(m_lowest_word, word);
        ++m_size;
    }
    // The smallest key, taken out.
    int pop()
    {
        while (m_bits[size_t(m_lowest_word)] == 0)
            ++m_lowest_word;
        uint64_t& bits = m_bits[size_t(m_lowest_word)];
        const int key = m_lowest_word * 64 + __builtin_ctzll(bits);
        bits &= bits - 1;
        --m_size;
        return key;
    }

private:
    static constexpr int k_words = (Keyed_marks::k_keys + 63) / 64;
    std::vector<uint64_t> m_bits = std::vector<uint64_t>(k_words, 0);
    int m_lowest_word = k_words;
    int m_size = 0;
};

// The working set of an island's growth: the open tiles by order key, smallest first.
struct Island_work
{
    static constexpr unsigned k_open = 1, k_done = 2;
    Keyed_marks open_or_done;
    Key_queue open;
    std::vector<CBPT> tile = std::vector<CBPT>(Keyed_marks::k_keys);
    std::vector<int> budget = std::vector<int>(Keyed_marks::k_keys);

    void f_open(CBPT t, int b)
    {
        const int key = t.f_order_key();
        open_or_done.f_set(t, k_open);
        tile[size_t(key)] = t;
        budget[size_t(key)] = b;
        open.push(key);
    }
};

// Random start of an island's centre: one value of `range` tiles from `offset`, or the middle.
void island_range(int usable, int margin, int& range, int& offset)
{
    range = usable - 2 * margin;
    offset = margin;
    if (range < 1) {
        range = 1;
        offset = usable / 2;
    }
}

bool Generator::f_land_pass(int islands, int size, CBPT& first_centre)
{
    const int margin = 2 * size / 3;
    int range_x, off_x, range_y, off_y;
    island_range(CMap::m_usable_w, margin, range_x, off_x);
    island_range(CMap::m_usable_h, margin, range_y, off_y);
    CMap::m_land_tiles_Q = 0;
    for (int i = 0; i < islands; ++i) {
        const int r1 = std::rand();
        const int r2 = std::rand();
        const int y = r1 % range_y + off_y + CMap::m_border_h__in__screen;
        const int x = CMap::m_x_shift + off_x + r2 % range_x + CMap::m_border_w__in__screen - half_up(y);
        m_owner.spawnIsland(CBPT(x, y), size, true);
        if (i == 0 || CBPT(x, y) < first_centre)
            first_centre = CBPT(x, y);
    }
    return float(CMap::m_usable_w * CMap::m_usable_h) * 0.3f < float(CMap::m_land_tiles_Q);
}

// The start tile and the land connected to it; the set does not depend on the order of the walk.
void Generator::f_flood_land_set(CBPT from)
{
    m_marks.f_begin();
    std::vector<CBPT> reached{from};
    m_marks.f_set(from, 1);
    for (size_t i = 0; i < reached.size(); ++i)
        for_each_neighbour(reached[i], 1, [&](CBPT n) {
            if (owner(n) <= k_land_max && !m_marks.f_has(n)) {
                m_marks.f_set(n, 1);
                reached.push_back(n);
            }
        });
    m_land.clear();
    m_land.reserve(reached.size());
    for (const CBPT t : reached)
        m_land.f_append(t);
    m_land.f_sort();
}

void Generator::f_centre_land()
{
    int ymin = 9999, ymax = 0;
    for (CBPT t : m_land) {
        ymin = std::min<int>(ymin, t.y);
        ymax = std::max<int>(ymax, t.y);
    }
    const int dy = CMap::m_border_h__in__screen + (CMap::m_usable_h - (ymin + ymax)) / 2 - 1;
    Extent v{126, 0, 0, 0};
    for (CBPT t : m_land) {
        const int value = t.x - CMap::m_x_shift + (dy + t.y) / 2;
        if (value < v.min)
            v.min = value, v.min_x = t.x;
        if (value > v.max)
            v.max = value, v.max_x = t.x;
    }
    const int dx = CMap::m_border_w__in__screen + (CMap::m_usable_w - (v.min + v.max)) / 2 - 1;
    const bool moves = (dx != 0 || dy != 0) && dx + v.min_x >= 0 && dy + ymin >= 0 && dx + v.max_x < CMap::m_w &&
                       dy + ymax < CMap::m_h;
    if (!moves)
        return;
    // Sources are cleared before any destination is written, so the move reads as from a copy.
    const CMap before = m_owner;
    auto moved = [&](int x, int y) {
        return x + dx >= 1 && x + dx < CMap::m_w && y + dy >= 1 && y + dy < CMap::m_h;
    };
    for (int x = 1; x < CMap::m_w; ++x)
        for (int y = 1; y < CMap::m_h; ++y)
            if (moved(x, y))
                m_owner.f_at(x, y) = E_map_color::e_sea;
    for (int x = 1; x < CMap::m_w; ++x)
        for (int y = 1; y < CMap::m_h; ++y)
            if (moved(x, y)) {
                const uint8_t b = before.f_at(x, y);
                m_owner.f_at(x + dx, y + dy) = b == E_map_color::e_outside ? uint8_t(E_map_color::e_sea) : b;
            }
    CTile_set shifted;
    shifted.reserve(m_land.size());
    for (CBPT t : m_land)
        shifted.f_append(CBPT(t.x + dx, t.y + dy));
    shifted.f_sort();
    m_land = std::move(shifted);
}

CBPT Generator::f_seed_candidate()
{
    CBPT candidate;
    for (int i = 0; i < 9999; ++i) {
        candidate = CBPT::f_from_packed(m_owner.get_random_hex_pos(1, false));
        if (owner_or_outside(candidate) == E_map_color::e_no_owner)
            break;
    }
    return candidate;
}

// Among the tiles with the largest distance (walked from the last key to the first) one is drawn
// when there are several. `best` := that distance; false with an empty distance map.
bool farthest_candidate(const Distance_map& dist, int& best, CBPT& found)
{
    // The largest distance first, then its tiles in the order of the walk; no distance counts as
    // below 0, so with none above 0 the tiles at 0 are the candidates.
    constexpr int k_cells = CMap::k_columns * CMap::k_rows;
    const int* values = dist.f_data();
    int largest = 0;
    for (int i = 0; i < k_cells; ++i)
        largest = std::max(largest, values[i]);
    static std::vector<CBPT> keys;
    keys.clear();
    for (int i = k_cells - 1; i >= 0; --i)
        if (values[i] == largest)
            keys.push_back(CBPT(i / CMap::k_rows, i % CMap::k_rows));
    best = largest;
    if (keys.empty())
        return false;
    found = keys.size() >= 2 ? keys[draw_mod(int(keys.size()))] : keys[0];
    return true;
}

Tile_set Generator::f_first_level(CBPT candidate, bool with_neighbour)
{
    Tile_set level{candidate};
    if (!with_neighbour)
        return level;
    std::vector<CBPT> land;
    for_each_neighbour(candidate, 0, [&](CBPT n) {
        if (owner(n) <= k_land_max)
            land.push_back(n);
    });
    if (land.size() >= 2)
        level.insert(land[draw_mod(int(land.size()))]);
    else if (land.size() == 1)
        level.insert(land[0]);
    return level;
}

// Breadth-first distances over land, stopping at tiles already as near to an earlier position.
// The order inside a level does not change the result, so levels are plain lists of grid cells.
void Generator::f_sweep(Distance_map& dist, const Tile_set& first_level)
{
    ++m_sweep_id;
    std::vector<int>& level = m_sweep_level;
    std::vector<int>& next = m_sweep_next;
    level.clear();
    for (CBPT t : first_level) {
        level.push_back(t.x * CMap::k_rows + t.y);
        f_mark_joined(level.back(), 0);
    }
    for (int distance = 0; !level.empty(); ++distance) {
        next.clear();
        for (const int cell : level) {
            Sweep_mark& mark = m_sweep_marks[size_t(cell)];
            if (mark.m_visited == m_sweep_id)
                continue;
            mark.m_visited = m_sweep_id;
            int& d = dist.at_cell(cell);
            if (d >= 0 && d <= distance)
                continue;
            d = distance;
            const Neighbours& around = m_neighbours->f_around(cell);
            for (int i = 0; i < around.m_count; ++i) {
                const int c = around.m_cells[i];
                const Sweep_mark& n = m_sweep_marks[size_t(c)];
                const bool queued = n.m_joined_sweep == m_sweep_id && n.m_joined_level >= distance;
                if (m_owner.m_cells[c] <= k_land_max && !queued && n.m_visited != m_sweep_id) {
                    f_mark_joined(c, distance + 1);
                    next.push_back(c);
                }
            }
        }
        level.swap(next);
    }
}

// One breadth-first walk from a tile just taken by player p lowers every other player's distances
// to it. Each map holds exact land distances to that player's tiles, so the tiles a separate sweep
// would lower are those nearer to the new tile, and the shortest paths to them run through tiles
// that are lowered too: the walk goes on from a tile only while it lowers some map.
void Generator::f_sweep_others(Distance_table& dist, int p, CBPT from)
{
    // The walk's queue holds each cell at most once; a cell is written at the tail before the
    // test whether it is new, so that the walk does not branch on it.
    const int walk = ++m_walk_id;
    int* visited = m_walk_visited.data();
    int* queue = m_walk_queue.data();
    int tail = 0;
    queue[tail++] = from.x * CMap::k_rows + from.y;
    visited[queue[0]] = walk;
    for (int head = 0, distance = 0; head < tail; ++distance) {
        // Every other player's distance drops to this one where it was larger or missing; p's
        // own lane is capped by k_none, which lowers nothing.
        Distance_table::Lanes cap;
        for (int i = 0; i < Distance_table::k_lanes; ++i)
            cap[i] = i == p ? Distance_table::k_none : int16_t(std::min(distance, Distance_table::k_none - 1));
        for (const int level_end = tail; head < level_end; ++head) {
            const int cell = queue[head];
            Distance_table::Lanes& d = dist.at_cell(cell);
            const Distance_table::Lanes lowers = cap < d;
            if (!any_lane(lowers))
                continue;
            d = lowers ? cap : d;
            const Neighbours& around = m_land_neighbours[size_t(cell)];
            for (int k = 0; k < around.m_count; ++k) {
                const int c = around.m_cells[k];
                queue[tail] = c;
                tail += visited[c] != walk;
                visited[c] = walk;
            }
        }
    }
}

// The land neighbours of every land cell, in the order of m_neighbours; land stays land while
// the players divide it.
void Generator::f_make_land_neighbour_table()
{
    for (int cell = 0; cell < CMap::k_columns * CMap::k_rows; ++cell) {
        Neighbours& land = m_land_neighbours[size_t(cell)];
        land.m_count = 0;
        if (m_owner.m_cells[cell] > k_land_max)
            continue;
        const Neighbours& around = m_neighbours->f_around(cell);
        for (int i = 0; i < around.m_count; ++i)
            if (m_owner.m_cells[around.m_cells[i]] <= k_land_max)
                land.m_cells[land.m_count++] = around.m_cells[i];
    }
}

void Generator::f_mark_joined(int cell, int level)
{
    Sweep_mark& mark = m_sweep_marks[size_t(cell)];
    mark.m_joined_sweep = m_sweep_id;
    mark.m_joined_level = level;
}

// The seed is placed first, without an owner in the end; every later position is the land tile
// farthest from those placed since the seed.
void Generator::f_place_starts()
{
    enum class State { seed, second, spread };
    int n = CMap::m_land_tiles_Q;
    if (m_P > 1) {
        n /= 9 * m_P;
        if (n >= 3)
            n = draw_mod(n - 1) + 1;
    }
    const int per = m_no_owner && n > 1 ? n : 1;
    m_positions.clear();
    Distance_map dist;
    int best = 999999;
    State state = State::seed;
    for (int p = 0; p < m_P; ++p) {
        for (int k = 0; k < per; ++k) {
            CBPT candidate;
            if (state == State::seed)
                candidate = f_seed_candidate();
            else
                farthest_candidate(dist, best, candidate);
            if (best < 2)
                return;
            owner(candidate) = static_cast<uint8_t>(m_P - p);
            m_positions.push_back(candidate);
            if (p != m_P - 1 || k != per - 1) {
                if (state == State::second) {
                    dist.clear();
                    owner(m_positions.front()) = E_map_color::e_no_owner;
                    state = State::spread;
                }
                f_sweep(dist, f_first_level(candidate, state != State::seed));
            }
            if (state == State::seed) {
                state = State::second;
                --k; // the first real position is placed as p = 0, k = 0 again
            }
        }
    }
}

bool Generator::f_trim()
{
    const int L = int(m_positions.size());
    if (m_P <= 0 || L - 1 < m_P)
        return false;
    m_Z = (L - 1) / m_P;
    const int keep = m_P * m_Z + 1;
    for (int i = keep; i < L; ++i)
        owner(m_positions[i]) = E_map_color::e_no_owner;
    m_positions.resize(keep);
    return true;
}

void Generator::f_grow_small_provinces()
{
    const int L = int(m_positions.size());
    auto colour_of = [&](int i) { return m_P - (i - 1) / m_Z; };
    for (int i = 1; i < L; ++i)
        owner(m_positions[i]) = static_cast<uint8_t>(colour_of(i));
    std::vector<int> sizes(m_P + 2);
    sizes[0] = draw_mod(100) < 50 ? 3 : 2;
    for (int j = 1; j <= m_P + 1; ++j)
        sizes[j] = sizes[j - 1] + (draw_mod(100) < 50 ? 1 : 0);
    sizes[m_P + 1] = sizes[m_P] + 1;
    for (int i = 1; i < L; ++i) {
        const int c = colour_of(i);
        int budget = sizes[c];
        if (sizes[c] < sizes[c + 1] && std::rand() % 2 == 0)
            ++budget;
        f_grow_one_province(m_positions[i], c, budget);
    }
}

// Four phases of growth from the entry; even phases keep each tile with a chance of one half.
void Generator::f_grow_one_province(CBPT entry, int colour, int budget)
{
    owner(entry) = static_cast<uint8_t>(colour);
    Tile_set own{entry};
    Tile_set next{entry};
    --budget;
    for (int phase = 0; phase < 4; ++phase) {
        const bool even = phase % 2 == 0;
        if (!even)
            next = own;
        while (!next.empty()) {
            const Tile_set current = std::move(next);
            next.clear();
            for (CBPT t : current) {
                for_each_neighbour(t, 0, [&](CBPT n) {
                    if (owner(n) != E_map_color::e_no_owner || own.count(n) || next.count(n))
                        return;
                    if (budget < 1 || m_owner.f_negbour_presented(n, colour, own) != 0)
                        return;
                    if (even && std::rand() % 2 == 1)
                        return;
                    own.insert(n);
                    next.insert(n);
                    owner(n) = static_cast<uint8_t>(colour);
                    --budget;
                });
            }
        }
    }
}

// Players take tiles in turns, each the frontier tile farthest from the others, until one cannot.
void Generator::f_divide_big_provinces()
{
    const int P = m_P;
    const int L = int(m_positions.size());
    Distance_table dist(P);
    // The fronts as flat sets in tile order; the player that took each tile, by grid cell.
    std::vector<CTile_set> front(P);
    std::vector<int> taken_by(size_t(CMap::k_columns * CMap::k_rows), -1);
    f_make_land_neighbour_table();
    // As CMap::f_negbour_player_presented(t, tiles of p) != 0: a playable neighbour of a player
    // colour that p did not take. The land neighbours are the playable ones of a land colour.
    const auto next_to_other_player = [&](CBPT t, int p) {
        const Neighbours& around = m_land_neighbours[size_t(t.x * CMap::k_rows + t.y)];
        for (int i = 0; i < around.m_count; ++i) {
            const int c = around.m_cells[i];
            if (m_owner.m_cells[c] != E_map_color::e_no_owner && taken_by[size_t(c)] != p)
                return true;
        }
        return false;
    };
    std::vector<CBPT> last(P);
    std::vector<bool> has_last(P);
    for (int i = 1; i <= std::min(P, L - 1); ++i)
        owner(m_positions[i]) = E_map_color::e_no_owner;
    int mode = 2;
    int count = 1;
    for (;;) {
        std::fill(has_last.begin(), has_last.end(), false);
        bool failed = false;
        for (int p = 0; p < P && !failed; ++p) {
            while (count > 0) {
                bool found = false;
                CBPT candidate;
                if (mode == 2) {
                    found = P - p < L;
                    if (found)
                        candidate = m_positions[P - p];
                } else {
                    int best = 0;
                    for (CBPT t : front[p]) {
                        if (next_to_other_player(t, p))
                            continue;
                        const int d = dist.at(p, t);
                        if (d < 0 || d > best) {
                            candidate = t;
                            found = true;
                            if (d >= 0)
                                best = d;
                        }
                    }
                }
                if (!found) {
                    failed = true;
                    break;
                }
                last[p] = candidate;
                has_last[p] = true;
                for (CTile_set& f : front)
                    f.erase(candidate);
                owner(candidate) = static_cast<uint8_t>(p + 1);
                if (in_grid(candidate))
                    taken_by[size_t(candidate.x * CMap::k_rows + candidate.y)] = p;
                --count;
                for_each_neighbour(candidate, 0, [&](CBPT n) {
                    if (owner(n) == E_map_color::e_no_owner)
                        front[p].insert(n);
                });
                f_sweep_others(dist, p, candidate);
            }
            if (failed)
                break;
            if (mode == 1) {
                const float share = float(CMap::m_land_tiles_Q * (p + 1) / P);
                count = std::max(1, int(share / 33.0f + 1.0f));
            } else {
                count = 1;
            }
        }
        if (failed) {
            for (int p = 0; p < P; ++p)
                if (has_last[p])
                    owner(last[p]) = E_map_color::e_no_owner;
            return;
        }
        mode = std::max(0, mode - 1);
    }
}

// Floods the provinces of every colour over the land set; fair when each player has one of two
// tiles or more.
bool Generator::f_find_provinces()
{
    // A province is the connected land of one colour; each colour's list is in the order of the
    // provinces' first tiles.
    m_provinces.assign(m_P + 1, {});
    constexpr unsigned k_land = 1, k_taken = 2;
    m_marks.f_begin();
    for (CBPT t : m_land)
        m_marks.f_set(t, k_land);
    std::vector<CBPT> province;
    for (CBPT t : m_land) {
        const int c = owner(t);
        if (c == E_map_color::e_no_owner || c > k_land_max || c > m_P || m_marks.f_value(t) != k_land)
            continue;
        province.assign(1, t);
        m_marks.f_set(t, k_taken);
        for (size_t i = 0; i < province.size(); ++i)
            for_each_neighbour(province[i], 0, [&](CBPT n) {
                if (owner(n) == c && m_marks.f_value(n) == k_land) {
                    m_marks.f_set(n, k_taken);
                    province.push_back(n);
                }
            });
        std::sort(province.begin(), province.end());
        m_provinces[c].emplace_back(province.begin(), province.end());
    }
    for (int c = 1; c <= m_P; ++c) {
        const auto& list = m_provinces[c];
        if (std::none_of(list.begin(), list.end(), [](const Tile_set& p) { return p.size() >= 2; }))
            return false;
    }
    return true;
}

void Generator::f_place_capitals()
{
    for (int c = 1; c <= m_P; ++c)
        for (const Tile_set& province : m_provinces[c]) {
            const int s = int(province.size());
            if (s < 2)
                continue;
            unit(*std::next(province.begin(), draw_mod(s - 1))) = EM::e_capital;
        }
}

uint8_t Generator::f_creep_for(CBPT t, bool coastal_anyway) const
{
    return m_owner.f_land_presented_Q(t) < 4 || coastal_anyway ? EM::e_zombi1 : EM::e_tree;
}

// A player's quota q decides: q > 0 fills the first tiles, q = 0 draws, q < 0 skips chosen tiles.
void Generator::f_place_province_creeps()
{
    for (int c = 1; c <= m_P; ++c)
        for (const Tile_set& province : m_provinces[c]) {
            const int s = int(province.size());
            if (s < 2)
                continue;
            const CPlayer_Info* player = gpGI->f_player(c);
            int q = player && player->m_bl_human ? gpGI->m_bot_level_setting - 2 : 3 - c;
            int threshold = s / 10;
            int remaining = s;
            for (CBPT t : province) {
                const bool chosen = remaining > 1 ? (draw_mod(remaining) < threshold || q > 0) : true;
                if (chosen && unit(t) == EM::e_empty) {
                    if (q >= 0)
                        unit(t) = f_creep_for(t, q == 2);
                    if (q > 0)
                        --q;
                    else if (q == 0)
                        --threshold;
                    else
                        ++q;
                }
                --remaining;
            }
        }
}

void Generator::f_place_free_creeps()
{
    for (CBPT t : m_land)
        if (owner(t) == E_map_color::e_no_owner && unit(t) == EM::e_empty && draw_mod(10) == 0)
            unit(t) = f_creep_for(t, false);
}

bool Generator::f_attempt()
{
    gf_fit_map_sizes_to_usable();
    m_neighbours = &Neighbour_tables::f_current();
    m_owner.f_map_create_simple_resize_and_reset(false);
    f_make_land();
    f_centre_land();
    m_units.f_map_create_simple_resize_and_reset(true);
    f_place_starts();
    const bool trimmed = f_trim();
    if (m_no_owner && trimmed)
        f_grow_small_provinces();
    if (!m_no_owner)
        f_divide_big_provinces();
    if (m_P >= 1 && !f_find_provinces())
        return false;
    f_place_capitals();
    f_place_province_creeps();
    f_place_free_creeps();
    return true;
}

// Land is made only in the land band (three tiles fewer per row than the usable width); a band that
// cannot hold more than 30 % of the area would make the land passes repeat for ever.
bool land_can_exceed_share()
{
    const int uw = std::min(CMap::m_usable_w, 223);
    const int uh = std::min(CMap::m_usable_h, 148);
    return uw > 3 && uh > 0 && float(uw * uh) * 0.3f < float((uw - 3) * uh);
}

// The grid holds 125 columns by 90 rows; larger sizes would write past it.
bool sizes_fit_grid()
{
    const int uw = std::min(CMap::m_usable_w, 223);
    const int uh = std::min(CMap::m_usable_h, 148);
    const int h = uh + 2 * CMap::m_border_h__in__screen;
    const int w = h / 2 + uw + 2 * CMap::m_border_w__in__screen;
    return h <= CMap::k_rows && w <= CMap::k_columns;
}

} // namespace

void gf_fit_map_sizes_to_usable()
{
    int& uw = CMap::m_usable_w;
    int& uh = CMap::m_usable_h;
    int& bw = CMap::m_border_w__in__screen;
    int& bh = CMap::m_border_h__in__screen;
    uh = std::min(uh, 148);
    uw = std::min(uw, 223);
    int h = uh + 2 * bh;
    int w = h / 2 + uw + 2 * bw;
    while (h > k_max_height || w > k_max_width) {
        if (w > k_max_width)
            (bw >= 2 ? bw : uw) -= 1;
        if (h > k_max_height)
            (bh >= 2 ? bh : uh) -= 1;
        h = uh + 2 * bh;
        w = h / 2 + uw + 2 * bw;
    }
    CMap::m_x_shift = h / 2;
    CMap::m_h = h;
    CMap::m_w = w;
    while (CMap::m_border_w__out_screen > 0 && w + 2 * CMap::m_border_w__out_screen > k_max_width)
        --CMap::m_border_w__out_screen;
    while (CMap::m_border_h__out_screen > 0 && h + 2 * CMap::m_border_h__out_screen > k_max_height)
        --CMap::m_border_h__out_screen;
    CMap::m_max_1h = h;
    CMap::m_max_1w = w;
}

void CMap::f_map_create_simple_resize_and_reset(bool unit_layer)
{
    for (int x = 0; x < m_w; ++x)
        for (int y = 0; y < m_h; ++y)
            f_at(x, y) = unit_layer ? uint8_t(EM::e_empty)
                                    : uint8_t(f_is_playable(x, y) ? E_map_color::e_sea : E_map_color::e_outside);
}

uint16_t CMap::get_random_hex_pos(int margin, bool accept_any)
{
    int range_x, off_x, range_y, off_y;
    island_range(m_usable_w, margin, range_x, off_x);
    island_range(m_usable_h, margin, range_y, off_y);
    for (int i = 0; i < 999; ++i) {
        const int y = std::rand() % range_y + off_y + m_border_h__in__screen;
        const int x = m_x_shift + m_border_w__in__screen + off_x + std::rand() % range_x - half_up(y);
        const CBPT t(x, y);
        if (in_grid(t) && (f_at(x, y) < E_map_color::e_sea || accept_any))
            return t.f_packed();
    }
    return 0;
}

void CMap::spawnIsland(CBPT centre, int size, bool free_land)
{
    if (!gpGI)
        return;
    // The open tiles are taken smallest first in tile order, each with the budget it was opened
    // with; a tile once opened is never opened again.
    static Island_work work;
    const Neighbour_tables& neighbours = Neighbour_tables::f_current();
    work.open_or_done.f_begin();
    work.f_open(centre, size);
    const int bw = m_border_w__in__screen;
    const int bh = m_border_h__in__screen;
    while (!work.open.empty()) {
        const int key = work.open.pop();
        const CBPT t = work.tile[size_t(key)];
        const int b = work.budget[size_t(key)];
        work.open_or_done.f_set(t, Island_work::k_done);
        const int chance = size < 7 || b > 5 ? size : std::max(2 * b, 2);
        const int x = t.x, y = t.y;
        const int row_start = m_x_shift - half_up(y);
        const int left = row_start + bw + 1;
        int edge = -2;
        if (y >= bh && y < m_max_1h - bh && x >= left && x < left + m_usable_w)
            edge = std::min({y - bh - 1, m_max_1h - bh - y, left + m_usable_w - x, x - row_start + bw});
        const int divisor = edge < 2 ? (3 - edge) * b : chance;
        if (draw_mod(divisor) > b)
            continue;
        if (!in_grid(t) || f_at(x, y) != E_map_color::e_sea)
            continue;
        if (f_in_area(x, y, 1, 0)) {
            ++m_land_tiles_Q;
            f_at(x, y) = free_land ? uint8_t(E_map_color::e_no_owner) : uint8_t(draw_mod(gpGI->m_players_Q) + 1);
        }
        if (b >= 2) {
            const Neighbour_tiles& around = neighbours.f_around_shrunk(t);
            for (int i = 0; i < around.m_count; ++i)
                if (!work.open_or_done.f_has(around.m_tiles[i]))
                    work.f_open(around.m_tiles[i], b - 1);
        }
    }
}

bool CMap::f_map_create_2(bool no_owner_tiles_allowed)
{
    if (!g_p_GSS_start || !gpGI)
        return false;
    const int players = gpGI->m_players_Q;
    if (players < 0 || players > 8 || !sizes_fit_grid() || !land_can_exceed_share())
        return false;
    m_creep_type = static_cast<uint8_t>(draw_mod(2));
    g_Game_Rules__current.m_pictures[EM::e_tree] = m_creep_type == 1 ? "palm" : "tree";
    Generator generator(*this, g_p_GSS_start->m_map_units, no_owner_tiles_allowed, players);
    bool fair = false;
    auto started = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < k_attempts && !fair; ++attempt) {
        started = std::chrono::steady_clock::now();
        fair = generator.f_attempt();
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count();
    g_ms_map_creation_my_time = int(std::max<long long>(1, std::min<long long>(65533, ns / 8192)));
    return fair;
}

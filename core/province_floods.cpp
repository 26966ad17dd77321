// The breadth-first floods with which a command updates the provinces, and their visit generation.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"

#include <algorithm>
#include <cstring>

void CGame_Step_Changes::f_influence_map__visited_tiles_a_counter_check()
{
    if (m_visit_generation == -2) {
        std::memset(m_visited_stamp_map, 0, sizeof m_visited_stamp_map);
        m_visit_generation = 1;
        return;
    }
    // Wraps from INT_MAX to INT_MIN without signed overflow, so one cycle uses every value but 0 and -1.
    m_visit_generation = static_cast<int>(static_cast<unsigned>(m_visit_generation) + 1u);
}

namespace {
int stamp_index(int x, int y) { return x * CCountries_id_map::k_rows + y; }
uint16_t queue_word(int x, int y) { return static_cast<uint16_t>(x | (y << 8)); }

// Money change of a tile for its province; unit types outside 1..34 bring nothing.
int tile_money_change(CGame_Step_Changes& gsc, int x, int y, int type)
{
    return type >= 1 && type < EM::k_types_Q ? gsc.f_get_unit_money_change_on_tile(uint8_t(x), uint8_t(y)) : 0;
}

// Puts a part's tiles (x * 256 + y) in ascending order; the large parts by two counting passes, by
// row and then by column.
void sort_part_tiles(std::vector<uint16_t>& tiles)
{
    if (tiles.size() < 64) {
        std::sort(tiles.begin(), tiles.end());
        return;
    }
    static std::vector<uint16_t> buffer;
    buffer.resize(tiles.size());
    const auto pass = [](const std::vector<uint16_t>& from, std::vector<uint16_t>& to, int shift) {
        size_t starts[257] = {};
        for (const uint16_t t : from)
            ++starts[((t >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b)
            starts[b + 1] += starts[b];
        for (const uint16_t t : from)
            to[starts[(t >> shift) & 0xFF]++] = t;
    };
    pass(tiles, buffer, 0);
    pass(buffer, tiles, 8);
}

// The divided flood looks at the neighbours in its own order, which decides the last capital it meets.
constexpr int k_divided_dx[6] = {-1, -1, 0, 0, 1, 1};
constexpr int k_divided_dy[6] = {0, 1, -1, 1, -1, 0};

// Queues the not yet visited neighbours of (x, y), in the order of the offsets dx, dy, that belong
// to the owner `colour`.
template <typename Enqueue>
void enqueue_unvisited_neighbours_of_owner(const CMap& owners, int x, int y, uint8_t colour, const int* stamps,
                                           int generation, const int* dx, const int* dy, Enqueue enqueue)
{
    for (int d = 0; d < 6; ++d) {
        const int nx = x + dx[d];
        const int ny = y + dy[d];
        if (!gf_in_grid_in_use(nx, ny))
            continue;
        const uint8_t code = owners.f_at(nx, ny);
        if (code <= 124 && stamps[stamp_index(nx, ny)] != generation && code == colour)
            enqueue(nx, ny);
    }
}
} // namespace

void CGame_Step_Changes::EFUFM_flood_update_divided_Final_Map(uint8_t x, uint8_t y)
{
    const CGame_Step_Full* current = f_current_step();
    if (!current || !gf_in_grid_in_use(x, y))
        return;
    const CMap& owners = current->m_step.m_map_color;
    const CMap& units = current->m_step.m_map_units;
    CFlood_province& acc = m_flood_province;
    int head = 0;
    int tail = 0;
    auto enqueue = [&](int qx, int qy) {
        m_visited_stamp_map[stamp_index(qx, qy)] = m_visit_generation;
        m_flood_queue[tail++] = queue_word(qx, qy);
    };
    enqueue(x, y);
    while (head < tail) {
        const int tx = m_flood_queue[head] & 0xFF;
        const int ty = m_flood_queue[head] >> 8;
        ++head;
        ++acc.m_tiles_Q;
        acc.m_part_tiles.push_back(gf_province_id(tx, ty));
        const int t = units.f_at(tx, ty);
        if (t == EM::e_farm)
            ++acc.m_farms_Q;
        if (t == EM::e_capital)
            acc.m_capital = CBPT(tx, ty);
        if (gf_is_tower_type(t))
            ++acc.m_towers_Q;
        acc.m_net_income += tile_money_change(*this, tx, ty, t);
        acc.m_box.f_take(tx, ty);
        enqueue_unvisited_neighbours_of_owner(owners, tx, ty, acc.m_color, m_visited_stamp_map, m_visit_generation,
                                              k_divided_dx, k_divided_dy, enqueue);
    }
    // Each tile is queued once; kept ascending, as an ordered set would hold them.
    sort_part_tiles(acc.m_part_tiles);
    acc.m_part_tiles.erase(std::unique(acc.m_part_tiles.begin(), acc.m_part_tiles.end()), acc.m_part_tiles.end());
}

void CGame_Step_Changes::EFUFM_flood_update_Final_Map(uint8_t x, uint8_t y)
{
    CGame_Step_Full* current = f_current_step();
    if (!current || !gf_in_grid_in_use(x, y))
        return;
    CMap& owners = current->m_step.m_map_color;
    CMap& units = current->m_step.m_map_units;
    auto& list = current->m_countries_list;
    CCountries_id_map& ids = current->m_countries_id_map;
    CFlood_province& acc = m_flood_province;
    acc.m_province_tiles.clear();
    acc.m_tiles_with_border.clear();
    f_influence_map__visited_tiles_a_counter_check();
    int head = 0;
    int tail = 0;
    auto enqueue = [&](int qx, int qy) {
        m_visited_stamp_map[stamp_index(qx, qy)] = m_visit_generation;
        m_flood_queue[tail++] = queue_word(qx, qy);
    };
    enqueue(x, y);
    const uint16_t own_id = gf_province_id(acc.m_capital.x, acc.m_capital.y);
    while (head < tail) {
        const int tx = m_flood_queue[head] & 0xFF;
        const int ty = m_flood_queue[head] >> 8;
        ++head;
        ids.f_id(tx, ty) = acc.m_id;
        ++acc.m_tiles_Q;
        acc.m_province_tiles.f_append(CBPT(tx, ty));
        const int t = units.f_at(tx, ty);
        if (t == EM::e_farm)
            ++acc.m_farms_Q;
        if (gf_is_tower_type(t))
            ++acc.m_towers_Q;
        if (t == EM::e_capital && !(CBPT(tx, ty) == acc.m_capital)) {
            // A second capital of the joined province: its money goes over and the capital disappears.
            const auto other = list.find(gf_province_id(tx, ty));
            const auto own = list.find(own_id);
            if (other != list.end() && own != list.end()) {
                gf_add_saturated(own->second.m_money, other->second.m_money);
                current->m_capitals_able_to_buy.erase(CBPT(tx, ty));
                list.erase(other);
            }
            units.f_at(tx, ty) = EM::e_empty;
        }
        acc.m_net_income += tile_money_change(*this, tx, ty, units.f_at(tx, ty));
        acc.m_box.f_take(tx, ty);
        enqueue_unvisited_neighbours_of_owner(owners, tx, ty, acc.m_color, m_visited_stamp_map, m_visit_generation,
                                              k_hex_dx, k_hex_dy, enqueue);
    }
    acc.m_province_tiles.f_sort();

    static CTile_set border;
    gf_flood_border_tiles(owners, acc.m_province_tiles, acc.m_color, acc.m_capital, border, acc.m_tiles_with_border,
                          false);
}

namespace {
// One bit per row of a column: every row of the grid fits.
using Column_rows = unsigned __int128;
static_assert(CMap::k_rows < 127, "a column's rows and the row below them fit in one word");

Column_rows row_bit(int y) { return Column_rows(1) << y; }

// The rows of column x next to a tile of the columns' tiles `rows` (index x + 1 holds column x):
// a tile's neighbours lie in its own column one row up and down, in the column before it on its
// row and the row above, and in the column after it on its row and the row below.
Column_rows neighbour_rows(const Column_rows* rows, int x)
{
    const Column_rows before = rows[x];
    const Column_rows same = rows[x + 1];
    const Column_rows after = rows[x + 2];
    return before | (before >> 1) | (same << 1) | (same >> 1) | after | (after << 1);
}

int rows_count(Column_rows rows) { return __builtin_popcountll(uint64_t(rows)) + __builtin_popcountll(uint64_t(rows >> 64)); }

// Calls visit(y) for every row set in `rows`, ascending.
template <typename Visit> void for_each_row(Column_rows rows, Visit visit)
{
    for (int half = 0; half < 2; ++half) {
        uint64_t word = uint64_t(rows >> (64 * half));
        while (word != 0) {
            visit(64 * half + __builtin_ctzll(word));
            word &= word - 1;
        }
    }
}
} // namespace

bool gf_flood_border_tiles(const CMap& owners, const CTile_set& tiles, uint8_t colour, CBPT capital, CTile_set& border,
                           CTile_set& tiles_and_border, bool own_land_outside_counts)
{
    const bool capital_known = !(capital.x == 0 && capital.y == 0) && gf_in_grid_in_use(capital.x, capital.y);
    const int excluded_alliance = capital_known ? gf_border_excluded_alliance(owners.f_at(capital.x, capital.y)) : 0;
    const CPlayable_area& area = CMap::f_playable_area();
    // The tiles by column, all of them and those of the owner, with room for an empty column on each side;
    // zero again outside a call.
    static Column_rows all_rows[CMap::k_columns + 3];
    static Column_rows own_rows[CMap::k_columns + 3];
    int first = CMap::k_columns;
    int last = -1;
    // A column's rows are gathered in two words while its tiles come one after another.
    int column = -1;
    uint64_t all_words[2] = {};
    uint64_t own_words[2] = {};
    const auto store_column = [&] {
        if (column < 0)
            return;
        all_rows[column + 1] |= Column_rows(all_words[0]) | (Column_rows(all_words[1]) << 64);
        own_rows[column + 1] |= Column_rows(own_words[0]) | (Column_rows(own_words[1]) << 64);
        all_words[0] = all_words[1] = own_words[0] = own_words[1] = 0;
    };
    for (const CBPT& tile : tiles) {
        if (!gf_in_grid_in_use(tile.x, tile.y))
            continue;
        if (tile.x != column) {
            store_column();
            column = tile.x;
            first = std::min(first, column);
            last = std::max(last, column);
        }
        const uint64_t bit = uint64_t(1) << (tile.y & 63);
        const int word = tile.y >> 6;
        all_words[word] |= bit;
        if (owners.f_at(tile.x, tile.y) == colour)
            own_words[word] |= bit;
    }
    store_column();
    // The border's rows of each column, then both sets written in order.
    static Column_rows border_rows[CMap::k_columns + 3];
    bool own_land_outside = false;
    size_t border_Q = 0;
    size_t union_Q = 0;
    const int x_first = std::max(first - 1, 0);
    for (int x = x_first; x <= last + 1; ++x) {
        // The owner's tiles among the tiles are passed over; any other neighbour is looked at.
        Column_rows rows = 0;
        for_each_row(neighbour_rows(all_rows, x) & ~own_rows[x + 1], [&](int y) {
            if (!gf_in_grid_in_use(x, y))
                return;
            const uint8_t code = owners.f_at(x, y);
            if (code == colour) {
                own_land_outside = own_land_outside_counts;
                return;
            }
            if (code > 124 || x == 0 || y == 0 || !area.f_contains(x, y))
                return;
            // An owner code above the players quantity counts as not allied.
            if ((gpGI && code > gpGI->m_players_Q) || gf_border_owner_allowed(code, excluded_alliance))
                rows |= row_bit(y);
        });
        border_rows[x + 1] = rows;
        border_Q += rows_count(rows);
        union_Q += rows_count(rows | all_rows[x + 1]);
    }
    const auto write = [&](CBPT* out, bool with_tiles) {
        for (int x = x_first; x <= last + 1; ++x)
            for_each_row(border_rows[x + 1] | (with_tiles ? all_rows[x + 1] : 0), [&](int y) { *out++ = CBPT(x, y); });
    };
    border.f_fill_in_order(border_Q, [&](CBPT* out) { write(out, false); });
    tiles_and_border.f_fill_in_order(union_Q, [&](CBPT* out) { write(out, true); });
    for (int x = x_first; x <= last + 1; ++x)
        all_rows[x + 1] = own_rows[x + 1] = border_rows[x + 1] = 0;
    return own_land_outside;
}

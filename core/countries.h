#pragma once
// Provinces: the province id of every tile and the province records.
#include "core/bpt.h"
#include "core/map.h"
#include "core/tile_set.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace E_update_provinces_money {
enum E_update_provinces_money : int {
    e_keep = 0,           // keep each province's money; start money for a new one
    e_take_pending = 1,   // also take the money of the loaded game's money table
};
}

// Bounding box of a province's tiles: smallest x, smallest y, largest x, largest y.
struct CProvince_box
{
    int8_t m_min_x = 127;
    int8_t m_min_y = 127;
    int8_t m_max_x = 0;
    int8_t m_max_y = 0;

    void f_take(int x, int y);
};

// One province, keyed by its id (the capital's x*256 + y).
class CCountries_List_E
{
public:
    int m_money = 0;
    uint16_t m_capital = 0;
    uint16_t m_tiles_Q = 0;
    uint16_t m_towers_Q = 0;
    uint16_t m_farms_Q = 0;
    int m_farm_allowance = 0;
    int m_net_income = 0;
    int m_income_without_soldiers = 0;
    uint8_t m_color = 0;
    CProvince_box m_box;
    std::vector<int> m_auto_move_values = std::vector<int>(6, 0);
    CTile_set m_tiles;
    CTile_set m_tiles_and_border;
    CTile_set m_border;
};

class CCountries_id_map
{
public:
    // Every tile position with coordinates of 0 to 127 has a cell, so any such position indexes this
    // grid and the work grids sized after it; the map's own grid (125 by 90) lies within.
    static constexpr int k_columns = 128;
    static constexpr int k_rows = 128;

    // Ids start at 0 (no province), so that no tile's id is ever read before it was written.
    CCountries_id_map();

    uint16_t& f_id(int x, int y) { return m_ids[x * k_rows + y]; }
    uint16_t f_id(int x, int y) const { return m_ids[x * k_rows + y]; }

    // Full rebuild of the current history entry's ids and provinces list from its layers.
    void refresh_countries_list(E_update_provinces_money::E_update_provinces_money mode);
    // Flood of the rebuild from (x, y) into the record the controller is building.
    void update(uint16_t x, uint16_t y);
    // Erases the province with id x*256 + y from the current snapshot's list.
    void f_delete_some_country(uint16_t x, uint16_t y);

    // 0 sea, outside, land without owner or cut off; 1 player land no capital reached; >= 257 a province.
    uint16_t m_ids[k_columns * k_rows];
    uint16_t m_id_in_progress = 0;
};

static_assert(CMap::k_columns <= CCountries_id_map::k_columns && CMap::k_rows <= CCountries_id_map::k_rows);

constexpr uint16_t gf_province_id(int x, int y) { return static_cast<uint16_t>(x * 256 + y); }

// Money and the statistics counters are ints, and a game file may hold any of them up to the int
// limits: sums of them are taken in 64 bits and stored saturated at +-INT_MAX (the file's money
// format holds no more).
constexpr int gf_saturated_int(long long value)
{
    return int(std::clamp<long long>(value, -INT_MAX, INT_MAX));
}
inline void gf_add_saturated(int& total, long long amount) { total = gf_saturated_int(total + amount); }

// The province's money after paying the price and `turns` turns of its net income changed by
// money_change.
constexpr long long gf_money_after_turns(const CCountries_List_E& province, int price, int money_change, int turns)
{
    return (long long)province.m_money - price + (long long)turns * ((long long)province.m_net_income + money_change);
}

// Whether the province can pay the price and still not run out of money within `turns` turns of
// its net income changed by the new unit's money change.
inline bool gf_province_can_pay(const CCountries_List_E& province, int price, int money_change, int turns)
{
    return province.m_money >= price && gf_money_after_turns(province, price, money_change, turns) >= 0;
}

// The alliance whose tiles a province of this owner leaves out of its border: that of a bot with an
// alliance while "Allowed to attack an ally" is off; 0 otherwise.
int gf_border_excluded_alliance(int owner);
// Whether a neighbour of this owner may join a border that leaves out the given alliance (0: none).
bool gf_border_owner_allowed(int owner, int excluded_alliance);
// Whether (x, y) lies in the part of the grids in use.
inline bool gf_in_grid_in_use(int x, int y)
{
    return x >= 0 && y >= 0 && x < CMap::m_w && y < CMap::m_h && x < CMap::k_columns && y < CMap::k_rows;
}

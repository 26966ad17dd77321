/*
 * Rebuilds the provinces of the current snapshot from its colour and unit layers. Tiles are first
 * marked 0 or 1, records whose capital is gone are dropped, and then floods from the capitals turn
 * the 1s they reach into province ids while summing tiles, towers, farms and income. A flood takes
 * its target from shared state, m_p_province_being_built and m_id_in_progress, so both must be set
 * before update runs. Borders follow from the finished tile sets, and only money is carried over
 * from an old record.
 */
#include "core/countries.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/online_game.h"

#include <cstring>
#include <vector>

// The box starts inverted (minimum 127, maximum 0), so the first tile must be able to set both
// ends, which rules out an else: (5, 7) gives 5, 7, 5, 7 and then (3, 9) gives 3, 7, 5, 9.
void CProvince_box::f_take(int x, int y)
{
    if (x < m_min_x) m_min_x = static_cast<int8_t>(x);
    if (y < m_min_y) m_min_y = static_cast<int8_t>(y);
    if (x > m_max_x) m_max_x = static_cast<int8_t>(x);
    if (y > m_max_y) m_max_y = static_cast<int8_t>(y);
}

CCountries_id_map::CCountries_id_map()
{
    std::memset(m_ids, 0, sizeof m_ids);
}

int gf_border_excluded_alliance(int owner)
{
    if (g_Game_Rules__current.m_switches[e_rule_attack_ally] || !gpGI)
        return 0;
    const CPlayer_Info* player = gpGI->f_player(owner);
    if (!player || player->m_bl_human)
        return 0;
    return player->m_ally_nr;
}

bool gf_border_owner_allowed(int owner, int excluded_alliance)
{
    if (excluded_alliance == 0)
        return true;
    const CPlayer_Info* player = gpGI ? gpGI->f_player(owner) : nullptr;
    return !player || player->m_ally_nr != excluded_alliance;
}

namespace {
// Classifies the tiles of the rows in use (id 0 or 1) and returns the capitals found.
std::set<CBPT> classify_tiles(CCountries_id_map& ids, const CGame_Step_Short& step)
{
    std::set<CBPT> capitals;
    for (int y = 1; y <= CMap::m_h - 2; ++y) {
        // Rows are skewed: with a shift of 40, row 10 starts at x 35 and rows 11 and 12 at 34.
        const int first = CMap::m_x_shift + (y >> 1) - y;
        for (int x = first; x < first + CMap::m_usable_w; ++x) {
            if (!gf_in_grid_in_use(x, y))
                continue;
            const uint8_t code = step.m_map_color.f_at(x, y);
            const bool no_province = code == E_map_color::e_no_owner || code > 124;
            // Overwriting the ids of the previous rebuild is what lets the flood work, since it
            // enters only tiles marked 1.
            ids.f_id(x, y) = no_province ? 0 : 1;
            if (!no_province && step.m_map_units.f_at(x, y) == EM::e_capital)
                capitals.insert(CBPT(x, y));
        }
    }
    return capitals;
}

void erase_provinces_without_capital(std::map<uint16_t, CCountries_List_E>& list, const std::set<CBPT>& capitals)
{
    for (auto it = list.begin(); it != list.end();) {
        // The id holds x in the high byte and y in the low one: 5130 is (20, 10).
        const CBPT capital(static_cast<int8_t>(it->first >> 8), static_cast<int8_t>(it->first & 0xFF));
        it = capitals.count(capital) ? std::next(it) : list.erase(it);
    }
}

void build_border(CCountries_List_E& province, const CMap& owners)
{
    province.m_tiles_and_border = province.m_tiles;
    const int excluded_alliance = gf_border_excluded_alliance(province.m_color);
    for (const CBPT& tile : province.m_tiles) {
        for (int d = 0; d < 6; ++d) {
            const CBPT n = CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(tile, d, 0, 0));
            if (n.x == 0 || n.y == 0)
                continue;
            const uint8_t code = owners.f_at(n.x, n.y);
            if (code != province.m_color && code < E_map_color::e_sea && gf_border_owner_allowed(code, excluded_alliance)) {
                province.m_border.f_append(n);
                province.m_tiles_and_border.f_append(n);
            }
        }
    }
    province.m_border.f_sort();
    province.m_tiles_and_border.f_sort();
}
} // namespace

void CCountries_id_map::refresh_countries_list(E_update_provinces_money::E_update_provinces_money mode)
{
    CGame_Step_Full* current = g_GS_Changes.f_current_step();
    if (!current)
        return;
    ++g_GS_Changes.m_provinces_refresh_Q;
    CCountries_id_map& ids = current->m_countries_id_map;
    const CGame_Step_Short& step = current->m_step;
    auto& list = current->m_countries_list;
    auto& pending_money = gf_online_turn().m_received_province_money;

    const std::set<CBPT> capitals = classify_tiles(ids, step);
    erase_provinces_without_capital(list, capitals);
    if (mode == E_update_provinces_money::e_take_pending)
        pending_money = g__LS.m_trans_provinces_money;

    const int farm_allowance = 2 * (gpGI ? gpGI->f_bot_level(g_current_Player_nr) : 0);
    // Capitals are taken in set order; where two share one connected area of a colour, the first
    // flood claims every tile of it.
    for (const CBPT& capital : capitals) {
        const int x = capital.x;
        const int y = capital.y;
        if (x <= 0 || x >= CMap::m_w - 1 || y <= 0 || y >= CMap::m_h - 1)
            continue;
        const uint16_t id = gf_province_id(x, y);
        ids.m_id_in_progress = id;
        int money = g_Game_Rules__current.m_start_money;
        if (const auto old = list.find(id); old != list.end()) {
            money = old->second.m_money;
            // The old record is erased so that list[id] below makes an empty one; update only
            // adds, so kept counters would be counted twice. For money, a pending amount in
            // e_take_pending mode wins over the old one, which wins over the start money.
            list.erase(old);
        }
        CCountries_List_E& province = list[id];
        province.m_capital = id;
        province.m_farm_allowance = farm_allowance;
        province.m_color = step.m_map_color.f_at(x, y);
        if (mode == E_update_provinces_money::e_take_pending) {
            if (const auto taken = pending_money.find(id); taken != pending_money.end())
                money = taken->second;
        }
        g_GS_Changes.m_p_province_being_built = &province;
        ids.update(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
        province.m_tiles.f_sort();
        build_border(province, step.m_map_color);
        province.m_money = money;
    }
    // The record lives in this snapshot's list; no later flood may write into it by accident.
    g_GS_Changes.m_p_province_being_built = nullptr;
    // Cleared in either mode, so amounts left over cannot reach a later rebuild.
    pending_money.clear();
}

void CCountries_id_map::update(uint16_t x, uint16_t y)
{
    CCountries_List_E* province = g_GS_Changes.m_p_province_being_built;
    const CGame_Step_Full* current = g_GS_Changes.f_current_step();
    if (!province || !current)
        return;
    const CMap& owners = current->m_step.m_map_color;
    const CMap& units = current->m_step.m_map_units;
    // An explicit stack in place of recursion: it reaches the same tiles, and the sums do not
    // depend on the order.
    static std::vector<uint16_t> pending;
    // The vector is static and keeps its memory between floods, so calls must not be nested and
    // each starts by emptying it.
    pending.clear();
    pending.push_back(gf_province_id(x, y));
    static constexpr int k_dx[6] = {1, -1, 1, 0, -1, 0};
    static constexpr int k_dy[6] = {0, 0, -1, -1, 1, 1};
    while (!pending.empty()) {
        const int tx = pending.back() >> 8;
        const int ty = pending.back() & 0xFF;
        pending.pop_back();
        // A tile can be stacked by several neighbours before it is taken; the id test lets only
        // the first pop count it, and the colour test stops the flood at another player's land.
        if (!gf_in_grid_in_use(tx, ty) || f_id(tx, ty) != 1 || owners.f_at(tx, ty) != province->m_color)
            continue;
        f_id(tx, ty) = m_id_in_progress;
        province->m_tiles.f_append(CBPT(tx, ty));
        ++province->m_tiles_Q;
        const int t = units.f_at(tx, ty);
        if (t == EM::e_farm)
            ++province->m_farms_Q;
        if (gf_is_tower_type(t))
            ++province->m_towers_Q;
        if (t >= 1 && t < EM::k_types_Q) {
            const int money_change = g_GS_Changes.f_get_unit_money_change_on_tile(uint8_t(tx), uint8_t(ty));
            // Changes of 1, 1 and -2, the last from a soldier's tile, give a net income of 0 but 2
            // without soldiers.
            province->m_net_income += money_change;
            if (!gf_is_soldier_type(t))
                province->m_income_without_soldiers += money_change;
        }
        province->m_box.f_take(tx, ty);
        for (int d = 0; d < 6; ++d) {
            const int nx = tx + k_dx[d];
            const int ny = ty + k_dy[d];
            if (gf_in_grid_in_use(nx, ny) && f_id(nx, ny) == 1)
                pending.push_back(gf_province_id(nx, ny));
        }
    }
}

void CCountries_id_map::f_delete_some_country(uint16_t x, uint16_t y)
{
    // Only the record goes; the tiles keep the erased id until ids are written again.
    if (CGame_Step_Full* current = g_GS_Changes.f_current_step())
        current->m_countries_list.erase(gf_province_id(x, y));
}

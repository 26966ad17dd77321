/*
 * Rates tiles of the current province as tower places and buys towers on them, a slice of work per
 * call. The setup gives the tiles their needs, queues them for evaluation and decides whether the
 * step is active. Each later call either rates queued tiles into the tower index or, with the
 * queue empty, buys at most one tower from the index. A purchase queues the tiles around it again,
 * so rating and buying alternate until queue and index are both empty. This state stays in
 * g_GS_Changes between calls, so the setup has to run first.
 */
#include "bots/bot_steps.h"

#include "core/countries.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "core/unit_record.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// Column 0 and row 0 lie outside, which lets a zero coordinate stand for "no tile".
bool in_map(CBPT t) { return t.x > 0 && t.y > 0 && t.x < CMap::m_w && t.y < CMap::m_h; }
int cell(CBPT t) { return CInfluence_maps::f_index(t.x, t.y); }
// There is no bounds test here or in the two readers below, so the tile must be a valid cell of
// the influence maps.
int threat_of(CBPT t) { return g_GS_Changes.m_influence_maps.m_threat[cell(t)]; }
int protection_of(CBPT t) { return g_GS_Changes.m_influence_maps.m_protection[cell(t)]; }
int object_protection_of(CBPT t) { return g_GS_Changes.m_influence_maps.m_protection_by_objects[cell(t)]; }
int price_of(int type) { return g_GS_Changes.f_get_unit_price___on_map(0, uint8_t(type)); }
int change_of(int type) { return g_GS_Changes.f_get_unit_support_on_map(0, uint8_t(type)); }
int tower_turns() { return gpGI ? gpGI->m_tower_lookahead_turns : 200; }

CBPT neighbour(CBPT t, int d) { return CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(t, d, 0, 0)); }

// Whether the province can pay the step from the existing price and change to the new ones.
bool can_afford_step(const CCountries_List_E& p, int price, int change, int existing_price, int existing_change)
{
    // An upgrade is tested for the difference alone: from a tower at 10 to one at 25 the price is
    // 15. Prices lose their sign, but the change keeps it, so going from -1 to -6 is tested as -5.
    return gf_province_can_pay(p, std::abs(price) - std::abs(existing_price), change - existing_change, tower_turns());
}

// For a tile holding a tower: that tower's price and money change; else zeros.
void existing_tower(CBPT t, int& type, int& price, int& change)
{
    // The type is set whatever stands on the tile, so callers still have to test it for being a
    // tower.
    type = g_GS_Changes.f_get_unit_type__on_map(t.x, t.y);
    const bool tower = gf_is_tower_type(type);
    price = tower ? price_of(type) : 0;
    change = tower ? change_of(type) : 0;
}

// The tie-breaking score of a place without an under-protected tile in reach.
int quiet_place_score(CBPT place, int sum)
{
    int farms = 0, land = 0, own = 0;
    for (int d = 0; d < 6; ++d)
    {
        const CBPT n = neighbour(place, d);
        const bool inside = in_map(n);
        const int owner = inside ? g_GS_Changes.f_get_color__on_map(n.x, n.y) : -1;
        const int unit = inside ? g_GS_Changes.f_get_unit_type__on_map(n.x, n.y) : -1;
        farms += unit == EM::e_farm;
        land += owner >= 15 && owner <= 124;
        own += owner == g_current_Player_nr;
    }
    // Fewer than five own neighbours give 2. With five or six, the sum is kept only when the farm
    // and land counts are equal: none of either keeps it, while one land neighbour and no farm
    // give 1.
    return own < 5 ? 2 : (farms == land ? sum : 1);
}

// Filled by scan_in_radius for rate_place. Once too_weak is set the scan has stopped early, so the
// other fields describe only part of the area.
struct Scan_result
{
    int sum = 0;
    bool under = false;
    bool covered = false;
    bool too_weak = false;
};

// The tiles of the province within the tower's radius of the place, as they bear on its rating.
Scan_result scan_in_radius(CBPT place, int type, uint16_t province_id)
{
    Scan_result r;
    const int radius = g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, 0, type);
    const int defence = g_GS_Changes.f_get_unit_defenc_value(uint8_t(type));
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    // Within the radius no coordinate differs by more than the radius.
    for (int j = std::max(1, place.x - radius); j <= std::min(CMap::k_columns - 1, place.x + radius); ++j)
        for (int i = std::max(1, place.y - radius); i <= std::min(CMap::k_rows - 1, place.y + radius); ++i)
        {
            // The loops cover a square; the distance test cuts it down to the hex radius. The
            // place itself, at distance 0, takes part.
            if (step->m_countries_id_map.f_id(j, i) != province_id || gf_distance_simple(place.x, place.y, j, i) > radius)
                continue;
            const CBPT t(j, i);
            const int* need = g_GS_Changes.m_ai2_tower_needs.f_find(t);
            // A tower on the place itself counts as well, so an upgrade gets past rate_place only
            // when some needy tile is under-protected.
            if (in_map(t) && gf_is_tower_type(step->m_step.m_map_units.f_at(j, i)))
                r.covered = true;
            // The best type is exempt because no later type could do better, so it is rated even
            // where the threat exceeds its defence.
            if (need && threat_of(t) > defence && type != gpGI->m_best_tower_type)
            {
                r.too_weak = true;
                return r;
            }
            if (need)
            {
                r.under = r.under || object_protection_of(t) < threat_of(t);
                r.sum += *need;
            }
        }
    return r;
}

// The tiles of the province with a need in the square a tower of the type on the place looks over,
// in tile order; the buffer is the next call's.
const std::vector<CBPT>& needy_tiles_around(CBPT place, int type, uint16_t province_id)
{
    static std::vector<CBPT> needy;
    needy.clear();
    const int radius = g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, 0, type);
    // Towers up to both radii apart can protect the same tile, so the places whose rating a
    // purchase may alter lie within this span. Radius 2 and a maximum of 3 give 6; for place.x 4
    // the columns then start at 1, not -2.
    const int span = radius + gpGI->m_max_protect_radius + 1;
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    // Column by column, so that the tiles come in tile order.
    for (int j = std::max(1, place.x - span); j <= std::min(CMap::k_columns - 1, place.x + span); ++j)
        for (int i = std::max(1, place.y - span); i <= std::min(CMap::k_rows - 1, place.y + span); ++i)
            if (step->m_countries_id_map.f_id(j, i) == province_id && g_GS_Changes.m_ai2_tower_needs.f_find(CBPT(j, i)))
                needy.emplace_back(j, i);
    return needy;
}

// Rates the place for tower type m; true when the place got its entry (or the search must stop).
enum class Rating { next_type, entered, failed };

// The result steers the caller's loop: next_type goes on to the following tower type, while failed
// ends the search and drops the place's entry.
Rating rate_place(const CCountries_List_E& p, CBPT place, int type, int e_price, int e_change)
{
    const int price = price_of(type);
    const int change = change_of(type);
    if (!can_afford_step(p, price, change, e_price, e_change))
        return Rating::failed;
    const uint16_t province_id = g_GS_Changes.m_ai2_current_province;
    Scan_result r = scan_in_radius(place, type, province_id);
    // This has to come before the sum is used, since an early stop leaves it partial.
    if (r.too_weak)
        return Rating::next_type;
    if (r.sum < 1)
        return Rating::failed;
    auto existing = g_GS_Changes.m_ai2_tower_index.find(place);
    if (existing != g_GS_Changes.m_ai2_tower_index.end() && r.sum >= existing->second.m_money_change)
        return Rating::failed;
    // An area without an under-protected tile gets a tower only if none stands in it yet and the
    // province has fewer towers than farms.
    if (!r.under && r.covered)
        return Rating::failed;
    if (!r.under)
    {
        if (p.m_towers_Q >= p.m_farms_Q)
            return Rating::failed;
        r.sum = quiet_place_score(place, r.sum);
    }
    const uint16_t* steps = g_GS_Changes.m_ai2_steps_map.f_find(place);
    // Fewer steps rank higher: 3 steps add 197, turning a sum of 21 into 218. A place missing from
    // the steps map gets no bonus.
    const int bonus = steps ? 200 - *steps : 0;
    g_GS_Changes.m_ai2_tower_index[place] =
        C_ai2___int_BYTE_int_int_set{r.sum + bonus, uint8_t(type), price, change, place, {},
                                     needy_tiles_around(place, type, province_id)};
    return Rating::entered;
}

bool evaluation_applies(const CCountries_List_E& p, CBPT place)
{
    // Type 0 means there is no such tower. The rating code uses gpGI without testing it and relies
    // on this check.
    if (!gpGI || gpGI->m_best_tower_type == 0 || gpGI->m_cheapest_tower_type == 0 || place.x == 0 || place.y == 0)
        return false;
    // The capital is packed as column * 256 + row, so 1284 is tile (5, 4). That tile and its
    // direct neighbours are refused.
    if (gf_distance_simple(place.x, place.y, p.m_capital / 256, p.m_capital % 256) <= 1)
        return false;
    const int unit = g_GS_Changes.f_get_unit_type__on_map(place.x, place.y);
    return unit == EM::e_empty || gf_is_tower_type(unit);
}

// One pass of the decision phase; false when it bought a tower or found nothing to buy.
bool decide_once(const CCountries_List_E& p)
{
    int best_score = 0, best_price = 99999, best_change = -99999;
    std::vector<CBPT> candidates;
    for (const auto& [tile, e] : g_GS_Changes.m_ai2_tower_index)
    {
        // An entry must be no worse than the best so far in all three values. After one with score
        // 30 at price 10, one with score 40 at price 20 is passed over.
        if (e.m_score < best_score || e.m_price > best_price || e.m_money_change < best_change)
            continue;
        int u, e_price, e_change;
        existing_tower(tile, u, e_price, e_change);
        // Money may have changed since the rating, so affordability is tested again.
        if (u == e.m_tower_type || !can_afford_step(p, e.m_price, e.m_money_change, e_price, e_change))
            continue;
        if (e.m_score > best_score)
        {
            candidates.clear();
            best_score = e.m_score;
            best_price = e.m_price;
            best_change = e.m_money_change;
        }
        candidates.push_back(tile);
    }
    if (candidates.empty())
    {
        // With the queue empty too, clearing the index ends the step.
        g_GS_Changes.m_ai2_tower_index.clear();
        return false;
    }
    while (!candidates.empty())
    {
        const auto pick = candidates.begin() + std::rand() % static_cast<int>(candidates.size());
        const CBPT tile = *pick;
        const C_ai2___int_BYTE_int_int_set entry = g_GS_Changes.m_ai2_tower_index.at(tile);
        // Bought onto the tile itself: from the treasury's (0, 0) an empty tile finds no paying province.
        if (g_GS_Changes.f_user_command(entry.m_tower_type, tile.x, tile.y, tile.x, tile.y))
        {
            g_GS_Changes.m_bl_ai2_tower_built = 1;
            // The scores around the new tower date from before the purchase, so these tiles are
            // rated again before the next decision.
            g_GS_Changes.m_ai2_tiles_to_evaluate = entry.m_covered_tiles;
            return false;
        }
        // A refused tile leaves both lists, or the next pass would pick it again.
        g_GS_Changes.m_ai2_tower_index.erase(tile);
        candidates.erase(pick);
    }
    return true;
}

} // namespace

namespace {

// What the map's queries give for a tile of the map: its layer's byte, read directly.
bool on_grid(CBPT t) { return in_map(t) && gf_in_grid_in_use(t.x, t.y); }

// The tile's tower need in the current province, whose record exists.
void update_tower_need(const CGame_Step_Full& step, CBPT place)
{
    if (place.x == 0 || place.y == 0)
        return;
    int need = 1;
    if (on_grid(place) && step.m_step.m_map_units.f_at(place.x, place.y) == EM::e_farm)
        need = g_GS_Changes.f_get_unit_support_on_map(place.x, place.y);
    bool border = false;
    for (int d = 0; d < 6 && !border; ++d)
    {
        const CBPT n = neighbour(place, d);
        const int owner = on_grid(n) ? step.m_step.m_map_color.f_at(n.x, n.y) : -1;
        border = owner >= 1 && owner <= 124 && owner != g_current_Player_nr;
    }
    // A threatened, under-protected border tile without a farm gets 1 + 10 + 10 + 10 = 31; if its
    // object protection equals the threat, it gets 21.
    need += (threat_of(place) > 0 ? 10 : 0) + (object_protection_of(place) < threat_of(place) ? 10 : 0) + (border ? 10 : 0);
    // The map holds positive needs only, so finding an entry is enough to tell that a tile
    // matters.
    if (need > 0)
        g_GS_Changes.m_ai2_tower_needs.f_set(place, need);
    else
        g_GS_Changes.m_ai2_tower_needs.erase(place);
}

} // namespace

void f_ai2__current_province_tile_tower_protect_needs__pt__update(CBPT place)
{
    if (gf_ai2_current_province_record())
        update_tower_need(*g_GS_Changes.f_current_step(), place);
}

void f_ai2__current_province_tile_tower__needs_index__update(CBPT place)
{
    const CCountries_List_E* p = gf_ai2_current_province_record();
    if (!p || !evaluation_applies(*p, place))
        return;
    int s, e_price, e_change;
    existing_tower(place, s, e_price, e_change);
    // On a tower tile the search starts one type higher, so that only upgrades are tried.
    s = gf_is_tower_type(s) ? s + 1 : 0;
    const CPlayer_Info* player = gpGI->f_player(g_current_Player_nr);
    // Up to level 2 the search ends at the cheapest type. A place already holding it starts above
    // top, so no type is tried and its entry is erased.
    const int top = player && player->m_bot_level > 2 ? gpGI->m_best_tower_type : gpGI->m_cheapest_tower_type;
    if (s <= 34 && s <= top)
        for (int m = s; m <= top; ++m)
        {
            if (!gf_is_tower_type(m))
                continue;
            const Rating r = rate_place(*p, place, m, e_price, e_change);
            if (r == Rating::entered)
                return;
            if (r == Rating::failed)
                break;
        }
    // Reached when no type earned an entry; an older one would otherwise stay up for purchase.
    g_GS_Changes.m_ai2_tower_index.erase(place);
}

void CGame_Step_Changes::f_ai2__step___06__build_a_tower__setup()
{
    if (!g_GS_Changes.m_ai2_uncovered_tiles.empty())
        f_ai2__test_ant_switch__under_uncovered_attack__mode(true);
    else
        g_GS_Changes.m_ai2_uncovered_mode = 0;
    g_GS_Changes.m_ai2_tower_needs.clear();
    g_GS_Changes.m_ai2_tower_index.clear();
    if (!gpGI)
    {
        g_GS_Changes.m_bl_ai2_province_active = 0;
        return;
    }
    // The rating takes its steps bonus from this map, so it is filled before tiles are evaluated.
    f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
    g_GS_Changes.m_ai2_tiles_to_evaluate.clear();
    // If not even the cheapest tower is affordable, no needs are recorded and the step ends up
    // inactive.
    if (const CCountries_List_E* p = gf_ai2_current_province_record();
        p && can_afford_step(*p, gpGI->m_cheapest_tower_price, gpGI->m_cheapest_tower_money_change, 0, 0))
    {
        for (const CBPT& t : p->m_tiles)
            update_tower_need(*g_GS_Changes.f_current_step(), t);
        g_GS_Changes.m_ai2_tiles_to_evaluate = p->m_tiles;
    }
    g_GS_Changes.m_bl_ai2_tower_built = 0;
    bool skip_limit = false;
    if (g_GS_Changes.m_ai2_uncovered_mode != 3)
    {
        for (const auto& [t, need] : g_GS_Changes.m_ai2_tower_needs)
            if (t.x >= 0 && t.y >= 0 && protection_of(t) < threat_of(t) && protection_of(t) != 255 && threat_of(t) != 255)
                g_GS_Changes.m_ai2_uncovered_tiles.insert(t);
        if (!g_GS_Changes.m_ai2_uncovered_tiles.empty())
            f_ai2__test_ant_switch__under_uncovered_attack__mode(false);
        if (g_GS_Changes.m_ai2_uncovered_mode == 2)
        {
            if (!g_GS_Changes.m_ai2_uncovered_tiles.empty())
                ++g_GS_Changes.m_ai2_progress_count;
            skip_limit = true;
        }
    }
    // When even the best tower's defence is below the highest uncovered threat, dropping the needs
    // makes the province inactive. Mode 2 skips this test.
    if (!skip_limit && gpGI->m_best_tower_defence < g_GS_Changes.m_ai2_uncovered_threat_max)
        g_GS_Changes.m_ai2_tower_needs.clear();
    g_GS_Changes.m_bl_ai2_province_active = g_GS_Changes.m_ai2_tower_needs.empty() ? 0 : 1;
}

void CGame_Step_Changes::f_ai2__step___06__build_a_tower()
{
    // Set again below only if work remains, so the early return leaves the step finished.
    g_GS_Changes.m_bl_ai2_province_active = 0;
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    const int player = g_current_Player_nr;
    // The player number indexes m_may_have, so its range is tested first.
    if (!step || player < 0 || player >= CGame_Step_Short::k_rows ||
        (step->m_step.m_may_have[player][EM::e_tower2] == 0 && step->m_step.m_may_have[player][EM::e_tower3] == 0))
    {
        g_GS_Changes.m_bl_ai2_tower_built = 0;
        return;
    }
    const CCountries_List_E* p = gf_ai2_current_province_record();
    if (!p)
    {
        g_GS_Changes.m_ai2_tiles_to_evaluate.clear();
        g_GS_Changes.m_ai2_tower_index.clear();
    }
    else if (!g_GS_Changes.m_ai2_tiles_to_evaluate.empty())
    {
        while (!g_GS_Changes.m_ai2_tiles_to_evaluate.empty())
        {
            const CBPT t = g_GS_Changes.m_ai2_tiles_to_evaluate.front();
            f_ai2__current_province_tile_tower__needs_index__update(t);
            g_GS_Changes.m_ai2_tiles_to_evaluate.pop_front();
            // Testing the time after the tile guarantees progress of at least one tile per call.
            if (gf_ai2_time_is_up())
                break;
        }
    }
    else
    {
        // The record belongs to the current snapshot, so it is fetched anew for each pass.
        while (!g_GS_Changes.m_ai2_tower_index.empty() && (p = gf_ai2_current_province_record()) && decide_once(*p) &&
               !gf_ai2_time_is_up())
        {
        }
    }
    p = gf_ai2_current_province_record();
    // With 3 farms the step ends once 3 towers stand, whatever is still queued or rated.
    if (p && p->m_towers_Q >= p->m_farms_Q)
    {
        g_GS_Changes.m_ai2_tiles_to_evaluate.clear();
        g_GS_Changes.m_ai2_tower_index.clear();
    }
    if (!g_GS_Changes.m_ai2_tiles_to_evaluate.empty() || !g_GS_Changes.m_ai2_tower_index.empty())
    {
        g_GS_Changes.m_bl_ai2_province_active = 1;
        return;
    }
    if (g_GS_Changes.m_bl_ai2_tower_built && g_GS_Changes.m_ai2_uncovered_mode == 2)
        f_ai2__test_ant_switch__under_uncovered_attack__mode(false);
    g_GS_Changes.m_bl_ai2_tower_built = 0;
}

void f_count_undefended_T_Q(const CBPT& place, const int& radius, const int& defence, std::set<CBPT>& undefended,
                            std::set<CBPT>& still_undefended)
{
    undefended.clear();
    still_undefended.clear();
    if (place.x == 0 || place.y == 0 || radius <= 0 || defence <= 0)
        return;
    const int owner = g_GS_Changes.f_get_color__on_map(place.x, place.y);
    std::set<CBPT> seen{place};
    std::set<CBPT> ring{place};
    // Ring 0 is the place itself, so radius 2 examines three rings; the ring gathered after the
    // last is never looked at.
    for (int r = 0; r <= radius && !ring.empty(); ++r)
    {
        std::set<CBPT> next;
        for (const CBPT& t : ring)
        {
            if (object_protection_of(t) < threat_of(t))
            {
                undefended.insert(t);
                // With threat 3 and protection 2, a tower of defence 2 leaves the tile in both
                // sets, and one of defence 3 only in the first.
                if (object_protection_of(t) >= defence)
                    still_undefended.insert(t);
            }
            for (int d = 0; d < 6; ++d)
            {
                const CBPT n = neighbour(t, d);
                // The search spreads through the owner's tiles alone, so a tile behind foreign
                // land counts only if a path of own tiles reaches it within the radius.
                if (in_map(n) && g_GS_Changes.f_get_color__on_map(n.x, n.y) == owner && seen.insert(n).second)
                    next.insert(n);
            }
        }
        ring.swap(next);
    }
}

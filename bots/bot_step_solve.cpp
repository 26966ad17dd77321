/*
 * Deals with the province's problem tiles: creeps on its own land and occupied tiles on its
 * border. Setup gives each a strength key and stores it both in m_ai2_target_tiles and in
 * m_ai2_tiles_by_key; the work function takes the highest key first and removes the tile from
 * both. The first pass sends a unit that can reach the tile or merges two into a stronger one, the
 * second upgrades or buys a soldier. Work can stop when time is up and go on in the next call, and
 * it ends early once the province has no record.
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

namespace {

bool in_map(CBPT t) { return t.x > 0 && t.y > 0 && t.x < CMap::m_w && t.y < CMap::m_h; }

int unit_type(CBPT t) { return g_GS_Changes.f_get_unit_type__on_map(t.x, t.y); }

int money_change_of_type(int type) { return g_GS_Changes.f_get_unit_support_on_map(0, uint8_t(type)); }

// A position of (0, type) gives the reach of a type in general, a real tile that of the unit on
// it.
int move_distance_at(CBPT t) { return g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, t.x, t.y); }

// How strongly an occupied border tile resists: its reach and protection plus its type's attack and defence.
int border_strength(CBPT t)
{
    const int type = unit_type(t);
    int key = move_distance_at(t) + g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, t.x, t.y);
    // Types above 34 add neither attack nor defence. Reach 2, radius 1, attack 2 and defence 2
    // give 7.
    if (type <= 34)
        key += g_GS_Changes.f_get_unit_attack_value(uint8_t(type)) + g_GS_Changes.f_get_unit_defenc_value(uint8_t(type));
    return key;
}

// The problem tiles are put in order once all are added.
void add_problem(CBPT t, int key)
{
    g_GS_Changes.m_ai2_target_tiles.f_append(t);
    // The packed position is what the work function later splits back into x and y.
    g_GS_Changes.m_ai2_tiles_by_key.emplace(key, gf_province_id(t.x, t.y));
}

void end_solve_work()
{
    g_GS_Changes.m_ai2_target_tiles.clear();
    g_GS_Changes.m_ai2_tiles_by_key.clear();
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

// The cheapest soldier that beats the unit on the tile and the tile's protection; 0 when none.
int needed_type(CBPT t, int protection)
{
    const int type = unit_type(t);
    const int defence = type > 34 ? 0 : g_GS_Changes.f_get_unit_defenc_value(uint8_t(type));
    // The attack must be higher than the larger of the two: defence 2 under protection 3 asks for
    // at least 4.
    return f_get_movable_unit__with__min_price__with_attack_from_given(std::max(defence, protection) + 1);
}

bool income_carries(const CCountries_List_E& p, int money_change)
{
    // Five turns are used when there is no game info. The price passed on is 0, so this tests
    // running costs only.
    const int turns = gpGI ? gpGI->m_soldier_lookahead_turns : 5;
    return gf_money_after_turns(p, 0, money_change, turns) >= 0;
}

bool within_reach(CBPT from, CBPT to, int distance)
{
    // The plain distance is compared first, so the path search runs only for tiles that could be
    // near enough.
    return gf_distance_simple(from.x, from.y, to.x, to.y) <= distance &&
           g_GS_Changes.f_distance_path_within(from.x, from.y, to.x, to.y, g_change_nr_current_A, distance) <= distance;
}

bool command(int type, CBPT to, CBPT from) { return g_GS_Changes.f_user_command(uint8_t(type), to.x, to.y, from.x, from.y); }

// Two units of the province that merge into the needed type and can reach the tile; false when gone.
bool merge_and_send(CBPT t, int type)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    const CCountries_List_E* p = gf_ai2_current_province_record();
    // Having nothing to do returns true, as false is kept for a lost province.
    if (!step || !p || step->m_units_able_to_act.empty() || type == 0 || !gpGI)
        return true;
    // One unit walks to the other and the merged one walks to the tile, so the radius is the sum
    // of both walks: with a maximum of 4 and a reach of 3 it is 7.
    g_map_marks.f_get_curr_province__all_movable_units_set_in_radius(
        t.x, t.y, gpGI->m_max_move_distance + move_distance_at(CBPT(0, type)), EM::unit_types(type));
    // A copy, so the loops do not depend on what later calls do to the marks.
    const CTile_set units = g_map_marks.m_movable_units_in_radius;
    if (units.size() < 2)
        return true;
    const int type_reach = g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, type);
    for (auto a = units.begin(); a != units.end(); ++a)
    {
        // Only the first of the two has to be able to act here, since it is the one that walks to
        // the other.
        if (!step->m_units_able_to_act.count(*a))
            continue;
        for (auto b = std::next(a); b != units.end(); ++b)
        {
            if (g_GS_Changes.f_get_merge_result(uint8_t(unit_type(*a)), uint8_t(unit_type(*b))) != type)
                continue;
            // The merged unit starts from the second tile, so its reach is measured from there
            // with the reach of the new type.
            if (!within_reach(*b, t, type_reach) || !within_reach(*a, *b, move_distance_at(*a)))
                continue;
            // Only the change in running costs counts, as the two units are already in the
            // balance: a merged unit at -18 made from two at -6 changes it by -6.
            const int upkeep = money_change_of_type(type) - g_GS_Changes.f_get_unit_money_change_on_tile(a->x, a->y) -
                               g_GS_Changes.f_get_unit_money_change_on_tile(b->x, b->y);
            if (!income_carries(*p, upkeep))
                continue;
            // The second command runs only if the merge worked, and it reads the type on the tile
            // again to get that of the merged unit.
            if (command(unit_type(*a), *b, *a))
                command(unit_type(*b), t, *b);
            // The first suitable pair ends the search, whatever its commands returned.
            return gf_ai2_current_province_record() != nullptr;
        }
    }
    return true;
}

// Sends a unit that can reach the tile onto it, else a merged one; false when the province is gone.
bool solve_with_units(CBPT t, int protection)
{
    // The tile is handed to the marks through these two globals, so they must be set before the
    // update.
    g_tapped_new_x = t.x;
    g_tapped_new_y = t.y;
    g_map_marks.f_update_hightlited_tile_TO(true, false);
    if (!g_map_marks.m_highlight_targets.empty())
    {
        // The highlight holds units that can go to the tile here, not targets. The last in set
        // order is sent, and merging is tried only when there are none.
        const CBPT unit = *g_map_marks.m_highlight_targets.rbegin();
        command(unit_type(unit), t, unit);
        return gf_ai2_current_province_record() != nullptr;
    }
    return merge_and_send(t, needed_type(t, protection));
}

// Of the weaker own units that could reach the tile, the cheapest, those that already attacked first.
CTile_set units_to_upgrade(int type)
{
    CTile_set cheapest;
    int best = 0;
    for (const CBPT& h : g_map_marks.m_highlight_targets)
    {
        // Weaker means a lower type number; a unit of the needed type or above is not upgraded.
        if (unit_type(h) >= type)
            continue;
        const int price = g_GS_Changes.f_get_unit_price___on_map(h.x, h.y);
        // A lower price restarts the list and an equal one joins it: prices 20, 10, 10 leave the
        // two at 10.
        if (cheapest.empty() || price < best)
        {
            cheapest.clear();
            best = price;
        }
        if (price == best)
            cheapest.insert(cheapest.end(), h);
    }
    CTile_set spent;
    for (const CBPT& h : cheapest)
        if (g_GS_Changes.f_unit_attacks_left(h.x, h.y) == 0)
            spent.insert(spent.end(), h);
    // If one of those has no attacks left, only such units are returned. An empty result means
    // there is nothing to upgrade.
    return spent.empty() ? cheapest : spent;
}

// Upgrades a unit that can reach the tile, or buys a new one, and takes the tile; false when gone.
bool solve_with_purchase(CBPT t, int protection)
{
    const int type = needed_type(t, protection);
    const CCountries_List_E* p = gf_ai2_current_province_record();
    if (type == 0 || !p)
        return true;
    const int price = g_GS_Changes.f_get_unit_price___on_map(0, uint8_t(type));
    const int change = money_change_of_type(type);
    // Stays (0, 0) unless an upgrade succeeds, and the last command reads it as its source: (0, 0)
    // buys a new soldier, a tile moves the upgraded one.
    CBPT source(0, 0);
    if (income_carries(*p, change))
    {
        g_tapped_new_x = t.x;
        g_tapped_new_y = t.y;
        g_map_marks.f_update_hightlited_tile_TO__also_units_without_move(
            g_GS_Changes.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, type), EM::unit_types(type));
        const CTile_set kept = units_to_upgrade(type);
        if (!kept.empty())
        {
            const CBPT h = *std::next(kept.begin(), std::rand() % static_cast<int>(kept.size()));
            // An upgrade costs only the gap between the prices: from a unit at 10 to a type at 30
            // it is 20.
            const int difference = std::abs(price - g_GS_Changes.f_get_unit_price___on_map(h.x, h.y));
            if (gf_ai2_can_afford(*p, difference, change))
            {
                // Buying the stronger type onto the unit's own tile is what upgrades it.
                const bool bought = command(type, h, CBPT(0, 0));
                if (!gf_ai2_current_province_record())
                    return false;
                if (bought)
                    source = h;
            }
        }
    }
    // Read again because the upgrade may have changed the money. It exists at this point, as the
    // loss of the province has already returned.
    p = gf_ai2_current_province_record();
    // After an upgrade the money is spent, so the full price is tested only for a new soldier.
    if (source.x == 0 && source.y == 0 && !gf_ai2_can_afford(*p, price, change))
        return true;
    g_map_marks.m_highlight_targets.clear();
    gf_ai2_select_and_highlight(uint8_t(type), CBPT(p->m_capital / 256, p->m_capital % 256), true);
    command(type, t, source);
    return gf_ai2_current_province_record() != nullptr;
}

} // namespace

void CGame_Step_Changes::f_ai2__step___05__solve_problem_tiles__setup()
{
    g_GS_Changes.m_ai2_units_set.clear();
    g_GS_Changes.m_ai2_steps_map.clear();
    g_GS_Changes.m_ai2_units_by_steps.clear();
    g_GS_Changes.m_ai2_target_tiles.clear();
    g_GS_Changes.m_ai2_tiles_by_key.clear();
    g_GS_Changes.m_bl_ai2_province_active = 0;
    const CCountries_List_E* p = gf_ai2_current_province_record();
    if (!gpGI || !p)
        return;
    // One above the sum of the four maxima that border_strength adds up, so creeps go before
    // border tiles: maxima of 4, 4, 4 and 2 give 15 against at most 14.
    const int creep_key =
        gpGI->m_max_attack + gpGI->m_max_defence + gpGI->m_max_move_distance + gpGI->m_max_protect_radius + 1;
    for (const CBPT& t : p->m_tiles)
        if (in_map(t) && g_GS_Changes.f_if_unit_is_a_creep__on_map(t.x, t.y) == 1)
            add_problem(t, creep_key);
    for (const CBPT& t : p->m_border)
        if (unit_type(t) != EM::e_empty)
            add_problem(t, border_strength(t));
    // Tiles were appended without order, and the erase in the work function needs them sorted.
    g_GS_Changes.m_ai2_target_tiles.f_sort();
    g_GS_Changes.m_bl_ai2_province_active = g_GS_Changes.m_ai2_tiles_by_key.empty() ? 0 : 1;
}

void CGame_Step_Changes::f_ai2__step___05__solve_problem_tiles()
{
    g_GS_Changes.m_bl_ai2_province_active = 1;
    if (!gpGI || !gf_ai2_current_province_record())
        return end_solve_work();
    while (!g_GS_Changes.m_ai2_target_tiles.empty() && !g_GS_Changes.m_ai2_tiles_by_key.empty())
    {
        // The highest key is at the end, so the hardest tile is dealt with while units and money
        // are still at hand.
        const auto last = std::prev(g_GS_Changes.m_ai2_tiles_by_key.end());
        const CBPT t(last->second / 256, last->second % 256);
        g_GS_Changes.m_ai2_tiles_by_key.erase(last);
        if (t.x == 0 && t.y == 0)
            return end_solve_work();
        // Removed from the second container too, as the loop runs only while both have entries.
        g_GS_Changes.m_ai2_target_tiles.erase(t);
        const bool own = g_GS_Changes.f_get_color__on_map(t.x, t.y) == g_current_Player_nr;
        // On own land protection counts as 0, so a creep there is judged by its defence alone, and
        // the distance limit is not applied.
        const int protection = own ? 0 : g_GS_Changes.m_influence_maps.m_protection[CInfluence_maps::f_index(t.x, t.y)];
        if (own || !gf_ai2_beyond_grab_distance(t))
        {
            const bool kept = g_GS_Changes.m_bl_ai2_second_pass ? solve_with_purchase(t, protection) : solve_with_units(t, protection);
            if (!kept)
                return end_solve_work();
        }
        if (gf_ai2_time_is_up())
        {
            // More work is reported only if both containers still hold tiles, the same condition
            // the loop uses.
            g_GS_Changes.m_bl_ai2_province_active = !g_GS_Changes.m_ai2_target_tiles.empty() && !g_GS_Changes.m_ai2_tiles_by_key.empty();
            return;
        }
    }
    end_solve_work();
}

/*
 * Buys farms for the province the bot is working on, and tells whether a province still has a
 * soldier that can both move and attack. The farm step runs to its end in one call: it checks
 * right, allowance, farm count and money, groups the candidate tiles, and tries one tile from each
 * group, highest key first. Purchases and unit moves go through f_user_command, after which the
 * province is looked up again by m_ai2_current_province, because it may be gone. The steps map has
 * to be filled before the tiles are grouped, since it supplies part of the key.
 */
#include "bots/bot_steps.h"

#include "core/countries.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "core/unit_types.h"

#include <cstdlib>
#include <iterator>

namespace {

// Row 0 and column 0 are outside, as are m_w and m_h themselves, so a position of (0, 0) never
// passes.
bool in_map(int x, int y) { return x > 0 && y > 0 && x < CMap::m_w && y < CMap::m_h; }

// Null when there is no step, when the province number is 0, or when the number is no longer
// listed. The pointer leads into the step's own list, so callers fetch it again after a command.
CCountries_List_E* current_province_mutable()
{
    CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step || g_GS_Changes.m_ai2_current_province == 0)
        return nullptr;
    auto it = step->m_countries_list.find(g_GS_Changes.m_ai2_current_province);
    return it == step->m_countries_list.end() ? nullptr : &it->second;
}

// Whether the province can pay its next farm and still last the look-ahead turns with its upkeep.
bool can_afford_farm(const CCountries_List_E& province)
{
    // The price depends on the province, while the upkeep is that of the type: 0 as the first
    // argument and the type as the second ask about a type, not a tile.
    return gf_ai2_can_afford(province, g_GS_Changes.f_get_farm_price_for_province(EM::e_farm, g_GS_Changes.m_ai2_current_province),
                             g_GS_Changes.f_get_unit_support_on_map(0, EM::e_farm));
}

bool may_have_farms()
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    // The player number is checked against both ends of the table before it is used as an index.
    return step && g_current_Player_nr >= 0 && g_current_Player_nr < CGame_Step_Short::k_rows &&
           step->m_step.m_may_have[g_current_Player_nr][EM::e_farm] != 0;
}

// Own tiles next to the province's farms and capital that may take a farm, grouped by protection by
// objects plus steps to the border.
std::map<uint16_t, std::set<CBPT>> farm_candidate_groups(const CCountries_List_E& province)
{
    // The step is used without a check here; buy_farms has already returned through may_have_farms
    // if there is none.
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    std::map<uint16_t, std::set<CBPT>> groups;
    for (const CBPT& tile : province.m_tiles)
    {
        if (!in_map(tile.x, tile.y))
            continue;
        const int unit = step->m_step.m_map_units.f_at(tile.x, tile.y);
        if (unit != EM::e_farm && unit != EM::e_capital)
            continue;
        // A tile that touches two farms comes up twice, but its key is the same both times, so the
        // set keeps it once.
        for (int d = 0; d < 6; ++d)
        {
            const CBPT n = CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(tile, d, 0, 0));
            if (!in_map(n.x, n.y) || step->m_step.m_map_color.f_at(n.x, n.y) != g_current_Player_nr)
                continue;
            const bool empty = step->m_step.m_map_units.f_at(n.x, n.y) == EM::e_empty;
            // An occupied tile counts only when moving units is switched on and its unit can still
            // act. Whether that unit is a soldier is settled later, in clear_tile_for_farm.
            const bool movable = g_GS_Changes.m_bl_ai2_farm_may_move_unit == 1 && step->m_units_able_to_act.count(n) != 0;
            if (!empty && !movable)
                continue;
            // A tile without an entry in the steps map adds 0. Protection 2 with 3 steps gives key
            // 5, the same group as protection 0 with 5 steps.
            const int key = g_GS_Changes.m_influence_maps.m_protection_by_objects[CInfluence_maps::f_index(n.x, n.y)] +
                            g_GS_Changes.m_ai2_steps_map.f_value_or(n, 0);
            groups[static_cast<uint16_t>(key)].insert(n);
        }
    }
    return groups;
}

// The set must not be empty, as its size is the divisor. The value is copied before the erase,
// which ends the iterator's life.
template <class T> T take_random(std::set<T>& from)
{
    auto it = std::next(from.begin(), std::rand() % static_cast<int>(from.size()));
    const T value = *it;
    from.erase(it);
    return value;
}

// Empties the tile for a farm, moving a soldier off it when it holds one; whether it is empty.
bool clear_tile_for_farm(CBPT tile)
{
    if (!in_map(tile.x, tile.y))
        return false;
    const int unit = g_GS_Changes.f_get_unit_type__on_map(tile.x, tile.y);
    if (unit == EM::e_empty)
        return true;
    if (!gf_is_soldier_type(unit))
        return false;
    g_map_marks.m_highlight_targets.clear();
    gf_ai2_select_and_highlight(static_cast<uint8_t>(unit), tile, true);
    // Works on a copy, without the unit's own tile, so the loop can shrink it while commands run.
    // Each target is drawn once, so the loop ends even if every command is refused.
    std::set<CBPT> targets = g_map_marks.m_highlight_targets;
    targets.erase(tile);
    while (!targets.empty())
    {
        const CBPT q = take_random(targets);
        if (q.x != 0 && in_map(q.x, q.y) && gf_ai2_is_free_target(q.x, q.y) &&
            g_GS_Changes.f_user_command(static_cast<uint8_t>(unit), q.x, q.y, tile.x, tile.y))
            return true;
    }
    return false;
}

// Buys a farm on the empty tile; false when the province is gone afterwards.
bool buy_farm_on(CBPT tile, uint16_t capital)
{
    g_map_marks.m_highlight_targets.clear();
    // The capital is packed as x * 256 + y: 1283 stands for (5, 3).
    gf_ai2_select_and_highlight(EM::e_farm, CBPT(capital / 256, capital % 256), true);
    // A building is bought onto its own tile: from the treasury's (0, 0) the command entry would find
    // no province to pay for it and refuse every farm.
    const bool bought = g_GS_Changes.f_user_command(EM::e_farm, tile.x, tile.y, tile.x, tile.y);
    // A refused purchase still returns true and leaves the allowance as it was, so the caller goes
    // on to its next group. Only a vanished province stops it.
    CCountries_List_E* province = current_province_mutable();
    if (!province)
        return false;
    if (bought)
        --province->m_farm_allowance;
    return true;
}

void buy_farms()
{
    if (!gpGI || !may_have_farms())
        return;
    const CCountries_List_E* province = current_province_mutable();
    if (!province || province->m_farm_allowance < 1 || province->m_farms_Q >= gpGI->m_farm_limit ||
        !can_afford_farm(*province))
        return;
    // Must come before the grouping, which reads the steps map for its keys.
    f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
    // The groups are built once, so tiles next to a farm bought in this call are not added as
    // candidates.
    std::map<uint16_t, std::set<CBPT>> groups = farm_candidate_groups(*province);
    // One random tile per key, from the highest key down: with keys 2, 5 and 7 at most three farms
    // are bought, the first in group 7.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
    {
        // The purchase before this one used up money and allowance, so both are tested again on a
        // fresh record.
        province = current_province_mutable();
        if (!province || province->m_farm_allowance < 1 || !can_afford_farm(*province))
            return;
        // Copied before any command runs, because clearing the tile may move a unit and the record
        // is not read again before the purchase.
        const uint16_t capital = province->m_capital;
        const CBPT tile = take_random(group->second);
        const bool ready = clear_tile_for_farm(tile);
        if (!current_province_mutable())
            return;
        if (ready && !buy_farm_on(tile, capital))
            return;
    }
}

} // namespace

void CGame_Step_Changes::f_ai2__step___07__build_farms__may_be_moving_unit()
{
    buy_farms();
    // The step is over for this province whether or not a farm was bought.
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

bool f_bl_province_has_movable_units_with___move_AND_attack__points(uint16_t province_id)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step || province_id == 0 || step->m_countries_list.count(province_id) == 0)
        return false;
    // Goes through all units that can act in this step and picks out those standing in the
    // province, so both kinds of points and the province number must match on the same tile.
    for (const auto& [tile, pts] : step->m_units_able_to_act)
    {
        if (pts.m_moves_left == 0 || pts.m_attacks_left == 0 || tile.x < 0 || tile.y < 0)
            continue;
        if (step->m_countries_id_map.f_id(tile.x, tile.y) == province_id &&
            gf_is_soldier_type(step->m_step.m_map_units.f_at(tile.x, tile.y)))
            return true;
    }
    return false;
}

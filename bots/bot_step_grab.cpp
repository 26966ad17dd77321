/*
 * Captures foreign land for the current province in two passes. The first pass queues the
 * province's own units in m_ai2_tiles_by_key by how many free tiles they can take; the second buys
 * soldiers for the border tiles in m_ai2_target_tiles. Setup must run before the work function,
 * which handles units until the queue is empty or time is up and leaves m_bl_ai2_province_active
 * at 1 while work remains. In both passes the targets are scored, the best ones are tried in
 * random order, and the province is looked up again after each command. The last function
 * refreshes the list of own weak spots from the influence maps.
 */
#include "bots/bot_steps.h"

#include "core/countries.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

bool in_map(CBPT t) { return t.x > 0 && t.y > 0 && t.x < CMap::m_w && t.y < CMap::m_h; }

// Reads the influence map directly by index, so the tile's coordinates have to be valid map
// positions.
int protection_of(CBPT t) { return g_GS_Changes.m_influence_maps.m_protection[CInfluence_maps::f_index(t.x, t.y)]; }

// Undoes the packing used for the queue and for capitals: x is the high byte and y the low one, so
// 1283 gives (5, 3).
CBPT unpack_key_tile(uint16_t v) { return CBPT(v / 256, v % 256); }

bool can_afford_type(const CCountries_List_E& province, int type)
{
    return gf_ai2_can_afford(province, g_GS_Changes.f_get_unit_price___on_map(0, uint8_t(type)),
                             g_GS_Changes.f_get_unit_support_on_map(0, uint8_t(type)));
}

bool can_afford_cheapest_soldier(const CCountries_List_E& province)
{
    // A quick gate before targets are scored: when even the cheapest soldier is too dear, no
    // purchase can follow. The type a given target needs is priced separately.
    return gpGI && gf_ai2_can_afford(province, gpGI->m_cheapest_soldier_price, gpGI->m_cheapest_soldier_money_change);
}

// The cheapest soldier whose attack exceeds the target's protection.
int soldier_type_for(CBPT target) { return f_get_movable_unit__with__min_price__with_attack_from_given(protection_of(target) + 1); }

// 49 per own neighbour, 1 per other land neighbour, 7 for an owned target, and 343 when the target
// joins separate parts of its owner's land.
int grab_score(CBPT target)
{
    // The weights are powers of 7 and there are six neighbours, so a lower rank cannot add up to a
    // higher one: without the bonus the most is 6 * 49 + 7 = 301, still below 343. An owned target
    // with two own neighbours, three other land tiles and one sea tile scores 7 + 98 + 3 = 108.
    const int o = g_GS_Changes.f_get_color__on_map(target.x, target.y);
    int score = o != 0 ? 7 : 0;
    CBPT around[6];
    bool inside[6];
    for (int d = 0; d < 6; ++d)
    {
        around[d] = CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(target, d, 0, 0));
        inside[d] = in_map(around[d]);
        if (!inside[d])
            continue;
        const int owner = g_GS_Changes.f_get_color__on_map(around[d].x, around[d].y);
        // Colours below e_sea count as land, including 0 for unowned land.
        score += owner == g_current_Player_nr ? 49 : (owner < E_map_color::e_sea ? 1 : 0);
    }
    // Counts how often the ring of neighbours switches between the target's colour and another.
    // One connected run gives 2 switches, two separate runs give 4, hence the test for more than
    // 2.
    int changes = 0;
    // Starting from neighbour 5 closes the ring, so the switch between 5 and 0 is counted as well.
    // If 5 is off the map, the first neighbour inside only sets the starting value.
    bool started = inside[5];
    bool previous = started && g_GS_Changes.f_get_color__on_map(around[5].x, around[5].y) == o;
    for (int d = 0; d < 6; ++d)
    {
        // Neighbours off the map are passed over and do not count as a break between two runs.
        if (!inside[d])
            continue;
        const bool owned = g_GS_Changes.f_get_color__on_map(around[d].x, around[d].y) == o;
        if (started && owned != previous)
            ++changes;
        previous = owned;
        started = true;
    }
    return changes > 2 ? score + 343 : score;
}

// Whether a human's automatic moves leave this target alone.
bool human_filter_skips(CBPT target)
{
    // The filter applies only when no bot is thinking. The occupied-only setting then leaves out
    // free targets; without it only free targets with protection 0 remain.
    if (g_GS_Changes.m_bl_bot_thinking != 0)
        return false;
    const bool free = gf_ai2_is_free_target(target.x, target.y);
    if (g_GS_Changes.m_bl_ai2_occupied_targets_only != 0)
        return free;
    return !free || protection_of(target) != 0;
}

// The highlighted targets leave m_ai2_target_tiles.
void forget_scanned_targets()
{
    CTile_set& kept = g_GS_Changes.m_ai2_target_tiles;
    if (kept.empty())
        return;
    // set_difference must not write into a range it reads, so the old content is copied first.
    // Both inputs have to be in the same sorted order.
    const CTile_set before = kept;
    kept.clear();
    std::set_difference(before.begin(), before.end(), g_map_marks.m_highlight_targets.begin(),
                        g_map_marks.m_highlight_targets.end(), std::inserter(kept, kept.end()));
}

// The best-scored targets of the highlight; scanned targets leave m_ai2_target_tiles.
CTile_set best_grab_targets(const CCountries_List_E& province, bool buying)
{
    int best = 0;
    CTile_set targets;
    // Runs before the choice, so targets that are passed over are forgotten too. When buying, the
    // highlight is a copy of m_ai2_target_tiles, which this leaves empty.
    forget_scanned_targets();
    for (const CBPT& x : g_map_marks.m_highlight_targets)
    {
        if (human_filter_skips(x) || g_GS_Changes.f_get_color__on_map(x.x, x.y) == g_current_Player_nr)
            continue;
        const int score = grab_score(x);
        // Equal scores go on and join the list. Lower ones drop out before the price and distance
        // checks.
        if (score < best)
            continue;
        if (buying)
        {
            const int type = soldier_type_for(x);
            if (type != 0 && !can_afford_type(province, type))
                continue;
        }
        if (gf_ai2_beyond_grab_distance(x))
            continue;
        // The best score rises only after a target has passed all checks, so one that costs too
        // much at 350 does not push out an affordable one at 108.
        if (score > best)
        {
            targets.clear();
            best = score;
        }
        // The highlight is walked in order, so the end is the right place for each new tile.
        targets.insert(targets.end(), x);
    }
    return targets;
}

// Tries the targets in random order until one command succeeds; false when the province is gone.
bool attempt_grab(CTile_set targets, bool buying, CBPT unit)
{
    while (!targets.empty())
    {
        const CBPT x = *std::next(targets.begin(), std::rand() % static_cast<int>(targets.size()));
        targets.erase(x);
        bool done = false;
        if (buying)
        {
            // Record, type and price are taken afresh for each target.
            const CCountries_List_E* province = gf_ai2_current_province_record();
            const int type = soldier_type_for(x);
            if (type == 0 || !province || !can_afford_type(*province, type))
                continue;
            // Taken out of the record before the highlight and the command run.
            const uint16_t capital = province->m_capital;
            g_map_marks.m_highlight_targets.clear();
            gf_ai2_select_and_highlight(uint8_t(type), unpack_key_tile(capital), true);
            // A source of (0, 0) makes the command a purchase; the branch below passes the unit's
            // tile to make it a move.
            done = g_GS_Changes.f_user_command(uint8_t(type), x.x, x.y, 0, 0);
        }
        else
        {
            const int type = g_GS_Changes.f_get_unit_type__on_map(unit.x, unit.y);
            done = g_GS_Changes.f_user_command(uint8_t(type), x.x, x.y, unit.x, unit.y);
        }
        // Checked after failed commands as well, because callers use the record again when this
        // returns true.
        if (!gf_ai2_current_province_record())
            return false;
        if (done)
            return true;
    }
    // True here means only that the province still exists; nothing may have been captured.
    return true;
}

void end_grab_work()
{
    g_GS_Changes.m_ai2_tiles_by_key.clear();
    g_GS_Changes.m_bl_ai2_province_active = 0;
}

bool grab_work_left()
{
    // The two passes keep their remaining work in different containers, so the pass decides which
    // one is asked.
    return g_GS_Changes.m_bl_ai2_second_pass ? !g_GS_Changes.m_ai2_target_tiles.empty() : !g_GS_Changes.m_ai2_tiles_by_key.empty();
}

void setup_first_pass()
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    for (const CBPT& unit : gf_ai2_units_of_current_province())
    {
        if (g_GS_Changes.f_get_color__on_map(unit.x, unit.y) != g_current_Player_nr)
            continue;
        gf_ai2_select_and_highlight(step->m_step.m_map_units.f_at(unit.x, unit.y), unit, false);
        // Counts foreign tiles in reach that are free. Units with none are not queued.
        int capturable = 0;
        for (const CBPT& t : g_map_marks.m_highlight_targets)
            if (g_GS_Changes.f_get_color__on_map(t.x, t.y) != g_current_Player_nr && gf_ai2_is_free_target(t.x, t.y))
                ++capturable;
        // The count is the key and the work function takes from the front, so a unit with 2
        // choices goes before one with 5.
        if (capturable >= 1)
            g_GS_Changes.m_ai2_tiles_by_key.emplace(capturable, gf_province_id(unit.x, unit.y));
    }
    g_GS_Changes.m_bl_ai2_province_active = g_GS_Changes.m_ai2_tiles_by_key.empty() ? 0 : 1;
}

void setup_second_pass()
{
    // Cleared first, so each early return leaves the pass switched off.
    g_GS_Changes.m_bl_ai2_province_active = 0;
    const CCountries_List_E* province = gf_ai2_current_province_record();
    if (!province || !can_afford_cheapest_soldier(*province))
        return;
    g_GS_Changes.m_ai2_target_tiles = province->m_border;
    const int alliance = g_GS_Changes.f_get_ally_nr1__from_color1(g_current_Player_nr);
    // Alliance 0 means no ally. Unless the rules allow attacks on allies, border tiles held by a
    // player of the same alliance are taken out before any are scored.
    if (alliance != 0 && !g_Game_Rules__current.m_switches[e_rule_attack_ally])
        g_GS_Changes.m_ai2_target_tiles.f_erase_if([alliance](const CBPT& t) {
            const int owner = g_GS_Changes.f_get_color__on_map(t.x, t.y);
            return owner != g_current_Player_nr && gf_is_player_land(owner) &&
                   g_GS_Changes.f_get_ally_nr1__from_color1(owner) == alliance;
        });
    g_GS_Changes.m_bl_ai2_province_active = g_GS_Changes.m_ai2_target_tiles.empty() ? 0 : 1;
}

} // namespace

// Returns 0 when there is no step, the player number is out of range, or no permitted soldier has
// enough attack. At equal prices the type listed first stays, because only a lower price replaces
// it.
int f_get_movable_unit__with__min_price__with_attack_from_given(int attack)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    const int player = g_current_Player_nr;
    if (!step || player < 0 || player >= CGame_Step_Short::k_rows)
        return 0;
    int best_type = 0;
    int best_price = 0;
    for (int type : {EM::e_unit1, EM::e_unit2, EM::e_unit3, EM::e_unit4})
    {
        if (step->m_step.m_may_have[player][type] == 0 || g_GS_Changes.f_get_unit_attack_value(uint8_t(type)) < attack)
            continue;
        const int price = g_GS_Changes.f_get_unit_price___on_map(0, uint8_t(type));
        if (best_type == 0 || price < best_price)
        {
            best_type = type;
            best_price = price;
        }
    }
    return best_type;
}

void CGame_Step_Changes::f_ai2__step___04__grab_territory__setup()
{
    // Cleared for both passes: the second one leaves the queue empty, which the work function
    // reads as buying.
    g_GS_Changes.m_ai2_tiles_by_key.clear();
    if (!gf_ai2_current_province_record())
    {
        g_GS_Changes.m_bl_ai2_province_active = 0;
        return;
    }
    if (g_GS_Changes.m_bl_ai2_second_pass)
        setup_second_pass();
    else
        setup_first_pass();
}

void CGame_Step_Changes::f_ai2__step___04__grab_territory()
{
    g_GS_Changes.m_bl_ai2_province_active = 1;
    if (!gpGI || !gf_ai2_current_province_record())
        return end_grab_work();
    // With an empty queue the unit is (0, 0), which stands for a purchase instead of a unit on the
    // map.
    CBPT unit = g_GS_Changes.m_ai2_tiles_by_key.empty() ? CBPT(0, 0) : unpack_key_tile(g_GS_Changes.m_ai2_tiles_by_key.begin()->second);
    for (;;)
    {
        // Read anew each round, as the commands of the round before may have changed the province.
        const CCountries_List_E* province = gf_ai2_current_province_record();
        const bool buying = (unit.x == 0 && unit.y == 0) || g_GS_Changes.m_bl_ai2_second_pass;
        if (buying && !can_afford_cheapest_soldier(*province))
            return end_grab_work();
        g_map_marks.m_highlight_targets.clear();
        if (buying)
            g_map_marks.m_highlight_targets = g_GS_Changes.m_ai2_target_tiles;
        else if (g_GS_Changes.f_get_color__on_map(unit.x, unit.y) == g_current_Player_nr &&
                 g_GS_Changes.f_get_unit_type__on_map(unit.x, unit.y) >= 2)
            gf_ai2_select_and_highlight(uint8_t(g_GS_Changes.f_get_unit_type__on_map(unit.x, unit.y)), unit, false);
        if (g_map_marks.m_highlight_targets.empty())
            return end_grab_work();
        if (!attempt_grab(best_grab_targets(*province, buying), buying, unit))
            return end_grab_work();
        // The entry goes whether or not the unit captured anything, so each queued unit gets one
        // turn.
        if (!g_GS_Changes.m_ai2_tiles_by_key.empty())
            g_GS_Changes.m_ai2_tiles_by_key.erase(g_GS_Changes.m_ai2_tiles_by_key.begin());
        const bool ended = g_GS_Changes.m_ai2_tiles_by_key.empty();
        if (!ended)
            unit = unpack_key_tile(g_GS_Changes.m_ai2_tiles_by_key.begin()->second);
        // Time is checked after a full turn, so each call that gets here has dealt with at least
        // one unit. The queue stays in place for the next call.
        if (ended || gf_ai2_time_is_up())
        {
            g_GS_Changes.m_bl_ai2_province_active = grab_work_left() ? 1 : 0;
            return;
        }
    }
}

void f_ai2__test_ant_switch__under_uncovered_attack__mode(bool hold)
{
    // Mode 3 holds the current list and maximum; nothing is recalculated while it lasts.
    if (g_GS_Changes.m_ai2_uncovered_mode == 3)
        return;
    // Reset first, because the filter below builds the new maximum from the tiles it keeps.
    g_GS_Changes.m_ai2_uncovered_threat_max = 0;
    const CInfluence_maps& maps = g_GS_Changes.m_influence_maps;
    std::erase_if(g_GS_Changes.m_ai2_uncovered_tiles, [&maps](const CBPT& t) {
        if (t.x < 0 || t.y < 0)
            return true;
        const int protection = maps.m_protection[CInfluence_maps::f_index(t.x, t.y)];
        const int threat = maps.m_threat[CInfluence_maps::f_index(t.x, t.y)];
        // A tile stays only when its threat is above its protection and neither value is 255.
        // Protection 1 against threat 3 stays and can raise the maximum to 3; 3 against 3 goes.
        if (protection >= threat || protection == 255 || threat == 255)
            return true;
        g_GS_Changes.m_ai2_uncovered_threat_max = std::max(g_GS_Changes.m_ai2_uncovered_threat_max, threat);
        return false;
    });
    // An empty list gives mode 0 even with hold set. Otherwise hold gives 3, which makes later
    // calls return at once, and no hold gives 2.
    g_GS_Changes.m_ai2_uncovered_mode = g_GS_Changes.m_ai2_uncovered_tiles.empty() ? 0 : (hold ? 3 : 2);
}

// The rules of one command applied to the current snapshot: classification, checks, the change of
// the map, the provinces that lose or gain the target, money, actions, own values and the record.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map_marks.h"
#include "platform/engine/clock.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// A province id packs its capital's tile as column * 256 + row. Playable columns and rows start at
// 1, so the smallest real id is 1 * 256 + 1 = 257; smaller values in the id map mean land in no
// province.
constexpr int k_first_province_id = 257;
// The neighbour order of the division and of the entry-tile search.
constexpr int k_side_dx[6] = {-1, -1, 0, 0, 1, 1};
constexpr int k_side_dy[6] = {0, 1, -1, 1, -1, 0};

// Two separate ranges of type numbers count as creeps. They get special treatment below: entering
// one costs an attack even on the player's own land, and one standing on ally land does not block
// a gift.
bool is_creep(int t) { return (t >= 2 && t <= 4) || (t >= 16 && t <= 21); }
bool is_bubble(int t) { return t >= EM::e_bubble_first && t <= EM::e_bubble_last; }
bool is_unit(int t) { return t >= 2 && t <= 34; }
// Types a neighbouring unit can take over whole, keeping the unit on the tile, when a capture rule
// is on. The downgradable types 8, 10 and 12 are in this set too, so change_map tests capture
// before downgrade.
bool is_capturable(int t) { return t == 5 || t == 6 || t == 8 || t == 9 || t == 10 || t == 11 || t == 12 || t == 23; }
bool is_downgradable(int t) { return t == 8 || t == 10 || t == 12; }
bool rule_on(E_rule_switch s) { return g_Game_Rules__current.m_switches[s] != 0; }
// Gives 0 when the game info or the player is absent. Callers must test for an alliance number of
// at least 1 before comparing, or two players without an alliance would look like allies.
int ally_of(int owner)
{
    const CPlayer_Info* p = gpGI ? gpGI->f_player(owner) : nullptr;
    return p ? p->m_ally_nr : 0;
}
uint16_t id_at(const CGame_Step_Full& s, CBPT t) { return s.m_countries_id_map.f_id(t.x, t.y); }
// This and owner_at return references into the snapshot, so an assignment through them changes the
// map at once. id_at returns a copy, which is why id changes go through f_id directly.
uint8_t& unit_at(CGame_Step_Full& s, CBPT t) { return s.m_step.m_map_units.f_at(t.x, t.y); }
uint8_t& owner_at(CGame_Step_Full& s, CBPT t) { return s.m_step.m_map_color.f_at(t.x, t.y); }
// Column 0 and row 0 are outside the grid. That keeps packed tile 0 free to mean "no tile", and
// leaves keys of the form (0, type) free for default values in the own-values maps.
bool in_grid(int x, int y) { return x >= 1 && y >= 1 && x < CMap::m_w && y < CMap::m_h; }

// What the checks of a command decided, and what the change of the map needs.
struct Command_plan
{
    // After a merge this holds the resulting type, not the type the command was given with.
    uint8_t type = 0;
    // (0, 0) means that no source was named. plan_actions replaces it with an entry tile or with
    // the target itself.
    CBPT from;
    CBPT to;
    uint16_t province = 0;
    int cost = 0;
    int reward = 0;
    int moves = 0;
    int attacks = 0;
    bool purchase = false;
    bool merge = false;
    bool gift = false;
    // A soldier commanded onto its own tile: the map stays as it is and the unit gives up its
    // remaining actions.
    bool in_place = false;
    bool attack = false;
};

// What the target and source held before the change.
struct Tiles_before
{
    uint8_t owner_to = 0;
    uint8_t unit_to = 0;
    uint8_t unit_from = 0;
    uint16_t id_to = 0;
};

// grab means the target changed hands with its unit intact; downgrade means its unit dropped one
// level and kept its owner. In both cases stays is set too, because the acting unit remains on its
// source tile.
struct Change_result
{
    bool grab = false;
    bool downgrade = false;
    bool stays = false;
    bool soldier_destroyed = false;
    uint8_t bubble_destroyed = 0;
};

} // namespace

// Picks the tile of the player's land from which a bought soldier enters the target, packed into
// 16 bits, or 0 when there is none. An empty neighbour of the target wins at once; otherwise
// highlighted tiles are compared by path length, and the nearest ones are kept.
uint16_t CGame_Step_Changes::f_find_jump_or_grab_position(uint8_t player, uint8_t type, CBPT target, uint16_t province_id)
{
    CGame_Step_Full* s = f_current_step();
    if (!s || player >= 15 || type <= 1 || target.x == 0 || target.y == 0 || !in_grid(target.x, target.y))
        return 0;
    uint16_t id = province_id;
    // With no province named and a target on the player's own land, the target's province is used,
    // so the entry tile cannot come from another of the player's provinces.
    if (id <= 255 && owner_at(*s, target) == player)
        id = id_at(*s, target);
    auto belongs = [&](CBPT t) {
        const uint16_t tid = id_at(*s, t);
        // With a known province only its tiles qualify. Without one, any tile of the player that
        // lies in some province will do.
        return id >= k_first_province_id ? tid == id : (tid >= k_first_province_id && owner_at(*s, t) == player);
    };
    std::vector<CBPT> candidates;
    for (int d = 0; d < 6; ++d) {
        const CBPT n(target.x + k_side_dx[d], target.y + k_side_dy[d]);
        if (in_grid(n.x, n.y) && belongs(n))
            candidates.push_back(n);
    }
    // Without a single neighbouring tile of the right land there is no entry, even if a ranged
    // attack could reach the target from further off.
    if (candidates.empty())
        return 0;
    std::vector<CBPT> empty_ones;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(empty_ones),
                 [&](CBPT t) { return unit_at(*s, t) == EM::e_empty; });
    std::vector<CBPT> chosen;
    const uint8_t target_unit = unit_at(*s, target);
    if (!empty_ones.empty()) {
        chosen = empty_ones;
    } else {
        if (!gpGI)
            return 0;
        // A soldier bought onto a soldier of the same player merges on the spot, so the target
        // serves as its own entry tile.
        if (gf_is_soldier_type(type) && gf_is_soldier_type(target_unit) && owner_at(*s, target) == player)
            return target.f_packed();
        // h starts as the unit's move distance and shrinks to the shortest path found. For types
        // above 34 it is -9999, which rules out every highlighted tile by the distance test.
        int h = type > 34 ? -9999 : f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, type);
        const bool only_empty = rule_on(e_rule_unit_only_on_empty);
        // A capture or downgrade from next to the target leaves the attacker on its entry tile. At
        // this point no qualifying neighbour is empty, so adjacent tiles are passed over in the
        // search when such an attack would follow.
        const bool close_blocks = type <= 34 && f_get_unit_attack_value(type) > f_get_unit_defenc_value(target_unit) &&
                                  ((rule_on(e_rule_close_attack_captures) && is_capturable(target_unit)) ||
                                   (rule_on(e_rule_close_attack_downgrades) && is_downgradable(target_unit)));
        for (const CBPT t : g_map_marks.m_highlight_targets) {
            if (!in_grid(t.x, t.y) || !belongs(t))
                continue;
            const int d = gf_distance_simple(t.x, t.y, target.x, target.y);
            if (d > h)
                continue;
            const uint8_t u = unit_at(*s, t);
            if (u == EM::e_empty || u == EM::e_capital) {
                // Empty and capital tiles count at distance 1, and at 2 or more only under the
                // non-close attack rule. Distance 0, the target itself, is dropped.
                if (!(d >= 2 && rule_on(e_rule_non_close_attack)) && d != 1)
                    continue;
            } else if (d != 1 || only_empty) {
                continue;
            }
            if (d == 1 && close_blocks)
                continue;
            // The straight distance was only a cheap first filter; the path can be longer. Say h
            // is 3: a tile with path 3 is added, a later one with path 2 replaces the list and
            // sets h to 2, and another with path 2 joins it.
            const int g = f_distance_path_within(t.x, t.y, target.x, target.y, g_change_nr_current_A, h);
            if (g == h) {
                chosen.push_back(t);
            } else if (g < h) {
                chosen.assign(1, t);
                h = g;
            }
        }
        // No highlighted tile fitted, so any neighbour of the right land is accepted, occupied or
        // not, unless units may enter only on empty tiles.
        if (chosen.empty() && !only_empty)
            chosen = candidates;
    }
    if (chosen.empty())
        return 0;
    // Equally good tiles are drawn at random with a seed from the clock, so the same command can
    // enter from different tiles on different runs.
    std::srand(static_cast<unsigned>(vx::epoch_ms()));
    return chosen[std::rand() % chosen.size()].f_packed();
}

namespace {

// Step 2 of the resolution: what kind of command this is, its cost and reward. False: refused.
bool classify_command(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint8_t player, Command_plan& plan)
{
    const CBPT d = plan.to;
    const uint8_t unit_d = unit_at(s, d);
    // Moving needs a real source other than the target. The remaining cases are a soldier kept in
    // place or something placed from the treasury.
    const bool moving = !(plan.from == d) && !(plan.from.x == 0 && plan.from.y == 0);
    if (moving) {
        // Leaving the province, or entering a tile without a unit, needs no merge and brings no
        // reward here; the later steps judge it with the plan's defaults.
        if (id_at(s, d) != plan.province || !is_unit(unit_d))
            return true;
        if (gf_is_soldier_type(unit_d)) {
            // A result of 1 or less means the two soldiers cannot be combined, and the whole move
            // is refused.
            const int merged = gsc.f_get_merge_result(plan.type, unit_d);
            if (merged <= 1)
                return false;
            plan.type = static_cast<uint8_t>(merged);
            plan.merge = true;
        } else if (gpGI && gpGI->m_bl_rule_flag_3) {
            plan.reward = gsc.f_get_destroyed_unit_reward(unit_d);
        }
        return true;
    }
    // Only soldiers can be kept in place. Any other type with source equal to target goes on to
    // the purchase rules.
    if (plan.from == d && gf_is_soldier_type(plan.type)) {
        plan.in_place = true;
        return true;
    }
    if (plan.type < 2)
        return true;
    plan.cost = gsc.f_get_unit_price___on_map(0, plan.type);
    if (owner_at(s, d) == player) {
        // Buying a type onto the same type would change nothing, so it is refused before any cost
        // is set.
        if (unit_d == plan.type)
            return false;
        if (is_unit(unit_d) && !is_creep(unit_d) && !is_bubble(unit_d)) {
            // An upgrade pays only the difference: with prices of 10 for the standing unit and 30
            // for the new one, the cost is 20. Setting the source to the target also spares the
            // entry-tile search and the move it would use up.
            plan.cost = gsc.f_get_unit_price___on_map(0, plan.type) - gsc.f_get_unit_price___on_map(0, unit_d);
            plan.merge = true;
            plan.from = d;
            if (plan.province == 0)
                plan.province = id_at(s, d);
        }
    }
    if (plan.type == EM::e_farm && plan.province != 0) {
        const auto found = s.m_countries_list.find(plan.province);
        // Each farm the province already has raises the price of the next by 2; with 5 farms the
        // surcharge is 10. The count comes from the record, which does not yet include this
        // purchase.
        if (found != s.m_countries_list.end())
            plan.cost += 2 * found->second.m_farms_Q;
    }
    if (owner_at(s, d) == player && is_unit(unit_d) && gpGI && gpGI->m_bl_rule_flag_3)
        plan.reward = gsc.f_get_destroyed_unit_reward(unit_d);
    plan.purchase = true;
    return true;
}

// A soldier bought from the treasury onto an empty tile of one of the player's provinces (the
// source province, when one is named) needs no entry tile.
bool placed_on_own_empty_tile(CGame_Step_Full& s, uint8_t player, CBPT d, uint16_t province)
{
    const uint16_t id = id_at(s, d);
    return unit_at(s, d) == EM::e_empty && id >= k_first_province_id && owner_at(s, d) == player &&
           (province < 256 || province == id);
}

// Steps 3 and 4: the entry tile of a purchase and the actions left. False: refused.
bool plan_actions(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint8_t player, Command_plan& plan)
{
    const CBPT d = plan.to;
    // Only commands without a source arrive here with a zero coordinate; moves, in-place commands
    // and upgrades already have one.
    if (plan.from.x == 0 || plan.from.y == 0) {
        if (!gf_is_soldier_type(plan.type)) {
            // Anything but a soldier is put straight on the target and needs no way in.
            plan.from = d;
        } else if (placed_on_own_empty_tile(s, player, d, plan.province)) {
            // Bought onto an empty tile of its own province, the soldier stands there with its moves.
            plan.from = d;
            plan.province = id_at(s, d);
        } else {
            const uint16_t entry = gsc.f_find_jump_or_grab_position(player, plan.type, d, plan.province);
            if (entry == 0)
                return false;
            plan.from = CBPT::f_from_packed(entry);
            // The province that pays is the one the soldier enters from, when the command did not
            // name it.
            if (plan.province < 256)
                plan.province = id_at(s, plan.from);
        }
    }
    // An id below 256 is no province, so there is no treasury to charge. A non-soldier placed on
    // an empty tile without a named province ends here as well.
    if (plan.province < 256)
        return false;
    if (plan.in_place) {
        // Zero moves passes the final test, since no move is taken for a soldier that stays put,
        // and later makes update_units_able_to_act strike it from the units that can act.
        plan.moves = plan.attacks = 0;
    } else if (!plan.purchase && gf_is_soldier_type(unit_at(s, plan.from))) {
        // A soldier missing from this map has nothing left: its moves stay 0, fall to -1 below,
        // and the command is refused.
        const auto found = s.m_units_able_to_act.find(plan.from);
        if (found != s.m_units_able_to_act.end()) {
            plan.moves = found->second.m_moves_left;
            plan.attacks = found->second.m_attacks_left;
        }
    } else if (plan.purchase && gf_is_soldier_type(plan.type)) {
        plan.moves = gsc.f_get_unit__move_times___NOT_left_but_default(plan.type);
        plan.attacks = gsc.f_get_unit__Attack_times___NOT_left_but_default(plan.type);
    }
    // Changing tile costs one move, also for a bought soldier stepping in from its entry tile.
    // With 1 move left the result is 0 and the command stands; with 0 it becomes -1 and fails.
    if (!(plan.from == d))
        --plan.moves;
    return plan.moves >= 0;
}

// Step 5: the gift rule and the protection of the target. False: refused.
bool plan_allies_and_protection(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint8_t player, Command_plan& plan)
{
    const CBPT d = plan.to;
    const uint8_t unit_d = unit_at(s, d);
    const int previous = g_change_nr_current_A - 1;
    if (id_at(s, d) != 0 && rule_on(e_rule_gift_to_ally) && previous >= 0 &&
        previous < int(gsc.m_steps_history.size())) {
        // Ownership is read from the snapshot before the current one, not from the map being
        // changed.
        const int o = gsc.m_steps_history[previous].m_step.m_map_color.f_at(d.x, d.y);
        const int alliance = ally_of(player);
        if (o != player && alliance >= 1 && ally_of(o) == alliance) {
            // An ally's capital cannot be moved onto, whatever the other rules say.
            if (unit_d == EM::e_capital)
                return false;
            // With attacks on allies off, only an empty tile or a creep can be entered. With them
            // on, a unit there must be beaten by a strictly higher attack value; creeps are left
            // to plan_attack.
            if (!rule_on(e_rule_attack_ally)) {
                if (unit_d != EM::e_empty && !is_creep(unit_d))
                    return false;
            } else if (unit_d != EM::e_empty && gsc.f_get_unit_attack_value(plan.type) <= gsc.f_get_unit_defenc_value(unit_d) &&
                       !is_creep(unit_d)) {
                return false;
            }
            // The flag makes change_map leave owner and province id alone, so the unit passes to
            // the ally together with its tile.
            plan.gift = true;
        }
    }
    const uint8_t owner_d = owner_at(s, d);
    // The attack must exceed the protection: 2 against 2 is refused, 3 against 2 goes on.
    // Ownerless land, own land and gifts are exempt. The protection map must match the current
    // snapshot when this runs.
    if (owner_d != E_map_color::e_no_owner && owner_d != player && !plan.gift &&
        gsc.f_get_unit_attack_value(plan.type) <= gsc.m_influence_maps.m_protection[CInfluence_maps::f_index(d.x, d.y)])
        return false;
    return true;
}

// Step 6, its checks: an attack needs range, strength and an attack left. False: refused.
bool plan_attack(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint8_t player, Command_plan& plan)
{
    if (plan.in_place)
        return true;
    const CBPT d = plan.to;
    const uint8_t unit_d = unit_at(s, d);
    if (unit_d == EM::e_empty)
        return true;
    const bool bubbles_on = g_Game_Rules__current.m_bubble_switches[0] || g_Game_Rules__current.m_bubble_switches[1];
    const bool own = owner_at(s, d) == player;
    // Stepping onto an own unit is a merge or an upgrade and costs no attack. Own creeps still do,
    // and own bubbles do while either bubble switch is on.
    if (own && !is_creep(unit_d) && !(is_bubble(unit_d) && bubbles_on))
        return true;
    if (gpGI && !rule_on(e_rule_non_close_attack) && gf_distance_simple(plan.from.x, plan.from.y, d.x, d.y) > 1)
        return false;
    // Strength is compared here for creeps and bubbles, again strictly; protection of owned land
    // was already weighed in the previous step.
    if ((is_creep(unit_d) || is_bubble(unit_d)) &&
        (plan.type > 34 || gsc.f_get_unit_attack_value(plan.type) <= gsc.f_get_unit_defenc_value(unit_d)))
        return false;
    // A bought non-soldier comes with 0 attacks, so it is stopped here when its target holds a
    // creep.
    if (plan.attacks <= 0)
        return false;
    --plan.attacks;
    plan.attack = true;
    return true;
}

// Step 6, the change of the map.
Change_result change_map(CGame_Step_Full& s, uint8_t player, const Command_plan& plan, const Tiles_before& before)
{
    Change_result r;
    if (plan.in_place)
        return r;
    const CBPT f = plan.from;
    const CBPT d = plan.to;
    if (plan.attack) {
        // Provisional: a capture below clears it again, because the soldier then survives under a
        // new owner.
        r.soldier_destroyed = gf_is_soldier_type(before.unit_to) && before.owner_to != player;
        if (is_bubble(before.unit_to))
            r.bubble_destroyed = before.unit_to;
    }
    const int distance = gf_distance_simple(f.x, f.y, d.x, d.y);
    if (before.unit_to != EM::e_empty && is_capturable(before.unit_to) && distance == 1 && !plan.gift) {
        // Ownerless units fall under one rule, owned ones under another. For owned ones the type
        // numbers are compared, not attack values: type 10 can take type 8, but not type 10 or 12.
        const bool qualifies =
            (rule_on(e_rule_capture_ownerless) && before.owner_to == E_map_color::e_no_owner) ||
            (rule_on(e_rule_close_attack_captures) && before.owner_to != E_map_color::e_no_owner && before.unit_to < plan.type);
        // The attacker will stand on the source tile, so that tile must be empty, as for a
        // purchase, or already hold the attacker's type, as for a move.
        if (qualifies && (unit_at(s, f) == EM::e_empty || unit_at(s, f) == plan.type)) {
            owner_at(s, d) = player;
            s.m_countries_id_map.f_id(d.x, d.y) = plan.province;
            unit_at(s, f) = plan.type;
            r.grab = r.stays = true;
            r.soldier_destroyed = false;
            return r;
        }
    }
    if (before.unit_to != EM::e_empty && !plan.merge && rule_on(e_rule_close_attack_downgrades) && distance == 1 &&
        is_downgradable(before.unit_to)) {
        // One step down: e_unit3 becomes e_unit2, e_unit2 becomes e_unit1, and the remaining
        // downgradable type becomes e_unit3. The owner and province id of the target are left
        // alone.
        unit_at(s, d) = before.unit_to == EM::e_unit2 ? EM::e_unit1 : before.unit_to == EM::e_unit3 ? EM::e_unit2 : EM::e_unit3;
        unit_at(s, f) = plan.type;
        r.downgrade = r.stays = true;
    } else {
        // A purchase does not clear its source, because the entry tile was only passed through and
        // may hold another unit.
        if (!plan.purchase && !(f == d))
            unit_at(s, f) = EM::e_empty;
        unit_at(s, d) = plan.type;
        if (!plan.gift) {
            owner_at(s, d) = player;
            s.m_countries_id_map.f_id(d.x, d.y) = plan.province;
        }
    }
    if (r.soldier_destroyed)
        gf_add_saturated(s.m_step.m_units_destroyed, 1);
    return r;
}

// Step 7: the province that lost the target, split into its parts with the money shared by size.
void divide_losing_province(CGame_Step_Changes& gsc, CGame_Step_Full& s, CBPT d, uint16_t lost_id, bool capital_lost)
{
    auto& list = s.m_countries_list;
    const auto lost = list.find(lost_id);
    // Read before the record can be erased, as the parts are paid from it at the end.
    const int money = lost != list.end() ? lost->second.m_money : 0;
    // With the capital gone no part can keep the old id, so the record goes and each surviving
    // part gets a new one.
    if (capital_lost && lost != list.end())
        list.erase(lost);
    gsc.f_influence_map__visited_tiles_a_counter_check();
    std::vector<uint16_t> parts;
    int part_tiles = 0;
    for (int k = 0; k < 6; ++k) {
        const CBPT n(d.x + k_side_dx[k], d.y + k_side_dy[k]);
        // The part that keeps the capital also keeps the lost id, so the id alone cannot show that
        // a neighbour was handled. The visit stamp prevents flooding and counting that part twice.
        if (!in_grid(n.x, n.y) || id_at(s, n) != lost_id ||
            gsc.m_visited_stamp_map[n.x * CCountries_id_map::k_rows + n.y] == gsc.m_visit_generation)
            continue;
        CFlood_province& acc = gsc.m_flood_province;
        // The accumulator is shared by all floods of this object, so it must be reset before each
        // part or the counts would add up across parts.
        acc = CFlood_province();
        acc.m_box.f_take(n.x, n.y);
        acc.m_color = owner_at(s, n);
        gsc.EFUFM_flood_update_divided_Final_Map(uint8_t(n.x), uint8_t(n.y));
        // A single tile is no province: it gets id 0, loses its farm or tower, and a capital there
        // turns into e_zombi1 while the record is erased. It gets no share of the money; other
        // units stay.
        if (acc.m_tiles_Q == 1) {
            s.m_countries_id_map.f_id(n.x, n.y) = 0;
            uint8_t& u = unit_at(s, n);
            if (u == EM::e_farm || gf_is_tower_type(u))
                u = EM::e_empty;
            if (u == EM::e_capital) {
                list.erase(lost_id);
                u = EM::e_zombi1;
            }
            continue;
        }
        uint16_t id = 0;
        // (0, 0) means the flood met no capital. A part that has one keeps that capital and its
        // id.
        if (!(acc.m_capital.x == 0 && acc.m_capital.y == 0)) {
            id = gf_province_id(acc.m_capital.x, acc.m_capital.y);
        } else {
            // The new capital goes to the tile nearest the average position of the part's tiles,
            // replacing whatever stood there. Tiles are packed as column in the high byte and row
            // in the low one: 0x0304 is column 3, row 4.
            float cx = 0, cy = 0;
            for (const uint16_t t : acc.m_part_tiles) {
                cx += float(t >> 8);
                cy += float(t & 0xFF);
            }
            cx /= float(acc.m_part_tiles.size());
            cy /= float(acc.m_part_tiles.size());
            float best = 0;
            for (const uint16_t t : acc.m_part_tiles) {
                const float dist = gf_distance_sq_float(float(t >> 8), float(t & 0xFF), cx, cy);
                // id 0 marks that no tile was taken yet. The strict comparison keeps the earlier
                // tile on a tie, so the choice does not vary between runs.
                if (id == 0 || dist < best) {
                    best = dist;
                    id = t;
                }
            }
            unit_at(s, CBPT(id >> 8, id & 0xFF)) = EM::e_capital;
            CCountries_List_E fresh;
            fresh.m_capital = id;
            fresh.m_color = acc.m_color;
            list[id] = fresh;
        }
        CCountries_List_E& record = list[id];
        record.m_capital = id;
        record.m_color = acc.m_color;
        record.m_tiles_Q = uint16_t(acc.m_tiles_Q);
        record.m_towers_Q = uint16_t(acc.m_towers_Q);
        record.m_farms_Q = uint16_t(acc.m_farms_Q);
        record.m_net_income = acc.m_net_income;
        record.m_box = acc.m_box;
        // The part's tiles ascend by column and row, the set's own order.
        record.m_tiles.f_fill_in_order(acc.m_part_tiles.size(), [&](CBPT* out) {
            for (const uint16_t t : acc.m_part_tiles) {
                s.m_countries_id_map.f_id(t >> 8, t & 0xFF) = id;
                *out++ = CBPT(t >> 8, t & 0xFF);
            }
        });
        // The part's border is its own: the province's old border may lie beside the other parts.
        gf_flood_border_tiles(s.m_step.m_map_color, record.m_tiles, record.m_color, CBPT(id >> 8, id & 0xFF),
                              record.m_border, record.m_tiles_and_border, false);
        parts.push_back(id);
        part_tiles += acc.m_tiles_Q;
    }
    // Nothing but single tiles was left, so no part can take the money; returning also avoids a
    // division by zero below.
    if (part_tiles <= 0)
        return;
    // Shares need the total of all parts, hence the second pass. Division rounds down: 101 coins
    // over parts of 6 and 4 tiles give 60 and 40, and the last coin is dropped. The 64-bit product
    // keeps large sums from overflowing.
    for (const uint16_t id : parts) {
        CCountries_List_E& record = list[id];
        record.m_money = int(int64_t(money) * record.m_tiles_Q / part_tiles);
    }
}

// The record of province `id` of owner `colour` taken afresh from a flood from `start`, which
// also joins every other province of that owner the flood reaches. Null when the id has no record.
CCountries_List_E* refresh_province_record(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint16_t id, uint8_t colour,
                                           CBPT start)
{
    CFlood_province& acc = gsc.m_flood_province;
    // The flood reads its id, colour and capital from this accumulator and leaves its counts and
    // tile sets there, so the fields must be set after the reset and before the call.
    acc = CFlood_province();
    acc.m_id = id;
    acc.m_color = colour;
    acc.m_capital = CBPT(id / 256, id % 256);
    acc.m_box.f_take(acc.m_capital.x, acc.m_capital.y);
    gsc.EFUFM_flood_update_Final_Map(uint8_t(start.x), uint8_t(start.y));
    // The record is looked up only after the flood, so no reference into the list is held across
    // it.
    const auto found = s.m_countries_list.find(id);
    if (found == s.m_countries_list.end())
        return nullptr;
    CCountries_List_E& record = found->second;
    record.m_tiles_Q = uint16_t(acc.m_tiles_Q);
    record.m_towers_Q = uint16_t(acc.m_towers_Q);
    record.m_farms_Q = uint16_t(acc.m_farms_Q);
    record.m_net_income = acc.m_net_income;
    record.m_box = acc.m_box;
    // The sets are moved out, leaving the accumulator unusable until its next reset; each flood in
    // this file starts with one.
    record.m_tiles = std::move(acc.m_province_tiles);
    record.m_tiles_and_border = std::move(acc.m_tiles_with_border);
    record.m_border.clear();
    // The border is the set of tiles with border minus the tiles themselves. Both sets must be in
    // the same sorted order for this to work.
    std::set_difference(record.m_tiles_and_border.begin(), record.m_tiles_and_border.end(), record.m_tiles.begin(),
                        record.m_tiles.end(), std::inserter(record.m_border, record.m_border.end()));
    return &record;
}

// Step 8 without a flood, for a target that was already the acting province's or that joins it
// without touching other land of its owner: the flood would find the record's tiles and the
// target, so the record's figures and border are taken from them. The tiles must all still be
// the province's, with no second capital among them and no land of the owner next to them outside
// them; otherwise nothing is changed and false says that a flood must decide.
bool take_province_record_without_flood(CGame_Step_Changes& gsc, CGame_Step_Full& s, CCountries_List_E& record,
                                        uint16_t id, uint8_t colour, CBPT target)
{
    // A count that differs from the size of the tile set means the set cannot stand for the whole
    // province, so the shortcut is declined.
    if (!gf_in_grid_in_use(target.x, target.y) || owner_at(s, target) != colour || id_at(s, target) != id ||
        record.m_color != colour || record.m_tiles.empty() || record.m_tiles.size() != record.m_tiles_Q)
        return false;
    const bool joins = record.m_tiles.count(target) == 0;
    const CBPT capital(id / 256, id % 256);
    // What each unit type brings its province; types outside 1..34 bring nothing.
    int money_of_type[256] = {};
    uint8_t farm_of_type[256] = {};
    uint8_t tower_of_type[256] = {};
    for (int t = 1; t < EM::k_types_Q; ++t) {
        money_of_type[t] = gsc.f_get_unit_money_change_on_tile(0, uint8_t(t));
        farm_of_type[t] = t == EM::e_farm;
        tower_of_type[t] = gf_is_tower_type(t);
    }
    const CMap& owners = s.m_step.m_map_color;
    const CMap& units = s.m_step.m_map_units;
    const CCountries_id_map& ids = s.m_countries_id_map;
    int farms_Q = 0;
    int towers_Q = 0;
    int net_income = 0;
    CProvince_box box;
    box.f_take(capital.x, capital.y);
    int min_y = box.m_min_y;
    int max_y = box.m_max_y;
    // The record's tiles, then the target when it joins: each must still be the province's, and
    // none but the capital's tile may hold a capital.
    const std::span<const CBPT> parts[2] = {std::span<const CBPT>(record.m_tiles.begin(), record.m_tiles.size()),
                                            std::span<const CBPT>(&target, joins ? 1 : 0)};
    for (const std::span<const CBPT> part : parts)
        for (const CBPT t : part) {
            if (!gf_in_grid_in_use(t.x, t.y) || owners.f_at(t.x, t.y) != colour || ids.f_id(t.x, t.y) != id)
                return false;
            const uint8_t unit = units.f_at(t.x, t.y);
            // A second capital means two provinces have met, and joining them is the flood's work.
            if (unit == EM::e_capital && !(t == capital))
                return false;
            farms_Q += farm_of_type[unit];
            towers_Q += tower_of_type[unit];
            net_income += money_of_type[unit];
            min_y = std::min(min_y, int(t.y));
            max_y = std::max(max_y, int(t.y));
        }
    const int tiles_Q = int(record.m_tiles.size()) + (joins ? 1 : 0);
    // The tiles of the grid ascend by column: the first and the last hold the box's columns.
    box.f_take(record.m_tiles.begin()->x, min_y);
    box.f_take(std::prev(record.m_tiles.end())->x, max_y);
    if (joins)
        box.f_take(target.x, target.y);
    // Static so that their storage is reused from call to call: the swaps below leave the record's
    // old sets here. Two calls must therefore not overlap.
    static CTile_set tiles;
    static CTile_set border;
    static CTile_set tiles_and_border;
    tiles = record.m_tiles;
    if (joins)
        tiles.insert(target);
    // A true result means more land of this owner touches the tiles, so a flood must join it. Up
    // to here only the working sets have been written and the record is intact.
    if (gf_flood_border_tiles(s.m_step.m_map_color, tiles, colour, capital, border, tiles_and_border, true))
        return false;
    // All checks are behind, so the record changes as a whole or not at all.
    std::swap(record.m_tiles, tiles);
    std::swap(record.m_border, border);
    std::swap(record.m_tiles_and_border, tiles_and_border);
    record.m_tiles_Q = uint16_t(tiles_Q);
    record.m_towers_Q = uint16_t(towers_Q);
    record.m_farms_Q = uint16_t(farms_Q);
    record.m_net_income = net_income;
    record.m_box = box;
    return true;
}

// Step 8: the acting province floods over the land it now holds and joins the provinces it
// reached; it pays the cost and takes the reward. After a downgrade the target's owner kept its
// tile: the flood starts on the acting unit's tile, and the victim's province counts its units anew.
void update_acting_province(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint8_t player, const Command_plan& plan,
                            bool downgrade, bool human_here)
{
    const CBPT capital_tile(plan.province / 256, plan.province % 256);
    // A gifted target belongs to the ally, so the flood has to begin on land that is still the
    // giver's, and the capital is such a tile.
    const CBPT start = plan.gift ? capital_tile : downgrade ? plan.from : plan.to;
    if (downgrade) {
        const uint16_t victim = id_at(s, plan.to);
        if (victim >= k_first_province_id)
            refresh_province_record(gsc, s, victim, owner_at(s, plan.to), plan.to);
    }
    CCountries_List_E* found = nullptr;
    // After a gift or a downgrade the target is not the acting province's, so the shortcut, which
    // requires that, is not tried.
    if (!plan.gift && !downgrade) {
        const auto known = s.m_countries_list.find(plan.province);
        if (known != s.m_countries_list.end() &&
            take_province_record_without_flood(gsc, s, known->second, plan.province, player, start))
            found = &known->second;
    }
    if (!found)
        found = refresh_province_record(gsc, s, plan.province, player, start);
    if (!found)
        return;
    CCountries_List_E& record = *found;
    // The difference is formed in a wider type before the saturating add: a reward of 5 and a cost
    // of 20 change the money by -15.
    gf_add_saturated(record.m_money, (long long)plan.reward - plan.cost);
    gf_add_saturated(s.m_step.m_money_spent, plan.cost);
    // Any paid command counts as one unit created, upgrades and buildings included; free moves do
    // not.
    if (plan.cost != 0)
        gf_add_saturated(s.m_step.m_units_created, 1);
    const CBPT capital(record.m_capital / 256, record.m_capital % 256);
    // The capital is listed as able to buy when the money covers the cheapest soldier and the
    // province has two tiles or more, or one-tile provinces may have units. It is removed as soon
    // as this fails.
    const bool can_buy = record.m_money >= (gpGI ? gpGI->m_cheapest_soldier_price : 0) &&
                         (rule_on(e_rule_one_tile_province_units) || record.m_tiles_Q >= 2);
    if (can_buy)
        s.m_capitals_able_to_buy.insert(capital);
    else
        s.m_capitals_able_to_buy.erase(capital);
    if (human_here) {
        record.m_auto_move_values.assign(6, 0);
        s.m_auto_move_values.assign(6, 0);
    }
}

// Step 9: what the acting unit may still do.
void update_units_able_to_act(CGame_Step_Changes& gsc, CGame_Step_Full& s, const Command_plan& plan, bool stays)
{
    int moves = plan.moves;
    int attacks = plan.attacks;
    // A merged unit starts afresh with its new type's full moves and attacks, whatever its parts
    // had left.
    if (plan.merge) {
        moves = gsc.f_get_unit__move_times___NOT_left_but_default(plan.type);
        attacks = gsc.f_get_unit__Attack_times___NOT_left_but_default(plan.type);
    }
    // Attacks are capped by moves: 2 attacks with 1 move are stored as 1 and 1, while 1 attack
    // with 2 moves stays 1 and 2. plan_actions has ensured that moves is not negative.
    const CAM_pts value{uint8_t(std::min(attacks, moves)), uint8_t(moves)};
    auto& able = s.m_units_able_to_act;
    if (stays) {
        if (moves > 0)
            able[plan.from] = value;
        else
            able.erase(plan.from);
        return;
    }
    // For a purchase the source is the entry tile, where another unit may stand that keeps its own
    // actions.
    if (!plan.purchase)
        able.erase(plan.from);
    // A gifted unit belongs to the ally now: the giver cannot command it again.
    if (moves < 1 || plan.gift)
        able.erase(plan.to);
    else
        able[plan.to] = value;
}

// Step 10: the own attribute values travel with the unit; merges mix them, markers improve defaults.
void update_own_values(CGame_Step_Changes& gsc, CGame_Step_Full& s, uint8_t player, const Command_plan& plan,
                              const Change_result& r)
{
    // Land without owner (15) acts only in the map editor and keeps no own values.
    if (player >= CGame_Step_Short::k_rows)
        return;
    auto& own = s.m_step.m_units_own_values[player];
    // A first argument of 0 asks for the defaults of a type, real coordinates for the unit on that
    // tile. The source's entry must be read here, before it is erased below.
    C_unit a = plan.purchase ? gsc.f_get_unit_ibb_modifier_arr__on_map__or_def(0, plan.type)
                             : gsc.f_get_unit_ibb_modifier_arr__on_map__or_def(plan.from.x, plan.from.y);
    if (a.m_type != 0) {
        if (r.stays) {
            // A moving unit that stays already has its entry on this tile; a bought one gets it
            // now.
            if (plan.purchase)
                own[plan.from] = a;
        } else {
            // Mixing needs own values on the target, and on the source too when the unit moved
            // there. A bought unit brings its type's defaults instead.
            const bool mixes = plan.merge && own.count(plan.to) && (plan.purchase || own.count(plan.from));
            if (mixes) {
                static constexpr int k_mixed_kinds[] = {2, 3, 5, 6, 7, 10, 11, 12};
                for (const int kind : k_mixed_kinds) {
                    const int mine = a.f_get_by_kind(kind);
                    const int theirs = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(kind, plan.to.x, plan.to.y);
                    // -9999 stands for a value that is not set, and averaging it would spoil the
                    // result.
                    if (mine == -9999 || theirs == -9999)
                        continue;
                    // A purchase keeps the better of the target's value and the new type's
                    // default. Two merging units are averaged, rounding toward zero: 3 and 4 give
                    // 3. A flag of 1 and 0 thus becomes 0 when units merge, but stays 1 when
                    // bought.
                    int value = plan.purchase ? std::max(theirs, gsc.f_get_unit_ibb_modifier_val__on_map__or_def(kind, 0, plan.type))
                                              : (mine + theirs) / 2;
                    if (kind == UMT::e_flag_10 || kind == UMT::e_flag_11)
                        value = value != 0;
                    a.f_set_by_kind(kind, value);
                }
            }
            a.m_type = plan.type;
            own[plan.to] = a;
            if (!(plan.from == plan.to))
                own.erase(plan.from);
        }
    }
    if (!r.downgrade && r.bubble_destroyed && !plan.merge) {
        // The entry at (0, type) holds the player's defaults for that type, so the gain goes to
        // the type and not just to the unit that destroyed the bubble. Without such an entry
        // nothing is raised.
        const auto defaults = own.find(CBPT(0, plan.type));
        if (defaults != own.end()) {
            C_unit& u = defaults->second;
            switch (r.bubble_destroyed) {
            case 28: ++u.m_protect_radius; break;
            case 29: ++u.m_moves_per_turn; break;
            case 30: ++u.m_attacks_per_turn; break;
            case 31: ++u.m_move_distance; break;
            default: break;
            }
        }
    }
    if (r.downgrade) {
        // The downgraded unit belongs to the target's owner, so its values live in that owner's row.
        const uint8_t owner = owner_at(s, plan.to);
        const uint8_t now = unit_at(s, plan.to);
        if (owner < CGame_Step_Short::k_rows && is_unit(now)) {
            auto& theirs = s.m_step.m_units_own_values[owner];
            const auto found = theirs.find(plan.to);
            if (found != theirs.end()) {
                // Other own values survive a downgrade; only the type is brought in line. A unit
                // without an entry gets its owner's defaults for the lower type, or the game
                // rules' values when the owner has none.
                found->second.m_type = now;
            } else {
                const auto defaults = theirs.find(CBPT(0, now));
                C_unit fresh = defaults != theirs.end() ? defaults->second : g_Game_Rules__current.m_units_mods[owner][now].m_unit;
                theirs[plan.to] = fresh;
            }
        }
    }
}

} // namespace

// Applies one command to the current snapshot in place and returns 0, or 1 when it is refused. The
// plan is checked in full before change_map runs, so a refusal needs no rollback of the map. The
// steps after it depend on their order: division, acting province, unit actions, own values,
// record.
int CGame_Step_Changes::f_update_Final_Map_and_Countries_List(uint8_t player, uint8_t type, CBPT from, CBPT to,
                                                             uint16_t source_province_id)
{
    m_bl_coin_sound_asked = 0;
    CGame_Step_Full* current = f_current_step();
    if (type < 1 || type > 34 || to.x < 1 || to.y < 1 || player == 0 || to.x >= CMap::m_w || to.y >= CMap::m_h ||
        !((player >= 1 && player <= 8) || player == 15) || !gpGI || !current)
        return 1;
    CGame_Step_Full& s = *current;
    const bool human_here = gf_is_local_human(player);

    Command_plan plan;
    plan.type = type;
    plan.from = from;
    plan.to = to;
    plan.province = source_province_id;
    if (!classify_command(*this, s, player, plan))
        return 1;
    if (plan.reward > 0 && human_here) {
        if (plan.province != 0) {
            const CBPT capital(plan.province / 256, plan.province % 256);
            // One 32-bit value carries both ends: the target in the low 16 bits, the capital in
            // the high 16.
            m_coins_from.push_back(CCoin_fly{uint32_t(to.f_packed()) | (uint32_t(capital.f_packed()) << 16), 1.0f});
            gf_create_hidden_coin_sprite(to);
        }
        m_bl_coin_sound_asked = 1;
    }
    if (!plan_actions(*this, s, player, plan) || !plan_allies_and_protection(*this, s, player, plan) ||
        !plan_attack(*this, s, player, plan))
        return 1;

    // Every check has passed: from here on the command is applied.
    Tiles_before before;
    // Must be taken after plan_actions, which may have set the source, and before change_map.
    before.owner_to = owner_at(s, to);
    before.unit_to = unit_at(s, to);
    before.unit_from = unit_at(s, plan.from);
    before.id_to = id_at(s, to);
    const Change_result r = change_map(s, player, plan, before);

    // Only land that really changed hands costs its old owner a province split. Gifts and
    // downgrades leave the target's owner as it was.
    if (!plan.gift && before.owner_to != player && !r.downgrade) {
        ++m_ai2_progress_count;
        if (before.id_to >= k_first_province_id && !plan.in_place)
            divide_losing_province(*this, s, to, before.id_to, before.unit_to == EM::e_capital);
    }
    update_acting_province(*this, s, player, plan, r.downgrade, human_here);
    update_units_able_to_act(*this, s, plan, r.stays);
    update_own_values(*this, s, player, plan, r);

    // The command is already applied; without an earlier snapshot to compare with, or a valid slot
    // to write to, it still succeeds and just leaves no record.
    if (g_change_nr_current_A < 1 || g_change_nr_current_O < 0 || g_change_nr_current_O >= int(m_cell_changes.size()))
        return 0;
    const CGame_Step_Full& previous = m_steps_history[g_change_nr_current_A - 1];
    CCell_changes_Move_Wave& rec = m_cell_changes[g_change_nr_current_O];
    rec = CCell_changes_Move_Wave();
    rec.m_from_x = plan.from.x;
    rec.m_from_y = plan.from.y;
    rec.m_to_x = to.x;
    rec.m_to_y = to.y;
    rec.m_bl_owner_changed = r.grab;
    bool target_changed = false;
    if (!(plan.from == to)) {
        if (previous.m_step.m_map_color.f_at(to.x, to.y) != owner_at(s, to)) {
            rec.m_bl_owner_changed = 1;
            target_changed = true;
            if (plan.gift) {
                owner_at(s, to) = previous.m_step.m_map_color.f_at(to.x, to.y);
                s.m_units_able_to_act.erase(to);
            }
        } else {
            // Clearing a creep on land of unchanged ownership is recorded like a conquest, kind 3,
            // rather than as a plain move.
            target_changed = is_creep(before.unit_to);
        }
    }
    rec.m_bl_purchase = plan.purchase;
    rec.m_bl_not_purchase = !plan.purchase;
    rec.m_owner_after = owner_at(s, to);
    const uint8_t unit_to_after = unit_at(s, to);
    const uint8_t unit_from_after = unit_at(s, plan.from);
    // The three slots are the acting unit, the target's unit before and the target's unit after;
    // kinds without a changed target leave the last two at 0.
    auto set_units = [&rec](uint8_t a, uint8_t b, uint8_t c) {
        rec.m_unit_types[0] = a;
        rec.m_unit_types[1] = b;
        rec.m_unit_types[2] = c;
    };
    // The order of these tests matters. A capture also changes the owner, so it must be tested
    // before target_changed or it would be recorded as kind 3; downgrades and merges would
    // otherwise pass for plain moves.
    if (r.downgrade) {
        rec.m_kind = 6;
        set_units(unit_from_after, before.unit_to, unit_to_after);
    } else if (plan.merge) {
        rec.m_kind = 5;
        // The source's old type is used because the source tile is empty by now after a move.
        set_units(before.unit_from, before.unit_to, unit_to_after);
    } else if (r.grab) {
        rec.m_kind = 4;
        set_units(unit_from_after, unit_to_after, unit_to_after);
    } else if (target_changed) {
        rec.m_kind = plan.gift ? 7 : 3;
        set_units(unit_to_after, before.unit_to, unit_to_after);
    } else if (!(plan.from == to)) {
        rec.m_kind = plan.gift ? 7 : 2;
        set_units(unit_to_after, 0, 0);
    } else {
        // Source and target are the same tile: a unit placed directly or a soldier kept in place.
        rec.m_kind = 1;
        set_units(unit_to_after, 0, 0);
    }
    return 0;
}

// The level-1 bot and the hint search: three phases (move, buy, merge), choosing at random among
// the legal targets.
#include "bots/bot_driver.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "platform/engine/clock.h"

#include <cstdlib>

namespace {

bool is_creep(int type) { return (type >= 2 && type <= 4) || (type >= 16 && type <= 21); }
// Owner 0 passes as land too; numbers from 125 up do not.
bool is_land(int owner) { return owner <= 124; }

// A uniform choice among a set, in set order; a single element is taken without drawing.
CBPT pick(const std::set<CBPT>& tiles)
{
    // The set must not be empty, because the iterator is dereferenced without a test; the caller
    // checks this first.
    auto it = tiles.begin();
    if (tiles.size() >= 2)
        std::advance(it, std::rand() % int(tiles.size()));
    return *it;
}

bool in_hint_mode(const CGame_Step_Changes& c) { return c.m_bl_bot_thinking == 0 && c.m_hint_state == 2; }

// Setting the state to 3 also turns in_hint_mode off. Callers therefore return at once, before
// code that would carry out a real command.
void record_hint(CGame_Step_Changes& c, CBPT unit, CBPT target, int widget)
{
    c.m_hint_found_unit = unit;
    c.m_hint_found_target = target;
    c.m_hint_found_widget = widget;
    c.m_hint_state = 3;
}

// The units handled so far and the capitals still to buy: a bot's own in its snapshot, a hint
// search's in the controller.
std::set<CBPT>& handled_units(CGame_Step_Changes& c, CGame_Step_Full& step)
{
    return in_hint_mode(c) ? c.m_easy_hint_handled_units : step.m_handled_units;
}
std::set<CBPT>& capitals_able_to_buy(CGame_Step_Changes& c, CGame_Step_Full& step)
{
    return in_hint_mode(c) ? c.m_easy_hint_capitals : step.m_capitals_able_to_buy;
}

// The first unit able to act that this turn has not handled yet.
const CTile_map<CAM_pts>::value_type* next_unhandled_unit(const CGame_Step_Full& step, const std::set<CBPT>& handled)
{
    // Handled units are remembered by tile, so a unit standing on a tile not yet in the set counts
    // as unhandled. The returned pointer refers into the snapshot's own map.
    for (const auto& entry : step.m_units_able_to_act)
        if (!handled.count(entry.first))
            return &entry;
    return nullptr;
}

// Selects the unit and asks the highlight for its targets, as a tap on it would.
void highlight_targets_of(CGame_Step_Full& step, CBPT tile, uint8_t type)
{
    g_map_marks.m_selected_unit_cell = CSelected_unit_cell{type, tile.x, tile.y};
    g_map_marks.f_update_Country_hightlited_tile(step.m_countries_id_map.f_id(tile.x, tile.y), true, false, true, false);
}

// The soldier a merge of u into v gives: two "unit1" give "unit2", and so on; 0 for other pairs.
int merged_type(int u, int v)
{
    // Sorting the pair makes the order of the two soldiers irrelevant. The ranks add up to at most
    // 4: "unit1" with "unit3" gives "unit4", but "unit2" with "unit3" gives 0.
    const int a = std::min(u, v);
    const int b = std::max(u, v);
    if (a == EM::e_unit1 && b == EM::e_unit1)
        return EM::e_unit2;
    if (a == EM::e_unit1 && b == EM::e_unit2)
        return EM::e_unit3;
    if ((a == EM::e_unit1 && b == EM::e_unit3) || (a == EM::e_unit2 && b == EM::e_unit2))
        return EM::e_unit4;
    return 0;
}

} // namespace

// Phase 1: one unit moves to an own creep, else any creep, else a free or foreign tile.
// Returns false when the phase has no unit left.
static bool easy_move_one_unit(CGame_Step_Changes& c, CGame_Step_Full& step, bool& hint_found)
{
    c.m_bot_progress_units += 1;
    std::set<CBPT>& handled = handled_units(c, step);
    const auto* entry = next_unhandled_unit(step, handled);
    if (entry == nullptr)
        return false;
    // The tile is copied so that marking it as handled after the command does not need the entry
    // any more.
    const CBPT tile = entry->first;
    const int type = c.f_get_unit_type__on_map(tile.x, tile.y);
    // A unit that fails these tests is still marked as handled below; otherwise the search would
    // return it again and the phase would never end.
    if (entry->second.m_attacks_left > 0 && type >= 2 && c.f_get_color__on_map(tile.x, tile.y) == g_current_Player_nr &&
        step.m_countries_id_map.f_id(tile.x, tile.y) != 0) {
        highlight_targets_of(step, tile, uint8_t(type));
        std::set<CBPT> creeps, own_creeps;
        c.m_easy_candidates.clear();
        for (const CBPT& target : g_map_marks.m_highlight_targets) {
            if (target == tile)
                continue;
            const int target_type = c.f_get_unit_type__on_map(target.x, target.y);
            const bool own = c.f_get_color__on_map(target.x, target.y) == g_current_Player_nr;
            if (is_creep(target_type)) {
                creeps.insert(target);
                if (own)
                    own_creeps.insert(target);
                // Creeps go into the general candidates as well, but those are used only when both
                // creep sets are empty.
                c.m_easy_candidates.insert(target);
            } else if (target_type == EM::e_empty || !own) {
                c.m_easy_candidates.insert(target);
            }
        }
        const std::set<CBPT>& choice = !own_creeps.empty() ? own_creeps : !creeps.empty() ? creeps : c.m_easy_candidates;
        if (!choice.empty()) {
            const CBPT target = pick(choice);
            // A hint search stops at the first choice: it records the move without making it and
            // leaves the unit unhandled.
            if (in_hint_mode(c)) {
                record_hint(c, tile, target, 0);
                hint_found = true;
                return true;
            }
            c.f_user_command(uint8_t(type), uint8_t(target.x), uint8_t(target.y), uint8_t(tile.x), uint8_t(tile.y));
        }
    }
    handled.insert(tile);
    return true;
}

// The three fields are reset together because the placements and the edge flag belong to one
// capital; stale placements would be tried for the next one.
static void easy_drop_capital(CGame_Step_Changes& c)
{
    c.m_easy_capital = CBPT();
    c.m_easy_edge_purchase = 0;
    c.m_easy_placements.clear();
}

static bool is_edge_tile(const CGame_Step_Full& step, CBPT tile, uint16_t capital_id)
{
    for (int d = 0; d < 6; ++d) {
        const CBPT n = CBPT::f_from_packed(CMap::get_around_hex_pos_by_0_5_index(tile, d, 0, 0));
        if (n.x == 0 || n.y == 0)
            continue;
        // Land outside the capital's province makes an edge, whoever owns it, including the
        // current player's other provinces.
        if (is_land(g_GS_Changes.f_get_color__on_map(n.x, n.y)) && step.m_countries_id_map.f_id(n.x, n.y) != capital_id)
            return true;
    }
    return false;
}

// Phase 2, one pass: the current capital's province buys "unit1" soldiers while it can afford
// them. Returns false when no capital is left to buy.
static bool easy_buy_soldiers(CGame_Step_Changes& c, CGame_Step_Full& step, int64_t t0, bool& hint_found)
{
    std::set<CBPT>& capitals = capitals_able_to_buy(c, step);
    if (capitals.empty()) {
        easy_drop_capital(c);
        return false;
    }
    // The capital may have left the set since the last pass. Its leftovers are then dropped and
    // the first capital in set order takes over.
    if (c.m_easy_capital == CBPT() || !capitals.count(c.m_easy_capital)) {
        easy_drop_capital(c);
        c.m_easy_capital = *capitals.begin();
    }
    const CBPT capital = c.m_easy_capital;
    // Province ids are the capital's packed tile: (3, 7) gives 3 * 256 + 7 = 775.
    const uint16_t capital_id = uint16_t(capital.x * 256 + capital.y);
    const int type = gpGI->m_soldier_types.empty() ? 0 : gpGI->m_soldier_types.front();
    const bool buyable = type != 0 && type <= 34 && c.f_can_current_player_build_it(uint8_t(type));
    if (!buyable) {
        // Nothing can be bought at all: no capital keeps the phase going.
        capitals.clear();
        easy_drop_capital(c);
        return false;
    }
    // Leftover placements from an interrupted slice are used up before a new scan is made.
    if (c.m_easy_placements.empty()) {
        // With no unit selected a scan offers the province's tiles and its border; each placement
        // is tested on its own below.
        g_map_marks.m_selected_unit_cell = CSelected_unit_cell{};
        g_map_marks.f_update_Country_hightlited_tile(capital_id, true, true, true, false);
        for (const CBPT& tile : g_map_marks.m_highlight_targets) {
            const int t = c.f_get_unit_type__on_map(tile.x, tile.y);
            if (is_land(c.f_get_color__on_map(tile.x, tile.y)) && (t == EM::e_empty || is_creep(t)))
                c.m_easy_placements.push_back(tile);
        }
    }
    const int price = c.f_get_unit_price___on_map(0, uint8_t(type));
    const int support = c.f_get_unit_support_on_map(0, uint8_t(type));
    while (c.m_easy_capital != CBPT() && !c.m_easy_placements.empty()) {
        const auto province = step.m_countries_list.find(capital_id);
        // The price must be in hand, and the province must either still have money after 3 turns
        // with the added support or have a net income that is not negative.
        const bool affordable = province != step.m_countries_list.end() && province->second.m_money >= price &&
                                (gf_money_after_turns(province->second, price, support, 3) >= 1 ||
                                 province->second.m_net_income >= 0);
        if (!affordable) {
            // Emptying the list lets the code after the loop treat this capital as finished for
            // the pass.
            c.m_easy_placements.clear();
            break;
        }
        const size_t n = c.m_easy_placements.size();
        const size_t i = n >= 2 ? size_t(std::rand()) % n : 0;
        const CBPT tile = c.m_easy_placements[i];
        // The last element fills the gap, so removal is cheap; the order does not matter because
        // the picks are random.
        c.m_easy_placements[i] = c.m_easy_placements.back();
        c.m_easy_placements.pop_back();
        if (g_map_marks.f_if_unit_can_go_to_cell(EM::unit_types(type), tile, tile) != 0) {
            // Worked out before the purchase, since the command can change the owners and
            // provinces it reads.
            const bool edge = is_edge_tile(step, tile, capital_id);
            if (in_hint_mode(c)) {
                // The widget encodes the soldier type: type 5 would give -24. The placement goes
                // in as the unit, and the target stays empty.
                record_hint(c, tile, CBPT(), -19 - type);
                hint_found = true;
                return true;
            }
            if (c.f_user_command(uint8_t(type), uint8_t(tile.x), uint8_t(tile.y), 0, 0) && edge && capitals.count(capital))
                c.m_easy_edge_purchase = 1;
        }
        // Dropping the capital also empties the placements, which ends the loop.
        if (!capitals.count(capital))
            easy_drop_capital(c);
        // The remaining placements and the edge flag are kept, so the next slice carries on with
        // the same capital.
        if (c.f_ai2_slice_time_is_up(t0))
            return true;
    }
    if (c.m_easy_capital != CBPT() && c.m_easy_placements.empty() && !capitals.empty()) {
        // A purchase at the edge keeps the capital for one more scan. The flag is then cleared, so
        // a following pass without such a purchase removes the capital and the phase can end.
        if (!c.m_easy_edge_purchase)
            capitals.erase(c.m_easy_capital);
        c.m_easy_edge_purchase = 0;
    }
    c.m_bot_progress_units += 1;
    return !capitals.empty();
}

// Phase 3: one unit tries to merge into a neighbouring soldier. Returns false when no unit is left.
static bool easy_merge_one_unit(CGame_Step_Changes& c, CGame_Step_Full& step, bool& hint_found)
{
    // This is the same set the moving phase fills, so a tile marked there is passed over here for
    // as long as it stays in the set.
    std::set<CBPT>& handled = handled_units(c, step);
    const auto* entry = next_unhandled_unit(step, handled);
    if (entry == nullptr)
        return false;
    const CBPT tile = entry->first;
    const int u = c.f_get_unit_type__on_map(tile.x, tile.y);
    const uint16_t id = step.m_countries_id_map.f_id(tile.x, tile.y);
    const auto province = step.m_countries_list.find(id);
    // The province record is required because the money test below reads it.
    if (entry->second.m_attacks_left > 0 && u >= 2 && c.f_get_color__on_map(tile.x, tile.y) == g_current_Player_nr &&
        province != step.m_countries_list.end()) {
        highlight_targets_of(step, tile, uint8_t(u));
        // Copied so that the loop does not walk the set in g_map_marks while commands run.
        const std::set<CBPT> targets = g_map_marks.m_highlight_targets;
        for (const CBPT& target : targets) {
            const int v = c.f_get_unit_type__on_map(target.x, target.y);
            // The unit's own tile and empty targets give 0, like pairs that cannot merge.
            const int merged = target == tile || v == 0 ? 0 : merged_type(u, v);
            if (merged == 0 || !c.f_can_current_player_build_it(uint8_t(merged)))
                continue;
            const int upkeep = c.f_get_unit_support_on_map(0, uint8_t(merged));
            // The merged soldier's support is passed with a price of 0, and the province must
            // still have at least 1 left after 3 turns.
            if (gf_money_after_turns(province->second, 0, upkeep, 3) < 1)
                continue;
            if (in_hint_mode(c)) {
                record_hint(c, tile, target, 0);
                hint_found = true;
                return true;
            }
            c.m_bot_progress_units += 1;
            // One successful merge is enough for this unit; after a refused command the next
            // target is tried.
            if (c.f_user_command(uint8_t(u), uint8_t(target.x), uint8_t(target.y), uint8_t(tile.x), uint8_t(tile.y)))
                break;
        }
    }
    handled.insert(tile);
    return true;
}

void CGame_Step_Changes::f_make_bot_move__Continue___AI__Easy()
{
    if (gpGI == nullptr || m_ai2_step == 0)
        return;
    // One start time serves all phases, so moving on to the next phase does not extend the slice.
    const int64_t t0 = vx::engine_ms();
    bool hint_found = false;
    while (m_ai2_step != 0) {
        CGame_Step_Full* step = f_current_step();
        if (step == nullptr)
            return;
        // If time runs out before a phase reports its end, this stays true and the next call
        // resumes the same phase.
        bool more = true;
        while (more && !hint_found && !f_ai2_slice_time_is_up(t0)) {
            switch (m_ai2_step) {
            case 1: more = easy_move_one_unit(*this, *step, hint_found); break;
            case 2: more = easy_buy_soldiers(*this, *step, t0, hint_found); break;
            default: more = easy_merge_one_unit(*this, *step, hint_found); break;
            }
        }
        if (hint_found)
            return;
        if (!more) {
            if (m_ai2_step >= 3) {
                if (in_hint_mode(*this)) {
                    // A hint search that found nothing still has to finish: empty tiles and widget
                    // -2 report that.
                    record_hint(*this, CBPT(), CBPT(), -2);
                    return;
                } else {
                    // Step 0 ends the bot's work, as later calls return at once, and only here is
                    // the progress set to its full total.
                    m_ai2_step = 0;
                    m_bot_progress_done = m_bot_progress_total;
                    return;
                }
            } else {
                ++m_ai2_step;
                m_bot_progress_phases += 1;
                m_bot_progress_units = 0;
                // Buying starts without a capital or placements left over from earlier.
                if (m_ai2_step == 2)
                    easy_drop_capital(*this);
            }
        }
        m_bot_progress_done = m_bot_progress_phases + m_bot_progress_units;
        // The total is kept ahead of the work done: at 40 of 40 it becomes 50, so the progress
        // does not look complete while phases remain.
        if (m_bot_progress_done >= m_bot_progress_total)
            m_bot_progress_total = m_bot_progress_done + 10;
        if (f_ai2_slice_time_is_up(t0))
            return;
    }
}

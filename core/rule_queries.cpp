// The rule queries: each states one rule of the game, read in the current player's row of the rules.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map_marks.h"

namespace {
// Stands in for a price when the query names no unit type, so that an affordability test against
// ordinary sums fails.
constexpr int k_no_price = 9999;
// A negative marker far below ordinary values, for queries where 0 and -1 could be real answers.
constexpr int k_nothing = -9999;

// Row of the current player; the spare row 0 (same defaults) when the number names no row.
int current_row()
{
    // The same index picks the row in the rules, in the own values and in the may-have table, so
    // one query never mixes two players. Each of those tables needs at least k_rows rows.
    return g_current_Player_nr >= 0 && g_current_Player_nr < CGame_Rules::k_rows ? g_current_Player_nr : 0;
}

// Row and column 0 count as outside: a zero coordinate has other meanings in the queries below,
// such as "the other argument is a unit type".
bool is_inside(int x, int y) { return x >= 1 && y >= 1 && gf_in_grid_in_use(x, y); }
// Type 0 is refused here although f_rules_entry accepts it, so price and support queries have no
// answer for 0.
bool is_unit_type(int t) { return t >= 1 && t < EM::k_types_Q; }
bool is_creep_type(int t) { return (t >= 2 && t <= 4) || (t >= 16 && t <= 21); }
bool is_bubble_type(int t) { return t >= EM::e_bubble_first && t <= EM::e_bubble_last; }

// Soldier grades 1..4 of types 5, 8, 10, 12; 0 for any other type.
int soldier_grade(int t)
{
    switch (t) {
    case EM::e_unit1: return 1;
    case EM::e_unit2: return 2;
    case EM::e_unit3: return 3;
    case EM::e_unit4: return 4;
    default: return 0;
    }
}

// The inverse of soldier_grade, indexed by grade; slot 0 is a filler. A change to the grades must
// be made in both places.
constexpr uint8_t k_soldier_of_grade[5] = {0, EM::e_unit1, EM::e_unit2, EM::e_unit3, EM::e_unit4};
} // namespace

// Returns a pointer into the current rules, not a copy. The row is chosen at the time of the call,
// so a pointer kept across a change of player still shows the former player's row. Null comes back
// only for a type outside 0 .. k_types_Q - 1, which is why callers that dereference at once check
// the range first.
const C_unit_mods_record* CGame_Step_Changes::f_rules_entry(int type) const
{
    if (type < 0 || type >= EM::k_types_Q)
        return nullptr;
    return &g_Game_Rules__current.m_units_mods[current_row()][type];
}

const CTile_map<C_unit>* CGame_Step_Changes::f_current_own_values()
{
    const CGame_Step_Full* step = f_current_step();
    return step ? &step->m_step.m_units_own_values[current_row()] : nullptr;
}

// Null means either no current snapshot or no entry for the tile; the callers below read both as
// nothing left to do.
const CAM_pts* CGame_Step_Changes::f_units_able_to_act_entry(int x, int y)
{
    const CGame_Step_Full* step = f_current_step();
    if (!step)
        return nullptr;
    const auto found = step->m_units_able_to_act.find(CBPT(x, y));
    return found != step->m_units_able_to_act.end() ? &found->second : nullptr;
}

int CGame_Step_Changes::f_if_unit_is_a_creep(uint8_t type) const { return is_creep_type(type); }
int CGame_Step_Changes::f_if_unit_is_a_farm(uint8_t type) const { return type == EM::e_farm; }
int CGame_Step_Changes::f_if_unit_is_a_tower(uint8_t type) const { return gf_is_tower_type(type); }
int CGame_Step_Changes::f_if_unit_is_a_bubble(uint8_t type) const { return is_bubble_type(type); }

int CGame_Step_Changes::f_get_unit_selectable(uint8_t type) const
{
    return gf_is_soldier_type(type) || gf_is_tower_type(type);
}

int CGame_Step_Changes::f_get_unit_captureable(uint8_t type) const
{
    return gf_is_soldier_type(type) || gf_is_tower_type(type) || type == EM::e_farm;
}

uint8_t CGame_Step_Changes::f_get_unit_downgrade_value(uint8_t type) const
{
    const int grade = soldier_grade(type);
    // Grade 3 (type 10) gives slot 2, type 8. Grade 1 has nothing below it and gives 0, as do
    // types that are not soldiers.
    return grade >= 2 ? k_soldier_of_grade[grade - 1] : 0;
}

int CGame_Step_Changes::f_get_destroyed_unit_reward(uint8_t type) const
{
    // The flag can switch rewards off only when game info exists; without it the table below still
    // applies.
    if (gpGI && !gpGI->m_bl_rule_flag_3)
        return 0;
    switch (type) {
    case EM::e_zombi1:
    case EM::e_tree: return 3;
    case EM::e_zombi2: return 4;
    case EM::e_zombi3: return 5;
    case EM::e_zombi4: return 6;
    default: return 0;
    }
}

int CGame_Step_Changes::f_get_unit_attack_value(uint8_t type) const
{
    // The type is unsigned, so the upper bound alone guarantees that f_rules_entry is not null.
    // The similar getters below rely on the same test.
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_attack : 0;
}

int CGame_Step_Changes::f_get_unit_defenc_value(uint8_t type) const
{
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_defence : 0;
}

int CGame_Step_Changes::f_get_unit__move_times___NOT_left_but_default(uint8_t type) const
{
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_moves_per_turn : 0;
}

int CGame_Step_Changes::f_get_unit__Attack_times___NOT_left_but_default(uint8_t type) const
{
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_attacks_per_turn : 0;
}

int CGame_Step_Changes::f_get_creep_appearance_possibility(uint8_t type) const
{
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_creep_chance : 0;
}

int CGame_Step_Changes::f_get_vision_range_unit(uint8_t type)
{
    if (type < EM::k_types_Q)
        return f_rules_entry(type)->m_unit.m_vision;
    const CGame_Step_Full* step = f_current_step();
    // A type beyond the table gets a range that grows with the turn number, in whole steps: turn 7
    // gives 7 / 3 + 1 = 3.
    return step ? step->m_step.m_turn_nr / 3 + 1 : 1;
}

int CGame_Step_Changes::f_get_vision_range_player(int)
{
    const CGame_Step_Full* step = f_current_step();
    // The player argument is ignored, so the range depends on the turn alone: turn 7 gives 7 / 5 +
    // 1 = 2.
    return step ? step->m_step.m_turn_nr / 5 + 1 : 1;
}

int CGame_Step_Changes::f_can_current_player_build_it(uint8_t type)
{
    const CGame_Step_Full* step = f_current_step();
    if (!step || type >= EM::k_types_Q)
        return 0;
    return step->m_step.m_may_have[current_row()][type];
}

int CGame_Step_Changes::f_get_merge_result(uint8_t a, uint8_t b)
{
    // Merging adds the grades: types 5 and 8 have grades 1 and 2, and make grade 3, type 10.
    const int grades = soldier_grade(a) + soldier_grade(b);
    // Both grades are tested for 0 because a sum such as 0 + 3 would otherwise pass as a merge.
    // The limit of 4 also keeps the index below inside the array. The answer 1 means no merge.
    if (soldier_grade(a) == 0 || soldier_grade(b) == 0 || grades > 4)
        return 1;
    const uint8_t result = k_soldier_of_grade[grades];
    return f_can_current_player_build_it(result) ? result : 1;
}

// The unit type a price or money query is about: the tile's unit when a is not 0, else b. A tile
// outside the grid in use, or without a current snapshot, gives no type.
int CGame_Step_Changes::f_unit_type_of(uint8_t a, uint8_t b, bool* valid)
{
    *valid = true;
    // With a equal to 0, b is passed through without a range check, so callers must still test the
    // type before using it.
    if (a == 0)
        return b;
    const CGame_Step_Full* step = f_current_step();
    if (!step || a >= CMap::m_w || b >= CMap::m_h) {
        *valid = false;
        return 0;
    }
    return step->m_step.m_map_units.f_at(a, b);
}

int CGame_Step_Changes::f_get_unit_price___on_map(uint8_t a, uint8_t b)
{
    bool valid = false;
    const int type = f_unit_type_of(a, b, &valid);
    if (!valid || !is_unit_type(type))
        return k_no_price;
    return f_rules_entry(type)->m_price;
}

int CGame_Step_Changes::f_get_unit_support_on_map(uint8_t a, uint8_t b)
{
    bool valid = false;
    const int type = f_unit_type_of(a, b, &valid);
    if (!valid || !is_unit_type(type))
        return k_nothing;
    return f_rules_entry(type)->m_money_change;
}

int CGame_Step_Changes::f_get_unit_money_change_on_tile(uint8_t a, uint8_t b)
{
    const int s = f_get_unit_support_on_map(a, b);
    // A unit that costs nothing or earns is counted as it is; a negative value is offset by the
    // empty tile's own entry. With -2 for the unit and 1 for the empty tile, the result is -1.
    if (s >= 0)
        return s;
    return s + f_rules_entry(EM::e_empty)->m_money_change;
}

int CGame_Step_Changes::f_get_farm_price_for_province(uint8_t type, uint16_t province_id)
{
    const CGame_Step_Full* step = f_current_step();
    if (province_id == 0 || !gpGI || !step)
        return 0;
    const auto found = step->m_countries_list.find(province_id);
    if (found == step->m_countries_list.end())
        return 0;
    // The leading 0 makes the price query read `type` as a unit type, not as a row. Each farm the
    // province already has adds 2: a base price of 12 with 3 farms gives 18.
    return f_get_unit_price___on_map(0, type) + 2 * found->second.m_farms_Q;
}

int CGame_Step_Changes::f_get_color__on_map(int x, int y)
{
    const CGame_Step_Full* step = f_current_step();
    // -1 marks a tile outside the grid or a missing snapshot, which keeps it apart from owner 0.
    return step && is_inside(x, y) ? step->m_step.m_map_color.f_at(x, y) : -1;
}

int CGame_Step_Changes::f_get_unit_type__on_map(int x, int y)
{
    const CGame_Step_Full* step = f_current_step();
    return step && is_inside(x, y) ? step->m_step.m_map_units.f_at(x, y) : -1;
}

int CGame_Step_Changes::f_if_unit_is_empty__on_map(int x, int y)
{
    return f_get_unit_type__on_map(x, y) == EM::e_empty;
}

int CGame_Step_Changes::f_if_unit_is_a_creep__on_map(int x, int y)
{
    const int type = f_get_unit_type__on_map(x, y);
    // There are three answers: -1 for an empty or unknown tile, else 0 or 1. Callers must compare
    // with 1 or test for above 0, since -1 is also true in a plain condition.
    return type <= EM::e_empty ? -1 : is_creep_type(type);
}

int CGame_Step_Changes::f_if_unit_is_movable__on_map(int x, int y)
{
    const int type = f_get_unit_type__on_map(x, y);
    return type <= EM::e_empty ? -1 : gf_is_soldier_type(type);
}

int CGame_Step_Changes::f_if_unit_is_a_bubble__on_map(int x, int y)
{
    // Unlike the two queries above, this reads the flag stored in the unit's own values, not its
    // type on the map. A tile without such an entry gives k_nothing.
    const CTile_map<C_unit>* own_values = f_current_own_values();
    if (!own_values)
        return k_nothing;
    const auto found = own_values->find(CBPT(x, y));
    if (found == own_values->end())
        return k_nothing;
    return is_unit_type(found->second.m_type) ? found->second.m_flag_11 : k_nothing;
}

int CGame_Step_Changes::f_get_ally_nr1__from_color1(int player)
{
    if (!gpGI || player <= 0)
        return 0;
    const CPlayer_Info* info = gpGI->f_player(player);
    return info ? info->m_ally_nr : 0;
}

int CGame_Step_Changes::f_get_ally_nr__on_map(int x, int y)
{
    if (!gpGI || gpGI->m_players.empty())
        return 0;
    const int owner = f_get_color__on_map(x, y);
    return owner > 0 ? f_get_ally_nr1__from_color1(owner) : 0;
}

int CGame_Step_Changes::f_get_ally_nr__on_map(uint16_t province_id)
{
    // The id packs the column in the high byte and the row in the low one: 0x0C05 is column 12,
    // row 5.
    const int x = static_cast<int8_t>(province_id >> 8);
    const int y = static_cast<int8_t>(province_id & 0xFF);
    return x != 0 && y != 0 ? f_get_ally_nr__on_map(x, y) : 0;
}

int CGame_Step_Changes::f_unit_attacks_left(int x, int y)
{
    const CAM_pts* entry = f_units_able_to_act_entry(x, y);
    return entry ? entry->m_attacks_left : 0;
}

int CGame_Step_Changes::f_unit_moves_left(int x, int y)
{
    const CAM_pts* entry = f_units_able_to_act_entry(x, y);
    return entry ? entry->m_moves_left : 0;
}

int CGame_Step_Changes::f_bl_if_selected_unit_can_move()
{
    const CSelected_unit_cell& s = g_map_marks.m_selected_unit_cell;
    // A zero coordinate means that no unit is selected.
    return s.x != 0 && s.y != 0 && f_unit_moves_left(s.x, s.y) > 0;
}

int CGame_Step_Changes::f_bl_if_selected_unit_can_attack()
{
    const CSelected_unit_cell& s = g_map_marks.m_selected_unit_cell;
    return f_unit_attacks_left(s.x, s.y) != 0;
}

int CGame_Step_Changes::f_get_unit_ibb_modifier_val__on_map__or_def(int kind, int x, int y)
{
    // Column 0 turns the call into a question about a unit type, with y as the type; the answer
    // then comes from the rules alone.
    if (x == 0)
        return y >= 0 && y < EM::k_types_Q ? f_rules_entry(y)->m_unit.f_get_by_kind(kind) : k_nothing;
    if (y == 0)
        return k_nothing;
    const CGame_Step_Full* step = f_current_step();
    if (!step)
        return k_nothing;
    // A unit's own values take precedence over the rules' defaults, which serve only tiles without
    // an entry.
    const auto& own_values = step->m_step.m_units_own_values[current_row()];
    const auto found = own_values.find(CBPT(x, y));
    if (found != own_values.end()) {
        const int value = found->second.f_get_by_kind(kind);
        // Reading a value can change game info: the maxima grow to the largest own value met and
        // are not lowered here. f_update_hightlited_tile_TO takes its search square from
        // m_max_move_distance, so a unit with a longer move widens later searches.
        if (gpGI && kind == UMT::e_move_distance && value > gpGI->m_max_move_distance)
            gpGI->m_max_move_distance = value;
        if (gpGI && kind == UMT::e_protect_radius && value > gpGI->m_max_protect_radius)
            gpGI->m_max_protect_radius = value;
        return value;
    }
    // The map is indexed below, so the tile must be checked first; the lookup by key above needed
    // no such check.
    if (!is_inside(x, y))
        return k_nothing;
    const int type = step->m_step.m_map_units.f_at(x, y);
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.f_get_by_kind(kind) : k_nothing;
}

C_unit CGame_Step_Changes::f_get_unit_ibb_modifier_arr__on_map__or_def(int x, int y)
{
    // The own values are searched before x is tested for 0, the reverse of the single-value query.
    // The result is a copy, so changing it leaves the snapshot and the rules as they were.
    if (const CTile_map<C_unit>* own_values = f_current_own_values()) {
        const auto found = own_values->find(CBPT(x, y));
        if (found != own_values->end())
            return found->second;
    }
    if (x == 0 && y >= 0 && y < EM::k_types_Q)
        return f_rules_entry(y)->m_unit;
    return C_unit{};
}

void CGame_Step_Changes::f_set_unit_ibb_modifier_val__on_map__or_def(int kind, int value, C_unit* target) const
{
    if (target)
        target->f_set_by_kind(kind, value);
}

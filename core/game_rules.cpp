/*
 * Holds the default rules of the running game and refills them on request. Filling goes in two
 * layers: values common to types 1 to 34 are written first, then the listed rows overwrite their
 * own types, the same in all nine player rows. Construction fills only the object itself; a data
 * reset sets the switches, refills the table through the global object, passes the rules variant
 * to an existing game info and ends with the animation speed.
 */
#include "core/game_rules.h"

#include "common/hooks.h"
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"

CGame_Rules g_Game_Rules__current;

namespace {
struct Default_row
{
    int type, move_distance, moves, attacks, attack, defence, creep_chance, price, money_change;
};

// The types with values beyond the common ones; every player row gets the same.
constexpr Default_row k_default_rows[] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 1},     {2, 0, 0, 0, 0, 0, 60, 0, 0},    {4, 0, 0, 0, 0, 0, 40, 0, 0},
    {5, 4, 1, 1, 1, 1, 0, 10, -2},   {6, 0, 0, 0, 0, 0, 0, 12, 5},    {7, 0, 0, 0, 2, 1, 0, 0, 1},
    {8, 4, 1, 1, 2, 2, 0, 20, -6},   {9, 0, 0, 0, 2, 2, 0, 15, -1},   {10, 4, 1, 1, 3, 3, 0, 30, -18},
    {11, 0, 0, 0, 3, 3, 0, 50, -6},  {12, 4, 1, 1, 5, 4, 0, 40, -54}, {19, 0, 0, 0, 0, 1, 0, 0, 0},
    {20, 0, 0, 0, 0, 2, 0, 0, 0},    {21, 0, 0, 0, 0, 3, 0, 0, 0},    {23, 0, 0, 0, 1, 1, 0, 0, 0},
    {24, 0, 0, 0, 0, 0, 0, 0, 0},    {25, 0, 0, 0, 0, 0, 0, 0, 0},    {26, 0, 0, 0, 0, 0, 0, 0, 0},
    {27, 0, 0, 0, 0, 0, 0, 0, 0},    {28, 0, 0, 0, 0, 0, 0, 0, 0},    {29, 0, 0, 0, 0, 0, 0, 0, 0},
    {30, 0, 0, 0, 0, 0, 0, 0, 0},    {31, 0, 0, 0, 0, 0, 0, 0, 0},    {32, 0, 0, 0, 0, 1, 0, 0, 0},
    {33, 0, 0, 0, 0, 2, 0, 0, 0},    {34, 0, 0, 0, 0, 3, 0, 0, 0},
};

// Indexed by unit type, so the order must follow the type numbers: entry 5 is "unit1", entry 24
// the first "b/bub" picture. Too short a list would leave null entries, which a std::string cannot
// be assigned from.
constexpr const char* k_default_pictures[EM::k_types_Q] = {
    "",          "empty",     "zombi1",    "grave",     "tree",      "unit1",     "farm",
    "capital",   "unit2",     "tower2",    "unit3",     "tower3",    "unit4",     "",
    "",          "",          "grave",     "grave",     "grave",     "zombi2",    "zombi3",
    "zombi4",    "",          "tower1",    "b/bub_1_0", "b/bub_1_1", "b/bub_1_2", "b/bub_1_3",
    "b/bub_1_4", "b/bub_1_5", "b/bub_1_6", "b/bub_1_7", "b/bub_2_0", "b/bub_3_0", "b/bub_4_0",
};

bool is_flag_11_bubble(int type) { return type >= 24 && type <= 31; }

// Common values of every type 1..34; the price and the kind-11 flag keep what they hold.
void set_common_values(C_unit_mods_record& r, int type)
{
    // Saved first, because the assignment of a blank C_unit below overwrites the whole unit.
    // m_price lies outside m_unit and is not written here, so a type without a listed row, such as
    // 3 or 22, keeps its price through a refill.
    const uint8_t flag_11 = r.m_unit.m_flag_11;
    r.m_unit = C_unit{};
    r.m_unit.m_type = static_cast<uint8_t>(type);
    r.m_unit.m_vision = 1;
    r.m_unit.m_protect_radius = 1;
    r.m_unit.m_flag_11 = flag_11;
    r.m_money_change = 0;
}

void set_listed_values(C_unit_mods_record& r, const Default_row& d)
{
    r.m_unit.m_move_distance = static_cast<uint8_t>(d.move_distance);
    r.m_unit.m_moves_per_turn = static_cast<uint8_t>(d.moves);
    r.m_unit.m_attacks_per_turn = static_cast<uint8_t>(d.attacks);
    r.m_unit.m_attack = static_cast<uint8_t>(d.attack);
    r.m_unit.m_defence = static_cast<uint8_t>(d.defence);
    r.m_unit.m_creep_chance = static_cast<uint8_t>(d.creep_chance);
    // Rows 24 to 31 hold only zeros, yet they must stay listed: this is where their flag is set
    // and their price becomes 0.
    if (is_flag_11_bubble(d.type))
        r.m_unit.m_flag_11 = 1;
    r.m_price = d.price;
    r.m_money_change = d.money_change;
}

// Types 6 and 11 depend on the variant: variant 1 allows them, while the classic rules give
// variant 0 and leave them out. The other five listed types are allowed in either case.
bool may_have_by_default(int type, int variant)
{
    if (type == 5 || type == 8 || type == 9 || type == 10 || type == 12)
        return true;
    return (type == 6 || type == 11) && (variant == 1 || variant == 2);
}
} // namespace

CGame_Rules::CGame_Rules()
{
    f_switches_defaults();
    f_units_mods_def_fill();
}

void CGame_Rules::f_switches_defaults()
{
    for (uint8_t& s : m_switches)
        s = 0;
    m_switches[e_rule_non_close_attack] = 1;
    m_switches[e_rule_neutral_protect] = 1;
    m_start_money = 10;
    m_bubble_switches[0] = 1;
    m_bubble_switches[1] = 1;
}

// The switches are set on this object, but the table refill goes to g_Game_Rules__current.
void CGame_Rules::f_data_reset()
{
    f_switches_defaults();
    g_units_mods_def_reset();
    // The player's setting on the play bar; without one, the first setting.
    if (g_bar_hooks.m_apply_unit_movement_speed)
        g_bar_hooks.m_apply_unit_movement_speed();
    else
        g_GS_Changes.f_apply_unit_movement_speed(CGame_Step_Changes::k_first_unit_movement_speed);
}

void CGame_Rules::f_units_mods_def_fill()
{
    // Derived anew at each fill and before the loops, since the may-have table below reads it:
    // classic flag 0 gives variant 1, flag 1 gives 0.
    m_rules_variant = 1 - m_bl_classic_rules;
    for (int row = 0; row < k_rows; ++row) {
        for (int type = 1; type < EM::k_types_Q; ++type) {
            set_common_values(m_units_mods[row][type], type);
            m_may_have[row][type] = may_have_by_default(type, m_rules_variant);
        }
        // Must follow the common pass, which would otherwise wipe the attack, defence and move
        // values set here.
        for (const Default_row& d : k_default_rows)
            set_listed_values(m_units_mods[row][d.type], d);
    }
    for (int type = 0; type < EM::k_types_Q; ++type)
        m_pictures[type] = k_default_pictures[type];
    // The plant of the map in play stays as it is: a reset between making a map and showing it
    // must not turn its palms into trees.
    m_pictures[EM::e_tree] = CMap::m_creep_type == 1 ? "palm" : "tree";
}

void g_units_mods_def_reset()
{
    g_Game_Rules__current.f_units_mods_def_fill();
    // Read after the refill, so the flags follow the variant just derived. Without a game info
    // only the table is refilled.
    if (gpGI) {
        const bool flag = g_Game_Rules__current.m_rules_variant != 0;
        gpGI->m_bl_rule_flag_1 = flag;
        gpGI->m_bl_rule_flag_2 = flag;
        gpGI->m_bl_rule_flag_3 = flag;
    }
}

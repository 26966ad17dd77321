// The rule queries the core needs so far; each reads the current player's row of the rules.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"

namespace {
constexpr int k_no_price = 9999;
constexpr int k_nothing = -9999;

// Row of the current player; the spare row 0 (same defaults) when the number names no row.
int current_row()
{
    return g_current_Player_nr >= 0 && g_current_Player_nr < CGame_Rules::k_rows ? g_current_Player_nr : 0;
}

bool is_inside(int x, int y) { return x >= 1 && x < CMap::m_w && y >= 1 && y < CMap::m_h; }
bool is_unit_type(int t) { return t >= 1 && t < EM::k_types_Q; }
} // namespace

const C_unit_mods_record* CGame_Step_Changes::f_rules_entry(int type) const
{
    if (type < 0 || type >= EM::k_types_Q)
        return nullptr;
    return &g_Game_Rules__current.m_units_mods[current_row()][type];
}

// The unit type a price or money query is about: the tile's unit when a is not 0, else b. A tile
// outside the grid in use, or without a current snapshot, gives no type.
int CGame_Step_Changes::f_unit_type_of(uint8_t a, uint8_t b, bool* valid)
{
    *valid = true;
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
    if (s >= 0)
        return s;
    return s + f_rules_entry(EM::e_empty)->m_money_change;
}

int CGame_Step_Changes::f_get_unit_attack_value(uint8_t type) const
{
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_attack : 0;
}

int CGame_Step_Changes::f_get_unit_defenc_value(uint8_t type) const
{
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.m_defence : 0;
}

int CGame_Step_Changes::f_get_unit_ibb_modifier_val__on_map__or_def(int kind, int x, int y)
{
    if (x == 0)
        return y >= 0 && y < EM::k_types_Q ? f_rules_entry(y)->m_unit.f_get_by_kind(kind) : k_nothing;
    if (y == 0)
        return k_nothing;
    const CGame_Step_Full* step = f_current_step();
    if (!step)
        return k_nothing;
    const auto& own_values = step->m_step.m_units_own_values[current_row()];
    const auto found = own_values.find(CBPT(x, y));
    if (found != own_values.end()) {
        const int value = found->second.f_get_by_kind(kind);
        if (gpGI && kind == UMT::e_move_distance && value > gpGI->m_max_move_distance)
            gpGI->m_max_move_distance = value;
        if (gpGI && kind == UMT::e_protect_radius && value > gpGI->m_max_protect_radius)
            gpGI->m_max_protect_radius = value;
        return value;
    }
    if (!is_inside(x, y))
        return k_nothing;
    const int type = step->m_step.m_map_units.f_at(x, y);
    return type < EM::k_types_Q ? f_rules_entry(type)->m_unit.f_get_by_kind(kind) : k_nothing;
}

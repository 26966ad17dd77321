#pragma once
// The rules of the running game: switches, start money and the unit table per player row.
#include "core/unit_record.h"
#include "core/unit_types.h"

#include <cstdint>
#include <string>

// Indices of the eleven rule switches.
enum E_rule_switch : int {
    e_rule_capture_ownerless = 0,    // "Capturing an object without an owner is allowed"
    e_rule_unit_only_on_empty,       // "The unit appears only on an empty cell"
    e_rule_non_close_attack,         // "Non-close attack is allowed"
    e_rule_close_attack_downgrades,  // "Close attack downgrades a unit"
    e_rule_close_attack_captures,    // "Close attack captures weaker unit"
    e_rule_attack_ally,              // "Allowed to attack an ally"
    e_rule_gift_to_ally,             // "Allowed to gift a unit to an ally"
    e_rule_one_tile_province_units,  // "One-tile province can create units"
    e_rule_neutral_protect,          // "Neutral units and towers protect neutral tiles"
    e_rule_fog_of_war,               // "Fog of war"
    e_rule_unexplored_fog,           // "Unexplored fog"
    e_rule_switches_Q
};

class CGame_Rules
{
public:
    static constexpr int k_rows = 9; // player numbers 1..8; row 0 is spare

    // Fills only this object; the start-up initialisation then runs g_units_mods_def_reset.
    CGame_Rules();

    // Switches, start money and bubble switches to their defaults, then g_units_mods_def_reset.
    // The classic-rules flag stays.
    void f_data_reset();

    // Steps 2 and 3 of g_units_mods_def_reset, on this object: unit table, may-have table, pictures.
    void f_units_mods_def_fill();

    uint8_t m_bl_classic_rules = 0;
    int m_rules_variant = 1;
    uint8_t m_switches[e_rule_switches_Q] = {};
    int m_start_money = 10;
    uint8_t m_bubble_switches[2] = {1, 1};
    C_unit_mods_record m_units_mods[k_rows][EM::k_types_Q] = {};
    std::string m_pictures[EM::k_types_Q];
    uint8_t m_may_have[k_rows][EM::k_types_Q] = {};

private:
    void f_switches_defaults();
};

extern CGame_Rules g_Game_Rules__current;

// Reloads the unit table defaults of g_Game_Rules__current and copies its rules variant into the
// game info's three rule flags when a game info exists.
void g_units_mods_def_reset();

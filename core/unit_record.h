#pragma once
// The attribute bytes of a unit type or of one unit, addressed by attribute kind.
#include <cstddef>
#include <cstdint>

namespace UMT {
// Attribute kinds; there is no kind 4.
enum UMT : int {
    e_type = 1,
    e_vision = 2,
    e_move_distance = 3,
    e_protect_radius = 5,
    e_moves_per_turn = 6,
    e_attacks_per_turn = 7,
    e_attack = 8,
    e_defence = 9,
    e_flag_10 = 10,
    e_flag_11 = 11,
    e_creep_chance = 12,
};
}

// A unit's own attribute values: the first eleven bytes of C_unit_mods_record.
struct C_unit
{
    uint8_t m_type = 0;
    uint8_t m_vision = 0;
    uint8_t m_move_distance = 0;
    uint8_t m_protect_radius = 0;
    uint8_t m_moves_per_turn = 0;
    uint8_t m_attacks_per_turn = 0;
    uint8_t m_attack = 0;
    uint8_t m_defence = 0;
    uint8_t m_flag_10 = 0;
    uint8_t m_flag_11 = 0;
    uint8_t m_creep_chance = 0;

    // The byte of an attribute kind; -9999 for a kind that does not exist.
    int f_get_by_kind(int kind) const;
    // Stores the low byte of value (the two flags store 0 or 1); an unknown kind changes nothing.
    void f_set_by_kind(int kind, int value);

    friend bool operator==(const C_unit&, const C_unit&) = default;
};
static_assert(sizeof(C_unit) == 11);

// One entry of the unit table: attributes, price and per-turn money change (income or upkeep).
struct C_unit_mods_record
{
    C_unit m_unit;
    uint8_t m_pad = 0;
    int32_t m_price = 0;
    int32_t m_money_change = 0;
};
static_assert(sizeof(C_unit_mods_record) == 20);
static_assert(offsetof(C_unit_mods_record, m_price) == 12);

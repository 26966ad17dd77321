/*
 * Maps an attribute kind to the byte that holds it; the getter and the setter share that one
 * switch, so a kind added there becomes readable and writable together.
 */
#include "core/unit_record.h"

namespace {
template <class Unit> auto field_of(Unit& u, int kind) -> decltype(&u.m_type)
{
    switch (kind) {
    case UMT::e_type: return &u.m_type;
    case UMT::e_vision: return &u.m_vision;
    case UMT::e_move_distance: return &u.m_move_distance;
    case UMT::e_protect_radius: return &u.m_protect_radius;
    case UMT::e_moves_per_turn: return &u.m_moves_per_turn;
    case UMT::e_attacks_per_turn: return &u.m_attacks_per_turn;
    case UMT::e_attack: return &u.m_attack;
    case UMT::e_defence: return &u.m_defence;
    case UMT::e_flag_10: return &u.m_flag_10;
    case UMT::e_flag_11: return &u.m_flag_11;
    case UMT::e_creep_chance: return &u.m_creep_chance;
    default: return nullptr;
    }
}
} // namespace

int C_unit::f_get_by_kind(int kind) const
{
    const uint8_t* field = field_of(*this, kind);
    return field ? *field : -9999;
}

void C_unit::f_set_by_kind(int kind, int value)
{
    uint8_t* field = field_of(*this, kind);
    if (!field)
        return;
    // Flags are tested against zero before any truncation: 256 stores 1 in a flag, while in
    // m_attack it stores 256 & 0xFF = 0, and -1 stores 255.
    const bool is_flag = kind == UMT::e_flag_10 || kind == UMT::e_flag_11;
    *field = is_flag ? (value != 0) : static_cast<uint8_t>(value & 0xFF);
}

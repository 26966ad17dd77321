#pragma once
// The values of the units an influence refresh reads: by type, from the current player's row of the
// rules, and by cell, the own values of the units that have them in the current player's row and
// which of the current player's units may act. The cell tables follow their lists entry by entry.
#include "core/countries.h"
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

class CInfluence_unit_values
{
public:
    static constexpr int k_cells = CCountries_id_map::k_columns * CCountries_id_map::k_rows;
    // The bits of f_kinds: a type gives protection, a type attacks.
    static constexpr uint8_t k_protects = 1, k_attacks = 2;

    // Takes the attack, defence, move distance and protect radius of every unit type.
    void f_set_rules(const int (&rules)[EM::k_types_Q][4])
    {
        for (int t = 0; t < EM::k_types_Q; ++t) {
            m_attack[t] = rules[t][0];
            m_defence[t] = rules[t][1];
            m_moves[t] = rules[t][2];
            m_radius[t] = rules[t][3];
            m_kinds[t] = uint8_t((m_defence[t] != 0 ? k_protects : 0) | (m_attack[t] > 0 ? k_attacks : 0));
        }
    }
    // Entries [first, last) of the own values leave the tables, or join them.
    template <class Iterator>
    void f_drop_own_values(Iterator first, Iterator last)
    {
        f_for_each_cell(first, last, [&](int cell, const C_unit&) { m_own[cell] = 0; });
    }
    template <class Iterator>
    void f_take_own_values(Iterator first, Iterator last)
    {
        f_for_each_cell(first, last, [&](int cell, const C_unit& unit) {
            m_own[cell] = 1;
            m_own_moves[cell] = unit.m_move_distance;
            m_own_radius[cell] = unit.m_protect_radius;
        });
    }
    // Entries [first, last) of the units able to act leave the tables, or join them.
    template <class Iterator>
    void f_drop_acting(Iterator first, Iterator last)
    {
        f_for_each_cell(first, last, [&](int cell, const CAM_pts&) { m_can_act[cell] = 0; });
    }
    template <class Iterator>
    void f_take_acting(Iterator first, Iterator last)
    {
        f_for_each_cell(first, last, [&](int cell, const CAM_pts& left) { m_can_act[cell] = left.m_moves_left > 0 && left.m_attacks_left > 0; });
    }

    // What a unit of type t does at all, as k_protects and k_attacks bits.
    uint8_t f_kinds(int t) const { return m_kinds[t & 0xFF]; }
    int f_attack(int t) const { return t < EM::k_types_Q ? m_attack[t] : 0; }
    int f_defence(int t) const { return t < EM::k_types_Q ? m_defence[t] : 0; }
    bool f_can_act(int cell) const { return m_can_act[cell] != 0; }
    // The protect radius and the move distance of a unit of type t (a unit type) on `cell`; an own
    // value read raises the game info's largest one as the query of it does.
    int f_radius(int cell, int t) const
    {
        return f_own_or_rule(cell, m_own_radius, m_radius[t], gpGI ? &gpGI->m_max_protect_radius : nullptr);
    }
    int f_moves(int cell, int t) const
    {
        return f_own_or_rule(cell, m_own_moves, m_moves[t], gpGI ? &gpGI->m_max_move_distance : nullptr);
    }

private:
    // The own value on `cell` of a unit with own values, raising *largest to it; else the rule's.
    int f_own_or_rule(int cell, const uint8_t* own, int rule, int* largest) const
    {
        if (!m_own[cell])
            return rule;
        if (largest)
            *largest = std::max(*largest, int(own[cell]));
        return own[cell];
    }
    // Calls f(cell, value) for the entries [first, last) of a list by tile that have a cell.
    template <class Iterator, class F>
    static void f_for_each_cell(Iterator first, Iterator last, F f)
    {
        for (; first != last; ++first)
            if (const int cell = f_cell_of(first->first); cell >= 0)
                f(cell, first->second);
    }
    // The lists find a tile by its order key, which is that of the tile with both coordinates
    // taken positive; -1 for one beyond the cells.
    static int f_cell_of(CBPT at)
    {
        const int x = std::abs(int(at.x)), y = std::abs(int(at.y));
        return x < CCountries_id_map::k_columns && y < CCountries_id_map::k_rows ? x * CCountries_id_map::k_rows + y : -1;
    }

    int m_attack[EM::k_types_Q] = {};
    int m_defence[EM::k_types_Q] = {};
    int m_moves[EM::k_types_Q] = {};
    int m_radius[EM::k_types_Q] = {};
    uint8_t m_kinds[256] = {};
    uint8_t m_own[k_cells] = {};
    uint8_t m_own_moves[k_cells] = {};
    uint8_t m_own_radius[k_cells] = {};
    uint8_t m_can_act[k_cells] = {};
};

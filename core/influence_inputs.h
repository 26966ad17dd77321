#pragma once
// What the influence refresh reads, kept from one refresh to the next: when nothing changed the
// maps stand as they are, and when a few tiles changed only the cells within reach of them are
// worked out again. The maps are maxima of unit contributions that walk at most R steps from their
// unit and visit each tile once, at its shortest walk. A changed tile alters its own cell, its own
// unit's contributions (within R of it), and, by a changed owner, the walks that pass through it:
// those reach only tiles within R of it. So cells within R of it are worked out again, from the
// units within R of those cells. R is the protect radius for the two protection maps and the move
// distance for the threat and the reach, each the largest any unit has now or had before.
#include "core/cell_area.h"
#include "core/countries.h"
#include "core/game_step.h"
#include "core/influence_unit_values.h"
#include "core/map.h"
#include "core/unit_record.h"
#include "core/unit_types.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class CGame_Step_Changes;
class CGame_Step_Full;

class CInfluence_inputs
{
public:
    static constexpr int k_cells = CCountries_id_map::k_columns * CCountries_id_map::k_rows;
    // More changed tiles than this and a whole refresh is cheaper than working out their areas.
    static constexpr int k_changed_tiles_max = 48;

    enum E_kind { e_none, e_around, e_all };
    // The bits of a mark: the protection maps, the threat and reach maps.
    static constexpr uint8_t k_protection = 1, k_attack = 2;
    // A changed tile and how far around it, in steps, cells of each kind are worked out again.
    struct Changed_tile
    {
        int m_cell = 0;
        int m_reach_protection = 0;
        int m_reach_attack = 0;
    };
    struct Change
    {
        E_kind m_kind = e_all;
        const uint8_t* m_cells = nullptr; // cells to work out again, by kind (e_around)
        CCell_area m_cells_area{};        // the rectangle that holds every marked cell
        CCell_area m_units_area{};        // the rectangle that holds every unit that may reach one
        const std::vector<Changed_tile>* m_changed = nullptr;
        const CInfluence_unit_values* m_values = nullptr; // the units' values (e_around, e_all)
    };

    // Takes the inputs of a refresh about to run on `step` over w by h cells and says what must
    // be refreshed. Also raises the game info's largest move distance and protect radius as the
    // refresh's queries of the units' own values would.
    Change f_take(CGame_Step_Changes& gsc, const CGame_Step_Full& step, int w, int h);

private:
    // Everything read once per refresh rather than per tile.
    struct Globals
    {
        unsigned m_maps_cleared_Q = 0;
        int m_player = 0, m_w = 0, m_h = 0;
        int m_map_w = 0, m_map_h = 0, m_shift = 0, m_usable_w = 0, m_usable_h = 0;
        bool m_game_info = false, m_neutral_protects = false, m_non_close = false;
        int m_rules[EM::k_types_Q][4] = {};
        bool operator==(const Globals&) const = default;
    };
    // How many entries of a list hold each value of one attribute, and the largest value held.
    class Value_counts
    {
    public:
        void f_count(uint8_t value, int by)
        {
            m_counts[value] += by;
            m_largest = std::max(m_largest, int(value));
        }
        // After the counts changed: the largest value is again one that is held (0 for none).
        void f_settle()
        {
            while (m_largest > 0 && m_counts[m_largest] == 0)
                --m_largest;
        }
        int f_largest() const { return m_largest; }

    private:
        int m_counts[256] = {};
        int m_largest = 0;
    };

    // Adds the tiles whose owner, unit or province membership differ from the kept copies, and
    // updates the copies; false when more than the changed-tiles limit differ.
    bool f_compare_layers(const CGame_Step_Full& step, int w, int h, bool keep_only);
    // Adds the tiles inside w by h whose unit may act in one of the kept and current lists of units
    // able to act and not in the other, and updates the kept list and the values' tables.
    bool f_compare_acting(const CTile_map<CAM_pts>& now, int w, int h, bool keep_only);
    // Adds the tiles inside w by h whose own move distance or protect radius was added, dropped or
    // changed, and updates the kept own values and the values' tables.
    bool f_compare_own_values(const CTile_map<C_unit>& now, int w, int h, bool keep_only);
    // Counts the move distances and protect radii of the own values [first, last) by `by`.
    template <class Iterator>
    void f_count_own_values(Iterator first, Iterator last, int w, int h, int by);
    // Adds a changed tile; false when the limit is reached.
    bool f_add_changed(int cell);
    // Raises the game info's largest values as the refresh's queries of the own values would.
    void f_raise_largest_values(CGame_Step_Changes& gsc, const CGame_Step_Full& step, const CTile_map<C_unit>& own, int w,
                                int h) const;
    static void f_raise_largest_values(CGame_Step_Changes& gsc, const CGame_Step_Full& step, const C_unit& unit, CBPT at,
                                       bool can_act);
    // The farthest any unit's protection spreads, and any unit's attack, under these rules and own values.
    int f_reach_protection(const Globals& globals) const;
    int f_reach_attack(const Globals& globals) const;
    // Adds `bit` to the marks of the tiles within `radius` steps of (x, y) inside the given columns and rows.
    static void f_mark_around(uint8_t* marks, CCell_area& area, int x, int y, int radius, uint8_t bit, int x_first, int y_first,
                              int x_last, int y_last);
    static void f_clear_area(std::vector<uint8_t>& marks, const CCell_area& area);

    bool m_valid = false;
    Globals m_globals;
    int m_reach_protection = 0;
    int m_reach_attack = 0;
    CMap m_owners;
    CMap m_units_layer;
    std::vector<uint16_t> m_ids = std::vector<uint16_t>(k_cells, 0);
    std::vector<std::pair<CBPT, CAM_pts>> m_acting;
    std::vector<std::pair<CBPT, C_unit>> m_own_values;
    CInfluence_unit_values m_values;
    // The move distances and protect radii of the kept own values: of all, and of those the
    // refresh asks for.
    Value_counts m_own_moves, m_own_radius, m_asked_moves, m_asked_radius;
    std::vector<Changed_tile> m_changed;
    std::vector<uint8_t> m_cells = std::vector<uint8_t>(k_cells);
    // Where the marks of the last change lie, so the next one clears only those.
    CCell_area m_cells_area = CCell_area::f_none();
};

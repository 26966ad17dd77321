#pragma once
// Snapshots of a game: the stored part, the controller's history entry and the start position.
#include "core/bpt.h"
#include "core/countries.h"
#include "core/map.h"
#include "core/tile_map.h"
#include "core/unit_record.h"
#include "core/unit_types.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// What a unit may still do this turn.
struct CAM_pts
{
    uint8_t m_attacks_left = 0;
    uint8_t m_moves_left = 0;
};

class CGame_Step_Short
{
public:
    static constexpr int k_rows = 9; // player numbers 1..8; row 0 is spare

    // Header zero, maps empty; the layers and the may-have table are left for the creator to fill.
    CGame_Step_Short() {}

    int m_turn_nr = 0;
    int m_current_player = 0;
    int m_money_spent = 0;
    int m_units_created = 0;
    int m_units_destroyed = 0;
    int m_units_starved = 0;
    CMap m_map_color; // owner codes
    CMap m_map_units; // unit types
    // Per player: key (0, t) that player's defaults of type t, key (x, y) the unit standing there.
    CTile_map<C_unit> m_units_own_values[k_rows];
    uint8_t m_may_have[k_rows][EM::k_types_Q];
};

class CGame_Step_Full
{
public:
    CGame_Step_Full() = default;
    CGame_Step_Full(const CGame_Step_Full&) = default;
    CGame_Step_Full(CGame_Step_Full&&) = default;
    CGame_Step_Full& operator=(const CGame_Step_Full&) = default;
    // Copies the short snapshot and the id map and takes the rest over; the source keeps its layers
    // and own values but is left with no provinces, units able to act, sets or automatic-move values.
    CGame_Step_Full& operator=(CGame_Step_Full&& source);

    CGame_Step_Short m_step;
    CCountries_id_map m_countries_id_map;
    std::vector<int> m_auto_move_values = std::vector<int>(6, 0);
    std::map<uint16_t, CCountries_List_E> m_countries_list;
    CTile_map<CAM_pts> m_units_able_to_act;
    std::set<CBPT> m_handled_units;
    std::set<CBPT> m_capitals_able_to_buy;
};

class CGame_Step_Start : public CGame_Step_Short
{
};

extern CGame_Step_Start* g_p_GSS_start;

#pragma once
// The editor state fields the editor bar reads and its presses write, under the names the
// players set-up record gives them. They are kept here until that record (g__ME) holds them.
#include <vector>

struct C_map_edit_brush_state
{
    int m_humans_Q_shown = -2;   // m_humans_Q last shown on the bar; -2 forces the next refresh
    // Counts of the edited map: [1] land without owner, [2] to [9] owners 1 to 8, [10] sea.
    std::vector<int> m_tiles_by_owner;
    std::vector<int> m_tiles_by_unit; // one count per unit type 0 to 34
    int m_paint_switch = 1;           // 1: taps and one-finger drags paint
    unsigned char m_brush_owner = 0;  // terrain brush 0 to 11
    unsigned char m_brush_unit = 0;   // unit type painted; 0 keeps the tile's unit
    unsigned char m_brush_unit_button = 0; // button number of the chosen object brush
    int m_changes_Q = 0;              // entries of the undo list
    int m_changes_done = 0;           // entries applied; those behind can be redone
};

extern C_map_edit_brush_state g__ME_brush;

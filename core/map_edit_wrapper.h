#pragma once
// The players set-up record: players order and colours shared by every game, and the map editor's state.
// Only the fields the game core uses so far.

#include "core/bpt.h"

#include <cstdint>
#include <vector>

// One painted tile of the editor's undo list.
struct C_map_edit_changes
{
    int8_t m_x = 0;
    int8_t m_y = 0;
    uint8_t m_owner_before = 0;
    uint8_t m_unit_before = 0;
    uint8_t m_owner_after = 0;
    uint8_t m_unit_after = 0;
    // Capitals of the painted province turned into empty land, in the order found.
    std::vector<CBPT> m_removed_capitals;
};

class C_map_edit_wrapper
{
public:
    C_map_edit_wrapper();

    // The colour rotation: from the renderer's colour shift the first human player takes colour
    // shift mod 8 + 1 and the players after it the next colours in turn; the order becomes 1..8.
    void f_Player_colors_reset();

    unsigned char m_bl_map_saved = 0; // saved since the last painted or undone tile
    // 0 no editor, 1 editing a start map, 2 editing the current turn's map, -2 playing an edited map.
    int m_edit_mode = 0;
    unsigned char m_bl_in_editor = 0;
    int m_players_Q = -1;       // owner codes with a living province on the edited map
    int m_humans_Q = -1;        // human players still in the game on the edited map
    int m_players_Q_saved = -1; // m_players_Q when the map was last saved or loaded
    int m_saved_w = 0;
    int m_saved_h = 0;
    int m_rules_changed_Q = 0;          // rule settings that differ from the defaults
    unsigned char m_bl_rules_opened = 0; // the rules dialog was opened from the editor since the last save
    // Entry k (1..8) holds the player shown in place k; -n marks player n as out of the game; entry 0 unused.
    signed char m_players_order[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Display colour 1..8 of player k in entry k; entry 0 is 0.
    signed char m_players_color[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    int m_humans_Q_shown = -2; // m_humans_Q last shown on the editor bar; -2 forces the next refresh
    // Counts of the edited map: [1] land without owner, [2] to [9] owners 1 to 8, [10] sea.
    std::vector<int> m_tiles_by_owner;
    std::vector<int> m_tiles_by_unit; // one count per unit type 0 to 34
    std::vector<int> m_living_by_owner = std::vector<int>(9, 0); // per owner code: 1 with a living province
    int m_paint_switch = 1;           // 1: taps and one-finger drags paint
    int m_first_human_at_entry = 0;   // index of the first human player when the editor was entered
    unsigned char m_brush_owner = 0;  // terrain brush 0 to 11
    unsigned char m_brush_unit = 0;   // unit type painted; 0 keeps the tile's unit
    unsigned char m_brush_unit_button = 0; // button number of the chosen object brush
    std::vector<C_map_edit_changes> m_changes; // the undo list, oldest first
    int m_changes_Q = 0;              // entries of the undo list (the bar reads this)
    int m_changes_done = 0;           // entries applied; those behind can be redone
};

extern C_map_edit_wrapper g__ME;

#pragma once
// The players set-up record: players order and colours shared by every game, and the map editor's state.
// Only the fields the game core uses so far.

class C_map_edit_wrapper
{
public:
    C_map_edit_wrapper();

    // The edited map was saved since the last painted or undone tile.
    unsigned char m_bl_map_saved = 0;
    unsigned char m_bl_in_editor = 0;
    // Owner codes with a living province on the edited map.
    int m_players_Q = -1;
    // Human players still in the game on the edited map.
    int m_humans_Q = -1;
    // Entry k (1..8) holds the player shown in place k; -n marks player n as out of the game; entry 0 unused.
    signed char m_players_order[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
};

extern C_map_edit_wrapper g__ME;

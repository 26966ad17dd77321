#pragma once
// The map renderer: draws the running game's map from the controller's snapshots. Besides its
// layers it holds the state other parts compute for it (selection, highlights, reach).
// Built up member by member as the drawing arrives; for now the requests the game core raises.

class CGameScreen_Map
{
public:
    CGameScreen_Map() = default;

    // Big redraw request: 0 none, 2 rebuild the game layers, 3 rebuild everything.
    // Writers only raise it (gf_ask_big_redraw); the draw clears it.
    static int m_map__big_redraw_mode__asked;
};

extern CGameScreen_Map g_G_Screen_Map;

// Small refresh request: the snapshot mode the next draw uses.
extern int g_map__small_refresh_mode__asked;
// The last mode passed to the draw other than 5.
extern int g_map__small_refresh_mode___done;

// Raises the big redraw request to at least `mode`, never lowering a pending one.
void gf_ask_big_redraw(int mode);

#pragma once
// The play screen's button bar: buttons, value labels, purchase buttons, themes and the view
// settings of the game screen. Built up as its parts arrive.
#include "dialogs/my_node_panel.h"

class CGameScreen_Play : public CmyNodePanel
{
public:
    CGameScreen_Play() = default;

    // Requests the game core raises; the next tick refreshes the bar and clears them.
    uint8_t m_bl_refresh_selected_tile_info__asked = 0;
    uint8_t m_bl_refresh_buttons_visibility__asked = 0;
};

extern CGameScreen_Play g_G_Screen_Play;

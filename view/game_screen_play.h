#pragma once
// The play screen's button bar: buttons, value labels, purchase buttons, themes and the view
// settings of the game screen. Built up as its parts arrive.
#include "dialogs/my_node_panel.h"

class CGameScreen_Play : public CmyNodePanel
{
public:
    CGameScreen_Play() = default;
};

extern CGameScreen_Play g_G_Screen_Play;

#pragma once
// The map editor's button bar: brushes, counts and buttons. Built up as its parts arrive.
#include "dialogs/my_node_panel.h"

class CGameScreen_Edit : public CmyNodePanel
{
public:
    CGameScreen_Edit() = default;
};

extern CGameScreen_Edit g_G_Screen_Edit;

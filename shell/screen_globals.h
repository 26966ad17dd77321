#pragma once
// The screen state: the current screen and one screen object per screen number.

class CmyNodePanel;

constexpr int kScreens_Q = 37;

// The current screen; writing another number makes the next tick switch to it.
extern int g_Scene_now;
// The screen shown before.
extern int g_Scene_old;
// One screen object per screen number; null until the screen is first entered.
extern CmyNodePanel* g_game_Screens[kScreens_Q];

// The object of the current screen; null when there is none.
CmyNodePanel* gf_current_screen_panel();

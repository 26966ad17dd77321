#pragma once
// The screen state: the screen numbers, the current screen and one screen object per screen number.

#include <vector>

class CmyNodePanel;

constexpr int kScreens_Q = 37;

// The screens other code names; the other numbers (menus, lists) are written as numbers.
enum E_screen : int {
    kNew_game_screen = 3,
    kMap_screen = 4,
    kGame_ended_screen = 16,
    kNo_language_screen = 17,
    kPlayers_order_screen = 20,
    kAllies_screen = 21,
    kConnecting_screen = 22,
    kApp_settings_screen = 23,
    kLoad_menu_screen = 24,
    kMap_list_screen = 25,
    kOrder_screen = 26,
    kPlayers_type_and_color_screen = 30,
    kRules_screen = 31,
    kEdit_box_screen = 32,
    kBan_screen = 34,
    kNames_screen = 35,
    kView_screen = 36,
};
// The highest screen number.
constexpr int kLast_screen = kView_screen;

// The current screen; writing another number makes the next tick switch to it.
extern int g_Scene_now;
// The screen shown before.
extern int g_Scene_old;
// One screen object per screen number; null until the screen is first entered.
extern CmyNodePanel* g_game_Screens[kScreens_Q];

// The object of the current screen; null when there is none.
CmyNodePanel* gf_current_screen_panel();

// The z-order of each screen's root node by screen number; filled at start-up.
extern std::vector<int> g_screens_z_order_v;
// Fills g_screens_z_order_v with the 37 screens' z-orders.
void gf_fill_screens_z_order();

// The screen the ban menu returns to; 0 until a row opened the menu.
extern int g_ban_return_screen;

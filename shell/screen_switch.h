#pragma once
// The screen state machine: the switch the main tick performs when g_Scene_now differs from
// g_Scene_old, and the work on an unchanged screen.
#include "common/screens.h"

// Cleared by a caller that returns to a screen unchanged: the next switch skips the screen's
// first show once, then sets it again.
extern unsigned char g_bl_call_new_window__first_show;
// The screens' stored names, by number ("e_01_Main_menu_Screen", ...).
extern const char* const g_game_Screens_name[kScreens_Q];

// Screens drawn over the map with a button bar: 4, 5, 6, 16, 27, 28, 29, 32, 36.
bool gf_is_map_screen(int screen);
// Whether `new_screen`, entered from `old_screen`, is shown over it (the old one stays visible).
bool gf_shown_over(int new_screen, int old_screen);

void gf_switch_screen();
// The pending press, a re-layout when asked and the screen's own tick; a press pending on a
// screen without an object is dropped.
void gf_same_screen_dispatch();

// Deletes every screen object the switch made (the map screen's bar is not one of them).
void gf_destroy_screen_objects();
// After a language change: the next switch deletes every screen object but the new screen's, so that each screen is built again in the new language when it is shown.
void gf_rebuild_screens_at_the_next_switch();

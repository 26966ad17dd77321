#pragma once
// The option dialogs' screens: the languages menu (17), the credits (18), the application
// settings (23) and the game screen view (36).
class CmyNodePanel;

// The new object of an option screen on its first entry; null for any other screen.
CmyNodePanel* gf_make_options_screen(int screen);
// The entry work of an option screen, on every entry; nothing for any other screen.
void gf_enter_options_screen(CmyNodePanel& panel, int screen);

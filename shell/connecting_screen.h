#pragma once
// Screen 22, the connecting dialog: made on its first entry, built again on every entry.
class CmyNodePanel;

// The dialog's object for screen 22; null for any other screen.
CmyNodePanel* gf_make_connecting_screen(int screen);
// The entry work of screen 22: the dialog's build (a second entry keeps what was built).
void gf_enter_connecting_screen(CmyNodePanel& panel, int screen);

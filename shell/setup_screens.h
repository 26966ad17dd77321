#pragma once
// The screens of a new game's set-up: the new game (3), rules (31), players order (20) and allies
// (21) dialogs, made by the screen switch and left by the back key.
class CmyNodePanel;

// Makes and builds the set-up dialog of `screen`; null for any other screen.
CmyNodePanel* gf_make_setup_dialog(int screen);

// The back key on a set-up screen; false when `screen` is not one.
bool gf_setup_dialog_back_key(int screen);



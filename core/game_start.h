#pragma once
// Globals of the game start (the operations are members of CGame_Info, in game_start.cpp).

// What the map source menu and the map creation after it are for: 1 a map to edit, 2 a local
// (hotseat) game, 3 an online game, 0 none.
extern int g_e_create_load___Map_need_for_val;

// Level number of the game: seeds the generator and is stored in game files.
extern int g_level_nr;
// Map size factor of a game set up without the new-game dialog: 15 x 10 tiles per step.
extern int g_map_size_scale;
// 1: the generated map keeps land without owner (small start provinces); 0: one big province each.
extern int g_bl_no_owner_tiles_alllowed;

// The new-game dialog's choices that the game start takes when the dialog exists (m_bl_shown):
// the playable size (the dialog's width + 1 and its height), one big province per player and the
// classic rules.
struct CNew_game_dialog_choices {
    bool m_bl_shown = false;
    int m_map_w = 0, m_map_h = 0;
    bool m_bl_one_province = false;
    bool m_bl_classic_rules = false;
};
extern CNew_game_dialog_choices g_new_game_dialog_choices;

// Random games use level numbers above 30,000: the draw plus 30,001, held at the largest int.
int gf_random_level_nr(int draw);

// Tiles are drawn vertically straight when neither the playable area nor the window is square
// and their longer sides differ.
bool gf_tiles_vertically_straight(int usable_w, int usable_h, int window_w, int window_h);

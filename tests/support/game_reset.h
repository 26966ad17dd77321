#pragma once
// What the layers above the core keep of a game, reset along with the core's globals
// (core_reset.h) in every program that includes this header: the story layer's wrapper with the
// core's globals, the local map list and the scroll engine with the game files' globals, the map
// renderer's sprites with a fresh game's.
#include "library/map_selection_list.h"
#include "online/story_wrapper.h"
#include "tests/support/core_reset.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

inline const bool k_game_reset_above_core_hooked = [] {
    g_p_reset_game_above_core = [] { g__SW = C_story_wrapper(); };
    g_p_reset_files_above_core = [] {
        g__LW = C_load_delete_map_selection_list_data_wrapper();
        gpSE = nullptr;
    };
    g_p_reset_map_renderer_above_core = [] { g_G_Screen_Map = CGameScreen_Map(); };
    return true;
}();

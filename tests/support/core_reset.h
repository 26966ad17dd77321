#pragma once
// Resets every global of the game core to its start-up state. Without GoogleTest, so that the
// benchmarks can use it too. The layers above the core keep more of a game: game_reset.h.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_start.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/map_generator.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/online_game.h"
#include "core/program_init.h"
#include "common/app_globals.h"

inline void gf_reset_map_statics()
{
    CMap::m_w = CMap::m_h = CMap::m_max_1w = CMap::m_max_1h = 0;
    CMap::m_usable_w = CMap::m_usable_h = CMap::m_actual_w = CMap::m_actual_h = 0;
    CMap::m_x_shift = CMap::m_old__max_1w = CMap::m_old__max_1h = 0;
    CMap::m_border_w__in__screen = 1;
    CMap::m_border_h__in__screen = 2;
    CMap::m_border_w__out_screen = 2;
    CMap::m_border_h__out_screen = 2;
    CMap::m_bl_tiles_vertically_straight = false;
    CMap::m_land_tiles_Q = 0;
    CMap::m_creep_type = 0;
}

// Grid sizes for a playable area of usable_w by usable_h, as the map generator sets them.
inline void gf_set_map_size(int usable_w, int usable_h)
{
    CMap::m_usable_w = usable_w;
    CMap::m_usable_h = usable_h;
    gf_fit_map_sizes_to_usable();
}

// What the layers above the core keep of a game (the story layer's wrapper; the local map list and
// the scroll engine with the files), reset along with the core's globals where game_reset.h is
// part of the program. Null in a program of the core alone.
inline void (*g_p_reset_game_above_core)() = nullptr;
inline void (*g_p_reset_files_above_core)() = nullptr;
// The map renderer forgets a game's sprites and draws.
inline void (*g_p_reset_map_renderer_above_core)() = nullptr;

inline void gf_reset_drawn_map()
{
    if (g_p_reset_map_renderer_above_core)
        g_p_reset_map_renderer_above_core();
    g_map_draws = CMap_draws();
}

inline void gf_reset_core_globals()
{
    delete gpGI; // also deletes the start position and cleans the controller
    gpGI = nullptr;
    delete g_p_GSS_start;
    g_p_GSS_start = nullptr;
    g_current_Player_nr = 0;
    g_current_archive_nr = 0;
    g_new_game_asked_network = 0;
    g_new_game_dialog_choices = CNew_game_dialog_choices();
    g_Game_Rules__current = CGame_Rules();
    g_GS_Changes.f_set_initial_values();
    // A selection of an earlier game would make the next game's first tap on that tile a
    // second tap.
    g_map_marks = CMap_marks();
    g__ME = C_map_edit_wrapper();
    gf_online_turn() = COnline_turn();
    if (g_p_reset_game_above_core)
        g_p_reset_game_above_core();
    g__LS = C_load_save_wrapper();
    gf_reset_map_statics();
    gf_program_init();
}

// The globals of the game start, the generator and the game files.
inline void gf_reset_files_globals()
{
    g_level_nr = 0;
    g_ms_map_creation_my_time = 1;
    g_map_size_scale = 1;
    g_bl_no_owner_tiles_alllowed = 1;
    g_GSS_start__m_Current_Player__loaded.clear();
    g_GSS_start__m_Current_Player__need_to_recreate__load = 1;
    g_bl_need_to_call__listFilesAsync__local_files = 1;
    g_window_w_px = g_window_h_px = 0;
    if (g_p_reset_files_above_core)
        g_p_reset_files_above_core();
}

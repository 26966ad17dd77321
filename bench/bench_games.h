#pragma once
// Set-ups shared by the benchmarks: the largest playable area and a game info of eight players.
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/map.h"
#include "core/map_generator.h"
#include "shell/program_init.h"

// Grid sizes of the largest playable area, 80 by 80 tiles (grid 124 by 84 of 125 by 90).
inline void bench_set_largest_map()
{
    CMap::m_usable_w = 80;
    CMap::m_usable_h = 80;
    gf_fit_map_sizes_to_usable();
}

// A fresh program state with a game info of eight players (player 1 human) and an empty start.
inline void bench_set_up_eight_players()
{
    gf_program_init();
    delete gpGI;
    gpGI = new CGame_Info();
    gpGI->m_players_Q = 8;
    gpGI->m_players.resize(8);
    gpGI->m_players[0].m_bl_human = true;
    if (!g_p_GSS_start)
        g_p_GSS_start = new CGame_Step_Start();
}

// The game info owns the start position: deleting it leaves nothing behind.
inline void bench_tear_down()
{
    delete gpGI;
    gpGI = nullptr;
}

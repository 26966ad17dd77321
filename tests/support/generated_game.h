#pragma once
// A game started as the shell starts one, without the shell: a fresh program state, a generated
// map or a game file, and the first turn passed to its player. Header-only and free of GoogleTest,
// so the benchmarks can use it too.
#include "common/screens.h"
#include "core/game_start.h"
#include "core/map_view.h"
#include "tests/support/core_reset.h"

#include <functional>
#include <string>
#include <vector>

namespace vxt {

// The globals a game reads, as at program start, so that a game does not depend on what ran
// before it, and an empty game info and start position. A test's own folder stays in use. No screen
// shows the map, so the tick does not draw (the game-ended screen would).
inline void gf_begin_fresh_game()
{
    const std::string writable_path = g_s_WritablePath;
    gf_reset_drawn_map();
    g_Scene_now = 0;
    gf_reset_core_globals();
    if (!writable_path.empty())
        g_s_WritablePath = writable_path;
    gpGI = new CGame_Info();
    g_p_GSS_start = new CGame_Step_Start();
}

// Players 1, 2, ... with these bot levels (0: a human), all played on this device.
inline void gf_set_players(const std::vector<int>& levels)
{
    gpGI->m_players.assign(levels.size(), CPlayer_Info());
    gpGI->m_players_Q = int(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        gpGI->m_players[i].m_bl_human = levels[i] == 0;
        gpGI->m_players[i].m_bot_level = levels[i] == 0 ? 1 : levels[i];
    }
}

// The shell's map creation after a successful game start, then its start of the first turn;
// `before_first_turn` runs between the two. False without an archive entry.
inline bool gf_start_first_turn(const std::function<void()>& before_first_turn = {})
{
    g_current_archive_nr = 0;
    if (gpGI->m_p_GSA_archive.empty() || !gpGI->m_p_GSA_archive[0])
        return false;
    gpGI->m_p_GSA_archive[0]->m_turn_nr = g_p_GSS_start->m_turn_nr;
    g_change_nr_previou = g_change_nr_current_A = 0;
    g_GS_Changes.m_bl_game_start_pending = 1;
    g_GS_Changes.m_bl_game_running = 1;
    g_GS_Changes.f_load_current_map_from_archive();
    g_GS_Changes.m_bl_game_running_stat = 1;
    if (before_first_turn)
        before_first_turn();
    g_GS_Changes.f_current_Player_Turn__pass(false);
    g_GS_Changes.m_bl_game_start_pending = 0;
    return true;
}

// A fresh generated game of these players (bot levels, 0 for a human) on a playable area of 15 by
// 10 tiles times `size_scale`, with its first turn started. False when it could not be created.
inline bool gf_start_generated_game(const std::vector<int>& levels, int level_nr, int size_scale = 1,
                                    const std::function<void()>& before_first_turn = {})
{
    gf_begin_fresh_game();
    gf_set_players(levels);
    g_map_size_scale = size_scale;
    const bool created = gpGI->create_campaign_game(level_nr, false, "", false);
    g_map_size_scale = 1;
    return created && gf_start_first_turn(before_first_turn);
}

} // namespace vxt

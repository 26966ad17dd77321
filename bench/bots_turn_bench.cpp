// Thinking time of one whole bot turn on the largest map (80 by 80 tiles, eight bots), per level.
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "shell/program_init.h"

#include <benchmark/benchmark.h>

namespace {

void set_up_bot_game(int level)
{
    gf_program_init();
    delete gpGI;
    gpGI = new CGame_Info();
    g_p_GSS_start = new CGame_Step_Start();
    gpGI->m_players.assign(8, CPlayer_Info());
    gpGI->m_players_Q = 8;
    for (CPlayer_Info& p : gpGI->m_players) {
        p.m_bl_human = false;
        p.m_bot_level = level;
    }
    g_map_size_scale = 9;
    gpGI->create_campaign_game(30777, false, "", false);
    g_GS_Changes.f_load_current_map_from_archive();
    g_GS_Changes.m_bl_game_start_pending = 1;
    g_current_Player_nr = 1;
    g_GS_Changes.f_game_data_and_map__setup(true);
    g_GS_Changes.m_bl_game_start_pending = 0;
    g_GS_Changes.f_current_Player_Turn__start__for_locals_only(true);
    g_GS_Changes.m_bl_game_running = 1;
    if (g_GS_Changes.m_steps_history.size() < 2)
        g_GS_Changes.f_collapse_history_to_bot_turn_start();
}

void BM_bot_turn_largest_map(benchmark::State& state)
{
    const int level = int(state.range(0));
    set_up_bot_game(level);
    const std::vector<CGame_Step_Full> start = g_GS_Changes.m_steps_history;
    const int start_O = g_change_nr_current_O;
    for (auto _ : state) {
        state.PauseTiming();
        g_GS_Changes.m_steps_history = start;
        g_change_nr_current_A = 1;
        g_change_nr_current_O = start_O;
        state.ResumeTiming();
        g_GS_Changes.f_make_bot_move_Start();
        while (g_GS_Changes.m_ai2_step != 0) {
            if (level == 1)
                g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
            else
                g_GS_Changes.f_make_bot_move__Continue___AI__NOT_Easy();
        }
    }
    state.counters["commands"] = double(g_change_nr_current_O - start_O);
    delete gpGI;
    gpGI = nullptr;
    g_map_size_scale = 1;
}
BENCHMARK(BM_bot_turn_largest_map)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

} // namespace

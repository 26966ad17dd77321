// Saving and loading a full game: a generated 80 by 80 map of eight players with its provinces
// and every soldier able to act, written to and read from the writable folder.
#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/program_init.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

namespace {

// Times writing and reading one prepared game through g__LS. Both benchmarks build the game here
// before their timed loop and drop it with bench_tear_down. The map created by gpGI goes into the
// single history step, and player 1 becomes the current player.
void set_up_full_game()
{
    bench_set_up_eight_players();
    g_map_size_scale = 8;
    gpGI->create_campaign_game(30001, false, "", false);
    g_GS_Changes.m_steps_history.resize(1);
    g_change_nr_current_A = 0;
    CGame_Step_Full& step = g_GS_Changes.m_steps_history[0];
    // The archived step is copied first because the provinces rebuilt next come from its map.
    step.m_step = *gpGI->m_p_GSA_archive[0];
    step.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            if (step.m_step.m_map_color.f_at(x, y) == 1)
                step.m_units_able_to_act[CBPT(x, y)] = CAM_pts{1, 1};
    // By now each tile of player 1 has an entry in m_units_able_to_act, whatever stands on it.
    g_current_Player_nr = 1;
}

void BM_save_full_game(benchmark::State& state)
{
    set_up_full_game();
    for (auto _ : state)
        benchmark::DoNotOptimize(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
    bench_tear_down();
}
BENCHMARK(BM_save_full_game)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

void BM_load_full_game(benchmark::State& state)
{
    set_up_full_game();
    // One untimed save gives the loop its file. The load takes no file name, so m_s_file_name is
    // set to the last game's.
    g__LS.f___save___current_game(E_save_file_name_type::e_last_game);
    g__LS.m_s_file_name = C_load_save_wrapper::k_last_game;
    for (auto _ : state)
        benchmark::DoNotOptimize(g__LS.f___load___current_game(false));
    bench_tear_down();
}
BENCHMARK(BM_load_full_game)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

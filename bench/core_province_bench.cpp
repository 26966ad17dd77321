// Full province rebuild on the largest map: an 80 by 80 playable area (grid 124 by 84 of 125 by 90),
// eight players in blocks of land, one capital per block, a scattering of units and sea.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/program_init.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

namespace {

// Times refresh_countries_list on a map painted by arithmetic, so each run gets the same tiles.
// The painter fills the current step's colours and units, one rebuild before the loop provides the
// provinces to count, and the loop then repeats that rebuild on the unchanged map. The game and
// the step history are global, so the benchmark clears both at its end.
void paint_eight_player_map(CGame_Step_Short& s)
{
    constexpr int k_block = 8;
    for (int x = 0; x < CMap::k_columns; ++x) {
        for (int y = 0; y < CMap::k_rows; ++y) {
            uint8_t owner = E_map_color::e_outside;
            uint8_t unit = EM::e_empty;
            if (CMap::f_is_playable(x, y)) {
                owner = bench_block_owner(x, y, k_block);
                // The first match wins, so a sea tile gets no soldier, farm or tree.
                if ((x * 7 + y * 13) % 23 == 0)
                    owner = E_map_color::e_sea;
                else if ((x + y) % 11 == 0)
                    unit = EM::e_unit1;
                else if ((x * 3 + y) % 17 == 0)
                    unit = EM::e_farm;
                else if ((x + 5 * y) % 29 == 0)
                    unit = EM::e_tree;
                // The column shifts by one every two rows: in row 3, y / 2 is 1, so x = 4 gives 3
                // and qualifies, then x = 12. A capital replaces the unit chosen above.
                if (owner != E_map_color::e_sea && (x - y / 2) % k_block == 3 && y % k_block == 3)
                    unit = EM::e_capital;
            }
            s.m_map_color.f_at(x, y) = owner;
            s.m_map_units.f_at(x, y) = unit;
        }
    }
}

void BM_province_rebuild_full_map_8_players(benchmark::State& state)
{
    gf_program_init();
    bench_set_largest_map();
    gpGI = new CGame_Info();
    gpGI->m_players.resize(8);
    g_current_Player_nr = 1;
    CGame_Step_Full& current = g_GS_Changes.m_steps_history[0];
    paint_eight_player_map(current.m_step);
    // This untimed rebuild fills m_countries_list, which the tile count below reads.
    current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    size_t tiles = 0;
    for (const auto& [id, province] : current.m_countries_list)
        tiles += province.m_tiles_Q;
    for (auto _ : state) {
        current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        benchmark::DoNotOptimize(current.m_countries_list.size());
    }
    state.counters["provinces"] = double(current.m_countries_list.size());
    state.counters["province_tiles"] = double(tiles);
    delete gpGI;
    gpGI = nullptr;
    g_GS_Changes.reset();
}
BENCHMARK(BM_province_rebuild_full_map_8_players)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

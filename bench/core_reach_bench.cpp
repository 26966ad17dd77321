// Reach rules on the largest map: an 80 by 80 playable area (grid 124 by 84), eight players in
// blocks of 16 by 16 tiles, soldiers of every grade, towers, farms and trees, some sea.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/program_init.h"
#include "view/game_screen_map.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Times the highlight search for one strong soldier and the refresh of the influence maps, both on
// the same painted map. Largest_map builds that scene in globals and clears it when the benchmark
// returns, so each benchmark holds one for its whole run. The highlight case works through
// g_map_marks and the two influence cases through g_GS_Changes.
constexpr int k_block = 16;


// Fills the map and lets every soldier of the current player act.
void paint_map(CGame_Step_Full& current)
{
    CGame_Step_Short& s = current.m_step;
    for (int x = 0; x < CMap::k_columns; ++x) {
        for (int y = 0; y < CMap::k_rows; ++y) {
            uint8_t owner = E_map_color::e_outside;
            uint8_t unit = EM::e_empty;
            if (CMap::f_is_playable(x, y)) {
                owner = bench_block_owner_or_sea(x, y, k_block);
                unit = bench_unit_at(x, y);
                // Here k_block / 2 is 8, so in row 8, where y / 2 is 4, the capital falls on x =
                // 12.
                if ((x - y / 2) % k_block == k_block / 2 && y % k_block == k_block / 2)
                    unit = EM::e_capital;
            }
            s.m_map_color.f_at(x, y) = owner;
            s.m_map_units.f_at(x, y) = unit;
            // Tested after the capital is placed, so a soldier that a capital replaced gets no
            // entry.
            if (owner == 1 && (unit == EM::e_unit1 || unit == EM::e_unit2 || unit == EM::e_unit3 || unit == EM::e_unit4))
                current.m_units_able_to_act[CBPT(x, y)] = CAM_pts{1, 1};
        }
    }
    // The size is that of the step's own table, so the rules' table must be at least as large.
    std::memcpy(s.m_may_have, g_Game_Rules__current.m_may_have, sizeof s.m_may_have);
}

// A grade-4 soldier of player 1 next to its capital, in the middle of the first block.
CBPT place_grade_4_soldier(CGame_Step_Full& current)
{
    // The scan leaves out the border, so x + 1 below stays inside the grid.
    for (int y = 1; y < CMap::m_h - 1; ++y) {
        for (int x = 1; x < CMap::m_w - 1; ++x) {
            if (current.m_step.m_map_color.f_at(x, y) == 1 && current.m_step.m_map_units.f_at(x, y) == EM::e_capital) {
                const CBPT soldier(x + 1, y);
                // The neighbour may be sea or another player's tile, so its owner is set as well
                // as its unit.
                current.m_step.m_map_color.f_at(soldier.x, soldier.y) = 1;
                current.m_step.m_map_units.f_at(soldier.x, soldier.y) = EM::e_unit4;
                current.m_units_able_to_act[soldier] = CAM_pts{1, 1};
                return soldier;
            }
        }
    }
    // Reached only when the scan finds no capital of player 1.
    return CBPT();
}

// The order of the constructor matters. The soldier is placed after painting because it looks for
// a painted capital, and before the provinces are rebuilt because it can change a tile's owner.
// The influence refresh comes last, on the finished map.
struct Largest_map
{
    Largest_map()
    {
        gf_program_init();
        bench_set_largest_map();
        gpGI = new CGame_Info();
        gpGI->m_players.resize(8);
        g_current_Player_nr = 1;
        CGame_Step_Full& current = g_GS_Changes.m_steps_history[0];
        paint_map(current);
        soldier = place_grade_4_soldier(current);
        current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        g_GS_Changes.CInfluence_on_cells_map__f_refresh();
    }
    ~Largest_map()
    {
        g_map_marks.f_reset_selection_and_highlights();
        delete gpGI;
        gpGI = nullptr;
        g_GS_Changes.reset();
    }
    CBPT soldier;
};

void BM_highlight_grade_4_soldier_largest_map(benchmark::State& state)
{
    Largest_map map;
    CMap_marks& view = g_map_marks;
    // Province ids exist only after the rebuild in Largest_map, so the id is looked up from the
    // soldier's tile rather than fixed.
    const uint16_t province = g_GS_Changes.m_steps_history[0].m_countries_id_map.f_id(map.soldier.x, map.soldier.y);
    view.m_selected_unit_cell = {EM::e_unit4, map.soldier.x, map.soldier.y};
    for (auto _ : state) {
        view.f_update_Country_hightlited_tile(province, true, false, true, false);
        benchmark::DoNotOptimize(view.m_highlight_targets.size());
    }
    // The number of targets left by the last search.
    state.counters["targets"] = double(view.m_highlight_targets.size());
}
BENCHMARK(BM_highlight_grade_4_soldier_largest_map)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

void BM_influence_refresh_largest_map(benchmark::State& state)
{
    Largest_map map;
    for (auto _ : state) {
        // Calls the cell refresh directly, not through CInfluence_on_cells_map__f_refresh, which
        // the next benchmark times with nothing changed.
        g_GS_Changes.f_influence_refresh_cells(nullptr, nullptr);
        benchmark::DoNotOptimize(g_GS_Changes.m_influence_maps.m_reach[0]);
    }
    state.counters["units_acting"] = double(g_GS_Changes.m_steps_history[0].m_units_able_to_act.size());
}
BENCHMARK(BM_influence_refresh_largest_map)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

// A refresh asked again with nothing changed: only the comparison of what the maps read.
void BM_influence_refresh_unchanged_largest_map(benchmark::State& state)
{
    // The constructor has already refreshed the influence once, so even the first timed call finds
    // nothing changed.
    Largest_map map;
    for (auto _ : state) {
        g_GS_Changes.CInfluence_on_cells_map__f_refresh();
        benchmark::DoNotOptimize(g_GS_Changes.m_influence_maps.m_reach[0]);
    }
}
BENCHMARK(BM_influence_refresh_unchanged_largest_map)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

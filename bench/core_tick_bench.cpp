// The controller's per-frame tick with its map draw on the largest map, no bot thinking: a frame
// with nothing pending, and a frame whose tap selects or deselects a soldier (the goal: under 2 ms).
#include "bench_games.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "core/pending_input.h"
#include "platform/engine/director.h"
#include "shell/main_scene.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Eight players in bands of ten rows, each band one province with its capital on its third row's
// first tile; a soldier on every fifth tile, and those of player 1 can act.
void paint_bands(CGame_Step_Full& current)
{
    for (int x = 0; x < CMap::k_columns; ++x)
        for (int y = 0; y < CMap::k_rows; ++y) {
            const bool playable = CMap::f_is_playable(x, y);
            const uint8_t owner = playable ? uint8_t(1 + (y / 10) % 8) : uint8_t(E_map_color::e_outside);
            const uint8_t unit = playable && (x + y) % 5 == 0 ? uint8_t(EM::e_unit1) : uint8_t(EM::e_empty);
            current.m_step.m_map_color.f_at(x, y) = owner;
            current.m_step.m_map_units.f_at(x, y) = unit;
            if (owner == 1 && unit == EM::e_unit1)
                current.m_units_able_to_act[CBPT(x, y)] = CAM_pts{1, 1};
        }
    for (int y = 2; y < CMap::k_rows; y += 10)
        for (int x = 0; x < CMap::k_columns; ++x)
            if (CMap::f_is_playable(x, y)) {
                current.m_step.m_map_units.f_at(x, y) = EM::e_capital;
                current.m_units_able_to_act.erase(CBPT(x, y));
                break;
            }
    current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
}

// A running game of eight players on the largest map, drawn once in full.
class Tick_scene
{
public:
    Tick_scene()
    {
        vx::director().set_window_size({1920, 1080});
        m_scene = std::make_shared<HelloWorld>();
        // A game of an earlier run goes first: deleting it also empties the controller's history.
        delete gpGI;
        gpGI = nullptr;
        delete g_p_GSS_start;
        g_p_GSS_start = nullptr;
        g_GS_Changes.f_set_initial_values();
        bench_set_up_eight_players();
        gp_this = m_scene.get();
        g_Scene_now = 4;
        bench_set_largest_map();
        g_current_Player_nr = 1;
        paint_bands(g_GS_Changes.m_steps_history[0]);
        g_GS_Changes.CInfluence_on_cells_map__f_refresh();
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(g_GS_Changes.m_steps_history[0].m_step));
        gpGI->m_max_move_distance = 4;
        g_current_archive_nr = 0;
        g_GS_Changes.m_bl_game_running = 1;
        delete gpSE;
        gpSE = new CScrEngine();
        gf_ask_big_redraw(3);
        for (int frame = 0; frame < 100; ++frame)
            g_GS_Changes.on_GSC_Timer(0.016f);
    }
    // Leaves nothing behind for the next run or the other benchmarks.
    ~Tick_scene()
    {
        bench_drop_map_view();
        bench_tear_down();
    }

private:
    std::shared_ptr<HelloWorld> m_scene;
};

void BM_tick_steady_frame(benchmark::State& state)
{
    Tick_scene scene;
    for (auto _ : state)
        g_GS_Changes.on_GSC_Timer(0.016f);
}
BENCHMARK(BM_tick_steady_frame)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

// Every frame taps the same soldier: select, then a second tap marks who can reach it, then a
// third deselects, so each frame runs one step of the tap machine and its highlight search.
void BM_tick_frame_with_a_tap(benchmark::State& state)
{
    Tick_scene scene;
    const int y = 5, x = CMap::m_x_shift + y / 2 - y + 20;
    int sx = x;
    while ((sx + y) % 5 != 0)
        ++sx;
    int handled = 0, selected = 0;
    for (auto _ : state) {
        g_tapped_new_x_get = sx;
        g_tapped_new_y_get = y;
        g_GS_Changes.on_GSC_Timer(0.016f);
        handled += g_tapped_new_x_get < 0;
        selected += g_GS_Changes.m_tap_state != 0;
    }
    // Both near the iteration count, and near two thirds of it, when every tap was handled.
    state.counters["taps_handled"] = handled;
    state.counters["frames_with_a_selection"] = selected;
}
BENCHMARK(BM_tick_frame_with_a_tap)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

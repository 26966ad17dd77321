// A frame of a bot's turn replay on the largest map (80 by 80 playable tiles): one wave in which
// every soldier of the bot's colour moves, jumps and captures at once.
#include "bench_games.h"
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>

namespace {

constexpr int k_wave_ms = 2000;

void write_pictures(const std::filesystem::path& folder)
{
    bench_write_tile_pictures(folder);
    for (const char* soldier : {"unit1", "unit2"}) {
        bench_write_picture(folder, std::string("png/u/") + soldier + ".png", 224);
        bench_write_picture(folder, std::string("png/u/") + soldier + "_N.png", 224);
    }
    bench_write_picture(folder, "png/shadow.png", 224);
}

// Player 1 holds the left half, player 2 (the bot) the right half with a soldier on every third
// tile; each soldier moves two tiles left, capturing where it lands on player 1's land.
void paint_and_form_wave()
{
    CGame_Step_Short& start = g_GS_Changes.m_steps_history[0].m_step;
    for (int x = 0; x < CMap::k_columns; ++x)
        for (int y = 0; y < CMap::k_rows; ++y) {
            const bool playable = CMap::f_is_playable(x, y);
            start.m_map_color.f_at(x, y) = playable ? (CMap::f_is_playable(x - 40, y) ? 2 : 1) : E_map_color::e_outside;
            start.m_map_units.f_at(x, y) = EM::e_empty;
        }
    g_GS_Changes.m_steps_history.resize(1);
    g_GS_Changes.m_steps_history.push_back(g_GS_Changes.m_steps_history[0]);
    CGame_Step_Short& end = g_GS_Changes.m_steps_history[1].m_step;
    g_GS_Changes.m_wave_cells.clear();
    for (int x = 2; x < CMap::k_columns; ++x)
        for (int y = 1; y < CMap::k_rows; ++y) {
            if (start.m_map_color.f_at(x, y) != 2 || (x + y) % 3 != 0 || !CMap::f_is_playable(x - 2, y))
                continue;
            start.m_map_units.f_at(x, y) = EM::e_unit2;
            CCell_changes_Move_Wave_Extended c;
            c.m_tiles[0] = uint8_t(x);
            c.m_tiles[1] = uint8_t(y);
            c.m_tiles[2] = uint8_t(x - 2);
            c.m_tiles[3] = uint8_t(y);
            c.m_bytes_4_11[0] = start.m_map_color.f_at(x - 2, y) != 2;
            c.m_bytes_4_11[2] = 1;
            c.m_bytes_4_11[3] = 2;
            c.m_bytes_4_11[5] = c.m_bytes_4_11[7] = EM::e_unit2;
            c.m_kind = 3;
            c.m_wave_nr = 1;
            g_GS_Changes.m_wave_cells.push_back(c);
            end.m_map_color.f_at(x - 2, y) = 2;
        }
    for (const CCell_changes_Move_Wave_Extended& c : g_GS_Changes.m_wave_cells) {
        end.m_map_units.f_at(c.m_tiles[0], c.m_tiles[1]) = EM::e_empty;
        end.m_map_units.f_at(c.m_tiles[2], c.m_tiles[3]) = EM::e_unit2;
    }
}

class Replay_scene
{
public:
    Replay_scene()
    {
        vx::director().set_window_size({1920, 1080});
        vx::set_clock(&m_clock);
        m_scene = std::make_shared<HelloWorld>();
        gp_this = m_scene.get();
        g_Scene_now = 4;
        bench_set_up_eight_players();
        bench_set_largest_map();
        gpSE = new CScrEngine();
        paint_and_form_wave();
        g_change_nr_previou = g_change_nr_current_A = 0;
        // The rebuild empties the wave's cells: they come back once the start is on screen.
        const std::list<CCell_changes_Move_Wave_Extended> wave = g_GS_Changes.m_wave_cells;
        gf_ask_big_redraw(3);
        do
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        while (g_G_Screen_Map.m_layers_to_rebuild != 0);
        g_GS_Changes.m_wave_cells = wave;
        g_change_nr_current_A = 1;
        g_current_Player_nr = 2;
        g_GS_Changes.m_anim_factor = 1.0f;
        g_GS_Changes.m_anim_base_ms_others = k_wave_ms;
        g_GS_Changes.m_animation_mode = 4;
        g_map_marks.m_replay_owners_lagging = g_GS_Changes.m_steps_history[0].m_step.m_map_color;
        g_map_marks.m_replay_owners_leading = g_GS_Changes.m_steps_history[1].m_step.m_map_color;
        g_GS_Changes.m_wave_end_ms = vx::engine_ms() + k_wave_ms;
        g_G_Screen_Map.onDraw__start_Current_Wave();
    }
    // The other benchmarks find the program as they would without this one.
    ~Replay_scene()
    {
        g_GS_Changes.m_wave_cells.clear();
        g_GS_Changes.m_wave_end_ms = 0;
        g_GS_Changes.m_animation_mode = 0;
        g_current_Player_nr = 1;
        delete gpSE;
        gpSE = nullptr;
        bench_tear_down();
        gp_this = nullptr;
        vx::set_clock(nullptr);
    }
    vx::FakeClock m_clock;

private:
    Bench_picture_folder m_pictures{"bench-anim-pictures", write_pictures};
    std::shared_ptr<HelloWorld> m_scene;
};

// One frame of the wave; the clock walks through the wave and back so that it never ends.
void BM_bot_replay_frame(benchmark::State& state)
{
    Replay_scene scene;
    int64_t elapsed = 0;
    for (auto _ : state) {
        const int64_t step = elapsed >= k_wave_ms - 20 ? -elapsed : 7;
        scene.m_clock.advance(step);
        elapsed += step;
        g_G_Screen_Map.onDraw__move_Animation();
    }
    state.counters["moving_units"] = static_cast<double>(g_GS_Changes.m_wave_cells.size());
}
BENCHMARK(BM_bot_replay_frame)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

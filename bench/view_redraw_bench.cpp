// The map renderer on the largest map (an 80 by 80 playable area, eight players): a full
// rebuild of every layer (big request 3) and the per-frame draw when nothing is pending.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "shell/program_init.h"
#include "shell/screen_globals.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void write_pictures(const std::filesystem::path& folder)
{
    bench_write_tile_pictures(folder);
    for (const char* unit : {"tree", "farm", "tower2", "unit1", "unit2", "unit3", "unit4"})
        bench_write_picture(folder, std::string("png/u/") + unit + ".png", 224);
    for (const char* soldier : {"unit1", "unit2", "unit3", "unit4"})
        bench_write_picture(folder, std::string("png/u/") + soldier + "_N.png", 224);
    bench_write_picture(folder, "png/shadow.png", 224);
    for (int i = 0; i < 3; ++i)
        bench_write_picture(folder, "png/tile/sea_bg" + std::to_string(i) + ".png", 4);
}

// The game and the engine set up once for every case.
class Largest_map_scene
{
public:
    Largest_map_scene()
    {
        vx::director().set_window_size({1920, 1080});
        m_scene = std::make_shared<HelloWorld>();
        gp_this = m_scene.get();
        g_Scene_now = 4;
        gf_program_init();
        bench_set_largest_map();
        gpGI = new CGame_Info();
        gpGI->m_players.resize(8);
        gpGI->m_players_Q = 8;
        bench_paint_block_map(g_GS_Changes.m_steps_history[0]);
        gpSE = new CScrEngine();
    }

private:
    Bench_picture_folder m_pictures{"bench-pictures", write_pictures};
    std::shared_ptr<HelloWorld> m_scene;
};

Largest_map_scene& scene()
{
    static Largest_map_scene s;
    return s;
}

// Big request 3 to the end of its rebuild, with the release of the sprites it replaced.
void full_redraw()
{
    gf_ask_big_redraw(3);
    do
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
    while (g_G_Screen_Map.m_layers_to_rebuild != 0);
    vx::release_removed_nodes();
}

void BM_map_full_redraw(benchmark::State& state)
{
    scene();
    for (auto _ : state)
        full_redraw();
    state.counters["sprites"] = static_cast<double>(g_G_Screen_Map.m_p_layer_node[5]->children().size() +
                                                    g_G_Screen_Map.m_p_layer_node[8]->children().size() +
                                                    g_G_Screen_Map.m_p_layer_node[9]->children().size());
}
BENCHMARK(BM_map_full_redraw)->Unit(benchmark::kMillisecond);

void BM_map_steady_frame(benchmark::State& state)
{
    scene();
    full_redraw();
    for (auto _ : state)
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
}
BENCHMARK(BM_map_steady_frame)->Unit(benchmark::kMicrosecond);

} // namespace

// The map renderer on the largest map (an 80 by 80 playable area, eight players): a full
// rebuild of every layer (big request 3), a redraw of the game layers (big request 2) after no
// change, after a command's few tiles and after every land tile changed, and the per-frame draw
// when nothing is pending.
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "core/program_init.h"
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

// The game and the engine of one case.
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
    // The map and its pictures go with the case.
    ~Largest_map_scene()
    {
        bench_drop_map_view();
        bench_tear_down();
        vx::release_removed_nodes();
        vx::texture_cache().clear();
    }
    Largest_map_scene(const Largest_map_scene&) = delete;
    Largest_map_scene& operator=(const Largest_map_scene&) = delete;

private:
    Bench_picture_folder m_pictures{"bench-pictures", write_pictures};
    std::shared_ptr<HelloWorld> m_scene;
};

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
    Largest_map_scene scene;
    for (auto _ : state)
        full_redraw();
    state.counters["sprites"] = static_cast<double>(g_G_Screen_Map.m_p_layer_node[5]->children().size() +
                                                    g_G_Screen_Map.m_p_layer_node[8]->children().size() +
                                                    g_G_Screen_Map.m_p_layer_node[9]->children().size());
}
BENCHMARK(BM_map_full_redraw)->Setup(bench_reset_program)->Unit(benchmark::kMillisecond);

// Every land tile of the block map handed to the next player, or back.
void rotate_owners(CMap& owners, int step)
{
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            if (uint8_t& owner = owners.f_at(x, y); owner >= 1 && owner <= 8)
                owner = static_cast<uint8_t>((owner - 1 + step + 8) % 8 + 1);
}

// Request 2 with argument 0: nothing changed; 1: a command's worth of tiles (a capture and its
// neighbours), taken back every other time; 2: every land tile changed owner.
void BM_map_game_layers_redraw(benchmark::State& state)
{
    Largest_map_scene scene;
    full_redraw();
    CMap& owners = g_GS_Changes.m_steps_history[0].m_step.m_map_color;
    const CBPT captured(40, 40);
    const uint8_t owners_at_capture[2] = {owners.f_at(captured.x, captured.y),
                                          static_cast<uint8_t>(owners.f_at(captured.x, captured.y) % 8 + 1)};
    int64_t turn = 0;
    for (auto _ : state) {
        if (state.range(0) == 1)
            owners.f_at(captured.x, captured.y) = owners_at_capture[++turn % 2];
        else if (state.range(0) == 2)
            rotate_owners(owners, ++turn % 2 ? 1 : -1);
        gf_ask_big_redraw(2);
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        vx::release_removed_nodes();
    }
    if (state.range(0) == 1)
        owners.f_at(captured.x, captured.y) = owners_at_capture[0];
    else if (state.range(0) == 2 && turn % 2)
        rotate_owners(owners, -1);
}
BENCHMARK(BM_map_game_layers_redraw)->Setup(bench_reset_program)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_map_steady_frame(benchmark::State& state)
{
    Largest_map_scene scene;
    full_redraw();
    for (auto _ : state)
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
}
BENCHMARK(BM_map_steady_frame)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

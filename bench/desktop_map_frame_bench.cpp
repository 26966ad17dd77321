// One frame of the largest map (80 by 80 tiles, eight players) drawn by the desktop backend
// offscreen (SDL's software renderer) at 1280 x 720 with the stand-in pictures: the map with its
// two full-window sea sprites, the same frame with the dim overlay a selection shows, and the map
// without the sea sprites.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "shell/program_init.h"
#include "shell/screen_globals.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class Desktop_map_scene
{
public:
    Desktop_map_scene()
    {
        vx::DesktopOptions options;
        options.offscreen = true;
        options.sound = false;
        options.width = 1280;
        options.height = 720;
        m_open = m_app.open(options);
        if (!m_open)
            return;
        vx::texture_cache().clear(); // pictures another case loaded without pixels
        vx::install_resource_folders({VELONIX_BENCH_RES_DIR "/"});
        g_G_Screen_Map = CGameScreen_Map();
        m_scene = std::make_shared<HelloWorld>();
        auto root = vx::Node::create();
        root->add_child(m_scene);
        vx::director().run_scene(root);
        gp_this = m_scene.get();
        g_Scene_now = 4;
        g_screens_z_order_v = {0, 10, 20, 30, 40};
        gf_program_init();
        bench_set_largest_map();
        delete gpGI;
        gpGI = new CGame_Info();
        gpGI->m_players.resize(8);
        gpGI->m_players_Q = 8;
        bench_paint_block_map(g_GS_Changes.m_steps_history[0]);
        delete gpSE;
        gpSE = new CScrEngine();
        gf_ask_big_redraw(3);
        for (int pass = 0; pass < 200 && (pass == 0 || g_G_Screen_Map.m_layers_to_rebuild != 0); ++pass)
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
    }
    // Leaves no game, scroller or scene behind for the cases that follow.
    ~Desktop_map_scene()
    {
        g_G_Screen_Map = CGameScreen_Map();
        g_G_Screen_Play.m_root_node.reset(); // the map's parent under this case's scene
        delete gpSE;
        gpSE = nullptr;
        delete gpGI;
        gpGI = nullptr;
        gp_this = nullptr;
        vx::director().run_scene(nullptr);
        vx::texture_cache().clear(); // pictures of the backend that closes
    }
    Desktop_map_scene(const Desktop_map_scene&) = delete;
    Desktop_map_scene& operator=(const Desktop_map_scene&) = delete;
    bool is_open() const { return m_open; }
    // The map's draw and one frame of the engine, drawn and shown.
    void frame()
    {
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        m_app.run_frame();
    }

private:
    vx::DesktopApp m_app;
    bool m_open = false;
    std::shared_ptr<HelloWorld> m_scene;
};

void run_frames(benchmark::State& state, bool dimmed, bool sea)
{
    Desktop_map_scene scene;
    if (!scene.is_open()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    g_G_Screen_Map.m_bl_highlights_shown = dimmed ? 1 : 0;
    for (const auto& sprite : g_G_Screen_Map.m_p_sea_sprite)
        if (sprite)
            sprite->set_visible(sea);
    scene.frame();
    for (auto _ : state)
        scene.frame();
}

void BM_desktop_map_frame(benchmark::State& state) { run_frames(state, false, true); }
BENCHMARK(BM_desktop_map_frame)->Unit(benchmark::kMillisecond);

void BM_desktop_map_frame_dimmed(benchmark::State& state) { run_frames(state, true, true); }
BENCHMARK(BM_desktop_map_frame_dimmed)->Unit(benchmark::kMillisecond);

void BM_desktop_map_frame_without_sea(benchmark::State& state) { run_frames(state, false, false); }
BENCHMARK(BM_desktop_map_frame_without_sea)->Unit(benchmark::kMillisecond);

} // namespace

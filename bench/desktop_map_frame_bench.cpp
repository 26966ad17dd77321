// Frames drawn by the desktop backend offscreen (SDL's software renderer) at 1280 x 720 with the
// stand-in pictures. The largest map (80 by 80 tiles, eight players) zoomed out to the whole map
// and zoomed in: a frame after the sea's pulse (the rest of the map unchanged), a frame of a view
// that moves, the frame with the dim overlay a selection shows and a frame in which nothing
// changed. The main menu of a returning player in which nothing changes. Each case also gives
// the memory the process holds (resident, in MB) once its frames are drawn, the program still running.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "online/nmpe2.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/clock.h"
#include "platform/engine/screen_capture.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "core/program_init.h"
#include "common/screens.h"
#include "common/app_globals.h"
#include "shell/startup_loading.h"
#include "tests/support/shell_reset.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// The resident memory of the process in MB; 0 when it cannot be read.
double resident_mb()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        return 0;
    long total_pages = 0, resident_pages = 0;
    const bool read = std::fscanf(file, "%ld %ld", &total_pages, &resident_pages) == 2;
    std::fclose(file);
    return read ? double(resident_pages) * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// As the program does at its start: set before any case runs, so that every case runs alike
// whichever ran before it.
[[maybe_unused]] const bool g_large_blocks_given_back = (vx::give_large_blocks_back_at_once(), true);

constexpr int k_width = 1280;
constexpr int k_height = 720;
// The zoomed-in view: this many times the zoom that shows the whole map.
constexpr float k_zoom_in_factor = 4;

// The offscreen window at 1280 x 720 on a fake clock, over the stand-in pictures.
class Offscreen_window
{
public:
    Offscreen_window()
    {
        vx::set_clock(&m_clock);
        vx::DesktopOptions options;
        options.offscreen = true;
        options.sound = false;
        options.width = k_width;
        options.height = k_height;
        m_open = m_app.open(options);
        vx::texture_cache().clear(); // pictures another case loaded without pixels
        vx::install_resource_folders({VELONIX_BENCH_RES_DIR "/"});
    }
    ~Offscreen_window()
    {
        vx::director().run_scene(nullptr);
        vx::release_removed_nodes();
        vx::texture_cache().clear(); // pictures of the backend that closes
        m_app.close();
        vx::director().reset();
        vx::set_clock(nullptr);
    }
    Offscreen_window(const Offscreen_window&) = delete;
    Offscreen_window& operator=(const Offscreen_window&) = delete;
    bool is_open() const { return m_open; }
    // One frame of the program, 16 ms after the one before.
    void frame()
    {
        m_clock.advance(16);
        m_app.run_frame();
    }
    void save_frame(const std::string& name)
    {
        vx::RgbaImage image;
        if (m_app.renderer().read_frame(image))
            vx::write_file(name, vx::encode_png(image));
    }

private:
    vx::FakeClock m_clock;
    vx::DesktopApp m_app;
    bool m_open = false;
};

class Desktop_map_scene
{
public:
    Desktop_map_scene()
    {
        if (!m_window.is_open())
            return;
        g_G_Screen_Map = CGameScreen_Map();
        g_map_draws = CMap_draws();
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
        gpGI->f_may_change_map_shown_orientation();
        gpSE->m_show_state = 0;
        gf_ask_big_redraw(3);
        for (int pass = 0; pass < 200 && (pass == 0 || g_G_Screen_Map.m_layers_to_rebuild != 0); ++pass)
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
    }
    // Leaves no game, scroller or scene behind for the cases that follow.
    ~Desktop_map_scene()
    {
        g_G_Screen_Map = CGameScreen_Map();
        g_map_draws = CMap_draws();
        g_G_Screen_Play.m_root_node.reset(); // the map's parent under this case's scene
        delete gpSE;
        gpSE = nullptr;
        delete gpGI;
        gpGI = nullptr;
        gp_this = nullptr;
        g_Scene_now = 1;
    }
    Desktop_map_scene(const Desktop_map_scene&) = delete;
    Desktop_map_scene& operator=(const Desktop_map_scene&) = delete;
    bool is_open() const { return m_window.is_open(); }
    // The whole map in the window times `factor`, about the map's centre.
    void zoom(float factor)
    {
        const float fit = gpSE->m_zoom_min_view;
        const std::array<float, 4> view = gpSE->m_p_view ? gpSE->m_p_view->m_viewRect : std::array<float, 4>{0, 0, 1, 1};
        gpSE->m_show_state = 0; // no planned move of the view
        gpSE->m_zoom = fit * factor;
        const float centre_x = view[0] + view[2] / 2, centre_y = view[1] + view[3] / 2;
        gpSE->m_offset = {int(k_width / 2 - centre_x * gpSE->m_zoom), int(k_height / 2 - centre_y * gpSE->m_zoom)};
        frame();
    }
    // The map's draw and one frame of the engine, drawn and shown when something changed.
    void frame()
    {
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        m_window.frame();
    }
    Offscreen_window m_window;

private:
    std::shared_ptr<HelloWorld> m_scene;
};

enum class Map_change { sea_pulse, view_moves, nothing };

void run_map_frames(benchmark::State& state, Map_change change, bool dimmed)
{
    Desktop_map_scene scene;
    if (!scene.is_open()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    scene.zoom(state.range(0) == 0 ? 1 : k_zoom_in_factor);
    g_map_marks.m_bl_highlights_shown = dimmed ? 1 : 0;
    g_G_Screen_Play.m_visual_settings.m_bl_sea_changes = 0; // the case moves the sea itself
    scene.frame();
    int step = 0;
    for (auto _ : state) {
        ++step;
        if (change == Map_change::sea_pulse)
            g_G_Screen_Play.m_visual_settings.m_sea_0 = 2 * (60 + step % 2);
        else if (change == Map_change::view_moves)
            gpSE->m_offset[0] += step % 2 ? 1 : -1;
        scene.frame();
    }
    state.counters["rss_mb"] = resident_mb();
    if (const char* prefix = std::getenv("VELONIX_BENCH_FRAMES"))
        scene.m_window.save_frame(std::string(prefix) + std::to_string(int(change)) + "-" + std::to_string(state.range(0)) +
                                  (dimmed ? "-dimmed" : "") + ".png");
}

// Argument 0: the whole map in the window; 1: zoomed in four times as far.
void BM_desktop_map_frame(benchmark::State& state) { run_map_frames(state, Map_change::sea_pulse, false); }
BENCHMARK(BM_desktop_map_frame)->Setup(bench_reset_program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_desktop_map_frame_view_moves(benchmark::State& state) { run_map_frames(state, Map_change::view_moves, false); }
BENCHMARK(BM_desktop_map_frame_view_moves)->Setup(bench_reset_program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_desktop_map_frame_dimmed(benchmark::State& state) { run_map_frames(state, Map_change::sea_pulse, true); }
BENCHMARK(BM_desktop_map_frame_dimmed)->Setup(bench_reset_program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_desktop_map_frame_idle(benchmark::State& state) { run_map_frames(state, Map_change::nothing, false); }
BENCHMARK(BM_desktop_map_frame_idle)->Setup(bench_reset_program)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The program launched as a returning player, in a writable folder of its own, on its main menu.
class Main_menu_program
{
public:
    Main_menu_program()
    {
        const char* data_dir = std::getenv("VELONIX_DATA_DIR");
        m_data_dir = data_dir ? data_dir : "";
        m_folder = std::filesystem::path(m_data_dir.empty() ? "/tmp" : m_data_dir) /
                   ("bench-main-menu-" + std::to_string(::getpid()) + "/");
        std::filesystem::create_directories(m_folder);
        setenv("VELONIX_DATA_DIR", m_folder.c_str(), 1);
        if (!m_window.is_open())
            return;
        gf_reset_shell_globals();
        g_s_WritablePath = vx::writable_path();
        vx::settings_store_open();
        vx::settings_set_string("lang_code", "en");
        vx::settings_set_integer("tutorial_shown", 1);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
        vx::director().run_scene(HelloWorld::f_create_scene());
        for (int i = 0; i < 400 && gf_startup_loading_runs(); ++i)
            m_window.frame();
        for (int i = 0; i < 60; ++i)
            m_window.frame();
    }
    ~Main_menu_program()
    {
        gf_reset_shell_globals();
        delete g_p_nmpe_2; // the main scene's online controller
        g_p_nmpe_2 = nullptr;
        vx::director().run_scene(nullptr);
        vx::settings_store_close();
        setenv("VELONIX_DATA_DIR", m_data_dir.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Main_menu_program(const Main_menu_program&) = delete;
    Main_menu_program& operator=(const Main_menu_program&) = delete;
    bool is_open() const { return m_window.is_open(); }
    void frame() { m_window.frame(); }

    std::string m_data_dir;
    std::filesystem::path m_folder;
    Offscreen_window m_window;
};

void BM_desktop_main_menu_idle(benchmark::State& state)
{
    Main_menu_program program;
    if (!program.is_open()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state)
        program.frame();
    state.counters["rss_mb"] = resident_mb();
    if (const char* prefix = std::getenv("VELONIX_BENCH_FRAMES"))
        program.m_window.save_frame(std::string(prefix) + "menu.png");
    state.counters["scene"] = g_Scene_now;
}
BENCHMARK(BM_desktop_main_menu_idle)->Setup(bench_reset_program)->Unit(benchmark::kMicrosecond);

} // namespace

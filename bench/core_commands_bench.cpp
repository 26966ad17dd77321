// Commands per second on the largest map (an 80 by 80 playable area, eight players in blocks of
// land), and one full game turn of eight local humans passing in turn.
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "platform/engine/director.h"
#include "shell/main_scene.h"
#include "core/program_init.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include "bench_games.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstring>
#include <memory>

namespace {

constexpr int k_block = 8;

// Blocks of land of the eight players, one capital each, some soldiers and farms; no sea, so that
// every block stays one province.
void paint_eight_player_map(CGame_Step_Short& s)
{
    for (int x = 0; x < CMap::k_columns; ++x) {
        for (int y = 0; y < CMap::k_rows; ++y) {
            uint8_t owner = E_map_color::e_outside;
            uint8_t unit = EM::e_empty;
            if (CMap::f_is_playable(x, y)) {
                owner = bench_block_owner(x, y, k_block);
                if ((x + y) % 11 == 0)
                    unit = EM::e_unit1;
                else if ((x * 3 + y) % 17 == 0)
                    unit = EM::e_farm;
                if ((x - y / 2) % k_block == 3 && y % k_block == 3)
                    unit = EM::e_capital;
            }
            s.m_map_color.f_at(x, y) = owner;
            s.m_map_units.f_at(x, y) = unit;
        }
    }
}

// A game of eight local humans on the largest map, player 1 to play, every province rich.
void set_up_game()
{
    gf_program_init();
    bench_set_largest_map();
    gpGI = new CGame_Info();
    gpGI->m_players.resize(8);
    gpGI->m_players_Q = 8;
    for (int i = 0; i < 8; ++i) {
        gpGI->m_players[i].m_color = i + 1;
        gpGI->m_players[i].m_bl_human = true;
    }
    g_current_Player_nr = 1;
    CGame_Step_Full& current = g_GS_Changes.m_steps_history[0];
    paint_eight_player_map(current.m_step);
    std::memcpy(current.m_step.m_may_have, g_Game_Rules__current.m_may_have, sizeof current.m_step.m_may_have);
    current.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    for (auto& [id, province] : current.m_countries_list)
        province.m_money = 1000000;
    gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(current.m_step));
    g_current_archive_nr = 0;
    g_GS_Changes.m_bl_game_running = 1;
    g_GS_Changes.CInfluence_on_cells_map__f_refresh();
}

void tear_down_game()
{
    delete gpGI;
    gpGI = nullptr;
    g_GS_Changes.reset();
    g_current_Player_nr = 0;
}

void write_unit_pictures(const std::filesystem::path& folder)
{
    bench_write_tile_pictures(folder);
    for (const char* unit : {"farm", "unit1", "capital"})
        bench_write_picture(folder, std::string("png/u/") + unit + ".png", 224);
    bench_write_picture(folder, "png/u/unit1_N.png", 224);
    bench_write_picture(folder, "png/shadow.png", 224);
    for (int i = 0; i < 3; ++i)
        bench_write_picture(folder, "png/tile/sea_bg" + std::to_string(i) + ".png", 4);
}

// The game screen showing the map, drawn once in full, for as long as the object lives.
class Map_on_screen
{
public:
    Map_on_screen() : m_scene_before(g_Scene_now), m_root_before(gp_this), m_engine_before(gpSE)
    {
        vx::director().set_window_size({1920, 1080});
        m_scene = std::make_shared<HelloWorld>();
        gp_this = m_scene.get();
        g_Scene_now = 4;
        gpSE = new CScrEngine();
        gf_ask_big_redraw(3);
        do
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        while (g_G_Screen_Map.m_layers_to_rebuild != 0);
    }
    ~Map_on_screen()
    {
        g_G_Screen_Map = CGameScreen_Map();
        g_map_draws = CMap_draws();
        delete gpSE;
        g_Scene_now = m_scene_before;
        gp_this = m_root_before;
        gpSE = m_engine_before;
    }
    Map_on_screen(const Map_on_screen&) = delete;
    Map_on_screen& operator=(const Map_on_screen&) = delete;

private:
    int m_scene_before;
    HelloWorld* m_root_before;
    CScrEngine* m_engine_before;
    Bench_picture_folder m_pictures{"bench-command-pictures", write_unit_pictures};
    std::shared_ptr<HelloWorld> m_scene;
};

// An empty own tile next to an empty own tile, both in player 1's first province.
bool find_own_move(CBPT& from, CBPT& to)
{
    const CGame_Step_Full& s = g_GS_Changes.m_steps_history[0];
    for (int x = 1; x < CMap::m_w - 1; ++x)
        for (int y = 2; y < CMap::m_h - 2; ++y)
            if (s.m_step.m_map_color.f_at(x, y) == 1 && s.m_step.m_map_color.f_at(x + 1, y) == 1 &&
                s.m_step.m_map_units.f_at(x, y) == EM::e_empty && s.m_step.m_map_units.f_at(x + 1, y) == EM::e_empty &&
                s.m_countries_id_map.f_id(x, y) >= 257 && s.m_countries_id_map.f_id(x, y) == s.m_countries_id_map.f_id(x + 1, y)) {
                from = CBPT(x, y);
                to = CBPT(x + 1, y);
                return true;
            }
    return false;
}

// One human command (a soldier's move, or a farm bought) and its undo, as a player tries moves.
// The second argument: 0 no map view; 1 the game screen shows the map; 2 it shows the map and
// each command and undo starts its wave, which the next press ends, as the bar's buttons do.
void BM_command_and_undo_largest_map(benchmark::State& state)
{
    set_up_game();
    // Without a view no scene shows the map, whatever an earlier benchmark left on screen.
    const int scene_before = g_Scene_now;
    g_Scene_now = 0;
    std::unique_ptr<Map_on_screen> view;
    if (state.range(1) >= 1)
        view = std::make_unique<Map_on_screen>();
    const bool waves = state.range(1) == 2;
    g_GS_Changes.m_anim_factor = waves ? 1.0f : 0.0f;
    CBPT from, to;
    if (!find_own_move(from, to)) {
        state.SkipWithError("no move found");
        tear_down_game();
        return;
    }
    const bool purchase = state.range(0) == 1;
    CGame_Step_Full& start = g_GS_Changes.m_steps_history[0];
    if (!purchase) {
        start.m_step.m_map_units.f_at(from.x, from.y) = EM::e_unit1;
        start.m_units_able_to_act[from] = CAM_pts{1, 1};
    }
    int64_t applied = 0;
    for (auto _ : state) {
        const bool ok = purchase ? g_GS_Changes.f_user_command(EM::e_farm, uint8_t(to.x), uint8_t(to.y), uint8_t(to.x), uint8_t(to.y))
                                 : g_GS_Changes.f_user_command(EM::e_unit1, uint8_t(to.x), uint8_t(to.y), uint8_t(from.x), uint8_t(from.y));
        applied += ok;
        if (waves) {
            // The undo button's press ends the wave, then the bar draws the map before the undo.
            g_GS_Changes.f_Animation_end_now();
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        }
        g_GS_Changes.f_undo_last_command();
        if (waves) {
            g_GS_Changes.f_Animation_end_now();
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        }
        if (view)
            vx::release_removed_nodes(); // as the frame after them does
    }
    state.SetItemsProcessed(applied);
    state.counters["applied"] = double(applied) / double(std::max<int64_t>(1, state.iterations()));
    view.reset();
    g_Scene_now = scene_before;
    tear_down_game();
}
BENCHMARK(BM_command_and_undo_largest_map)->Setup(bench_reset_program)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// Heap bytes in use, as the allocator counts them.
double heap_bytes_in_use()
{
    return double(mallinfo2().uordblks);
}

// Memory one human command adds to the history: a turn of many farms bought one after another,
// each kept for undo. Reports the bytes per history entry (snapshot and heap).
void BM_history_growth_per_command(benchmark::State& state)
{
    set_up_game();
    constexpr int k_commands = 100;
    double per_entry = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_GS_Changes.m_steps_history.resize(1);
        g_change_nr_previou = g_change_nr_current_A = g_change_nr_current_O = 0;
        g_GS_Changes.m_cell_changes.resize(1);
        g_GS_Changes.m_steps_history.reserve(k_commands + 1);
        const double before = heap_bytes_in_use();
        state.ResumeTiming();
        int bought = 0;
        const CGame_Step_Full& start = g_GS_Changes.m_steps_history[0];
        for (int x = 1; x < CMap::m_w - 1 && bought < k_commands; ++x)
            for (int y = 1; y < CMap::m_h - 1 && bought < k_commands; ++y)
                if (start.m_step.m_map_color.f_at(x, y) == 1 && start.m_step.m_map_units.f_at(x, y) == EM::e_empty)
                    bought += g_GS_Changes.f_user_command(EM::e_farm, uint8_t(x), uint8_t(y), uint8_t(x), uint8_t(y));
        state.PauseTiming();
        const double entries = double(g_GS_Changes.m_steps_history.size() - 1);
        per_entry = entries > 0 ? double(sizeof(CGame_Step_Full)) + (heap_bytes_in_use() - before) / entries : 0;
        state.ResumeTiming();
    }
    state.counters["entries"] = double(g_GS_Changes.m_steps_history.size() - 1);
    state.counters["MB_per_entry"] = per_entry / (1024.0 * 1024.0);
    tear_down_game();
}
BENCHMARK(BM_history_growth_per_command)->Setup(bench_reset_program)->Unit(benchmark::kMillisecond);

// Eight passes: every player's turn end and start (income, upkeep, refilled units), the losers
// check of each hand-over and the game-turn start with its spreading.
void BM_full_turn_pass_8_players(benchmark::State& state)
{
    set_up_game();
    for (auto _ : state) {
        for (int p = 0; p < 8; ++p) {
            g__LS.m_bl_skip_next_autosave = 1;
            g_GS_Changes.f_current_Player_Turn__pass(true);
        }
    }
    state.counters["turn_nr"] = double(gpGI->m_p_GSA_archive[0]->m_turn_nr);
    tear_down_game();
}
BENCHMARK(BM_full_turn_pass_8_players)->Setup(bench_reset_program)->Unit(benchmark::kMillisecond);

} // namespace

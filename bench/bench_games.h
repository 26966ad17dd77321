#pragma once
// Set-ups shared by the benchmarks: the largest playable area and a game info of eight players.
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/map.h"
#include "core/map_generator.h"
#include "core/unit_types.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "core/program_init.h"
#include "common/screens.h"
#include "tests/support/game_reset.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// The program as it starts: no game, no view scroller, no map on screen, no pictures loaded. Every
// case starts from it (its Setup), so a case does the same work whatever ran before it.
// No map on screen: the renderer, its draws and the view scroller as the program starts them,
// and no main scene.
inline void bench_drop_map_view()
{
    g_G_Screen_Map = CGameScreen_Map();
    g_map_draws = CMap_draws();
    delete gpSE;
    gpSE = nullptr;
    gp_this = nullptr;
}

inline void bench_reset_program(const benchmark::State&)
{
    gf_reset_core_globals();
    bench_drop_map_view();
    // The view settings as they are before the stored ones are read: the unit movement speed among
    // them sets how long a bot's turn is shown.
    g_G_Screen_Play.m_visual_settings = CVisual_settings();
    g_Scene_now = 1;
    vx::director().set_window_size({1280, 720});
    vx::texture_cache().clear();
    vx::texture_cache().clear_search_paths();
    std::srand(1);
}

// Grid sizes of the largest playable area, 80 by 80 tiles (grid 124 by 84 of 125 by 90).
inline void bench_set_largest_map()
{
    CMap::m_usable_w = 80;
    CMap::m_usable_h = 80;
    gf_fit_map_sizes_to_usable();
}

// The generator's size scale that gives the largest playable area (135 by 90, cut to 80 by 80),
// and the level number of the bot games played on it.
constexpr int bench_largest_map_size_scale = 9;
constexpr int bench_bot_game_level_nr = 30777;

// A fresh program state with a game info of eight players (player 1 human) and an empty start.
inline void bench_set_up_eight_players()
{
    gf_program_init();
    delete gpGI;
    gpGI = new CGame_Info();
    gpGI->m_players_Q = 8;
    gpGI->m_players.resize(8);
    gpGI->m_players[0].m_bl_human = true;
    if (!g_p_GSS_start)
        g_p_GSS_start = new CGame_Step_Start();
}

// The game info owns the start position: deleting it leaves nothing behind.
inline void bench_tear_down()
{
    delete gpGI;
    gpGI = nullptr;
}

// A unit pattern with soldiers of every grade, towers, farms and trees.
inline uint8_t bench_unit_at(int x, int y)
{
    constexpr uint8_t k_soldiers[4] = {EM::e_unit1, EM::e_unit2, EM::e_unit3, EM::e_unit4};
    if ((x + 2 * y) % 7 == 0)
        return k_soldiers[(x + y) % 4];
    if ((x * 3 + y) % 19 == 0)
        return EM::e_tower2;
    if ((x + 5 * y) % 17 == 0)
        return EM::e_farm;
    if ((x * 5 + y) % 23 == 0)
        return EM::e_tree;
    return EM::e_empty;
}

// A picture file holding only a PNG header of a square of `size` pixels: enough for the texture
// cache, which reads a picture's size from its header.
inline void bench_write_picture(const std::filesystem::path& folder, const std::string& name, int size)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int side = 0; side < 2; ++side)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((size >> shift) & 0xFF);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// The owner of a playable tile when the eight players hold square blocks of `block` tiles.
inline uint8_t bench_block_owner(int x, int y, int block)
{
    return static_cast<uint8_t>(1 + ((x - y / 2) / block + 3 * (y / block)) % 8);
}

// The same blocks with a scatter of sea tiles.
inline uint8_t bench_block_owner_or_sea(int x, int y, int block)
{
    return (x * 7 + y * 13) % 31 == 0 ? uint8_t(E_map_color::e_sea) : bench_block_owner(x, y, block);
}

// The land tiles of both variants in the eight colours and without owner, the sea tile, and the
// seven border codes.
inline void bench_write_tile_pictures(const std::filesystem::path& folder)
{
    for (int variant = 0; variant < 2; ++variant) {
        for (int colour = 0; colour <= 8; ++colour)
            bench_write_picture(folder, "png/tile/t_h_" + std::to_string(variant) + "_" + std::to_string(colour) + ".png", 112);
        bench_write_picture(folder, "png/tile/t_h_" + std::to_string(variant) + "_w.png", 28);
    }
    for (int code = 1; code <= 7; ++code)
        bench_write_picture(folder, "png/tile/b_" + std::to_string(code) + "_h.png", 112);
}

// A folder of this run's own, under the test data folder, whose pictures the texture cache finds;
// removed with the object.
class Bench_picture_folder
{
public:
    template <typename Write>
    Bench_picture_folder(const std::string& stem, Write write)
    {
        const char* data_dir = std::getenv("VELONIX_DATA_DIR");
        m_folder = std::filesystem::path(data_dir && *data_dir ? data_dir : "/tmp") / (stem + "-" + std::to_string(::getpid()));
        write(m_folder);
        vx::texture_cache().add_search_path(m_folder.string());
    }
    ~Bench_picture_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Bench_picture_folder(const Bench_picture_folder&) = delete;
    Bench_picture_folder& operator=(const Bench_picture_folder&) = delete;

private:
    std::filesystem::path m_folder;
};

// Eight players in blocks of 16 by 16 tiles with units of every kind and some sea; player 1's
// soldiers can act.
inline void bench_paint_block_map(CGame_Step_Full& current)
{
    constexpr int k_block = 16;
    for (int x = 0; x < CMap::k_columns; ++x)
        for (int y = 0; y < CMap::k_rows; ++y) {
            uint8_t owner = E_map_color::e_outside;
            uint8_t unit = EM::e_empty;
            if (CMap::f_is_playable(x, y)) {
                owner = bench_block_owner_or_sea(x, y, k_block);
                unit = bench_unit_at(x, y);
            }
            current.m_step.m_map_color.f_at(x, y) = owner;
            current.m_step.m_map_units.f_at(x, y) = unit;
            if (owner == 1 && (unit == EM::e_unit1 || unit == EM::e_unit2 || unit == EM::e_unit3 || unit == EM::e_unit4))
                current.m_units_able_to_act[CBPT(x, y)] = CAM_pts{1, 1};
        }
}

/*
 * Brings the game's map screen up inside a test, from an offscreen window to a running game whose
 * frames can be read as pixels. The order is open, start_game, show_game_screen, and then render
 * as often as needed, because the later steps use the window and the globals set by the earlier
 * ones. Much of that state is global and outlives a test, so SetUp, TearDown and open all clear it
 * through gf_forget_screen. Positions from cell_on_screen can be passed to screen_pixel to look at
 * a single map cell.
 */
#include "game_screen_fixture.h"
#include "view/game_screen_globals.h"
#include "support/shell_reset.h"

#include "common/screens.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/file_utils.h"
#include "view/game_screen_play.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The generated pictures: VELONIX_RES_DIR when set, else the build's res/ beside tests/.
std::string gf_res_folder()
{
    const char* res_dir = std::getenv("VELONIX_RES_DIR");
    if (res_dir && *res_dir)
        return std::string(res_dir) + "/";
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "res").string() + "/";
}

void gf_forget_screen()
{
    // The play screen is kept rather than replaced, so its bar nodes and its theme flag are reset
    // one by one; the map screen is simply assigned a fresh object.
    gf_forget_bar_nodes(g_G_Screen_Play);
    g_G_Screen_Play.m_button_theme_built = 0;
    g_G_Screen_Map = CGameScreen_Map();
    g_map_draws = CMap_draws();
    CMap_marks::m_map__big_redraw_mode__asked = 3;
    g_map__small_refresh_mode__asked = 0;
    g_map__small_refresh_mode___done = 0;
    // Owned here: open allocates it and this frees it. Deleting null does nothing, and clearing
    // the pointer lets this function run twice in a row, as SetUp followed by open does.
    delete gpSE;
    gpSE = nullptr;
    gp_this = nullptr;
    g_Scene_now = 0;
    g_screens_z_order_v.clear();
}

} // namespace

// Compares each channel on its own and ignores alpha. With tolerance 5, red 250 matches 255 but
// 249 does not.
bool gf_close_colours(const vxt::Rgba& a, const vxt::Rgba& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void Game_screen_test::SetUp()
{
    Files_test::SetUp();
    gf_forget_screen();
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
}

void Game_screen_test::TearDown()
{
    // The globals let go first, while the scene still exists; then the scene, the app and the
    // driver go in the reverse of the order in which open made them.
    gf_forget_screen();
    main_scene.reset();
    app.reset();
    driver.reset();
    // Undoes the 0 set by show_game_screen, so that later tests start from the usual mode.
    EGGI::g_button_icon_EYE_mode = 1;
    Files_test::TearDown();
}

void Game_screen_test::open(vx::Size window)
{
    // A test may call open again with another size, so the previous window and its globals are
    // dropped before new ones are made.
    gf_forget_screen();
    main_scene.reset();
    app.reset();
    driver.reset();
    driver.emplace(window);
    app.emplace();
    vx::DesktopOptions options;
    options.offscreen = true;
    options.sound = false;
    options.width = static_cast<int>(window.width);
    options.height = static_cast<int>(window.height);
    ASSERT_TRUE(app->open(options)) << app->error();
    vx::install_resource_folders({gf_res_folder()});

    main_scene = std::make_shared<HelloWorld>();
    driver->scene().add_child(main_scene);
    gp_this = main_scene.get();
    g_Scene_now = 4;
    g_screens_z_order_v = {0, 10, 20, 30, 40};
    gpSE = new CScrEngine(); // reads the window size

    // The main scene's own touch handlers, as its set-up registers them.
    HelloWorld* scene = main_scene.get();
    vx::TouchListener listener;
    // The handlers hold a plain pointer, so no touch may be sent once main_scene has been
    // released.
    listener.began = [scene](const std::vector<vx::Touch>& touches) { scene->onTouchesBegan(touches); };
    listener.moved = [scene](const std::vector<vx::Touch>& touches) { scene->onTouchesMoved(touches); };
    listener.ended = [scene](const std::vector<vx::Touch>& touches) { scene->onTouchesEnded(touches); };
    listener.cancelled = [scene](const std::vector<vx::Touch>& touches) { scene->onTouchesCancelled(touches); };
    vx::director().input().add_touch_listener(0, listener);
}

void Game_screen_test::start_game()
{
    f_make_setup(3, 1);
    g_map_size_scale = 2;
    ASSERT_TRUE(gpGI->create_campaign_game(31234, false, "", false));
    // The history gets exactly one step, filled from the first archived state, and change number 0
    // makes it the current one. The reference below stays valid because the vector is not resized
    // again.
    g_GS_Changes.m_steps_history.resize(1);
    CGame_Step_Full& step = g_GS_Changes.m_steps_history[0];
    g_change_nr_current_A = 0;
    step.m_step = *gpGI->m_p_GSA_archive[0];
    step.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    g_GS_Changes.CInfluence_on_cells_map__f_refresh();
    g_GS_Changes.m_bl_game_running = 1;
    gpGI->m_players[0].m_bl_local = true;
    g_current_Player_nr = 1;
}

void Game_screen_test::show_game_screen()
{
    // No attack and defence icons: the pixel checks read the tiles beneath them.
    EGGI::g_button_icon_EYE_mode = 0;
    g_G_Screen_Play.f_init2();
    g_G_Screen_Play.f_refresh_buttons_pos_size(true);
    g_G_Screen_Play.f_refresh_buttons_visibility(true);
    // Draws at least once, then until no layer waits to be rebuilt. The limit of 50 passes turns a
    // map that never finishes into a failed assertion instead of an endless loop.
    for (int pass = 0; pass < 50 && (pass == 0 || g_G_Screen_Map.m_layers_to_rebuild != 0); ++pass) {
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        driver->clock().advance(16);
    }
    ASSERT_EQ(g_G_Screen_Map.m_layers_to_rebuild, 0);
    // Let the scroller's opening zoom to the whole map play out.
    for (int pass = 0; pass < 40; ++pass) {
        // Forty passes of 100 move the clock on by 4000 in total.
        driver->clock().advance(100);
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
    }
}

vx::RgbaImage Game_screen_test::render()
{
    // Pending map work is drawn before the step so that this frame shows it. The timer runs after
    // the step, so what it changes can appear only in a later frame.
    g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
    driver->step();
    g_GS_Changes.on_GSC_Timer(0.016f);
    vx::RgbaImage frame;
    EXPECT_TRUE(app->renderer().read_frame(frame));
    return frame;
}

// Reads the expected colour straight from the picture file, with u and v as fractions from its top
// left corner.
vxt::Rgba Game_screen_test::picture_pixel(const std::string& picture, float u, float v)
{
    SDL_Surface* loaded = IMG_Load((gf_res_folder() + picture).c_str());
    EXPECT_NE(loaded, nullptr) << picture;
    // EXPECT_NE records the failure but does not return, so the null surface has to be handled
    // here; the result is then opaque black.
    if (!loaded)
        return {};
    // Converting gives r, g, b, a byte order whatever format the file had, which the reads below
    // rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_NE(rgba, nullptr) << SDL_GetError();
    if (!rgba)
        return {};
    // The clamp keeps u = 1 inside: in a picture 64 wide it gives 64, cut to 63, while 0.5 gives
    // 32.
    const int x = std::min(rgba->w - 1, static_cast<int>(u * static_cast<float>(rgba->w)));
    const int y = std::min(rgba->h - 1, static_cast<int>(v * static_cast<float>(rgba->h)));
    // Rows are stepped by pitch, since a surface may pad them beyond width times 4.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const vxt::Rgba pixel{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return pixel;
}

// Here y counts from the top, as in the frame itself, so there is no flip; a point outside gives
// alpha 0.
vxt::Rgba Game_screen_test::screen_pixel(const vx::RgbaImage& frame, int x, int y)
{
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
        return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
    return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2], frame.pixels[i + 3]};
}

std::array<int, 2> Game_screen_test::cell_on_screen(int x, int y)
{
    // Goes in two steps, from the cell to its centre in map coordinates and then through gpSE to
    // the window, so the result follows the current scroll and zoom.
    const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
    return {gpSE->scr_from_real_x2(centre[0]), gpSE->scr_from_real_y2(centre[1])};
}

std::string Game_screen_test::save(const vx::RgbaImage& frame, const std::string& name)
{
    const std::string path = g_s_WritablePath + name;
    // An empty string tells the caller that the write failed.
    return vx::write_file(path, vx::encode_png(frame)) ? path : std::string();
}

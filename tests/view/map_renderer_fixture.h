/*
 * Runs the map renderer against global state that is put back to a known start before and after
 * each test. Set-up resets the renderer, opens a window with its driver, scene and scroller, and
 * then registers the pictures, which live in that driver. A test changes the map, calls draw() and
 * reads the resulting nodes through the small static helpers.
 */
#pragma once
// The small map of the core tests drawn headless: an engine driver with a fake clock, the main
// scene, a view scroller and every picture the renderer asks for, as PNG headers.
#include "common/screens.h"
#include "common/sine_table.h"
#include "core/pending_input.h"
#include "core/small_map_fixture.h"
#include "shell/main_scene.h"
#include "support/engine_driver.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

#include <optional>
#include <string>
#include <vector>

// A clock that moves on by `step_ms` at every reading, so that work takes time.
class Ticking_clock : public vx::Clock
{
public:
    explicit Ticking_clock(int64_t step_ms) : m_step_ms(step_ms) {}
    // Reading the time is const yet moves it, hence the mutable counter. With a step of 60 the
    // first readings are 1060 and 1120; epoch_ms() leaves the time alone.
    int64_t engine_ms() const override { return m_now += m_step_ms; }
    int64_t epoch_ms() const override { return m_now; }

private:
    int64_t m_step_ms;
    mutable int64_t m_now = 1000;
};

inline void gf_reset_map_renderer()
{
    g_G_Screen_Map = CGameScreen_Map();
    g_map_draws = CMap_draws();
    // A pending request of 3 makes the first draw a full rebuild without the test asking for one.
    CMap_marks::m_map__big_redraw_mode__asked = 3;
    g_map__small_refresh_mode__asked = 0;
    g_map__small_refresh_mode___done = 0;
    g_G_Screen_Play.m_root_node.reset();
    g_tapped_new_x_get = g_tapped_new_y_get = -1;
}

class Map_renderer_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        gf_fill_sine_table(); // the main scene's set-up fills it in the program
        gf_reset_map_renderer();
        open_window({1000, 600});
        // The renderer draws only in scene 4, whose entry in the z-order list below, 40, becomes
        // the root node's z.
        g_Scene_now = 4;
        g_screens_z_order_v = {0, 10, 20, 30, 40};
        add_pictures();
    }
    void TearDown() override
    {
        gf_reset_map_renderer();
        delete gpSE;
        gpSE = nullptr;
        // This pointer does not own the scene, so it is cleared before m_main_scene lets go of it.
        gp_this = nullptr;
        g_Scene_now = 0;
        g_screens_z_order_v.clear();
        m_main_scene.reset();
        m_driver.reset();
        Small_map_test::TearDown();
    }

    // May be called again within a test to change the window. The new driver knows no pictures, so
    // add_pictures() must follow, and the renderer should be reset first.
    void open_window(vx::Size size)
    {
        delete gpSE;
        m_driver.reset();
        m_driver.emplace(size);
        m_main_scene = std::make_shared<HelloWorld>();
        m_driver->scene().add_child(m_main_scene);
        gp_this = m_main_scene.get();
        gpSE = new CScrEngine();
    }

    void picture(const std::string& name, int size) { m_driver->add_picture(name, size, size); }
    // The sizes matter, as tests expect scales such as 1 / 112 for land and 1 / 224 for units.
    void add_pictures()
    {
        for (int variant = 0; variant < 2; ++variant) {
            for (int colour = 0; colour <= 8; ++colour)
                picture("png/tile/t_h_" + std::to_string(variant) + "_" + std::to_string(colour) + ".png", 112);
            for (const char* turn : {"_h", "_v"})
                for (const char* kind : {"w", "m"})
                    picture(std::string("png/tile/t") + turn + "_" + std::to_string(variant) + "_" + kind + ".png", 28);
        }
        // Border codes combine three bits, one for each edge checked; 2 + 4 asks for b_6.
        for (int code = 1; code <= 7; ++code)
            picture("png/tile/b_" + std::to_string(code) + "_h.png", 112);
        for (const char* unit : {"tree", "capital", "farm", "unit1", "unit2", "unit3", "unit4"})
            picture(std::string("png/u/") + unit + ".png", 224);
        for (const char* soldier : {"unit1", "unit2", "unit3", "unit4"})
            picture(std::string("png/u/") + soldier + "_N.png", 224);
        for (const char* other : {"png/shadow.png", "png/coin.png"})
            picture(other, 224);
        for (int i = 0; i < 3; ++i)
            picture("png/tile/sea_bg" + std::to_string(i) + ".png", 4);
        picture("png/jump_radius_0.png", 256);
        picture("png/jump_radius_y.png", 256);
        // Only these two icons are registered, so a test with other influence values must add its
        // own.
        picture("png/ad/ad_0_2_1.png", 128);
        picture("png/ad/ad_4_0_0.png", 128);
    }

    static void draw(int mode = E_REFRESH_MODE::e_pending) { g_G_Screen_Map.f_GS_onDraw(mode); }
    static vx::Node& layer(int l) { return *g_G_Screen_Map.m_p_layer_node[l]; }
    // Counts every child, so the land layer's dim overlay is included: four land tiles give 5.
    static size_t sprites_on(int l) { return g_G_Screen_Map.m_p_layer_node[l]->children().size(); }
    static vx::Sprite* cached(int l, int x, int y) { return g_G_Screen_Map.f_cached_sprite(l, x, y); }
    static std::string picture_of(int l, int x, int y)
    {
        vx::Sprite* s = cached(l, x, y);
        return s ? s->picture() : "none";
    }

    std::optional<vxt::EngineDriver> m_driver;
    std::shared_ptr<HelloWorld> m_main_scene;
};

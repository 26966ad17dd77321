/*
 * Gives a panel test a headless engine with a main scene, registered pictures and known globals,
 * then lets it build the panel and tap its buttons. The constructor resets the globals before any
 * driver exists, and SetUp makes the driver, the scene and the pictures. A test calls build()
 * first; button(), centre() and tap() then find widgets by text number in the shared registry that
 * the reset empties.
 */
#pragma once
// A main scene under the engine driver's scene, the panel pictures in the texture cache, and the
// shell and panel globals back at their start values.
#include "common/app_switches.h"
#include "common/screens.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "view/my_node_panel.h"
#include "view/widget_registry.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

inline const char* const kButton = "png/test/btn.png";
inline const char* const kButton_pressed = "png/test/btn_s.png";
inline const char* const kFrame = "png/test/frame.png";
inline const char* const kBackground = "png/test/back.png";

class PanelTest : public ::testing::Test
{
protected:
    PanelTest() { reset_globals(); }
    // Runs before the members are destroyed, so the raw scene pointer and the registry entries are
    // dropped while the panel, scene and driver still exist.
    ~PanelTest() override
    {
        reset_globals();
        gp_this = nullptr;
    }

    void SetUp() override { make_driver({1280, 720}); }

    // A test may call this again for another window size; scene, gp_this and pictures are then set
    // anew for the new driver.
    void make_driver(vx::Size window)
    {
        driver.reset();
        driver.emplace(window);
        main_scene = std::make_shared<HelloWorld>();
        driver->scene().add_child(main_scene);
        gp_this = main_scene.get();
        add_pictures();
    }

    static void add_pictures()
    {
        // A third of 90 is 30 pixels per layout unit.
        for (const char* name : {kButton, kButton_pressed})
            vx::texture_cache().add(name, 90, 30);
        for (const char* colour : {"gold", "green", "cyan", "red", "purple"}) {
            vx::texture_cache().add(std::string("png/dialogs/btn/bmsu_") + colour + ".png", 90, 30);
            vx::texture_cache().add(std::string("png/dialogs/btn/bmss_") + colour + ".png", 90, 30);
        }
        vx::texture_cache().add("png/dialogs/empty_327.png", 30, 30);
        vx::texture_cache().add(kFrame, 60, 60);
        vx::texture_cache().add(kBackground, 100, 50);
    }

    static void reset_globals()
    {
        gf_clear_widget_registry();
        g_pSender_for_react.reset();
        g_Scene_now = 0;
        for (CmyNodePanel*& screen : g_game_Screens)
            screen = nullptr;
        g_screens_z_order_v.clear();
        g_app_sets_bl__exchange_data_with_Server_allowed = 0;
        g__ME.m_bl_map_saved = 0;
        g__ME.m_players_Q = -1;
        g__ME.m_humans_Q = -1;
    }

    void build(CmyNodePanel& p, std::vector<int> ids, int screen_nr = 1, bool title_row = false,
               std::string title = {})
    {
        p.f_init(screen_nr, std::move(ids), kBackground, kFrame, kButton, kButton_pressed,
                 std::move(title), title_row, 0);
    }

    // Null when the number is not registered or belongs to a widget that is no button; centre()
    // and tap() need a registered button.
    static std::shared_ptr<vx::Button> button(int text_nr)
    {
        return std::dynamic_pointer_cast<vx::Button>(gf_registered_widget(text_nr));
    }

    static float window_height() { return vx::director().window_size().height; }

    // World-space centre of a registered button (y from the bottom).
    static vx::Vec2 centre(int text_nr)
    {
        const auto b = button(text_nr);
        const vx::Size size = b->content_size();
        return b->convert_to_world({size.width / 2, size.height / 2});
    }

    void tap(int text_nr)
    {
        const vx::Vec2 c = centre(text_nr);
        // The driver counts y from the top: a centre at world y 100 in a 720 high window is tapped
        // at 620.
        driver->tap(c.x, window_height() - c.y);
    }

    // Members are destroyed in reverse order, so the panel and the scene go before the driver.
    std::optional<vxt::EngineDriver> driver;
    std::shared_ptr<HelloWorld> main_scene;
    CmyNodePanel panel;
};

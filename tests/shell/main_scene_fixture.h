#pragma once
// The real main scene set up headless: engine driver with its fake clock, an in-memory settings
// store of a returning player (language stored, tutorial done), a private writable folder, every
// panel picture in the texture cache. Frames run the main tick as the program does.
#include "core/files_fixture.h"
#include "support/shell_reset.h"
#include "view/my_node_panel.h"
#include "view/widget_registry.h"
#include "library/stat_l_w_common.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/texture_cache.h"
#include "shell/busy_indicator.h"
#include "shell/game_start_steps.h"
#include "shell/main_scene.h"
#include "shell/startup_loading.h"
#include "core/shown_message.h"
#include "core/pending_input.h"
#include "shell/screen_switch.h"
#include "support/engine_driver.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_edit_table.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/game_screen_play_buttons.h"

#include <cstdlib>
#include <optional>

class Main_scene_test : public Files_test
{
protected:
    void SetUp() override
    {
        Files_test::SetUp();
        const char* data_dir = std::getenv("VELONIX_DATA_DIR");
        m_data_dir = data_dir ? data_dir : "";
        setenv("VELONIX_DATA_DIR", g_s_WritablePath.c_str(), 1);
        gf_reset_shell_globals();
        driver.emplace(vx::Size{1280, 720});
        add_pictures();
        vx::settings_store_open_in_memory();
    }
    void TearDown() override
    {
        gf_reset_shell_globals();
        scene.reset();
        driver.reset();
        vx::settings_store_close();
        setenv("VELONIX_DATA_DIR", m_data_dir.c_str(), 1);
        Files_test::TearDown();
    }

    // A returning player: the language is stored and the tutorial was offered.
    static void store_returning_player()
    {
        vx::settings_set_string("lang_code", "en");
        vx::settings_set_integer("tutorial_shown", 1);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
    }
    // The main scene's set-up; with `until_loaded` the ticks run until the start-up loading of the
    // statistics files has ended and the first screen is shown.
    void create_main_scene(bool until_loaded = true)
    {
        scene = std::make_shared<HelloWorld>();
        driver->scene().add_child(scene);
        ASSERT_TRUE(scene->init());
        if (until_loaded) {
            ASSERT_TRUE(tick_until_start_up_loaded());
        }
    }
    void start_returning_player(bool until_loaded = true)
    {
        store_returning_player();
        create_main_scene(until_loaded);
    }
    void tick(int frames = 1) { driver->step(frames, 16); }
    bool tick_until_start_up_loaded(int frames = 200)
    {
        for (int i = 0; i < frames && gf_startup_loading_runs(); ++i)
            tick();
        return !gf_startup_loading_runs();
    }
    // Ticks until the first turn of the game being created has been handed over; false when the
    // map screen is not reached within `frames`.
    bool tick_until_game_started(int frames = 12)
    {
        for (int i = 0; i < frames; ++i) {
            tick();
            if (g_Scene_now == 4 && g_Scene_old == 4 && !g_GS_Changes.m_bl_game_start_pending)
                return true;
        }
        return false;
    }
    // A new local game of a human and a bot on a generated map, started as the new-game dialog
    // starts it, played up to its first turn.
    void start_generated_game()
    {
        scene->create_gpGI(false);
        scene->f_NG_create_g_C_player_name_hardness_v();
        scene->gf_start_new_game_pressed(1, true);
        ASSERT_TRUE(tick_until_game_started()) << "screen " << g_Scene_now;
    }

    // The current screen's own widget under a text number; null when it is not shown there.
    static std::shared_ptr<vx::Widget> row(int text_nr)
    {
        CmyNodePanel* panel = gf_current_screen_panel();
        return panel ? panel->f_own_widget(text_nr) : nullptr;
    }
    // A press on a row as its button reports it, handled by the next tick.
    void press(int text_nr)
    {
        std::shared_ptr<vx::Widget> widget = row(text_nr);
        ASSERT_TRUE(widget) << "no row " << text_nr << " on screen " << g_Scene_now;
        g_pSender_for_react = widget;
        tick();
    }
    static std::vector<int> rows_of(int screen)
    {
        CmyNodePanel* panel = g_game_Screens[screen];
        return panel ? panel->m_widget_ids : std::vector<int>{};
    }
    static bool root_visible(int screen)
    {
        CmyNodePanel* panel = g_game_Screens[screen];
        return panel && panel->m_root_node && panel->m_root_node->visible();
    }

    static void add_picture(const std::string& name, int w, int h) { vx::texture_cache().add(name, w, h); }
    // The pictures of the map list (screen 25): list, preview, slider, row marks, background, frame.
    static void add_map_list_pictures()
    {
        for (const char* name : {"list_bg_2x2", "list_sel_2x2", "map_bg_2x2", "map_fake_2x2", "pages_slider_bg_2x2", "comment"})
            add_picture(std::string("png/dialogs/") + name + ".png", 2, 2);
        for (const char* name : {"bmsu_cyan_x", "bmss_cyan_x", "bmsu_red_x", "bmss_red_x"})
            add_picture(std::string("png/dialogs/btn/") + name + ".png", 40, 40);
        add_picture("png/dialogs/bg/bg__3.png", 64, 64);
        add_picture("png/dialogs/panel/pa_to_trasnparent.png", 60, 60);
    }
    static void add_pictures()
    {
        for (const char* name :
             {"png/dialogs/empty_327.png", "png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png",
              "png/center.png", "png/pental.png", "png/btn/stop_u.png", "png/btn/stop_s.png", "png/start_bg.png",
              "png/touch0.png", "png/touch1.png"})
            add_picture(name, 90, 30);
        for (const char* colour : {"gold", "green", "cyan", "red", "purple"}) {
            add_picture(std::string("png/dialogs/btn/bmsu_") + colour + ".png", 90, 30);
            add_picture(std::string("png/dialogs/btn/bmss_") + colour + ".png", 90, 30);
        }
        for (const char* name : {"bg__0", "bg__1", "bg__2", "bg_tra_0", "bg_tra_1", "bg_tra_2", "bg_lilac"})
            add_picture(std::string("png/dialogs/bg/") + name + ".png", 64, 64);
        for (const char* name : {"pa_vio", "pa_green", "pa_cartoon", "pa_dark_blue", "pa_41", "pa_61"})
            add_picture(std::string("png/dialogs/panel/") + name + ".png", 60, 60);
        const CGameScreen_Play pictures_of;
        for (int i = 0; i < CGameScreen_Play::k_buttons_Q; ++i) {
            add_picture(gf_play_button_row(i).m_icon_plain, 64, 64);
            add_picture(gf_play_button_row(i).m_icon_coloured, 64, 64);
            for (int theme = 0; theme < CGameScreen_Play::k_themes_Q; ++theme) {
                const CButton_image_pair pair = gf_play_button_images(pictures_of, i, theme);
                for (const char* name : {pair.m_normal, pair.m_selected})
                    add_picture(name, 100, 100);
            }
        }
        for (int i = 0; i < CGameScreen_Edit::k_buttons_Q; ++i)
            add_picture(gf_edit_button_row(i).m_icon, 64, 64);
    }

    // The writable folder of the suite, given back after the test.
    std::string m_data_dir;
    std::optional<vxt::EngineDriver> driver;
    std::shared_ptr<HelloWorld> scene;
};

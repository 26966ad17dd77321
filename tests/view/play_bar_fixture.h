/*
 * Gives tests of the map screen's button bars an engine window, a main scene and a board with a
 * province of player 1, much of it held in the program's globals. SetUp starts from the small map,
 * has make_window create the engine and fill the texture cache, and puts the shared state back to
 * start values. A test can then start a game and select a province, and compare button positions
 * with EXPECT_AT. TearDown makes the long-lived bars drop their nodes before the engine that owns
 * the scene goes.
 */
#pragma once
// The small map of the core tests under a main scene, with every bar picture in the texture
// cache: ordinary buttons 100 x 100, thin buttons 50 x 100, the share pair 90 x 30, icons 64 x 64.
#include "core/small_map_fixture.h"
#include "view/game_screen_map.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "core/pending_input.h"
#include "common/screens.h"
#include "support/engine_driver.h"
#include "support/shell_reset.h"
#include "view/game_screen_edit.h"
#include "core/map_edit_wrapper.h"
#include "view/game_screen_edit_table.h"
#include "view/game_screen_play.h"
#include "view/game_screen_play_buttons.h"
#include "view/game_screen_play_links.h"

#include <optional>
#include <string>

constexpr int kIcon_px = 64;

class Play_bar_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        make_window({1000, 500});
        g_pSender_for_react.reset();
        g_bars_map_window = CBars_map_window();
        for (int& margin : g_G_Screen_Map.m_window_margins)
            margin = 0;
        g_G_Screen_Map.m_bl_layout_changed = 0;
        g_G_Screen_Map.m_bl_portrait = 0;
        g__ME = C_map_edit_wrapper();
        EGGI::g_button_icon_EYE_mode = 1;
        EGGI::g_button_Twist_mode = 0;
    }
    void TearDown() override
    {
        // The engine nodes belong to the scene of one test; the long-lived bars forget them.
        gf_forget_bar_nodes(g_G_Screen_Play);
        gf_forget_bar_nodes(g_G_Screen_Edit);
        g_G_Screen_Play.m_labels_top.fill(nullptr);
        g_G_Screen_Play.m_labels_bottom.fill(nullptr);
        g_G_Screen_Play.m_share_label.reset();
        g_G_Screen_Edit.m_labels.fill(nullptr);
        g_G_Screen_Edit.m_label_income.reset();
        g_G_Screen_Play.m_button_theme = 1;
        // The built theme 0 differs from the wanted theme 1, so no test begins with its theme
        // counted as already built.
        g_G_Screen_Play.m_button_theme_built = 0;
        g_G_Screen_Edit.m_button_theme_built = -1;
        g_pSender_for_react.reset();
        g_Scene_now = 0;
        // A bare pointer to the scene, cleared before the engine is taken down so that nothing
        // reaches the scene through it.
        gp_this = nullptr;
        driver.reset();
        Small_map_test::TearDown();
    }

    void make_window(vx::Size window)
    {
        // Each call starts a new engine with a new scene, whereas set_window resizes the running
        // one. The global scene pointer has to follow, and nodes made under the former scene do
        // not carry over.
        driver.reset();
        driver.emplace(window);
        main_scene = std::make_shared<HelloWorld>();
        driver->scene().add_child(main_scene);
        gp_this = main_scene.get();
        add_pictures();
    }

    static void set_window(vx::Size window) { vx::director().set_window_size(window); }

    static void add_picture(const std::string& name, int w, int h) { vx::texture_cache().add(name, w, h); }

    static void add_pictures()
    {
        // A local bar serves to ask for the picture names, which leaves the global one untouched.
        const CGameScreen_Play pictures_of;
        for (int i = 0; i < CGameScreen_Play::k_buttons_Q; ++i) {
            add_picture(gf_play_button_row(i).m_icon_plain, kIcon_px, kIcon_px);
            add_picture(gf_play_button_row(i).m_icon_coloured, kIcon_px, kIcon_px);
            // The range relies on the thin buttons being numbered in a row from e_zoom_out to
            // e_redo; a button inserted between them would get a picture 50 wide.
            const bool thin = i >= CGameScreen_Play::e_zoom_out && i <= CGameScreen_Play::e_redo;
            const bool share = i == CGameScreen_Play::e_share;
            // Pictures of every theme are added, so a test can switch themes without filling the
            // cache again.
            for (int theme = 0; theme < CGameScreen_Play::k_themes_Q; ++theme) {
                const CButton_image_pair pair = gf_play_button_images(pictures_of, i, theme);
                for (const char* name : {pair.m_normal, pair.m_selected})
                    add_picture(name, share ? 90 : thin ? 50 : 100, share ? 30 : 100);
            }
        }
        for (int i = 0; i < CGameScreen_Edit::k_buttons_Q; ++i) {
            const CEdit_button_row& row = gf_edit_button_row(i);
            add_picture(row.m_icon, kIcon_px, kIcon_px);
        }
        for (const char* name : {"png/btn/eye_1.png", "png/btn/eye_2.png", "png/btn/btn_coin.png",
                                 "png/btn/menu_yel.png", "png/btn/menu_bla.png", "png/tile/full/cb_h.png"})
            add_picture(name, kIcon_px, kIcon_px);
        add_picture("png/dialogs/empty_327.png", 100, 100);
    }

    // A running game on the local human player 1's turn.
    static void start_game()
    {
        g_GS_Changes.m_bl_game_running = 1;
        // Players count from 1 and the array from 0, so player 1 is entry 0.
        gpGI->m_players[0].m_bl_local = true;
    }

    static vx::Vec2 at(const std::shared_ptr<vx::Button>& button) { return button->position(); }

    // Player 1's province: capital (5, 5) and the land around it; (6, 5) selected.
    static void select_own_province(int money, int selected_unit = EM::e_empty)
    {
        land(5, 5, 1, EM::e_capital);
        for (auto [x, y] : {std::pair{6, 5}, {5, 6}, {4, 6}, {4, 5}, {5, 4}, {6, 4}})
            land(x, y, 1);
        // Writes (6, 5) a second time, after the loop made it plain land, to put the caller's unit
        // on the selected cell.
        land(6, 5, 1, selected_unit);
        settle();
        // The id is read only after settle(), and the money goes into the list entry of that id,
        // so these steps must keep their order.
        const uint16_t id = step().m_countries_id_map.f_id(5, 5);
        step().m_countries_list[id].m_money = money;
        g_map_marks.m_selected_province.m_id = id;
        select_cell(6, 5);
    }
    static void select_cell(int x, int y)
    {
        // The selection is held twice, as the marked cell and as the last tap; both must name the
        // same cell.
        g_map_marks.m_selected_cell[0] = x;
        g_map_marks.m_selected_cell[1] = y;
        g_tapped_new_x = x;
        g_tapped_new_y = y;
        g_GS_Changes.m_tap_state = 1;
    }
    static CCountries_List_E& selected_province()
    {
        // Returns the list entry itself, so a test can change the province in place. It needs the
        // id stored by select_own_province.
        return step().m_countries_list[g_map_marks.m_selected_province.m_id];
    }

    std::optional<vxt::EngineDriver> driver;
    std::shared_ptr<HelloWorld> main_scene;
};

// Expects a point to match (x, y) within a hundredth of a pixel.
#define EXPECT_AT(point, ex, ey)                                                                                   \
    do {                                                                                                           \
        const vx::Vec2 p_ = (point);                                                                               \
        EXPECT_NEAR(p_.x, (ex), 0.01);                                                                             \
        EXPECT_NEAR(p_.y, (ey), 0.01);                                                                             \
    } while (0)

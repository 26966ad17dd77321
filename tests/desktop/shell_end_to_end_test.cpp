// The program as a player meets it, in the offscreen window: the real main scene and tick, a
// returning player's settings, clicks on the real buttons (their centres from the widget
// registry) and on map cells. A small saved game of a human against a bot is "last_game.vlx".
#include "core/small_map_fixture.h"
#include "offscreen_program.h"

#include "core/game_info.h"
#include "core/game_start.h"
#include "core/game_rules.h"
#include "core/load_save_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/allies_dialog.h"
#include "dialogs/game_rules_dialog.h"
#include "library/map_files_show_order.h"
#include "library/get_settings_from_server.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "core/hints.h"
#include "platform/backend/backend_app.h"
#include "support/library_seed.h"
#include "common/app_switches.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/players_order_dialog.h"
#include "view/widget_registry.h"
#include "platform/engine/input_dispatcher.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sound.h"
#include "platform/social/social.h"
#include "shell/busy_indicator.h"
#include "support/png_decode.h"
#include "shell/startup_loading.h"
#include "support/engine_driver.h"
#include "support/program_reset.h"
#include "support/test_folder.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

class Shell_end_to_end : public Small_map_test, protected Offscreen_program
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        g_s_WritablePath = vxt::fresh_test_folder();
        ASSERT_FALSE(g_s_WritablePath.empty());
        const char* data_dir = std::getenv("VELONIX_DATA_DIR");
        m_data_dir = data_dir ? data_dir : "";
        setenv("VELONIX_DATA_DIR", g_s_WritablePath.c_str(), 1);
        write_last_game();
        gf_reset_program_state();
        g_s_WritablePath = vx::writable_path();
    }
    void TearDown() override
    {
        gf_reset_program_state();
        app.reset();
        driver.reset();
        vx::settings_store_close();
        setenv("VELONIX_DATA_DIR", m_data_dir.c_str(), 1);
        Small_map_test::TearDown();
    }

    // Player 1 (human) holds row 5 from its capital (4,5) to (8,5) with a grade-2 soldier on (6,5);
    // player 2 (a bot without money) holds (7,6), (8,6) and its capital (9,6).
    void write_last_game()
    {
        gpGI->m_players.resize(2);
        gpGI->m_players_Q = 2;
        gpGI->m_players[0].m_name = "Human-1";
        gpGI->m_players[1].m_name = "Bot-1";
        gpGI->m_players[0].m_ally_nr = 1;
        gpGI->m_players[1].m_ally_nr = 2;
        gpGI->m_players[1].m_bl_human = false;
        for (int x = 4; x <= 8; ++x)
            land(x, 5, 1);
        land(4, 5, 1, EM::e_capital);
        land(6, 5, 1, EM::e_unit2);
        for (int x = 7; x <= 9; ++x)
            land(x, 6, 2);
        land(9, 6, 2, EM::e_capital);
        can_act(6, 5, 1, 1);
        settle();
        for (auto& [id, province] : step().m_countries_list)
            province.m_money = province.m_color == 1 ? 100 : 0;
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(step().m_step));
        g_current_archive_nr = 0;
        ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
    }

    // The launch as the program does it, offscreen, for a returning player; with a file name
    // the settings are kept in that file, else in memory. With `library_store`, the embedded
    // store stands behind the backend app, data exchange is allowed, and `before_start` may seed
    // it before the scene starts.
    void launch(vx::Size window, const std::string& settings_file = "", bool library_store = false,
                const std::function<void()>& before_start = {})
    {
        ASSERT_NO_FATAL_FAILURE(open_window(window));
        if (settings_file.empty())
            vx::settings_store_open_in_memory();
        else
            vx::settings_store_open_file(settings_file);
        vx::settings_set_string("lang_code", "en");
        vx::settings_set_integer("tutorial_shown", 1);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
        vx::settings_set_integer("hint_01_showen", 1);
        if (library_store) {
            vx::backend_app_create();
            vx::settings_set_integer(kExchange_allowed_key, 1);
            if (before_start)
                before_start();
        }
        vx::director().run_scene(HelloWorld::f_create_scene());
        ASSERT_NE(gp_this, nullptr);
        ASSERT_TRUE(frames_until([] { return !gf_startup_loading_runs(); }, 200));
        frames(1);
    }

    void click_widget(const vx::Widget& widget)
    {
        ASSERT_TRUE(widget.visible_in_tree());
        const vx::Vec2 world = widget.parent()->convert_to_world(widget.position());
        click(int(world.x), int(vx::director().window_size().height - world.y));
    }
    // Clicks the row of the current screen's menu, then lets the screen switch.
    void click_row(int text_nr)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        ASSERT_TRUE(widget) << "no row " << text_nr << " on screen " << g_Scene_now;
        click_widget(*widget);
        frames(2);
    }
    void click_bar_button(int index)
    {
        ASSERT_TRUE(g_G_Screen_Play.m_buttons[size_t(index)]);
        click_widget(*g_G_Screen_Play.m_buttons[size_t(index)]);
    }
    void click_cell(int x, int y)
    {
        const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
        click(gpSE->scr_from_real_x2(centre[0]), gpSE->scr_from_real_y2(centre[1]));
        // The move's animation plays out.
        frames_until([] { return g_GS_Changes.m_wave_end_ms == 0; }, 150);
        frames(2);
    }
    static CGame_Step_Full& now() { return g_GS_Changes.m_steps_history[size_t(g_change_nr_current_A)]; }
    static bool game_started()
    {
        return g_Scene_now == 4 && g_Scene_old == 4 && !g_GS_Changes.m_bl_game_start_pending && g_GS_Changes.m_bl_game_running;
    }
    void load_the_last_played_map()
    {
        click_row(23);
        ASSERT_EQ(g_Scene_old, 2);
        click_row(29);
        ASSERT_EQ(g_Scene_old, 24);
        click_row(247);
        ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
        frames(90);
        // The first game's hint, when it shows, goes with a click on the map.
        if (!gp_this->m_s_Msg.empty())
            click(5, int(vx::director().window_size().height / 2));
        ASSERT_EQ(gp_this->m_s_Msg, "");
    }
    // The sound files asked to play since the last clear.
    static std::vector<std::string> sounds_played()
    {
        std::vector<std::string> played;
        for (const vx::SoundRequest& r : vx::sound_requests())
            if (r.kind == vx::SoundRequest::Kind::play)
                played.push_back(r.name);
        return played;
    }
    // The human's soldier captures (7,6), the turn ends and comes back after the bot's reply.
    void capture_and_play_one_round()
    {
        click_cell(6, 5);
        click_cell(7, 6);
        ASSERT_EQ(now().m_step.m_map_color.f_at(7, 6), 1);
        click_bar_button(CGameScreen_Play::e_end_turn);
        ASSERT_TRUE(frames_until([] { return g_current_Player_nr == 2; }, 60));
        ASSERT_TRUE(frames_until([] { return g_current_Player_nr == 1 && !g_GS_Changes.m_bl_bot_thinking; }, 2000));
    }
    // Renders one more frame and reads it back.
    bool shown_frame(vx::RgbaImage& frame)
    {
        driver->step(1, 16);
        return app->renderer().read_frame(frame);
    }
    // A dialog's button, clicked at its centre whatever its anchor.
    void click_dialog_button(int text_nr)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        ASSERT_TRUE(widget) << "no button " << text_nr << " on screen " << g_Scene_now;
        ASSERT_TRUE(widget->visible_in_tree());
        const vx::Vec2 p = window_point(*widget);
        click(int(p.x), int(p.y));
        frames(2);
    }
    void click_edit_button(int index)
    {
        ASSERT_TRUE(g_G_Screen_Edit.m_buttons[size_t(index)]);
        click_widget(*g_G_Screen_Edit.m_buttons[size_t(index)]);
        frames(2);
    }
    static std::array<int, 2> cell_on_screen(int x, int y)
    {
        const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
        return {gpSE->scr_from_real_x2(centre[0]), gpSE->scr_from_real_y2(centre[1])};
    }
    // One left-button drag through the centres of `cells`, a few motion events between each two.
    void drag_through(const std::vector<std::array<int, 2>>& cells)
    {
        const std::array<int, 2> start = cell_on_screen(cells.front()[0], cells.front()[1]);
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, start[0], start[1]);
        frames(1);
        std::array<int, 2> from = start;
        for (const std::array<int, 2>& cell : cells) {
            const std::array<int, 2> to = cell_on_screen(cell[0], cell[1]);
            for (int step = 1; step <= 4; ++step) {
                gf_push_left_drag_motion(from[0] + (to[0] - from[0]) * step / 4, from[1] + (to[1] - from[1]) * step / 4);
                frames(1);
            }
            from = to;
        }
        gf_push_left_button(SDL_MOUSEBUTTONUP, from[0], from[1]);
        frames(2);
    }
    static bool editor_started() { return game_started() && g__ME.m_bl_in_editor == 1; }
    void wait_for_the_editor()
    {
        ASSERT_TRUE(frames_until(editor_started)) << "screen " << g_Scene_now;
        // The editor's message stays up for its least time, then goes with a click on the map.
        frames(90);
        if (!gp_this->m_s_Msg.empty())
            click(5, int(vx::director().window_size().height / 2));
        ASSERT_EQ(gp_this->m_s_Msg, "");
    }
    // Play menu -> Edit / Delete map -> Load the last played map: the editor on that map.
    void edit_the_last_played_map()
    {
        click_row(43);
        ASSERT_EQ(g_Scene_old, 24);
        click_row(247);
        wait_for_the_editor();
        ASSERT_EQ(g__ME.m_edit_mode, 1);
    }
    void check_the_editors_map_beside_its_palette(vx::Size window);
    // The editor on the last played map, painting off and player 1's province selected: the
    // money box over the map, then the players type and colour dialog.
    void render_the_editor_dialogs(const std::string& orientation)
    {
        click_row(23);
        edit_the_last_played_map();
        click_edit_button(CGameScreen_Edit::e_move);
        ASSERT_EQ(g__ME.m_paint_switch, 0);
        click_cell(5, 5);
        ASSERT_NE(g_map_marks.m_selected_province.m_id, 0);
        click_edit_button(CGameScreen_Edit::e_money);
        frames(4);
        ASSERT_EQ(g_Scene_old, 32);
        save_frame("editor_money_box_" + orientation + ".png");
        click_dialog_button(176);
        ASSERT_EQ(g_Scene_old, 4);
        click_edit_button(CGameScreen_Edit::e_move); // painting on: the money button opens menu 29
        click_edit_button(CGameScreen_Edit::e_money);
        ASSERT_EQ(g_Scene_old, 29);
        click_row(95);
        frames(4);
        ASSERT_EQ(g_Scene_old, 30);
        // Place 2 out of the game shows its own text; its up arrow lays the dialog out again.
        g__ME.m_players_order[2] = -2;
        click_dialog_button(403);
        const auto place = std::dynamic_pointer_cast<vx::Button>(gf_registered_widget(395));
        ASSERT_TRUE(place);
        EXPECT_EQ(place->title_label().text(), "2. (not in the game)");
        save_frame("editor_players_type_and_colour_" + orientation + ".png");
        click_dialog_button(169);
        ASSERT_EQ(g_Scene_old, 4);
    }
    void save_frame(const std::string& name)
    {
        frames(2);
        driver->step(1, 16);
        vx::RgbaImage frame;
        ASSERT_TRUE(app->renderer().read_frame(frame));
        ASSERT_TRUE(vx::write_file(g_s_WritablePath + name, vx::encode_png(frame)));
        gf_copy_to_docs_dir(name, frame);
    }

    // The writable folder of the suite, given back after the test.
    std::string m_data_dir;
};

TEST_F(Shell_end_to_end, AReturningPlayerPlaysSavesLeavesLoadsAndWinsAGameAgainstABot)
{
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 1);
    save_frame("main_menu_landscape.png");

    load_the_last_played_map();
    ASSERT_EQ(now().m_step.m_map_units.f_at(6, 5), EM::e_unit2);
    save_frame("map_with_bar.png");

    // A soldier moved by clicks captures a tile of the bot.
    click_cell(6, 5);
    ASSERT_EQ(g_map_marks.m_selected_unit_cell.x, 6);
    // The selected soldier hops over its cell: the start-up filled the sine table of the bounce.
    const vx::Sprite* soldier = g_G_Screen_Map.f_cached_sprite(CGameScreen_Map::e_layer_units_able, 6, 5);
    ASSERT_NE(soldier, nullptr);
    float lowest = soldier->position().y, highest = lowest;
    for (int i = 0; i < 8; ++i) {
        frames(6);
        lowest = std::min(lowest, soldier->position().y);
        highest = std::max(highest, soldier->position().y);
    }
    EXPECT_GT(highest - lowest, 0.05f);
    click_cell(7, 6);
    ASSERT_EQ(now().m_step.m_map_color.f_at(7, 6), 1);
    ASSERT_EQ(now().m_step.m_map_units.f_at(7, 6), EM::e_unit2);

    // End of the turn: the bot replies and the turn comes back.
    click_bar_button(CGameScreen_Play::e_end_turn);
    ASSERT_TRUE(frames_until([] { return g_current_Player_nr == 2; }, 60));
    ASSERT_TRUE(frames_until([] { return g_current_Player_nr == 1 && !g_GS_Changes.m_bl_bot_thinking; }, 2000));
    frames(60);

    // Action -> Save the game into new file: a file appears.
    click_bar_button(CGameScreen_Play::e_menu);
    frames(2);
    ASSERT_EQ(g_Scene_old, 5);
    save_frame("in_game_menu.png");
    click_row(69);
    ASSERT_EQ(g_Scene_old, 27);
    click_row(75);
    ASSERT_EQ(g_Scene_now, 4);
    ASSERT_FALSE(g__LS.m_s_file_name.empty());
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx"));

    // Leave the game, then load it again: the automatic save of this turn's start.
    frames(2);
    click_bar_button(CGameScreen_Play::e_menu);
    frames(2);
    click_row(85);
    ASSERT_EQ(g_Scene_old, 2);
    click_row(84);
    ASSERT_EQ(g_Scene_old, 1);
    load_the_last_played_map();
    ASSERT_EQ(now().m_step.m_map_units.f_at(7, 6), EM::e_unit2);
    ASSERT_EQ(now().m_step.m_map_color.f_at(7, 6), 1);

    // The winning capture leaves the bot one tile: the game-ended menu, then Close.
    click_cell(7, 6);
    click_cell(8, 6);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 16; }, 300)) << "screen " << g_Scene_now;
    EXPECT_EQ(g_GS_Changes.m_bl_won_by_local_human, 1);
    save_frame("game_ended_menu.png");
    click_row(161);
    ASSERT_EQ(g_Scene_old, 2);

    // Exit the application from the main menu ends the program.
    click_row(84);
    ASSERT_EQ(g_Scene_old, 1);
    click_row(56);
    EXPECT_EQ(g_bl_exit, 2);
    EXPECT_TRUE(vx::director().ended());
}

TEST_F(Shell_end_to_end, TurnStartsAndCoinsSoundAndAWonGameIsCounted)
{
    launch({1280, 720});
    load_the_last_played_map();
    vx::clear_sound_requests();
    capture_and_play_one_round();
    const std::vector<std::string> played = sounds_played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "mp3/__snd__coin_long.mp3"), 1) << played.size();

    // The game counts as a type-3 game; the winning capture stores its win.
    gpGI->m_game_type = 3;
    vx::clear_sound_requests();
    click_cell(7, 6);
    click_cell(8, 6);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 16; }, 300)) << "screen " << g_Scene_now;
    EXPECT_EQ(vx::settings_get_integer("games_stat__wins___2", 0), 1);
    EXPECT_EQ(gp_this->m_games_won[2], 1);
}

TEST_F(Shell_end_to_end, ClearingATreeEarnsCoinsAndPlaysTheShortCoinSound)
{
    launch({1280, 720});
    load_the_last_played_map();
    now().m_step.m_map_units.f_at(5, 5) = EM::e_tree;
    vx::clear_sound_requests();
    click_cell(6, 5);
    click_cell(5, 5);
    ASSERT_EQ(now().m_step.m_map_units.f_at(5, 5), EM::e_unit2);
    EXPECT_EQ(sounds_played(), (std::vector<std::string>{"mp3/__snd__coin_short.mp3"}));
}

TEST_F(Shell_end_to_end, SoundSwitchedOffInTheSettingsSilencesTheNextTurnStartAndSurvivesARestart)
{
    const std::string settings_file = g_s_WritablePath + "kept_settings.json";
    launch({1280, 720}, settings_file);
    // The settings screen is asked for, its sound switch turned off, then the back key closes it
    // (the dialog's own widgets are not part of this test).
    g_Scene_now = 23;
    g_app_sets_bl_Sound_allowed = 0;
    SDL_Event escape{};
    escape.type = SDL_KEYUP;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    frames(2);
    ASSERT_EQ(g_Scene_old, 1);
    load_the_last_played_map();
    vx::clear_sound_requests();
    capture_and_play_one_round();
    EXPECT_TRUE(sounds_played().empty());

    gf_reset_shell_globals();
    app.reset();
    driver.reset();
    vx::settings_store_close();
    launch({1280, 720}, settings_file);
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
}

// The pixel at a window point (from the top left) of an image.
std::array<std::uint8_t, 4> pixel_at(const vx::RgbaImage& image, vx::Vec2 point)
{
    const size_t i = (size_t(point.y) * size_t(image.width) + size_t(point.x)) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

TEST_F(Shell_end_to_end, AScreenshotOfTheMapIsSharedWithoutTheWheelAndTheShareButton)
{
    launch({1280, 720});
    load_the_last_played_map();
    click_bar_button(CGameScreen_Play::e_menu);
    frames(2);
    ASSERT_EQ(g_Scene_old, 5);
    click_row(155);
    ASSERT_EQ(g_Scene_old, 4);
    frames(3);
    const std::shared_ptr<vx::Button> share = g_G_Screen_Play.m_buttons[CGameScreen_Play::e_share];
    ASSERT_TRUE(share && share->visible_in_tree());
    const float window_h = vx::director().window_size().height;
    const auto window_point = [window_h](const vx::Node& node) {
        const vx::Vec2 world = node.parent()->convert_to_world(node.position());
        return vx::Vec2{world.x, window_h - world.y};
    };
    const vx::Vec2 share_at = window_point(*share);
    const vx::Vec2 wheel_at = window_point(*gp_this->m_p_busy_wheel[0]);
    vx::RgbaImage with_button, with_wheel, after;
    ASSERT_TRUE(shown_frame(with_button));
    // What the wheel looks like there, shown for a moment.
    gp_this->f_progress_bar__count_Ratio_from_Step__Start(true, false);
    ASSERT_TRUE(shown_frame(with_wheel));
    gp_this->f_progress_bar__count_Ratio_from_Step__End();

    vx::clear_sound_requests();
    click_widget(*share);
    ASSERT_TRUE(frames_until([] { return !g_bl_waiting_for_Facebook_response; }, 20));
    EXPECT_EQ(sounds_played(), (std::vector<std::string>{"mp3/__snd__ticking.mp3", "mp3/__snd__make_a_photo.mp3"}));
    ASSERT_TRUE(shown_frame(after));
    ASSERT_FALSE(share->visible_in_tree());

    std::vector<std::uint8_t> file;
    ASSERT_TRUE(vx::read_file(g_s_WritablePath + "screen.png", file));
    const std::optional<vx::RgbaImage> shot = vxt::decode_png(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1280);
    EXPECT_NE(pixel_at(with_button, share_at), pixel_at(after, share_at));
    EXPECT_EQ(pixel_at(*shot, share_at), pixel_at(after, share_at));
    EXPECT_NE(pixel_at(with_wheel, wheel_at), pixel_at(after, wheel_at));
    EXPECT_EQ(pixel_at(*shot, wheel_at), pixel_at(after, wheel_at));

    ASSERT_EQ(vx::social_shared_pictures().size(), 1u);
    std::vector<std::uint8_t> shared;
    ASSERT_TRUE(vx::read_file(vx::social_shared_pictures()[0], shared));
    EXPECT_EQ(shared, file);
    if (const char* docs = std::getenv("VELONIX_DOCS_DIR"))
        vx::write_file(std::string(docs) + "/shared_screenshot.png", shared);
}

TEST_F(Shell_end_to_end, MainMenuStandsInAPortraitWindow)
{
    launch({720, 1280});
    ASSERT_EQ(g_Scene_old, 1);
    const std::shared_ptr<vx::Widget> play = gf_registered_widget(23);
    ASSERT_TRUE(play);
    const vx::Vec2 world = play->parent()->convert_to_world(play->position());
    EXPECT_NEAR(world.x, 360, 1);
    save_frame("main_menu_portrait.png");
}

// The local set-up by clicks: new game, rules, players order, allies, then the game.
class Setup_end_to_end : public Shell_end_to_end
{
protected:
    static CmyNodeScrollScalePanel* dialog() { return dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel()); }
    static vx::Vec2 window_point(const vx::Widget& widget, float share_x)
    {
        const vx::Size size = widget.content_size();
        const vx::Vec2 world = widget.convert_to_world({size.width * share_x, size.height * 0.5f});
        return {world.x, vx::director().window_size().height - world.y};
    }
    // The dialog scrolls until a click at `share_x` along the widget reaches it, as a player
    // scrolls a row out from under the closing buttons.
    void scroll_to(const vx::Widget& widget, float share_x)
    {
        for (int step = 0; step <= 20; ++step) {
            const vx::Vec2 p = window_point(widget, share_x);
            const float y = vx::director().window_size().height - p.y;
            if (vx::widget_at(*vx::director().scene(), {p.x, y}).get() == &widget)
                return;
            ASSERT_TRUE(dialog() && dialog()->m_scroll_view);
            dialog()->m_scroll_view->jump_to_percent_vertical(float(step) * 5);
            frames(1);
        }
        FAIL() << "widget not reachable";
    }
    void click_at(const vx::Widget& widget, float share_x = 0.5f)
    {
        scroll_to(widget, share_x);
        const vx::Vec2 p = window_point(widget, share_x);
        click(int(p.x), int(p.y));
    }
    void click_id(int id)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(id);
        ASSERT_TRUE(widget) << "no widget " << id << " on screen " << g_Scene_now;
        click_at(*widget);
        frames(2);
    }
    // A click on a dialog slider where `percent` lies.
    void set_slider(std::size_t row, int percent)
    {
        vx::Slider& slider = *dialog()->m_sliders[row];
        const float share = std::clamp(float(percent) / float(std::max(slider.max_percent(), 1)), 0.02f, 0.98f);
        click_at(slider, share);
        frames(3);
    }
    void click_box(int id)
    {
        CmyNodeScrollScalePanel& d = *dialog();
        const auto it = std::find(d.m_widget_ids.begin(), d.m_widget_ids.end(), id);
        ASSERT_NE(it, d.m_widget_ids.end());
        click_at(*d.m_check_boxes[size_t(it - d.m_widget_ids.begin())]);
        frames(2);
    }
    void open_new_game_dialog()
    {
        click_row(23);
        ASSERT_EQ(g_Scene_old, 2);
        click_row(29);
        ASSERT_EQ(g_Scene_old, 24);
        click_row(241);
        ASSERT_EQ(g_Scene_old, 3);
    }
    void save_dialog(const std::string& name)
    {
        if (dialog() && dialog()->m_scroll_view)
            dialog()->m_scroll_view->jump_to_top();
        frames(3);
        save_frame(name);
    }
    // Three players (one a bot) on the new game dialog, then its OK.
    void choose_three_players_with_one_bot()
    {
        using Row = C_Start_new_game__Panel::E_row;
        set_slider(Row::e_players, 2);
        set_slider(Row::e_bots, 2);
        const auto* d = dynamic_cast<C_Start_new_game__Panel*>(dialog());
        ASSERT_TRUE(d);
        ASSERT_EQ(d->m_players_nr, 3);
        ASSERT_EQ(d->m_bots_nr, 1);
    }
};

TEST_F(Setup_end_to_end, ALocalSetUpByClicksStartsTheGameAsChosen)
{
    launch({1280, 720});
    open_new_game_dialog();
    choose_three_players_with_one_bot();
    // A map size above the players' lower bound, one big province each, the classic rules.
    set_slider(C_Start_new_game__Panel::e_map_size, 5);
    click_box(154);
    click_box(151);
    const auto* choices = dynamic_cast<C_Start_new_game__Panel*>(dialog());
    ASSERT_TRUE(choices && choices->m_bl_one_province && choices->m_bl_vorm_rules);
    const int map_w = choices->m_map_w, map_h = choices->m_map_h;
    save_dialog("setup_new_game_landscape.png");
    click_id(170);
    ASSERT_EQ(g_Scene_old, 31);

    click_box(224);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_non_close_attack], 0);
    save_dialog("setup_game_rules_landscape.png");
    click_id(174);
    ASSERT_EQ(g_Scene_old, 20);

    // The bot moves from the third place to the first and plays at level 4.
    click_id(436);
    ASSERT_EQ(gpGI->m_players[0].m_name, "Bot-1");
    set_slider(1, 6);
    EXPECT_EQ(gpGI->m_players[0].m_bot_level, 4);
    save_dialog("setup_players_order_landscape.png");
    click_id(171);
    ASSERT_EQ(g_Scene_old, 21);

    // The bot joins the first human.
    click_id(489);
    save_dialog("setup_allies_landscape.png");
    click_id(172);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;

    EXPECT_EQ(CMap::m_usable_w, map_w + 1);
    EXPECT_EQ(CMap::m_usable_h, map_h);
    EXPECT_EQ(g_Game_Rules__current.m_bl_classic_rules, 1);
    EXPECT_EQ(g_bl_no_owner_tiles_alllowed, 0);

    // The game's list holds a record per map colour; the three set up are the ones in the game.
    ASSERT_GE(gpGI->m_players.size(), 3u);
    for (size_t i = 0; i < gpGI->m_players.size(); ++i)
        EXPECT_EQ(gpGI->m_players[i].m_bl_in_game, i < 3) << i;
    const char* names[] = {"Bot-1", "Human-1", "Human-2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_name, names[i]);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_bl_human, i > 0);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_color, i + 1);
    }
    EXPECT_EQ(gpGI->m_players[0].m_bot_level, 4);
    EXPECT_EQ(gpGI->m_players[0].m_ally_nr, gpGI->m_players[1].m_ally_nr);
    EXPECT_NE(gpGI->m_players[2].m_ally_nr, gpGI->m_players[1].m_ally_nr);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_non_close_attack], 0);
    for (int id : {222, 233, 174, 129, 418, 426, 171, 207, 473, 481, 208, 172})
        EXPECT_EQ(gf_registered_widget(id), nullptr) << id;
}

// Nine wins in ten normal games: the new game dialog proposes a harder game, and the game
// started by its "Start to play" counts as a start of that hardness; a loaded game counts nothing.
// The mouse takes the map size slider's knob by its top and drags it to either end of the track:
// the knob follows the pointer and the dialog takes the size.
TEST_F(Setup_end_to_end, DraggingASlidersKnobMovesIt)
{
    launch({1280, 720});
    open_new_game_dialog();
    vx::Slider& slider = *dialog()->m_sliders[C_Start_new_game__Panel::e_map_size];
    ASSERT_GT(slider.max_percent(), 1);
    scroll_to(slider, 0.5f);
    std::vector<int> widths;
    // The finger takes the knob near its top, above the thinner track.
    ASSERT_TRUE(slider.ball_texture());
    const float above = slider.content_size().height / 2 + 0.4f * slider.ball_texture()->pixel_size().height;
    auto knob_point = [&](float share) {
        const vx::Vec2 world = slider.convert_to_world({slider.content_size().width * share, above});
        return vx::Vec2{world.x, vx::director().window_size().height - world.y};
    };
    for (const float to : {0.99f, 0.01f}) {
        SCOPED_TRACE(to);
        const vx::Vec2 start = knob_point(float(slider.percent()) / float(slider.max_percent()));
        const vx::Vec2 end = knob_point(to);
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, int(start.x), int(start.y));
        frames(1);
        for (int step = 1; step <= 8; ++step) {
            const float x = start.x + (end.x - start.x) * float(step) / 8;
            gf_push_left_drag_motion(int(x), int(start.y));
            frames(1);
        }
        gf_push_left_button(SDL_MOUSEBUTTONUP, int(end.x), int(end.y));
        frames(3);
        EXPECT_EQ(slider.percent(), to > 0.5f ? slider.max_percent() : 0);
        widths.push_back(dynamic_cast<C_Start_new_game__Panel*>(dialog())->m_map_w);
    }
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[0], widths[1]);
}

TEST_F(Setup_end_to_end, AGameStartedFromTheNewGameDialogCountsUnderItsHardness)
{
    launch({1280, 720});
    gp_this->m_games_started[2] = 10;
    gp_this->m_games_won[2] = 9;
    open_new_game_dialog();
    const auto* d = dynamic_cast<C_Start_new_game__Panel*>(dialog());
    ASSERT_TRUE(d);
    const int hardness = d->m_hardness_nr;
    EXPECT_GE(hardness, 3);
    click_id(157);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
    EXPECT_EQ(gpGI->m_game_type, hardness + 1);
    EXPECT_EQ(gp_this->m_games_started[size_t(hardness)], 1);
    EXPECT_EQ(vx::settings_get_integer("games_stat__starts_" + std::to_string(hardness), 0), 1);

    frames(90);
    if (!gp_this->m_s_Msg.empty())
        click(5, 360);
    click_bar_button(CGameScreen_Play::e_menu);
    frames(2);
    click_row(85);
    ASSERT_EQ(g_Scene_old, 2);
    click_row(29);
    click_row(247);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
    EXPECT_EQ(gpGI->m_game_type, 0);
    EXPECT_EQ(gp_this->m_games_started, (std::array<int, 5>{0, 0, 10, hardness == 3 ? 1 : 0, hardness == 4 ? 1 : 0}));
}

TEST_F(Setup_end_to_end, TheSetUpDialogsStandInAPortraitWindow)
{
    launch({720, 1280});
    open_new_game_dialog();
    choose_three_players_with_one_bot();
    save_dialog("setup_new_game_portrait.png");
    click_id(170);
    save_dialog("setup_game_rules_portrait.png");
    click_id(174);
    save_dialog("setup_players_order_portrait.png");
    click_id(171);
    ASSERT_EQ(g_Scene_old, 21);
    click_id(489);
    save_dialog("setup_allies_portrait.png");
    // The back keys walk the set-up back to the new game dialog, which keeps its choices.
    for (int screen : {20, 31, 3}) {
        gp_this->onKeyReleased(vx::Key::back);
        frames(3);
        EXPECT_EQ(g_Scene_old, screen);
    }
    EXPECT_EQ(dynamic_cast<C_Start_new_game__Panel*>(dialog())->m_players_nr, 3);
}


TEST_F(Shell_end_to_end, APlayerEditsTheStartMapPaintsSavesPlaysAndLeavesTheEditor)
{
    launch({1280, 720});
    load_the_last_played_map();
    // A move and a turn of the bot: the game has left its start position.
    click_cell(6, 5);
    click_cell(7, 6);
    click_bar_button(CGameScreen_Play::e_end_turn);
    ASSERT_TRUE(frames_until([] { return g_current_Player_nr == 2; }, 60));
    ASSERT_TRUE(frames_until([] { return g_current_Player_nr == 1 && !g_GS_Changes.m_bl_bot_thinking; }, 2000));
    frames(60);

    // Action -> Edit the start map: the editor bar on the start map.
    click_bar_button(CGameScreen_Play::e_menu);
    frames(2);
    click_row(69);
    ASSERT_EQ(g_Scene_old, 27);
    click_row(71);
    wait_for_the_editor();
    ASSERT_EQ(g__ME.m_edit_mode, 1);
    ASSERT_TRUE(g_G_Screen_Edit.m_root_node->visible());
    EXPECT_EQ(now().m_step.m_map_units.f_at(6, 5), EM::e_unit2); // the start map again

    // The terrain palette, then the first player colour's brush: the palette stays open.
    click_edit_button(CGameScreen_Edit::e_terrain_group);
    ASSERT_EQ(g_G_Screen_Edit.m_bl_terrain_brushes_open, 1);
    click_edit_button(CGameScreen_Edit::e_first_terrain + 2);
    ASSERT_EQ(g__ME.m_brush_owner, 2);
    ASSERT_EQ(g_G_Screen_Edit.m_bl_terrain_brushes_open, 1);
    frames(4);
    save_frame("editor_palette_landscape.png");

    // A click on the sea by the coast, then one drag along the coast: new land of the player.
    const int owner = now().m_step.m_map_color.f_at(4, 5);
    click_cell(5, 4);
    EXPECT_EQ(now().m_step.m_map_color.f_at(5, 4), owner);
    drag_through({{6, 4}, {7, 4}, {8, 4}});
    for (int x = 6; x <= 8; ++x)
        EXPECT_EQ(now().m_step.m_map_color.f_at(x, 4), owner) << x;
    EXPECT_EQ(g__ME.m_changes_Q, 4);
    EXPECT_EQ(gpSE->m_fingers_down_Q, 0);

    // Undo takes the last tile back to the sea, redo paints it again.
    click_edit_button(CGameScreen_Edit::e_undo);
    EXPECT_EQ(now().m_step.m_map_color.f_at(8, 4), E_map_color::e_sea);
    click_edit_button(CGameScreen_Edit::e_redo);
    EXPECT_EQ(now().m_step.m_map_color.f_at(8, 4), owner);

    // The menu -> Save into new file: the file appears.
    click_edit_button(CGameScreen_Edit::e_menu);
    ASSERT_EQ(g_Scene_old, 28);
    click_row(89);
    ASSERT_EQ(g_Scene_now, 4);
    ASSERT_FALSE(g__LS.m_s_file_name.empty());
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx"));

    // The menu -> Play: the painted coast is in the game.
    frames(2);
    click_edit_button(CGameScreen_Edit::e_menu);
    click_row(91);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
    frames(60);
    EXPECT_EQ(g__ME.m_edit_mode, 0);
    EXPECT_EQ(g__ME.m_bl_in_editor, 0);
    for (int x = 5; x <= 8; ++x)
        EXPECT_EQ(now().m_step.m_map_color.f_at(x, 4), owner) << x;
    ASSERT_TRUE(g_G_Screen_Play.m_root_node->visible());
    frames(60);
    if (!gp_this->m_s_Msg.empty())
        click(5, 360);
    save_frame("editor_map_played.png");

    // Back into the editor on this turn's map, then the menu -> Exit: the play menu.
    click_bar_button(CGameScreen_Play::e_menu);
    frames(2);
    click_row(69);
    click_row(72);
    wait_for_the_editor();
    click_edit_button(CGameScreen_Edit::e_menu);
    click_row(92);
    ASSERT_EQ(g_Scene_old, 2);
    EXPECT_EQ(g__ME.m_edit_mode, 0);

    // The play menu -> Edit / Delete map -> Load the last played map: the editor on that map.
    edit_the_last_played_map();
    EXPECT_TRUE(g_G_Screen_Edit.m_root_node->visible());
}

// A box in window pixels, from the top left.
struct Window_box
{
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void take(vx::Vec2 world)
    {
        const float y = vx::director().window_size().height - world.y;
        left = std::min(left, world.x), right = std::max(right, world.x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};
std::ostream& operator<<(std::ostream& out, const Window_box& b)
{
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// The hexagons of the map's playable area, sea and land, as the map root draws them.
Window_box drawn_map_box()
{
    Window_box box;
    for (int y = 0; y < CMap::k_rows; ++y)
        for (int x = 0; x < CMap::k_columns; ++x) {
            if (!CMap::f_is_playable(x, y))
                continue;
            const std::array<float, 2> c = CGameScreen_Map::f_cell_centre(x, y);
            for (const std::array<float, 2> corner : {std::array<float, 2>{-0.5f, -0.58f}, {0.5f, 0.58f}})
                box.take(g_G_Screen_Map.m_p_map_root->convert_to_world({c[0] + corner[0], c[1] + corner[1]}));
        }
    return box;
}

// The visible editor buttons from `first` to `last`.
Window_box drawn_buttons_box(int first, int last)
{
    Window_box box;
    for (int i = first; i <= last; ++i) {
        const std::shared_ptr<vx::Button>& button = g_G_Screen_Edit.m_buttons[size_t(i)];
        if (!button || !button->visible_in_tree())
            continue;
        const vx::Size size = button->content_size();
        box.take(button->convert_to_world({0, 0}));
        box.take(button->convert_to_world({size.width, size.height}));
    }
    return box;
}

// The map lies inside the window, below the bar's top row or the open palette.
void expect_map_below(float top, const char* what)
{
    const Window_box map = drawn_map_box();
    const vx::Size window = vx::director().window_size();
    EXPECT_GE(map.top, top) << what << ": map " << map;
    EXPECT_GE(map.left, 0) << what << ": map " << map;
    EXPECT_LE(map.right, window.width) << what << ": map " << map;
    EXPECT_LE(map.bottom, window.height) << what << ": map " << map;
}

// An open palette leaves the map the room below it: the map shows whole there, and whole in the
// room below the bar's top row once the palette closes (in portrait at the choice of a brush, in
// landscape at a second press on its group).
void Shell_end_to_end::check_the_editors_map_beside_its_palette(vx::Size window)
{
    using E = CGameScreen_Edit;
    const bool landscape = window.width > window.height;
    launch(window);
    click_row(23);
    edit_the_last_played_map();
    frames(60);
    const float top_row = drawn_buttons_box(E::e_menu, E::e_object_group).bottom;
    expect_map_below(top_row, "the editor opened");
    for (const int group : {E::e_terrain_group, E::e_object_group}) {
        click_edit_button(group);
        frames(60);
        const Window_box palette = drawn_buttons_box(E::e_first_terrain, E::e_last_object);
        ASSERT_GT(palette.bottom, top_row) << palette;
        expect_map_below(palette.bottom, "the palette open");
        if (window.width == 720 && group == E::e_terrain_group)
            save_frame("editor_palette_portrait.png");
        click_edit_button(group == E::e_terrain_group ? E::e_first_terrain + 2 : E::e_first_object + 2);
        frames(60);
        const bool open = g_G_Screen_Edit.m_bl_terrain_brushes_open || g_G_Screen_Edit.m_bl_object_brushes_open;
        ASSERT_EQ(open, landscape);
        expect_map_below(open ? palette.bottom : top_row, "a brush chosen");
        if (open) {
            click_edit_button(group);
            frames(60);
            expect_map_below(top_row, "the palette closed");
        }
    }
}

TEST_F(Shell_end_to_end, TheEditorsMapShowsWholeBelowItsPaletteInAPortraitWindow)
{
    check_the_editors_map_beside_its_palette({720, 1280});
}

TEST_F(Shell_end_to_end, TheEditorsMapShowsWholeBelowItsPaletteInASmallPortraitWindow)
{
    check_the_editors_map_beside_its_palette({480, 800});
}

TEST_F(Shell_end_to_end, TheEditorsMapShowsWholeBelowItsPaletteInALandscapeWindow)
{
    check_the_editors_map_beside_its_palette({1280, 720});
}

// With painting off a drag carries the editor's map with the pointer, at more than one zoom: one
// zoom step leaves the map room across the portrait window, four steps room both ways (along an
// axis where the whole map fits, it stays centred).
TEST_F(Shell_end_to_end, ADragCarriesTheEditorsMapWithThePointerInAPortraitWindow)
{
    struct Case
    {
        int zoom_steps, dx, dy;
    };
    launch({720, 1280});
    click_row(23);
    edit_the_last_played_map();
    click_edit_button(CGameScreen_Edit::e_move);
    ASSERT_EQ(g__ME.m_paint_switch, 0);
    int steps = 0;
    for (const Case c : {Case{1, 60, 0}, Case{4, 80, -60}}) {
        SCOPED_TRACE(c.zoom_steps);
        for (; steps < c.zoom_steps; ++steps)
            click_edit_button(CGameScreen_Edit::e_zoom_in);
        frames(180);
        const std::array<int, 2> offset = gpSE->m_offset;
        const int x = 360, y = 700;
        float grabbed_x = 0, grabbed_y = 0;
        gpSE->f_world_from_screen(float(x), float(y), grabbed_x, grabbed_y);
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
        frames(1);
        for (int i = 1; i <= 8; ++i) {
            gf_push_left_drag_motion(x + c.dx * i / 8, y + c.dy * i / 8);
            frames(1);
        }
        EXPECT_EQ(gpSE->m_offset[0], offset[0] + c.dx);
        EXPECT_EQ(gpSE->m_offset[1], offset[1] - c.dy); // engine y points up
        float under_x = 0, under_y = 0;
        gpSE->f_world_from_screen(float(x + c.dx), float(y + c.dy), under_x, under_y);
        EXPECT_NEAR(under_x, grabbed_x, 1.5f / gpSE->m_zoom);
        EXPECT_NEAR(under_y, grabbed_y, 1.5f / gpSE->m_zoom);
        gf_push_left_button(SDL_MOUSEBUTTONUP, x + c.dx, y + c.dy);
        frames(120);
        EXPECT_EQ(gpSE->m_offset[0], offset[0] + c.dx) << "after the release";
        EXPECT_EQ(g_G_Screen_Map.m_p_map_root->position().x, float(gpSE->m_offset[0])); // drawn where it moved
    }
}

TEST_F(Shell_end_to_end, TheEditorsDialogsInALandscapeWindow)
{
    launch({1280, 720});
    render_the_editor_dialogs("landscape");
}

TEST_F(Shell_end_to_end, TheEditorsDialogsInAPortraitWindow)
{
    launch({720, 1280});
    render_the_editor_dialogs("portrait");
}

} // namespace

// The map list's filter and order dialog in the offscreen window, in both orientations: a sort
// key and a filter clicked, then the back key returns to the map list.
TEST_F(Setup_end_to_end, TheFilterAndOrderDialogByClicksInBothOrientations)
{
    for (const auto& [window, name] : {std::pair{vx::Size{1280, 720}, "map_list_order_landscape.png"},
                                       std::pair{vx::Size{720, 1280}, "map_list_order_portrait.png"}}) {
        launch(window);
        g__LOW = g__LOW__default;
        g_Scene_now = 26;
        frames(4);
        ASSERT_EQ(g_Scene_old, 26);
        click_id(444);
        EXPECT_EQ(g__LOW.m_type_sort[2], 30);
        click_id(466);
        EXPECT_EQ(g__LOW.m_won_filter, 306);
        save_dialog(name);
        gp_this->onKeyReleased(vx::Key::back);
        EXPECT_EQ(g_Scene_now, 25);
        g__LOW = g__LOW__default;
        TearDown();
        SetUp();
    }
}

// The news badges beside "Play..." and on the play menu, drawn in the offscreen window.
TEST_F(Shell_end_to_end, TheMenusShowTheLibrarysNewsBadges)
{
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 1);
    g__ASW.m_new_maps_q = 3;
    g__ASW.m_new_campaign_maps_q = 2;
    g__ASW.m_comments_q = 4;
    g__ASW.m_24h_increase_total = 12;
    frames(3);
    for (int k : {0, 1, 2, 3})
        EXPECT_TRUE(gp_this->m_p_badges[size_t(k)]->visible()) << k;
    EXPECT_EQ(gp_this->m_p_badges[0]->text(), "+3");
    save_frame("main_menu_news_badges.png");
    g_Scene_now = 2;
    frames(4);
    EXPECT_TRUE(gp_this->m_p_badges[0]->visible());
    save_frame("play_menu_news_badges.png");
    g__ASW.m_new_maps_q = g__ASW.m_new_campaign_maps_q = g__ASW.m_comments_q = g__ASW.m_24h_increase_total = 0;
}

// While the library reads at start, the download cloud stands beside "Play..."; then the badges
// count the new maps.
TEST_F(Shell_end_to_end, TheMainMenuShowsTheDownloadCloudWhileTheLibraryReadsThenTheBadges)
{
    vx::db::Client other;
    launch({1280, 720}, "", true, [&] {
        other = vxt::signed_in_user();
        for (const char* key : {"-Nmap01", "-Nmap02", "-Nmap03"})
            vxt::seed_user_map(*other.database, key, "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12");
    });
    ASSERT_EQ(g_Scene_old, 1);
    // The remote settings as if they had arrived (the store holds none).
    ASSERT_TRUE(frames_until_in_real_time("the remote settings' read", [] { return g__gsfs.m_state >= 3; }));
    g__gsfs.m_state = 5;
    ASSERT_TRUE(frames_until_in_real_time("the download cloud", [] { return gp_this->m_p_exchange_nodes[1]->visible(); }))
        << "connected " << int(g_p_nmpe_2 && g_p_nmpe_2->m_bl_connected) << " settings " << g__gsfs.m_state;
    EXPECT_FALSE(gp_this->m_p_badges[0]->visible());
    save_frame("main_menu_download_cloud.png");
    ASSERT_TRUE(frames_until_in_real_time("the end of the library's read", [] { return !gp_this->m_p_exchange_nodes[1]->visible(); }));
    frames(2);
    EXPECT_EQ(g__ASW.m_new_maps_q, 3);
    EXPECT_TRUE(gp_this->m_p_badges[0]->visible());
    EXPECT_EQ(gp_this->m_p_badges[0]->text(), "+3");
    save_frame("main_menu_after_the_library_read.png");
    other = {};
}

// A new player's whole first run in the offscreen window, by synthetic clicks only, on a fresh
// data folder and the fake clock: the languages menu, the tutorial arrow into a first game
// against a bot, playing, saving, leaving, a restart, loading, the game's end, another language
// and the map editor. Each step's frame is written as a PNG named after the step; with
// VELONIX_FIRST_RUN_PNG_DIR set they are copied there as well.
#include "offscreen_shell_fixture.h"

#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "dialogs/new_game_dialog.h"
#include "localisation/cle.h"
#include "platform/engine/input_dispatcher.h"
#include "shell/main_scene.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"
#include "view/game_screen_edit.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "support/core_reset.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kEnglish = 0;
// The map colour of land that no player owns.
constexpr int kLand_without_owner = 15;
constexpr int kGerman = 6;

vx::Vec2 world_position_of(const vx::Node& node)
{
    return node.parent() ? node.parent()->convert_to_world(node.position()) : node.position();
}

class First_run : public Offscreen_shell_test
{
protected:
    void SetUp() override
    {
        Offscreen_shell_test::SetUp();
        m_png_dir = std::getenv("VELONIX_FIRST_RUN_PNG_DIR") ? std::getenv("VELONIX_FIRST_RUN_PNG_DIR") : "";
    }
    // The run ends in German and in a game of its own; the suites after it start afresh, in English.
    void TearDown() override
    {
        Offscreen_shell_test::TearDown();
        mLE.m_CurrentLanguageCode = "en";
        mLE.m_set__m_CurrentLanguageCode_index();
    }
    // The step's frame, numbered in the order of the run.
    void shot(const std::string& name)
    {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d_", ++m_shots);
        const std::string file = std::string("first_run_") + prefix + name + ".png";
        const std::string path = save_frame(file);
        if (!m_png_dir.empty())
            std::filesystem::copy_file(path, m_png_dir + "/" + file, std::filesystem::copy_options::overwrite_existing);
    }

    static CmyNodeScrollScalePanel* dialog() { return dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel()); }
    static vx::Vec2 window_point(const vx::Widget& widget, float share_x)
    {
        const vx::Size size = widget.content_size();
        const vx::Vec2 world = widget.convert_to_world({size.width * share_x, size.height * 0.5f});
        return {world.x, vx::director().window_size().height - world.y};
    }
    // Scrolls the dialog until a click at `share_x` along the widget reaches it.
    void click_in_dialog(const vx::Widget& widget, float share_x = 0.5f)
    {
        for (int step = 0; step <= 20; ++step) {
            const vx::Vec2 p = window_point(widget, share_x);
            const float y = vx::director().window_size().height - p.y;
            if (vx::widget_at(*vx::director().scene(), {p.x, y}).get() == &widget) {
                click(int(p.x), int(p.y));
                frames(2);
                return;
            }
            ASSERT_TRUE(dialog() && dialog()->m_scroll_view);
            dialog()->m_scroll_view->jump_to_percent_vertical(float(step) * 5);
            frames(1);
        }
        FAIL() << "widget not reachable";
    }
    void click_dialog_id(int id)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(id);
        ASSERT_TRUE(widget) << "no widget " << id << " on screen " << g_Scene_now;
        click_in_dialog(*widget);
    }
    // A dialog row's check box.
    void click_box(int id)
    {
        CmyNodeScrollScalePanel* d = dialog();
        ASSERT_TRUE(d);
        const auto it = std::find(d->m_widget_ids.begin(), d->m_widget_ids.end(), id);
        ASSERT_NE(it, d->m_widget_ids.end()) << id;
        const std::shared_ptr<vx::CheckBox>& box = d->m_check_boxes[size_t(it - d->m_widget_ids.begin())];
        ASSERT_TRUE(box) << id;
        click_in_dialog(*box);
    }
    void set_slider(std::size_t row, float share)
    {
        ASSERT_TRUE(dialog());
        click_in_dialog(*dialog()->m_sliders[row], share);
        frames(3);
    }
    void click_bar_button(int index)
    {
        ASSERT_TRUE(g_G_Screen_Play.m_buttons[size_t(index)]);
        const vx::Widget& button = *g_G_Screen_Play.m_buttons[size_t(index)];
        ASSERT_TRUE(button.visible_in_tree());
        const vx::Vec2 world = world_position_of(button);
        click(int(world.x), int(vx::director().window_size().height - world.y));
        frames(2);
    }
    void click_cell(int x, int y)
    {
        const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
        click(gpSE->scr_from_real_x2(centre[0]), gpSE->scr_from_real_y2(centre[1]));
        frames_until([] { return g_GS_Changes.m_wave_end_ms == 0; }, 150);
        frames(2);
    }
    // The arrow stands at the widget's world position plus the offset, in shares of its size.
    void expect_arrow_at(int text_nr, float share_w, float share_h, float rotation = 0)
    {
        ASSERT_EQ(g_GS_Changes.m_hint_widget, text_nr) << "screen " << g_Scene_now;
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        ASSERT_TRUE(widget) << text_nr;
        const vx::Size size = widget->content_size();
        const float s = widget->scale_x();
        const vx::Vec2 at = world_position_of(*widget);
        expect_arrow_at_point({at.x + share_w * s * size.width, at.y + share_h * s * size.height}, rotation);
    }
    void expect_arrow_at_point(vx::Vec2 expected, float rotation)
    {
        const vx::Node& arrow = *gp_this->m_p_hint_arrow;
        ASSERT_TRUE(arrow.visible()) << "screen " << g_Scene_now;
        const vx::Vec2 at = gp_this->convert_to_world(arrow.position());
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y, 0.5f);
        EXPECT_FLOAT_EQ(arrow.rotation(), rotation);
    }
    static bool arrow_shown() { return gp_this->m_p_hint_arrow && gp_this->m_p_hint_arrow->visible(); }
    static bool game_started()
    {
        return g_Scene_now == 4 && g_Scene_old == 4 && !g_GS_Changes.m_bl_game_start_pending && g_GS_Changes.m_bl_game_running;
    }
    static bool end_turn_shown()
    {
        return humans_turn() && g_G_Screen_Play.m_buttons[CGameScreen_Play::e_end_turn]->visible_in_tree();
    }
    static bool humans_turn() { return g_current_Player_nr == 1 && !g_GS_Changes.m_bl_bot_thinking; }
    static std::string caption_of(int text_nr)
    {
        auto button = std::dynamic_pointer_cast<vx::Button>(gf_registered_widget(text_nr));
        return button ? button->title_label().text() : "no button";
    }
    // Drags the languages menu up until the language's button is in the window's upper two
    // thirds, then clicks it.
    void click_language(int index)
    {
        const std::shared_ptr<vx::Widget> button = gf_registered_widget(333 + index);
        ASSERT_TRUE(button);
        const vx::Size window = vx::director().window_size();
        for (int i = 0; i < 10 && Offscreen_shell_test::window_point(*button).y > window.height * 2 / 3; ++i)
            drag({window.width / 2, window.height * 5 / 6}, {window.width / 2, window.height / 2});
        click_row(333 + index);
    }

    static CGame_Step_Full& now() { return *g_GS_Changes.f_current_step(); }
    static bool is_soldier(int unit)
    {
        return unit == EM::e_unit1 || unit == EM::e_unit2 || unit == EM::e_unit3 || unit == EM::e_unit4;
    }
    static std::set<CBPT> tiles_of(int player, const std::function<bool(int)>& unit_fits)
    {
        std::set<CBPT> tiles;
        for (int y = 0; y < CMap::k_rows; ++y)
            for (int x = 0; x < CMap::k_columns; ++x)
                if (CMap::f_is_playable(x, y) && now().m_step.m_map_color.f_at(x, y) == player
                    && unit_fits(now().m_step.m_map_units.f_at(x, y)))
                    tiles.insert(CBPT(x, y));
        return tiles;
    }
    static std::set<CBPT> soldiers_of(int player) { return tiles_of(player, is_soldier); }
    // A message over the map goes with a click beside it.
    void dismiss_message()
    {
        frames(90);
        if (!gp_this->m_s_Msg.empty())
            click(5, int(vx::director().window_size().height / 2));
    }
    // Ends the human's turn and waits for the bots' reply; false when the game ended instead.
    bool end_turn_and_wait_for_the_bots()
    {
        EXPECT_TRUE(frames_until(end_turn_shown, 3000));
        click_bar_button(CGameScreen_Play::e_end_turn);
        return frames_until([] { return humans_turn() || g_Scene_now == 16; }, 3000) && g_Scene_now != 16;
    }
    static bool editor_started() { return game_started() && g__ME.m_bl_in_editor == 1; }
    void click_edit_button(int index)
    {
        ASSERT_TRUE(g_G_Screen_Edit.m_buttons[size_t(index)]);
        const vx::Widget& button = *g_G_Screen_Edit.m_buttons[size_t(index)];
        ASSERT_TRUE(button.visible_in_tree());
        const vx::Vec2 world = world_position_of(button);
        click(int(world.x), int(vx::director().window_size().height - world.y));
        frames(2);
    }

    // The tutorial's presses, from the languages menu to "Show hint" in a first game on the new
    // game dialog's choices; then the map hint's search runs.
    void press_through_the_tutorial_to_the_map_hint()
    {
        click_language(kEnglish);
        ASSERT_TRUE(frames_until([] { return g_Scene_old == 23 && arrow_shown(); }, 60));
        click_box(216);
        click_dialog_id(163);
        ASSERT_TRUE(frames_until([] { return g_Scene_old == 1; }, 30));
        for (int row : {23, 29, 241})
            click_row(row);
        ASSERT_EQ(g_Scene_old, 3);
        frames(2);
        click_dialog_id(157);
        ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
        ASSERT_TRUE(frames_until(humans_turn, 600));
        frames(60);
        click_bar_button(CGameScreen_Play::e_menu);
        click_row(76);
        ASSERT_EQ(g_GS_Changes.m_hint_countdown, 0);
        dismiss_message();
    }
    // The pointer shows a part of the hinted move.
    static bool hint_shown()
    {
        return arrow_shown() && g_GS_Changes.m_hint_state == 4 && humans_turn() && g_GS_Changes.m_wave_end_ms == 0;
    }

    std::string m_png_dir;
    int m_shots = 0;
};

TEST_F(First_run, ANewPlayersWholeFirstRunFromAFreshInstall)
{
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 17);
    shot("languages_menu");

    // The tutorial: the data-exchange question opens by itself after the pick.
    click_language(kEnglish);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 23 && arrow_shown(); }, 60)) << "screen " << g_Scene_now;
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 9);
    EXPECT_EQ(vx::settings_get_integer("exchange_data_with_Server_asked_1", 0), 1);
    expect_arrow_at(216, 0, 0);
    shot("data_exchange_question");

    click_box(216);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 8);
    expect_arrow_at(163, 1.0f / 12, 0.5f);
    click_dialog_id(163);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 1 && arrow_shown(); }, 30));
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);
    expect_arrow_at(23, -1.0f / 3, 0);
    shot("main_menu_play_hinted");

    click_row(23);
    ASSERT_EQ(g_Scene_old, 2);
    ASSERT_TRUE(frames_until([] { return g_GS_Changes.m_hint_countdown == 5 && arrow_shown(); }, 10));
    expect_arrow_at(29, -1.0f / 3, 0);
    shot("play_menu_hotseat_hinted");

    click_row(29);
    ASSERT_EQ(g_Scene_old, 24);
    frames(1);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 4);
    expect_arrow_at(241, -1.0f / 3, 0);
    shot("map_source_new_map_hinted");

    click_row(241);
    ASSERT_EQ(g_Scene_old, 3);
    frames(2);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 3);
    // A hard bot on the smallest map.
    using Row = C_Start_new_game__Panel::E_row;
    set_slider(Row::e_hardness, 0.98f);
    set_slider(Row::e_map_size, 0.02f);
    const auto* set_up = dynamic_cast<C_Start_new_game__Panel*>(dialog());
    ASSERT_TRUE(set_up);
    EXPECT_EQ(set_up->m_players_nr, 2);
    EXPECT_EQ(set_up->m_bots_nr, 1);
    if (dialog()->m_scroll_view)
        dialog()->m_scroll_view->jump_to_top();
    frames(2);
    expect_arrow_at(157, 1.0f / 10, 0.5f, -135);
    shot("new_game_dialog_start_hinted");

    click_dialog_id(157);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
    ASSERT_TRUE(frames_until(humans_turn, 600));
    frames(60);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 2);
    ASSERT_TRUE(arrow_shown());
    const vx::Vec2 menu_button = world_position_of(*g_G_Screen_Play.m_buttons[CGameScreen_Play::e_menu]);
    expect_arrow_at_point({menu_button.x + 10, menu_button.y - 10}, -45);
    shot("first_game_menu_button_hinted");

    click_bar_button(CGameScreen_Play::e_menu);
    ASSERT_EQ(g_Scene_old, 5);
    frames(1);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 1);
    expect_arrow_at(76, -1.0f / 3, 0);
    shot("in_game_menu_show_hint_hinted");

    click_row(76);
    ASSERT_EQ(g_Scene_old, 4);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 0);
    ASSERT_TRUE(frames_until([] { return arrow_shown() && g_GS_Changes.m_hint_widget == 0; }, 600));
    shot("map_hint_points_at_a_tile");

    // Playing: a soldier bought on a free tile of the human's, then moved by clicks.
    dismiss_message();
    // The human's provinces start with a creature on one tile; a soldier bought there clears it.
    const std::set<CBPT> creatures = tiles_of(1, [](int unit) { return unit == EM::e_zombi1; });
    ASSERT_FALSE(creatures.empty());
    const std::set<CBPT> soldiers = soldiers_of(1);
    click_cell(creatures.begin()->x, creatures.begin()->y);
    click_bar_button(CGameScreen_Play::e_first_purchase + 3);
    frames_until([] { return g_GS_Changes.m_wave_end_ms == 0; }, 150);
    std::set<CBPT> bought;
    for (const CBPT& tile : soldiers_of(1))
        if (!soldiers.count(tile))
            bought.insert(tile);
    ASSERT_EQ(bought.size(), 1u);
    const CBPT soldier = *bought.begin();
    shot("soldier_bought");
    click_cell(soldier.x, soldier.y);
    ASSERT_FALSE(g_map_marks.m_highlight_targets.empty());
    const CBPT target = *g_map_marks.m_highlight_targets.begin();
    click_cell(target.x, target.y);
    EXPECT_TRUE(is_soldier(now().m_step.m_map_units.f_at(target.x, target.y)));
    EXPECT_EQ(now().m_step.m_map_color.f_at(target.x, target.y), 1);
    shot("soldier_moved");

    // Turns ended, the bot replies.
    for (int turn = 0; turn < 2; ++turn)
        ASSERT_TRUE(end_turn_and_wait_for_the_bots());
    const int turn_saved = now().m_step.m_turn_nr;
    shot("after_the_bots_reply");

    // Save the game into new file; Leave the game; Exit the application.
    click_bar_button(CGameScreen_Play::e_menu);
    ASSERT_EQ(g_Scene_old, 5);
    click_row(69);
    ASSERT_EQ(g_Scene_old, 27);
    click_row(75);
    ASSERT_FALSE(g__LS.m_s_file_name.empty());
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx"));
    shot("game_saved");
    frames(2);
    click_bar_button(CGameScreen_Play::e_menu);
    click_row(85);
    ASSERT_EQ(g_Scene_old, 2);
    click_row(84);
    ASSERT_EQ(g_Scene_old, 1);
    click_row(56);
    ASSERT_TRUE(frames_until([] { return vx::director().ended(); }, 30));

    // A restart: the main menu at once, in English, and no tutorial.
    quit();
    gf_reset_core_globals();
    launch({1280, 720});
    ASSERT_EQ(g_Scene_old, 1);
    EXPECT_EQ(mLE.m_CurrentLanguageCode, "en");
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 0);
    shot("restart_main_menu");

    // Load the last played map: the same turn.
    click_row(23);
    ASSERT_EQ(g_Scene_old, 2);
    click_row(29);
    ASSERT_EQ(g_Scene_old, 24);
    click_row(247);
    ASSERT_TRUE(frames_until(game_started)) << "screen " << g_Scene_now;
    dismiss_message();
    EXPECT_EQ(now().m_step.m_turn_nr, turn_saved);
    shot("last_game_loaded");

    // Turns ended until the bot has won.
    for (int turn = 0; turn < 300 && g_Scene_now != 16; ++turn) {
        ASSERT_TRUE(frames_until(end_turn_shown, 3000)) << "turn " << turn;
        end_turn_and_wait_for_the_bots();
    }
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 16; }, 300));
    EXPECT_EQ(g_GS_Changes.m_bl_won_by_local_human, 0);
    shot("game_ended_the_bot_won");

    // Language -> Deutsch: the menus in German.
    click_row(161);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 2; }, 30)) << "screen " << g_Scene_now;
    click_row(84);
    ASSERT_EQ(g_Scene_old, 1);
    click_row(53);
    ASSERT_EQ(g_Scene_old, 17);
    click_language(kGerman);
    ASSERT_EQ(g_Scene_old, 1);
    EXPECT_EQ(mLE.m_CurrentLanguageCode, "de");
    EXPECT_EQ(caption_of(23), mLE.m_Languages[kGerman][23]);
    shot("main_menu_german");

    // Edit / Delete map -> Load the last played map: up to three tiles painted, saved into a new file.
    click_row(23);
    ASSERT_EQ(g_Scene_old, 2);
    EXPECT_EQ(caption_of(43), mLE.m_Languages[kGerman][43]);
    click_row(43);
    ASSERT_EQ(g_Scene_old, 24);
    click_row(247);
    ASSERT_TRUE(frames_until(editor_started)) << "screen " << g_Scene_now;
    dismiss_message();
    click_edit_button(CGameScreen_Edit::e_terrain_group);
    // Up to three empty tiles of other owners painted with player 2's brush; where the last game
    // on the smallest map left player 2 all the empty land, with the brush of land without owner.
    const auto empty = [](int unit) { return unit == EM::e_empty; };
    const auto empty_tiles_not_of = [&](int colour) {
        std::set<CBPT> tiles = colour == kLand_without_owner ? std::set<CBPT>() : tiles_of(kLand_without_owner, empty);
        for (int player = 1; player <= 8; ++player)
            if (player != colour)
                tiles.merge(tiles_of(player, empty));
        return tiles;
    };
    click_edit_button(CGameScreen_Edit::e_first_terrain + 2);
    int owner = g__ME.m_brush_owner;
    std::set<CBPT> targets = empty_tiles_not_of(owner);
    if (targets.empty()) {
        click_edit_button(CGameScreen_Edit::e_first_terrain + 1);
        owner = kLand_without_owner;
        targets = empty_tiles_not_of(owner);
    }
    ASSERT_FALSE(targets.empty()) << "tiles by owner:" << [] {
        std::string counts;
        for (int colour = 0; colour <= kLand_without_owner; ++colour)
            if (const std::size_t n = tiles_of(colour, [](int) { return true; }).size())
                counts += " " + std::to_string(colour) + ":" + std::to_string(n);
        return counts;
    }();
    const std::vector<CBPT> painted(targets.begin(), std::next(targets.begin(), std::min<std::ptrdiff_t>(3, targets.size())));
    for (const CBPT& tile : painted)
        click_cell(tile.x, tile.y);
    for (const CBPT& tile : painted)
        EXPECT_EQ(now().m_step.m_map_color.f_at(tile.x, tile.y), owner) << tile.x << "," << tile.y;
    shot("editor_three_tiles_painted");
    click_edit_button(CGameScreen_Edit::e_menu);
    ASSERT_EQ(g_Scene_old, 28);
    shot("editor_menu_german");
    const std::string before = g__LS.m_s_file_name;
    click_row(89);
    ASSERT_FALSE(g__LS.m_s_file_name.empty());
    EXPECT_NE(g__LS.m_s_file_name, before);
    EXPECT_TRUE(vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx"));
    frames(2);
    click_edit_button(CGameScreen_Edit::e_menu);
    click_row(92);
    ASSERT_TRUE(frames_until([] { return g_Scene_old == 2; }, 30)) << "screen " << g_Scene_now;
    EXPECT_EQ(g__ME.m_bl_in_editor, 0);
    shot("editor_left_play_menu");
}

// Every hint of a first game is a move the player can make: the pointer shows a tile, and a tap
// on it brings the pointer to the move's second part, the target tile or a purchase button that is
// shown and bright; that done, the game has changed as the hint said. When nothing is left the
// pointer shows the end-turn button, and the next turn's hints follow.
TEST_F(First_run, EveryHintOfTheFirstGameIsAMoveThePlayerCanMake)
{
    launch({1280, 720});
    ASSERT_NO_FATAL_FAILURE(press_through_the_tutorial_to_the_map_hint());
    int purchases = 0, moves = 0;
    for (int turn = 0; turn < 3; ++turn) {
        for (int hint = 0; hint < 20; ++hint) {
            ASSERT_TRUE(frames_until(hint_shown, 900)) << "turn " << turn << ", hint " << hint;
            const CGame_Step_Changes& c = g_GS_Changes;
            if (c.m_hint_widget == -(CGameScreen_Play::e_end_turn + 1))
                break;
            ASSERT_EQ(c.m_hint_widget, 0) << "a hint begins with a tile";
            const CBPT tile = c.m_hint_cell;
            ASSERT_NE(tile, CBPT());
            click_cell(tile.x, tile.y);
            ASSERT_TRUE(frames_until([&] { return hint_shown() && (c.m_hint_widget != 0 || c.m_hint_cell != tile); }, 60))
                << "the tap on the hinted tile " << tile.x << "," << tile.y << " brings no second part";
            if (c.m_hint_widget < 0) {
                const int index = -c.m_hint_widget - 1;
                ASSERT_GE(index, CGameScreen_Play::e_first_purchase);
                ASSERT_TRUE(g_G_Screen_Play.m_buttons[size_t(index)]->visible_in_tree());
                ASSERT_TRUE(g_G_Screen_Play.m_bl_button_bright[size_t(index + 1)]) << "a hinted purchase is paid";
                click_bar_button(index);
                frames_until([] { return g_GS_Changes.m_wave_end_ms == 0; }, 150);
                EXPECT_TRUE(is_soldier(now().m_step.m_map_units.f_at(tile.x, tile.y))) << tile.x << "," << tile.y;
                ++purchases;
            } else {
                const CBPT target = c.m_hint_cell;
                click_cell(target.x, target.y);
                EXPECT_EQ(now().m_step.m_map_color.f_at(target.x, target.y), 1) << target.x << "," << target.y;
                EXPECT_TRUE(is_soldier(now().m_step.m_map_units.f_at(target.x, target.y))) << target.x << "," << target.y;
                ++moves;
            }
            EXPECT_EQ(now().m_step.m_map_color.f_at(tile.x, tile.y), 1);
        }
        if (!end_turn_and_wait_for_the_bots())
            break;
    }
    EXPECT_GE(purchases, 1);
    EXPECT_GE(moves, 1);
}

} // namespace

// Map hints in a game played through the frame loop: a human against a bot, "Show hint", the
// search through the controller's tick, and the arrow on the tiles and the bar's buttons.
#include "hint_fixture.h"
#include "view/touch_play_fixture.h"

namespace {

// The play bar's pictures and its clean-up, shared with the bar's own tests.
struct Bar_helpers : Play_bar_test
{
    using Play_bar_test::add_pictures;
};

class Map_hint_test : public Touch_play_test
{
protected:
    void SetUp() override
    {
        Touch_play_test::SetUp();
        vx::settings_store_open_in_memory();
        Bar_helpers::add_pictures();
        vx::texture_cache().add("png/touch0.png", 100, 100);
        vx::texture_cache().add("png/touch1.png", 100, 100);
        gf_show_play_bar_and_hint_arrow();
        // The map keeps the whole window, as in the other games played by touches.
        for (int& margin : g_G_Screen_Map.m_window_margins)
            margin = 0;
        g_G_Screen_Map.m_bl_layout_changed = 0;
    }
    void TearDown() override
    {
        gf_forget_bar_nodes(g_G_Screen_Play);
        gf_forget_bar_nodes(g_G_Screen_Edit);
        g_G_Screen_Play.m_button_theme_built = 0;
        g_G_Screen_Edit.m_button_theme_built = -1;
        g_game_Screens[4] = nullptr;
        vx::settings_store_close();
        Touch_play_test::TearDown();
    }

    // A frame as the main tick runs it: the engine, the guidance step, the controller's tick.
    void frame()
    {
        m_driver->step(1, 16);
        gf_hint_guidance_step();
        g_GS_Changes.on_GSC_Timer(0.016f);
    }
    // Frames until the hint shows something (state 4), at most `limit`.
    void frames_until_shown(int limit = 200)
    {
        for (int i = 0; i < limit && g_GS_Changes.m_hint_state != 4; ++i)
            frame();
        frame();
        ASSERT_EQ(g_GS_Changes.m_hint_state, 4);
    }
    void start_hints()
    {
        set_up_two_players([] {});
        gpGI->create_campaign_game__update_data___after_load(); // the soldier types the search buys
        g_G_Screen_Play.f_refresh_buttons_visibility(true);
        show_map();
        gf_press_show_hint();
    }
    // A touch on the cell, then frames until the controller has taken the tap, and one more.
    void tap(int x, int y)
    {
        touch_cell(x, y);
        for (int i = 0; i < 10 && g_tapped_new_x_get >= 0; ++i)
            frame();
        frame();
    }
    static void money(int cx, int cy, int m) { step().m_countries_list.at(gf_province_id(cx, cy)).m_money = m; }

    vx::Node& arrow() const { return *m_main_scene->m_p_hint_arrow; }
    static vx::Vec2 tile_point(int x, int y)
    {
        const auto c = CGameScreen_Map::f_cell_centre(x, y);
        return g_G_Screen_Map.m_p_map_root->convert_to_world({c[0], c[1]});
    }
    static vx::Vec2 bar_button_point(int index)
    {
        const vx::Button& b = *g_G_Screen_Play.m_buttons[size_t(index)];
        const vx::Vec2 p = b.parent()->convert_to_world(b.position());
        return {p.x + 10, p.y - 10};
    }
    // The guidance step places the arrow before the frame's draw moves the map to the tile: the
    // arrow is placed once more on the drawn map before it is compared.
    void expect_arrow_on_tile(CBPT tile) const
    {
        gf_hint_guidance_step();
        expect_arrow_at(tile_point(tile.x, tile.y));
    }
    void expect_arrow_at(vx::Vec2 p) const
    {
        EXPECT_TRUE(arrow().visible());
        EXPECT_NEAR(arrow().position().x, p.x, 0.01);
        EXPECT_NEAR(arrow().position().y, p.y, 0.01);
        EXPECT_FLOAT_EQ(arrow().rotation(), 0);
    }
};

TEST_F(Map_hint_test, a_move_hint_shows_the_unit_then_its_target_then_the_end_turn_button)
{
    start_hints();
    money(4, 5, 0);
    frames_until_shown();
    ASSERT_EQ(g_GS_Changes.m_hint_cell, CBPT(6, 5));
    expect_arrow_on_tile(CBPT(6, 5));
    EXPECT_EQ(g_GS_Changes.m_bl_bot_thinking, 0) << "the human's search is no bot turn";

    tap(6, 5);
    const CBPT target = g_GS_Changes.m_hint_cell;
    ASSERT_NE(target, CBPT());
    ASSERT_NE(target, CBPT(6, 5));
    EXPECT_TRUE(g_map_marks.m_highlight_targets.count(target));
    expect_arrow_on_tile(target);

    // The move animates; its end asks for a new search, which finds nothing left to do.
    tap(target.x, target.y);
    EXPECT_EQ(g_GS_Changes.f_get_unit_type__on_map(target.x, target.y), EM::e_unit1);
    frames_until_shown(400);
    EXPECT_EQ(g_GS_Changes.m_hint_widget, -2);
    expect_arrow_at(bar_button_point(CGameScreen_Play::e_end_turn));

    // A tap elsewhere passes the hint over and keeps the end-turn button.
    tap(8, 5);
    EXPECT_EQ(g_GS_Changes.m_hint_state, 5);
    expect_arrow_at(bar_button_point(CGameScreen_Play::e_end_turn));

    g_GS_Changes.f_pass_the_turn();
    EXPECT_EQ(g_GS_Changes.m_hint_state, 5);
    EXPECT_FALSE(arrow().visible());
}

TEST_F(Map_hint_test, a_purchase_hint_shows_the_tile_then_the_soldiers_purchase_button)
{
    start_hints();
    step().m_units_able_to_act.clear();
    step().m_capitals_able_to_buy.insert(CBPT(4, 5));
    money(4, 5, 50);
    frames_until_shown();
    const CBPT tile = g_GS_Changes.m_hint_cell;
    ASSERT_NE(tile, CBPT());
    EXPECT_EQ(g_GS_Changes.f_get_color__on_map(tile.x, tile.y), 1);
    expect_arrow_on_tile(tile);

    tap(tile.x, tile.y);
    EXPECT_EQ(g_GS_Changes.m_hint_widget, -24);
    // The main tick applies the bar's refresh request for the selected province before the
    // guidance step: the purchase buttons appear.
    g_G_Screen_Play.f_refresh_buttons_visibility(true);
    frame();
    expect_arrow_at(bar_button_point(CGameScreen_Play::e_first_purchase + 3));
}

// A search that found nothing ended in the merge phase. "Hide hint", a new turn, "Show hint": the
// next search starts from the moves again and shows the unit that can move.
TEST_F(Map_hint_test, after_hints_were_hidden_for_a_turn_the_search_starts_from_the_moves)
{
    start_hints();
    gpGI->m_players[1].m_bl_human = true; // two humans take turns on this device
    step().m_units_able_to_act.clear();
    money(4, 5, 0);
    frames_until_shown();
    ASSERT_EQ(g_GS_Changes.m_hint_widget, -2);
    gf_press_hide_hint();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    g_GS_Changes.f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 1);
    ASSERT_TRUE(g_GS_Changes.f_current_step()->m_units_able_to_act.count(CBPT(6, 5)));
    gf_press_show_hint();
    frames_until_shown();
    EXPECT_EQ(g_GS_Changes.m_hint_widget, 0);
    EXPECT_EQ(g_GS_Changes.m_hint_cell, CBPT(6, 5));
}

// The same within one turn: after "Hide hint" the human buys a soldier, which can still move.
TEST_F(Map_hint_test, show_hint_searches_from_the_moves_again)
{
    start_hints();
    step().m_step.m_map_units.f_at(6, 5) = EM::e_empty;
    step().m_units_able_to_act.clear();
    money(4, 5, 0);
    frames_until_shown();
    ASSERT_EQ(g_GS_Changes.m_hint_widget, -2);
    gf_press_hide_hint();
    g_GS_Changes.f_current_step()->m_countries_list.at(gf_province_id(4, 5)).m_money = 10;
    ASSERT_TRUE(g_GS_Changes.f_user_command(EM::e_unit1, 7, 5, 0, 0));
    gf_press_show_hint();
    frames_until_shown();
    EXPECT_EQ(g_GS_Changes.m_hint_widget, 0);
    EXPECT_EQ(g_GS_Changes.m_hint_cell, CBPT(7, 5));
}

// A search whose capital cannot afford a soldier leaves the capital among those able to buy, so
// the next-province button still jumps to it.
TEST_F(Map_hint_test, a_search_leaves_the_humans_snapshot_as_it_found_it)
{
    start_hints();
    step().m_units_able_to_act.clear();
    step().m_capitals_able_to_buy = {CBPT(4, 5)};
    money(4, 5, 10);
    step().m_countries_list.at(gf_province_id(4, 5)).m_net_income = -5;
    frames_until_shown();
    ASSERT_EQ(g_GS_Changes.m_hint_widget, -2);
    EXPECT_EQ(step().m_capitals_able_to_buy, std::set<CBPT>{CBPT(4, 5)});
    EXPECT_TRUE(step().m_handled_units.empty());
    g_G_Screen_Map.f_show__next_prev__jumping__unit_castle(true, false);
    EXPECT_EQ(g_G_Screen_Map.m_jump_cell, CBPT(4, 5));
}

TEST_F(Map_hint_test, map_hints_show_only_over_the_map_and_only_on_a_local_humans_turn)
{
    start_hints();
    money(4, 5, 0);
    frames_until_shown();
    ASSERT_TRUE(arrow().visible());
    g_Scene_now = 5;
    frame();
    EXPECT_FALSE(arrow().visible());
    g_Scene_now = 4;
    frame();
    EXPECT_TRUE(arrow().visible());

    g_GS_Changes.m_hint_state = 1;
    g_current_Player_nr = 2;
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_state, 1) << "no search for the bot";
}

TEST_F(Map_hint_test, hide_hint_takes_the_arrow_down_and_switches_map_hints_off)
{
    start_hints();
    money(4, 5, 0);
    frames_until_shown();
    gf_press_hide_hint();
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_state, 0);
    EXPECT_FALSE(arrow().visible());
}

} // namespace

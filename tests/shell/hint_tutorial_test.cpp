// The tutorial's steps headless: the panels of the named screens, the guidance step per frame and
// presses that reach the press check through the panels' touch listener.
#include "hint_fixture.h"

#include "online/story_wrapper.h"
#include "shell/hint_settings.h"
#include "shell/settings_keys.h"

namespace {

class Tutorial_test : public Hint_arrow_test
{
protected:
    // Taps a menu button through the engine and hands the pending press to the press check.
    void press(const CmyNodePanel& panel, int text_nr)
    {
        const std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        ASSERT_NE(widget, nullptr) << text_nr;
        const vx::Size size = widget->content_size();
        const vx::Vec2 c = widget->convert_to_world({size.width / 2, size.height / 2});
        driver->tap(c.x, vx::director().window_size().height - c.y);
        const std::shared_ptr<vx::Widget> sender = g_pSender_for_react.lock();
        ASSERT_NE(sender, nullptr) << text_nr;
        g_pSender_for_react.reset();
        gf_hint_check_on_widget_press(panel.m_text_nr_of_widget.at(sender));
    }

    CmyNodePanel m_settings, m_main, m_play, m_source, m_new_game, m_in_game;
};

TEST_F(Tutorial_test, the_first_start_leads_from_the_data_exchange_question_to_show_hint)
{
    gf_read_app_switches();
    gf_read_tutorial_step();
    ASSERT_EQ(g_GS_Changes.m_hint_countdown, 9);

    // Step 9 on the main menu opens the application settings by itself.
    show_menu(m_main, 1, {56, 52, 23});
    frame();
    EXPECT_EQ(g_Scene_now, 23);
    show_menu(m_settings, 23, {163, 216});
    frame();
    expect_arrow_at(widget_plus(216, 0, 0), 0);
    EXPECT_EQ(vx::settings_get_integer("exchange_data_with_Server_asked_1", 0), 1);

    press(m_settings, 216);
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 8);
    expect_arrow_at(widget_plus(163, 1.0f / 12, 0.5f), 0);

    press(m_settings, 163);
    show_menu(m_main, 1, {56, 52, 23});
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);
    expect_arrow_at(widget_plus(23, -1.0f / 3, 0), 0);

    // A press elsewhere keeps the step.
    press(m_main, 52);
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);

    press(m_main, 23);
    show_menu(m_play, 2, {32, 29});
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 5);
    EXPECT_FALSE(arrow().visible()) << "step 6 shows no arrow";
    frame();
    expect_arrow_at(widget_plus(29, -1.0f / 3, 0), 0);

    press(m_play, 29);
    show_menu(m_source, 24, {40, 241});
    frame();
    expect_arrow_at(widget_plus(241, -1.0f / 3, 0), 0);

    press(m_source, 241);
    show_menu(m_new_game, 3, {157});
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 3);
    expect_arrow_at(widget_plus(157, 1.0f / 10, 0.5f), -135);

    // On the map, the play bar's menu button while the local human is to move.
    press(m_new_game, 157);
    start_game();
    g_Scene_now = 4;
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 2);
    const vx::Vec2 menu = world_of(*g_G_Screen_Play.m_buttons[CGameScreen_Play::e_menu]);
    expect_arrow_at({menu.x + 10, menu.y - 10}, -45);

    bar_press(CGameScreen_Play::e_menu);
    EXPECT_EQ(g_last_widget_pressed, -1);
    ASSERT_EQ(g_Scene_now, 5);
    show_menu(m_in_game, 5, {67, 76, 85});
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 1);
    expect_arrow_at(widget_plus(76, -1.0f / 3, 0), 0);

    press(m_in_game, 76);
    gf_press_show_hint();
    gf_hint_on_screen_switch(5, g_Scene_now);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 0);
    EXPECT_EQ(g_GS_Changes.m_hint_state, 1);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_FALSE(arrow().visible());
}

TEST_F(Tutorial_test, a_user_who_completed_it_before_sees_only_the_data_exchange_steps)
{
    vx::settings_set_integer("tutorial_shown", 1);
    gf_read_app_switches();
    gf_read_tutorial_step();
    ASSERT_EQ(g_GS_Changes.m_hint_countdown, 9);
    show_menu(m_settings, 23, {163, 216});
    frame();
    press(m_settings, 216);
    frame();
    press(m_settings, 163);
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 0);
    EXPECT_EQ(g_GS_Changes.m_hint_state, 0) << "map hints stay off";
    EXPECT_FALSE(arrow().visible());
}

TEST_F(Tutorial_test, leaving_the_in_game_menu_without_show_hint_goes_back_to_the_menu_button)
{
    start_game();
    g_GS_Changes.m_hint_countdown = 1;
    show_menu(m_in_game, 5, {67, 76, 85});
    frame();
    ASSERT_TRUE(arrow().visible());
    press(m_in_game, 67);
    gf_hint_on_screen_switch(5, 4);
    g_Scene_now = 4;
    frame();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 2);
    const vx::Vec2 menu = world_of(*g_G_Screen_Play.m_buttons[CGameScreen_Play::e_menu]);
    expect_arrow_at({menu.x + 10, menu.y - 10}, -45);
}

TEST_F(Tutorial_test, the_menu_button_step_shows_nothing_where_the_human_cannot_press_it)
{
    struct Case
    {
        const char* name;
        void (*set_up)();
    };
    const Case cases[] = {
        {"online game", [] { g__SW.m_bl_online_game = 1; }},
        {"online set-up", [] { g_new_game_asked_network = 1; }},
        {"map editor", [] { g__ME.m_edit_mode = 1; }},
        {"a bot's turn", [] { gpGI->m_players[0].m_bl_human = false; }},
        {"no game running", [] { g_GS_Changes.m_bl_game_running = 0; }},
    };
    for (const Case& k : cases) {
        start_game();
        gpGI->m_players[0].m_bl_human = true;
        g__SW.m_bl_online_game = 0;
        g_new_game_asked_network = 0;
        g__ME.m_edit_mode = 0;
        k.set_up();
        g_GS_Changes.m_hint_countdown = 2;
        g_Scene_now = 4;
        frame();
        EXPECT_EQ(g_GS_Changes.m_hint_widget, 0) << k.name;
        EXPECT_FALSE(arrow().visible()) << k.name;
    }
    g__SW.m_bl_online_game = 0;
    g_new_game_asked_network = 0;
}

TEST_F(Tutorial_test, a_hidden_or_missing_widget_gives_no_arrow)
{
    g_GS_Changes.m_hint_countdown = 7;
    show_menu(m_main, 1, {56, 52, 23});
    frame();
    ASSERT_TRUE(arrow().visible());
    gf_registered_widget(23)->set_visible(false);
    frame();
    EXPECT_FALSE(arrow().visible());
    show_menu(m_main, 1, {56, 52});
    frame();
    EXPECT_FALSE(arrow().visible());
}

TEST_F(Tutorial_test, the_arrow_is_a_quarter_of_the_window_by_the_second_picture)
{
    // 1000 x 500 over 100 x 200: 0.25 * min(10, 2.5).
    EXPECT_EQ(arrow().parent(), main_scene.get());
    EXPECT_EQ(arrow().local_z(), 9100);
    EXPECT_FALSE(arrow().visible());
    EXPECT_FLOAT_EQ(arrow().scale_x(), 0.625f);
    for (const auto& picture : main_scene->m_p_hint_arrow_touch) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->parent(), &arrow());
        EXPECT_EQ(picture->local_z(), 20);
    }
    set_window({400, 1000});
    gf_hint_arrow_layout();
    EXPECT_FLOAT_EQ(arrow().scale_x(), 1.0f);
    EXPECT_EQ(arrow().children().size(), 2u) << "a second layout makes nothing new";
}

TEST_F(Tutorial_test, the_pulse_over_two_seconds)
{
    struct Case
    {
        int64_t ms;
        float scale_0;
        int opacity_0;
        float scale_1;
        int opacity_1;
    };
    const Case cases[] = {
        {0, 1.2f, 165, 1.0f, 0},       {400, 1.12f, 201, 1.06f, 0},   {500, 1.1f, 210, 1.075f, 72},
        {1000, 1.0f, 255, 1.15f, 255}, {1500, 1.1f, 210, 1.075f, 72}, {2000, 1.2f, 165, 1.0f, 0},
        {2700, 1.06f, 228, 1.105f, 145},
    };
    for (const Case& k : cases) {
        const CHint_arrow_pulse p = gf_hint_arrow_pulse(k.ms);
        EXPECT_NEAR(p.m_scale_0, k.scale_0, 1e-5) << k.ms;
        EXPECT_EQ(p.m_opacity_0, k.opacity_0) << k.ms;
        EXPECT_NEAR(p.m_scale_1, k.scale_1, 1e-5) << k.ms;
        EXPECT_EQ(p.m_opacity_1, k.opacity_1) << k.ms;
    }
}

TEST_F(Tutorial_test, a_shown_arrow_pulses_its_pictures_with_the_engine_clock)
{
    g_GS_Changes.m_hint_countdown = 7;
    show_menu(m_main, 1, {23});
    frame();
    const CHint_arrow_pulse p = gf_hint_arrow_pulse(vx::engine_ms());
    EXPECT_FLOAT_EQ(main_scene->m_p_hint_arrow_touch[0]->scale_x(), p.m_scale_0);
    EXPECT_EQ(main_scene->m_p_hint_arrow_touch[0]->opacity(), p.m_opacity_0);
    EXPECT_FLOAT_EQ(main_scene->m_p_hint_arrow_touch[1]->scale_x(), p.m_scale_1);
    EXPECT_EQ(main_scene->m_p_hint_arrow_touch[1]->opacity(), p.m_opacity_1);
}

} // namespace

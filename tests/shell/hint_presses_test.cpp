// The tutorial's start-up step, the press check, the two hint presses and leaving the in-game menu.
#include "core/core_fixture.h"

#include "platform/engine/settings_store.h"
#include "common/app_switches.h"
#include "shell/bar_presses.h"
#include "dialogs/hint_press_check.h"
#include "shell/hint_presses.h"
#include "shell/hint_settings.h"
#include "shell/settings_keys.h"
#include "common/screens.h"

namespace {

class Hint_presses : public Core_test
{
protected:
    void SetUp() override
    {
        Core_test::SetUp();
        vx::settings_store_open_in_memory();
        g_app_sets_bl__exchange_data_with_Server_allowed = 0;
        g_last_widget_pressed = 0;
        g_Scene_now = 5;
    }
    void TearDown() override
    {
        vx::settings_store_close();
        g_app_sets_bl__exchange_data_with_Server_allowed = 0;
        g_last_widget_pressed = 0;
        g_Scene_now = 0;
        Core_test::TearDown();
    }
    static CGame_Step_Changes& c() { return g_GS_Changes; }
};

TEST_F(Hint_presses, the_start_up_sets_the_tutorial_step_from_the_stored_settings)
{
    struct Case
    {
        int tutorial_shown, asked, allowed;
        int countdown, first_offer;
    };
    const Case cases[] = {
        {0, 1, 0, 7, 1}, // first start, question answered
        {0, 0, 0, 9, 1}, // question never asked, exchange off
        {1, 0, 0, 9, 0}, // whatever "tutorial_shown" holds
        {1, 1, 0, 0, 0},
        {0, 0, 1, 7, 1}, // exchange already allowed: no question
        {5, 1, 0, 0, 0}, // any value but 0 counts as shown
    };
    for (const Case& k : cases) {
        gf_reset_core_globals();
        vx::settings_set_integer("tutorial_shown", k.tutorial_shown);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", k.asked);
        vx::settings_set_integer("exchange_data_with_Server_allowed", k.allowed);
        gf_read_app_switches();
        gf_read_tutorial_step();
        EXPECT_EQ(c().m_hint_countdown, k.countdown) << k.tutorial_shown << k.asked << k.allowed;
        EXPECT_EQ(c().m_bl_first_offer_hint, k.first_offer) << k.tutorial_shown << k.asked << k.allowed;
        EXPECT_EQ(g_app_sets_bl__exchange_data_with_Server_allowed, k.allowed);
    }
}

TEST_F(Hint_presses, the_first_start_up_with_an_empty_store_asks_about_data_exchange)
{
    gf_read_app_switches();
    gf_read_tutorial_step();
    EXPECT_EQ(c().m_hint_countdown, 9);
    EXPECT_EQ(c().m_bl_first_offer_hint, 1);
}

TEST_F(Hint_presses, without_a_store_the_start_up_reads_nothing)
{
    vx::settings_store_close();
    gf_read_app_switches();
    gf_read_tutorial_step();
    EXPECT_EQ(c().m_hint_countdown, 0);
    EXPECT_EQ(c().m_bl_first_offer_hint, 0);
}

TEST_F(Hint_presses, a_press_stores_its_id_and_the_hinted_one_moves_the_tutorial_on)
{
    struct Case
    {
        int hinted, pressed, stored, countdown_after;
    };
    const Case cases[] = {
        {29, 29, 29, 4},   {-1, -1, -1, 4}, {29, 52, 52, 5}, {29, 551, 0, 5},
        {0, 0, 0, 5},      // an unknown widget never matches, not even while nothing is hinted
        {-28, -28, 0, 5},  // no play-bar button has that code
    };
    for (const Case& k : cases) {
        c().m_hint_countdown = 5;
        c().m_hint_widget = k.hinted;
        gf_hint_check_on_widget_press(k.pressed);
        EXPECT_EQ(g_last_widget_pressed, k.stored) << k.pressed;
        EXPECT_EQ(c().m_hint_countdown, k.countdown_after) << k.pressed;
    }
}

TEST_F(Hint_presses, other_presses_leave_hints_alone)
{
    // No tutorial: the check changes nothing, whatever the map hints show.
    c().m_hint_state = 4;
    c().m_hint_widget = -2;
    gf_hint_check_on_widget_press(-2);
    EXPECT_EQ(c().m_hint_state, 4);
    EXPECT_EQ(c().m_hint_widget, -2);
    // A running tutorial keeps its pointer on a press elsewhere.
    c().m_hint_countdown = 3;
    c().m_hint_widget = 157;
    gf_hint_check_on_widget_press(52);
    EXPECT_EQ(c().m_hint_countdown, 3);
    EXPECT_EQ(c().m_hint_widget, 157);
}

TEST_F(Hint_presses, show_hint_at_the_last_tutorial_step_ends_it_and_switches_map_hints_on)
{
    vx::settings_set_integer("tutorial_shown", 0);
    c().m_hint_countdown = 1;
    c().m_hint_widget = 76;
    gf_hint_check_on_widget_press(76);
    gf_press_show_hint();
    EXPECT_EQ(c().m_hint_countdown, 0);
    EXPECT_EQ(c().m_hint_state, 1);
    EXPECT_EQ(c().m_hint_widget, 0);
    EXPECT_EQ(g_Scene_now, 4);
}

TEST_F(Hint_presses, hide_hint_ends_map_hints_and_the_tutorial_and_stores_the_offer)
{
    for (int countdown : {0, 2}) {
        c().m_hint_countdown = countdown;
        c().m_hint_state = 4;
        c().m_hint_widget = -2;
        c().m_bl_first_offer_hint = 1;
        vx::settings_set_integer("tutorial_shown", 0);
        gf_press_hide_hint();
        EXPECT_EQ(c().m_hint_countdown, 0) << countdown;
        EXPECT_EQ(c().m_hint_state, 0) << countdown;
        EXPECT_EQ(c().m_hint_widget, 0) << countdown;
        EXPECT_EQ(c().m_bl_first_offer_hint, 0);
        EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 0), 1);
        EXPECT_EQ(g_Scene_now, 4);
    }
}

TEST_F(Hint_presses, leaving_the_in_game_menu_sends_the_tutorial_back_to_the_menu_button)
{
    struct Case
    {
        int from, to, countdown_after;
    };
    const Case cases[] = {{5, 4, 2}, {5, 1, 2}, {5, 32, 2}, {5, 28, 1}, {5, 36, 1}, {5, 6, 1}, {4, 1, 1}};
    for (const Case& k : cases) {
        c().m_hint_countdown = 1;
        gf_hint_on_screen_switch(k.from, k.to);
        EXPECT_EQ(c().m_hint_countdown, k.countdown_after) << k.from << "->" << k.to;
    }
}

TEST_F(Hint_presses, leaving_the_in_game_menu_with_map_hints_on_asks_for_a_new_search)
{
    for (int state : {0, 4, 5}) {
        c().m_hint_state = state;
        c().m_hint_widget = -2;
        gf_hint_on_screen_switch(5, 4);
        EXPECT_EQ(c().m_hint_state, state == 0 ? 0 : 1) << state;
        EXPECT_EQ(c().m_hint_widget, state == 0 ? -2 : 0) << state;
    }
}

} // namespace

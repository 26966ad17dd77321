/*
 * Calls the game's timer callback by hand over a small two-player map and checks what a tick
 * consumes, draws or puts off. The tests talk to it through globals: the pending tap, the wave's
 * end time, the bot's progress and the draw counter. Within a tick, taps and bot slices come
 * before the map draw, and the draw raises the counter that decides when the next slice is due.
 * Ticks pass a fixed 0.016 s, while waves and the waiting overlay follow the engine clock, which
 * the tests move separately through the driver.
 */
#include "map_renderer_fixture.h"
#include "core/game_info.h"

#include <memory>

namespace {

// The tick over the small map of the renderer tests: player 1 holds row 5 from (4,5), its
// capital, to (8,5) with a unit1 on (6,5); player 2 holds (7,6) to (9,6).
class Tick_test : public Map_renderer_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        for (int x = 4; x <= 8; ++x)
            land(x, 5, 1);
        step().m_step.m_map_units.f_at(4, 5) = EM::e_capital;
        step().m_step.m_map_units.f_at(6, 5) = EM::e_unit1;
        for (int x = 7; x <= 9; ++x)
            land(x, 6, 2);
        can_act(6, 5, 1, 1);
        settle();
        // The tick does nothing without the archive entry that g_current_archive_nr points to, so
        // entry 0 must exist before the first tick below.
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(step().m_step));
        gpGI->m_players[0].m_name = "A";
        gpGI->m_players[1].m_name = "B";
        gpGI->m_max_move_distance = 4;
        g_current_archive_nr = 0;
        g_GS_Changes.m_bl_game_running = 1;
        g_GS_Changes.m_waiting_text = CWaiting_overlay_text();
        tick(); // the first full rebuild
    }
    void TearDown() override
    {
        // The pressed widget and the waiting text are globals; left set, they would reach the next
        // test's ticks.
        g_pSender_for_react.reset();
        g_GS_Changes.m_waiting_text = CWaiting_overlay_text();
        Map_renderer_test::TearDown();
    }
    static void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            g_GS_Changes.on_GSC_Timer(0.016f);
    }
    static void pending_tap(int x, int y)
    {
        g_tapped_new_x_get = x;
        g_tapped_new_y_get = y;
    }
    // A tap counts as pending only while both coordinates are 0 or more, so cell (0,0) would still
    // be a valid tap.
    static bool tap_pending() { return g_tapped_new_x_get >= 0 && g_tapped_new_y_get >= 0; }
    static void bot_thinks(float done, float total)
    {
        gpGI->m_players[0].m_bl_human = false;
        gpGI->m_players[0].m_bot_level = 3;
        g_GS_Changes.m_bl_bot_thinking = 1;
        g_GS_Changes.m_bot_progress_done = done;
        g_GS_Changes.m_bot_progress_total = total;
        g_GS_Changes.m_ai2_step = 1;
    }
    static vx::Node& overlay() { return *g_G_Screen_Map.m_waiting_overlay.m_p_root; }
};

TEST_F(Tick_test, a_pending_tap_reaches_the_tap_machine_once)
{
    pending_tap(6, 5);
    tick();
    EXPECT_FALSE(tap_pending());
    EXPECT_EQ(g_GS_Changes.m_tap_state, 2);
    EXPECT_EQ(g_tapped_new_x, 6);
    // Nothing is pending any more, so this tick must leave the selection as it is; handling the
    // tap twice could change it.
    tick();
    EXPECT_EQ(g_GS_Changes.m_tap_state, 2);
}

TEST_F(Tick_test, a_tap_during_an_animation_ends_it_and_is_dropped)
{
    // The end lies 100 s ahead, so the wave cannot run out by itself and a 0 afterwards means that
    // the tick cut it short.
    g_GS_Changes.m_wave_end_ms = vx::engine_ms() + 100000;
    pending_tap(6, 5);
    tick();
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    EXPECT_FALSE(tap_pending());
    EXPECT_EQ(g_GS_Changes.m_tap_state, 0);
}

TEST_F(Tick_test, while_a_bot_thinks_a_tap_goes_on_even_with_a_wave_playing)
{
    const int64_t wave_end = vx::engine_ms() + 100000;
    g_GS_Changes.m_wave_end_ms = wave_end;
    // A non-zero progress total is enough to count as thinking here; m_bl_bot_thinking is not set.
    // The tap is then taken and the wave keeps its end time.
    g_GS_Changes.m_bot_progress_total = 10;
    pending_tap(6, 5);
    tick();
    EXPECT_FALSE(tap_pending());
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, wave_end);
}

TEST_F(Tick_test, a_tap_waits_while_a_big_redraw_is_pending_or_the_editor_paints)
{
    gf_ask_big_redraw(2);
    pending_tap(6, 5);
    tick();
    EXPECT_TRUE(tap_pending()); // the same tick's draw performs the redraw
    tick();
    EXPECT_FALSE(tap_pending());
    EXPECT_EQ(g_GS_Changes.m_tap_state, 2);

    g__ME.m_bl_in_editor = 1;
    g__ME.m_paint_switch = 1;
    pending_tap(5, 5);
    tick();
    EXPECT_TRUE(tap_pending());
}

TEST_F(Tick_test, an_unconsumed_widget_press_is_dropped_after_the_animation_ends)
{
    // This local pointer keeps the widget alive to the end of the test, so the global reference
    // can expire only by being reset.
    auto widget = std::make_shared<vx::Widget>();
    g_pSender_for_react = widget;
    g_GS_Changes.m_wave_end_ms = vx::engine_ms() + 100000;
    // The first tick spends the press on ending the animation but keeps the reference; the next
    // one finds no use for it and drops it.
    tick();
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    EXPECT_FALSE(g_pSender_for_react.expired());
    tick();
    EXPECT_TRUE(g_pSender_for_react.expired());
}

TEST_F(Tick_test, without_the_archive_entry_the_tick_does_nothing)
{
    gpGI->f_clean__m_p_GSA_archive_();
    pending_tap(6, 5);
    const int draws = g_map_draws.m_count;
    tick();
    EXPECT_TRUE(tap_pending());
    EXPECT_EQ(g_map_draws.m_count, draws);
    EXPECT_EQ(g_GS_Changes.m_bl_GSC_Timer_idle, 1);
}

TEST_F(Tick_test, the_map_is_drawn_only_under_the_map_screens)
{
    // Counted relative to this value, since the tick in SetUp has already drawn.
    const int draws = g_map_draws.m_count;
    tick();
    EXPECT_EQ(g_map_draws.m_count, draws + 1);
    g_Scene_now = 3;
    tick();
    EXPECT_EQ(g_map_draws.m_count, draws + 1);
}

TEST_F(Tick_test, a_bot_slice_runs_on_the_ninth_draw_and_not_before)
{
    bot_thinks(1, 10);
    g_map_draws.m_count = 8;
    tick(); // no slice at 8; the draw makes it 9
    EXPECT_EQ(g_map_draws.m_count, 9);
    tick(); // the slice resets the count, the draw adds one
    EXPECT_EQ(g_map_draws.m_count, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_bot_slice_idle, 1);
}

TEST_F(Tick_test, no_slice_while_the_game_start_is_pending_nor_for_a_human_without_a_hint_search)
{
    bot_thinks(1, 10);
    g_GS_Changes.m_bl_game_start_pending = 1;
    // At 9 a slice would be due. Going on to 10 and 11 instead of falling back to 1 shows that
    // none ran, first because of the pending start and then because the player is human. The hint
    // state alone then lets the overdue slice run.
    g_map_draws.m_count = 9;
    tick();
    EXPECT_EQ(g_map_draws.m_count, 10);

    g_GS_Changes.m_bl_game_start_pending = 0;
    g_GS_Changes.m_bl_bot_thinking = 0;
    gpGI->m_players[0].m_bl_human = true;
    tick();
    EXPECT_EQ(g_map_draws.m_count, 11);
    g_GS_Changes.m_hint_state = 2;
    tick();
    EXPECT_EQ(g_map_draws.m_count, 1);
}

TEST_F(Tick_test, the_waiting_overlay_shows_after_three_seconds_of_thinking)
{
    bot_thinks(5, 10);
    // The thinking time is measured from this tick, so the overlay must still be hidden.
    tick();
    EXPECT_FALSE(overlay().visible());
    m_driver->step(1, 3000);
    tick();
    EXPECT_TRUE(overlay().visible());
    EXPECT_NE(g_G_Screen_Map.m_waiting_overlay.m_p_label->text().find("A"), std::string::npos);
    // 5 of 10 is 50 percent. Matching up to the point leaves the number of decimals open.
    EXPECT_NE(g_GS_Changes.m_waiting_text.m_shown.find("50."), std::string::npos) << g_GS_Changes.m_waiting_text.m_shown;
}

TEST_F(Tick_test, the_waiting_overlay_never_first_shows_near_the_end_nor_at_zero_of_zero)
{
    // At 90 percent the end is near, so even three seconds of thinking must not bring up an
    // overlay that was not showing yet.
    bot_thinks(9, 10);
    tick();
    m_driver->step(1, 3000);
    tick();
    EXPECT_FALSE(overlay().visible());
    // With a total of 0 there is no share to compute, so no text may be prepared either. The text
    // state is renewed below to keep the first half of the test out of this check.
    bot_thinks(0, 0);
    g_GS_Changes.m_waiting_text = CWaiting_overlay_text();
    m_driver->step(1, 3000);
    tick();
    EXPECT_FALSE(overlay().visible());
    EXPECT_TRUE(g_GS_Changes.m_waiting_text.m_pending.empty());
}

} // namespace

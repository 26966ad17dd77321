#include "map_renderer_fixture.h"
#include "core/game_info.h"

namespace {

// A human turn played by touches through the frame loop: the scroller tells the tap from a drag,
// the picked cell becomes the pending tap, and the tick hands it on and draws.
class Turn_by_touches_test : public Map_renderer_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        for (int x = 4; x <= 8; ++x)
            land(x, 5, 1);
        step().m_step.m_map_units.f_at(4, 5) = EM::e_capital;
        step().m_step.m_map_units.f_at(6, 5) = EM::e_unit1;
        for (int x = 7; x <= 10; ++x)
            land(x, 6, 2);
        step().m_step.m_map_units.f_at(10, 6) = EM::e_capital;
        can_act(6, 5, 1, 1);
        settle();
        gpGI->m_players.resize(2);
        gpGI->m_players_Q = 2;
        gpGI->m_players[0].m_ally_nr = gpGI->m_players[1].m_ally_nr = 0;
        gpGI->m_players[1].m_bl_human = false;
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(step().m_step));
        gpGI->m_max_move_distance = 4;
        g_current_archive_nr = 0;
        g_GS_Changes.m_bl_game_running = 1;
        gpSE->reset__m_viewRect(0, 0, 16, 10); // about 60 pixels per world unit
        frames(3);
    }
    // One frame: the engine's step, then the controller's tick.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_driver->step(1, 16);
            g_GS_Changes.on_GSC_Timer(0.016f);
        }
    }
    // A touch down and up on the cell's centre, as the main scene hands it to the scroller.
    void touch_cell(int x, int y)
    {
        const auto c = CGameScreen_Map::f_cell_centre(x, y);
        const float px = float(gpSE->scr_from_real_x(c[0]));
        const float py = float(gpSE->scr_from_real_y(c[1]));
        gpSE->multitouchPressEvent(px, py, 1);
        float wx = 0, wy = 0;
        ASSERT_TRUE(gpSE->multitouchReleaseEvent(px, py, 1, wx, wy, true));
        const auto cell = g_G_Screen_Map.f_cell_pos_from_screen_pos(wx, wy);
        g_tapped_new_x_get = int(cell[0]);
        g_tapped_new_y_get = int(cell[1]);
        frames(1);
    }
    // Lets the move's animation play out and the map redraw.
    void settle_frames() { frames(120); }
};

TEST_F(Turn_by_touches_test, select_move_and_end_the_turn)
{
    touch_cell(6, 5);
    EXPECT_EQ(g_GS_Changes.m_tap_state, 2);
    EXPECT_EQ(g_G_Screen_Map.m_selected_unit_cell.x, 6);
    EXPECT_TRUE(g_G_Screen_Map.f_is_tile_TO__is_hightlited(7, 6));

    touch_cell(7, 6);
    settle_frames();
    const CGame_Step_Full& now = g_GS_Changes.m_steps_history[g_change_nr_current_A];
    EXPECT_EQ(now.m_step.m_map_units.f_at(7, 6), EM::e_unit1);
    EXPECT_EQ(now.m_step.m_map_color.f_at(7, 6), 1);
    EXPECT_EQ(g_GS_Changes.m_tap_state, 0);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    // The drawn map shows the soldier on its new tile and no longer on the old one.
    EXPECT_NE(picture_of(CGameScreen_Map::e_layer_units, 7, 6), "none");
    EXPECT_EQ(picture_of(CGameScreen_Map::e_layer_units, 6, 5), "none");

    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 2);
    // The bot thinks in the tick's slices, its moves replay, and the turn comes back.
    settle_frames();
    EXPECT_EQ(g_current_Player_nr, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_bot_thinking, 0);
}

} // namespace

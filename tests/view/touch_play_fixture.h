#pragma once
// Games played through the frame loop on the renderer's small map: player 1 holds row 5 from
// its capital (4,5) to (8,5) with a soldier on (6,5), player 2 (a bot) holds row 6 from (7,6)
// to its capital (10,6). Touches go through the main scene's touch handlers, the picked
// cell becomes the pending tap, and each frame runs the engine and then the controller's tick.
#include "map_renderer_fixture.h"
#include "core/game_info.h"

class Touch_play_test : public Map_renderer_test
{
protected:
    // Paints the two players' land; `extra_land` runs before the provinces are built, for a test's
    // own tiles.
    template <typename Extra_land>
    void set_up_two_players(Extra_land extra_land)
    {
        for (int x = 4; x <= 8; ++x)
            land(x, 5, 1);
        step().m_step.m_map_units.f_at(4, 5) = EM::e_capital;
        step().m_step.m_map_units.f_at(6, 5) = EM::e_unit1;
        for (int x = 7; x <= 10; ++x)
            land(x, 6, 2);
        step().m_step.m_map_units.f_at(10, 6) = EM::e_capital;
        extra_land();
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
    }
    // Shows the map at about 60 pixels per world unit and lets the first frames draw it.
    void show_map()
    {
        gpSE->reset__m_viewRect(0, 0, 16, 10);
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
    // A touch down and up on the cell's centre through the main scene's handlers, then one frame.
    void touch_cell(int x, int y)
    {
        const auto c = CGameScreen_Map::f_cell_centre(x, y);
        const vx::Vec2 p{float(gpSE->scr_from_real_x(c[0])), float(gpSE->scr_from_real_y(c[1]))};
        const std::vector<vx::Touch> touch{vx::Touch{1, p, p, p}};
        m_main_scene->onTouchesBegan(touch);
        m_main_scene->onTouchesEnded(touch);
        ASSERT_GE(g_tapped_new_x_get, 0);
        frames(1);
    }
};

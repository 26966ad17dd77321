#include "touch_play_fixture.h"

namespace {

// A human turn played by touches through the frame loop: the scroller tells the tap from a drag,
// the picked cell becomes the pending tap, and the tick hands it on and draws.
class Turn_by_touches_test : public Touch_play_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        set_up_two_players([] {});
        show_map();
    }
    // Lets the move's animation play out and the map redraw.
    void settle_frames() { frames(120); }
};

TEST_F(Turn_by_touches_test, select_move_and_end_the_turn)
{
    touch_cell(6, 5);
    EXPECT_EQ(g_GS_Changes.m_tap_state, 2);
    EXPECT_EQ(g_map_marks.m_selected_unit_cell.x, 6);
    EXPECT_TRUE(g_map_marks.f_is_tile_TO__is_hightlited(7, 6));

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

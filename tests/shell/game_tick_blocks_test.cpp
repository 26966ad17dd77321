// The main tick's game blocks in a game played through the frame loop: a human's automatic moves
// and the end-turn button's turn pass.
#include "shell/game_tick_blocks.h"
#include "view/touch_play_fixture.h"

namespace {

class Game_tick_blocks_test : public Touch_play_test
{
protected:
    void SetUp() override
    {
        Touch_play_test::SetUp();
        // Land without an owner beside the human's row, for the soldier to grab.
        set_up_two_players([] {
            for (int x = 4; x <= 6; ++x)
                land(x, 6, E_map_color::e_no_owner);
        });
        show_map();
        // The controller starts with the stop kind running; the first tick clears it.
        tick_frames(1);
        ASSERT_EQ(g_GS_Changes.m_auto_move_kind_running, 0);
    }
    // A frame as the main tick runs it: the engine, the automatic moves, the controller and the pass.
    void tick_frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_driver->step(1, 16);
            gf_tick_human_automatic_moves();
            gf_tick_controller_and_turn_pass(0.016f);
        }
    }
    static int units_moved_since(int record) { return g_change_nr_current_O - record; }
};

TEST_F(Game_tick_blocks_test, AutomaticMovesRunToTheirEndAndReplayAsOneWave)
{
    const int record = g_change_nr_current_O;
    g_GS_Changes.m_auto_move_kind_asked = 4;
    tick_frames(1);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_running, 4);
    EXPECT_EQ(g_GS_Changes.m_replay_from_change, record);
    for (int i = 0; i < 200 && g_GS_Changes.m_auto_move_kind_running != 0; ++i)
        tick_frames(1);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_running, 0);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 0);
    EXPECT_GT(units_moved_since(record), 0);
    // The kind is remembered as done for the player's land.
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values[4], 3);
    tick_frames(120);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    EXPECT_EQ(g_current_Player_nr, 1) << "automatic moves never end the turn";
}

TEST_F(Game_tick_blocks_test, StopForgetsTheRunningKindAndStillReplaysWhatWasDone)
{
    g_GS_Changes.m_auto_move_kind_asked = 1;
    tick_frames(1);
    ASSERT_EQ(g_GS_Changes.m_auto_move_kind_running, 1);
    g_GS_Changes.f_current_step()->m_auto_move_values[1] = 2;
    g_GS_Changes.m_auto_move_kind_asked = 6;
    tick_frames(1);
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_auto_move_values[1], 0);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 0);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_running, 0);
}

TEST_F(Game_tick_blocks_test, StopWithoutRunningMovesWaitsForTheNextRequest)
{
    g_GS_Changes.m_auto_move_kind_asked = 6;
    tick_frames(3);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 6);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_running, 0);
}

TEST_F(Game_tick_blocks_test, EndTurnDuringAutomaticMovesWaitsForThemAndPassesOnce)
{
    g_GS_Changes.m_auto_move_kind_running = 1;
    g_GS_Changes.m_auto_move_kind_asked = 1;
    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.m_auto_move_kind_asked = 1;
    tick_frames(1);
    EXPECT_EQ(g_current_Player_nr, 1) << "the pass waits while automatic moves run";
    EXPECT_EQ(g_GS_Changes.m_bl_pass_asked, 1);
    g_GS_Changes.m_auto_move_kind_asked = 0;
    tick_frames(1);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_asked, 0);
    EXPECT_EQ(g_current_Player_nr, 2);
    // The bot's turn plays out and hands the turn back exactly once.
    tick_frames(200);
    EXPECT_EQ(g_current_Player_nr, 1);
    EXPECT_EQ(g_GS_Changes.m_bl_pass_after_animation, 0);
}

} // namespace

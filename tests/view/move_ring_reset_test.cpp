// The move ring of a selected soldier leaves with the selection: after an undo, and when the turn
// passes through a bot's turn back to the human.
#include "touch_play_fixture.h"

namespace {

class Move_ring_reset_test : public Touch_play_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        set_up_two_players([] {
            step().m_step.m_map_units.f_at(8, 5) = EM::e_unit1;
            can_act(8, 5, 1, 1);
        });
        show_map();
    }
    static bool ring_shown() { return g_G_Screen_Map.m_p_move_range_node->visible(); }
};

TEST_F(Move_ring_reset_test, AnUndoTakesTheRingOfTheSelectedSoldierAway)
{
    touch_cell(6, 5);
    touch_cell(7, 6); // the first soldier moves
    frames(120);
    touch_cell(8, 5);
    ASSERT_EQ(g_GS_Changes.m_tap_state, 2);
    ASSERT_TRUE(ring_shown());

    ASSERT_TRUE(g_GS_Changes.f_undo_last_command());
    frames(120);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    EXPECT_FALSE(ring_shown());
}

TEST_F(Move_ring_reset_test, TheRingIsGoneWhenTheTurnComesBack)
{
    touch_cell(6, 5);
    ASSERT_TRUE(ring_shown());

    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);
    // While the bot thinks the map's draw waits; the turn comes back.
    for (int i = 0; i < 300 && g_current_Player_nr == 2; ++i)
        frames(1);
    ASSERT_EQ(g_current_Player_nr, 1);
    frames(2);
    EXPECT_FALSE(ring_shown()) << "in the human's next turn";
}

} // namespace

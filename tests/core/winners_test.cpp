/*
 * Checks how f_check_for_loosers ends a game by the capitals left on the map: who drops out, what
 * the winner text says and which scene follows. The fixture sets up three players without
 * alliances, a fake clock and scene 4. A test may change alliances or flags, paints the remaining
 * capitals with capitals(), which also settles the map, and then runs the check.
 */
#include "command_fixture.h"
#include "common/screens.h"
#include "core/pending_input.h"
#include "core/timed_game.h"
#include "platform/engine/clock.h"

namespace {

// Three players; each test paints the capitals that remain.
class Winners : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        gpGI->m_players.resize(3);
        gpGI->m_players_Q = 3;
        for (int i = 0; i < 3; ++i) {
            gpGI->m_players[i].m_ally_nr = 0;
            gpGI->m_players[i].m_name = "P" + std::to_string(i + 1);
        }
        // The clock has to be in place before the start time is read, so that both ends of the
        // game time come from it. TearDown takes it out again because m_clock dies with the
        // fixture.
        vx::set_clock(&m_clock);
        g_GS_Changes.m_game_start_ms = vx::engine_ms();
        g_Scene_now = 4;
    }
    void TearDown() override
    {
        vx::set_clock(nullptr);
        g_Scene_now = 0;
        Command_test::TearDown();
    }
    // Gives each listed owner a two-tile province, three columns apart so that they do not touch:
    // {1, 2} makes (4,5) with (4,6) and (7,5) with (7,6).
    static void capitals(std::initializer_list<int> owners)
    {
        int x = 4;
        for (const int o : owners) {
            land(x, 5, o, EM::e_capital);
            land(x, 6, o);
            x += 3;
        }
        settle();
    }
    vx::FakeClock m_clock;
};

TEST_F(Winners, the_last_capital_holder_wins_with_the_statistics)
{
    capitals({1});
    now().m_step.m_units_created = 4;
    m_clock.advance(187000);
    // Static, so that the lambda can reach it without a capture; it is cleared because it outlives
    // a run of the test.
    static std::vector<bool> decided;
    decided.clear();
    g_p_timed_game_decided = [](bool won) { decided.push_back(won); };
    g_GS_Changes.f_check_for_loosers(true);
    g_p_timed_game_decided = nullptr;
    EXPECT_FALSE(g_GS_Changes.m_bl_game_running);
    EXPECT_FALSE(gpGI->m_players[1].m_bl_in_game);
    EXPECT_FALSE(gpGI->m_players[2].m_bl_in_game);
    EXPECT_EQ(g_GS_Changes.m_bl_won_by_local_human, 1);
    const std::string& text = g_GS_Changes.m_s_winners_text;
    EXPECT_EQ(text.rfind("You are the winner! \n\n\nGame statistics:\n\nTurns done:   1\nUnits created:  4\n", 0), 0u) << text;
    // The clock was moved on by 187000 ms, which is 187 s or 3 minutes and 7 seconds.
    EXPECT_NE(text.find("Game Time:  3:07"), std::string::npos) << text;
    EXPECT_EQ(g_Scene_now, 16);
    EXPECT_EQ(decided, std::vector<bool>{true}) << "the timed game booked as won";
}

TEST_F(Winners, a_winner_who_is_not_the_one_local_human_is_named)
{
    capitals({2});
    g_GS_Changes.f_check_for_loosers(true);
    EXPECT_EQ(g_GS_Changes.m_bl_won_by_local_human, 0);
    EXPECT_EQ(g_GS_Changes.m_s_winners_text.rfind("Player “P2” is the winner! \n\n\n", 0), 0u) << g_GS_Changes.m_s_winners_text;
}

// Player 3 has an alliance of its own but no capital, so players 1 and 2 are left as one side and
// both are named.
TEST_F(Winners, the_last_alliance_alive_wins_together)
{
    gpGI->m_players[0].m_ally_nr = 1;
    gpGI->m_players[1].m_ally_nr = 1;
    gpGI->m_players[2].m_ally_nr = 3;
    capitals({1, 2});
    g_GS_Changes.f_check_for_loosers(true);
    EXPECT_FALSE(gpGI->m_players[2].m_bl_in_game);
    EXPECT_EQ(g_GS_Changes.m_s_winners_text.rfind("Players \n“P1”, \n“P2”  \n are the winners! ", 0), 0u)
        << g_GS_Changes.m_s_winners_text;
    EXPECT_EQ(g_GS_Changes.m_bl_won_by_local_human, 1);
}

TEST_F(Winners, no_end_while_two_sides_hold_capitals_and_a_frozen_end_shows_nothing)
{
    capitals({1, 2, 3});
    g_GS_Changes.f_check_for_loosers(true);
    EXPECT_TRUE(g_GS_Changes.m_bl_game_running);
    EXPECT_TRUE(g_GS_Changes.m_s_winners_text.empty());

    SetUp();
    capitals({1, 2});
    g_GS_Changes.m_bl_game_running_stat = 1;
    g_GS_Changes.f_check_for_loosers(true);
    EXPECT_TRUE(g_GS_Changes.m_bl_game_running) << "alliance 0 keeps nothing alive: two colours remain";
    EXPECT_FALSE(gpGI->m_players[2].m_bl_in_game);

    SetUp();
    capitals({1});
    // One capital holder would end the game, but with this flag set the check leaves it running,
    // writes no text, stays in scene 4 and clears the flag.
    g_GS_Changes.m_bl_game_running_stat = 1;
    g_tapped_new_x_get = 6;
    g_tapped_new_y_get = 5;
    g_tapped_new_x = 7;
    g_tapped_new_y = 5;
    g_GS_Changes.f_check_for_loosers(false);
    EXPECT_EQ(g_tapped_new_x_get, -1) << "the frozen game drops the pending tap";
    EXPECT_EQ(g_tapped_new_y_get, -1);
    EXPECT_EQ(g_tapped_new_x, 7) << "the tap machine's tile is the selection's";
    EXPECT_TRUE(g_GS_Changes.m_bl_game_running);
    EXPECT_EQ(g_GS_Changes.m_bl_game_running_stat, 0);
    EXPECT_TRUE(g_GS_Changes.m_s_winners_text.empty());
    EXPECT_EQ(g_Scene_now, 4);
}

} // namespace

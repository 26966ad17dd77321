/*
 * Runs turn starts and turn passes on a small two-player map and checks what they leave in the
 * global game state. The tests share g_GS_Changes, gpGI and g_current_Player_nr; a test paints its
 * tiles, calls settle(), and only then sets the money and starts or passes a turn. start_turn_of
 * goes straight into the turn start, while f_current_Player_Turn__pass also picks the next player
 * and moves the game turn on. The later tests change the player records to bring in bots, players
 * out of the game and online play.
 */
#include "command_fixture.h"
#include "core/scan_band.h"

namespace {

// Two local humans. Player 1: row 5 from (4,5), its capital, to (8,5). Player 2: capital (10,6),
// a unit2 on (11,6) and a unit1 on (12,6): net income 1 - 5 - 1 = -5.
class Turns : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        two_humans_with_capitals();
        land(11, 6, 2, EM::e_unit2);
        land(12, 6, 2, EM::e_unit1);
        settle();
    }
    // Sets the number of the archive entry alone. The snapshot keeps its own m_turn_nr, so the
    // online tests check the two separately.
    static void turn_nr(int n) { gpGI->m_p_GSA_archive[0]->m_turn_nr = n; }
    // Names the player first, because the start call takes no player and works on the current one.
    static void start_turn_of(int player)
    {
        g_current_Player_nr = player;
        g_GS_Changes.f_current_Player_Turn__start__for_locals_only(true);
    }
};

// One row of the upkeep table; starves says that both units of player 2 become graves.
struct Upkeep_case
{
    const char* name;
    int turn, money_before, money_after;
    bool starves;
};

TEST_F(Turns, income_upkeep_and_starvation_at_the_owners_turn_start)
{
    // With an income of -5, money 9 ends at 4 and money 5 ends at exactly 0, which is still
    // enough. Money 3 would end at -2, so it is set to 0 and the units starve. Turn 0 leaves the 9
    // alone, yet 3 still starves there: skipping the first income does not skip the bankruptcy.
    const Upkeep_case cases[] = {
        {"first game turn: no income", 0, 9, 9, false},
        {"later turns pay the net income", 1, 9, 4, false},
        {"money 5 and income -5 is not bankrupt", 1, 5, 0, false},
        {"money 3 and income -5 starves", 1, 3, 0, true},
        {"bankrupt in the first game turn too", 0, 3, 0, true},
    };
    for (const Upkeep_case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The sums in the table hold only for this income, so a changed map stops the test here.
        ASSERT_EQ(province(10, 6).m_net_income, -5);
        money(10, 6, c.money_before);
        turn_nr(c.turn);
        start_turn_of(2);
        EXPECT_EQ(province(10, 6).m_money, c.money_after);
        EXPECT_EQ(unit_on(11, 6), c.starves ? EM::e_grave : EM::e_unit2);
        EXPECT_EQ(unit_on(12, 6), c.starves ? EM::e_grave : EM::e_unit1);
        EXPECT_EQ(now().m_step.m_units_starved, c.starves ? 2 : 0);
        EXPECT_EQ(now().m_units_able_to_act.size(), c.starves ? 0u : 2u);
        TearDown();
    }
    // The loop ends with a TearDown and the test framework calls another one after the body, so
    // the fixture is set up once more for it.
    SetUp();
}

// The 50 money keeps player 2's main province from starving, so the one unit counted is the
// soldier on the lone tile (4,8). Its new grave must still be a grave afterwards: only the grave
// that stood there before the turn start becomes a plant.
TEST_F(Turns, graves_become_plants_and_soldiers_outside_a_province_starve)
{
    land(13, 6, 2, EM::e_grave);
    land(4, 8, 2, EM::e_unit1);
    settle();
    money(10, 6, 50);
    start_turn_of(2);
    EXPECT_EQ(unit_on(13, 6), EM::e_zombi1);
    EXPECT_EQ(unit_on(4, 8), EM::e_grave);
    EXPECT_EQ(now().m_step.m_units_starved, 1);
}

// A soldier on a tile of the whole-map scan that lies outside the playable area belongs to no rule:
// it gets no moves, so no save lists it as able to act.
TEST_F(Turns, a_soldier_outside_the_playable_area_gets_no_moves)
{
    const int y = 5;
    // The first column of the scan in row 5 is 3, right beside the capital on (4,5). The three
    // assertions hold this position fast, as the test would prove nothing on a playable tile.
    const int x = gf_scan_band_first(y);
    ASSERT_TRUE(gf_in_scan_band(x, y));
    ASSERT_FALSE(CMap::f_is_playable(x, y));
    ASSERT_EQ(x + 1, 4) << "next to the capital's row";
    now().m_step.m_map_color.f_at(x, y) = 1;
    now().m_step.m_map_units.f_at(x, y) = EM::e_unit1;
    // The soldier on (5,5) is the control: it shows that the turn start did give out moves.
    land(5, 5, 1, EM::e_unit1);
    settle();
    start_turn_of(1);
    EXPECT_TRUE(now().m_units_able_to_act.count(CBPT(5, 5)));
    EXPECT_FALSE(now().m_units_able_to_act.count(CBPT(x, y)));
}

// Both provinces get 50 money, so a lack of money cannot be what keeps the lone capital on (4,8)
// out of the buyers; the rule alone decides.
TEST_F(Turns, one_tile_capitals_buy_only_under_their_rule)
{
    for (const bool rule_on : {false, true}) {
        SCOPED_TRACE(rule_on);
        SetUp();
        rule(e_rule_one_tile_province_units, rule_on);
        land(4, 8, 2, EM::e_capital);
        settle();
        money(4, 8, 50);
        money(10, 6, 50);
        start_turn_of(2);
        EXPECT_EQ(now().m_capitals_able_to_buy.count(CBPT(4, 8)), rule_on ? 1u : 0u);
        TearDown();
    }
    SetUp();
}

TEST_F(Turns, hotseat_pass_collapses_the_history_and_starts_the_next_human)
{
    money(4, 5, 50);
    g_current_Player_nr = 1;
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5));
    ASSERT_TRUE(cmd(EM::e_unit1, 7, 5));
    ASSERT_TRUE(g_GS_Changes.f_undo_last_command());
    // This call asks for the pass; the test then carries it out itself with the next call.
    g_GS_Changes.f_pass_the_turn();
    EXPECT_TRUE(g_GS_Changes.m_bl_pass_asked);
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 2);
    // One snapshot at index 0 is left, so the new player has nothing to undo and cannot reach into
    // the turn before.
    EXPECT_EQ(g_GS_Changes.m_steps_history.size(), 1u);
    EXPECT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(g_change_nr_current_O, 0);
    EXPECT_EQ(unit_on(6, 5), EM::e_unit1);
    EXPECT_EQ(unit_on(7, 5), EM::e_empty) << "the undone command is gone";
    EXPECT_EQ(now().m_units_able_to_act.size(), 2u);
    EXPECT_FALSE(g_GS_Changes.f_undo_last_command());
}

TEST_F(Turns, a_bot_turn_gets_two_equal_snapshots_to_work_on)
{
    gpGI->m_players[1].m_bl_human = false;
    g_current_Player_nr = 1;
    money(4, 5, 50);
    ASSERT_TRUE(cmd(EM::e_unit1, 6, 5));
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 2);
    ASSERT_EQ(g_GS_Changes.m_steps_history.size(), 2u);
    EXPECT_EQ(g_change_nr_current_A, 1);
    EXPECT_EQ(g_change_nr_current_O, 1);
    EXPECT_TRUE(gf_same_snapshot(g_GS_Changes.m_steps_history[0], g_GS_Changes.m_steps_history[1]));
    // Two equal snapshots could both be stale, so this also checks that they hold the unit bought
    // just before the pass.
    EXPECT_EQ(g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(6, 5), EM::e_unit1);
}

TEST_F(Turns, player_one_out_of_the_game_still_starts_each_game_turn_and_nothing_else)
{
    // Player 1, a local bot without a capital, is out; players 2 and 3 are humans.
    gpGI->m_players.resize(3);
    // m_players_Q is a separate count and has to be set along with the size of the vector.
    gpGI->m_players_Q = 3;
    gpGI->m_players[0].m_bl_human = false;
    gpGI->m_players[0].m_bl_in_game = false;
    gpGI->m_players[2].m_bl_human = true;
    unit(4, 5, EM::e_empty);
    land(4, 8, 3, EM::e_capital);
    land(5, 8, 3);
    settle();
    turn_nr(3);
    g_current_Player_nr = 3;
    // Going from player 3 to player 2 wraps past player 1, so the turn number rises from 3 to 4
    // although player 1 is skipped. The second pass, from 2 to 3, does not wrap and leaves it at
    // 4.
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 2);
    EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 4);
    EXPECT_EQ(g_GS_Changes.m_steps_history.size(), 1u) << "no bot turn was set up for player 1";
    EXPECT_EQ(g_change_nr_current_A, 0);
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 3);
    EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 4);
}

TEST_F(Turns, online_every_device_counts_an_absent_player_ones_game_turn_and_the_fastest_grows_the_plants)
{
    gf_online_turn().m_bl_online_game = 1;
    gpGI->m_players.resize(3);
    gpGI->m_players_Q = 3;
    gpGI->m_players[0].m_bl_in_game = false;
    gpGI->m_players[1].m_bl_local = false;
    gpGI->m_players[2].m_bl_human = true;
    unit(4, 5, EM::e_empty);
    land(4, 8, 3, EM::e_capital);
    land(5, 8, 3);
    settle();
    for (const bool fastest : {false, true}) {
        SCOPED_TRACE(fastest);
        g__TD__I_am_the_fastest_participant = fastest;
        // The second round starts from the same state: a grave again, turn 3 and player 3 to pass.
        // Only the flag differs, and the grave is gone afterwards only when it is set.
        land(6, 8, 3, EM::e_grave);
        turn_nr(3);
        g_current_Player_nr = 3;
        g_GS_Changes.f_current_Player_Turn__pass(true);
        EXPECT_EQ(g_current_Player_nr, 2);
        // Received turns are matched by turn number, so it must agree on every device.
        EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 4);
        EXPECT_EQ(step().m_step.m_turn_nr, 4);
        EXPECT_EQ(step().m_step.m_map_units.f_at(6, 8) == EM::e_grave, !fastest);
        EXPECT_GT(gf_online_turn().m_ms_turn_deadline, gf_online_turn().m_ms_turn_start);
    }
    // The flag is a global and would otherwise outlive this test.
    g__TD__I_am_the_fastest_participant = false;
}

// Player 1 is in the game but not local. The wrap from 2 to 1 counts the turn here, while the
// grave on (13,6) has to stay as it is.
TEST_F(Turns, online_a_remote_player_ones_game_turn_is_counted_here_and_its_plants_come_with_its_turn)
{
    gf_online_turn().m_bl_online_game = 1;
    gpGI->m_players[0].m_bl_local = false;
    land(13, 6, 2, EM::e_grave);
    settle();
    turn_nr(3);
    g_current_Player_nr = 2;
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g_current_Player_nr, 1);
    EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 4);
    EXPECT_EQ(step().m_step.m_turn_nr, 4);
    EXPECT_EQ(unit_on(13, 6), EM::e_grave);
}

// The time left a stand-in play bar was last told; below -1 when it was not told.
int s_time_left_shown = -2;

TEST_F(Turns, the_time_left_goes_to_the_play_bar_and_a_local_turns_pass_empties_it)
{
    g_GS_Changes.f_time_left_update(125); // no play bar: nothing happens
    g_bar_hooks.m_show_time_left = [](int seconds) { s_time_left_shown = seconds; };
    for (const int seconds : {125, 0, -1}) {
        g_GS_Changes.f_time_left_update(seconds);
        EXPECT_EQ(s_time_left_shown, seconds);
    }
    // The loop above ended with -1, so another value is shown first; otherwise the last check
    // would hold without the pass doing anything.
    g_GS_Changes.f_time_left_update(30);
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(s_time_left_shown, -1);
    g_bar_hooks.m_show_time_left = nullptr;
}

// The border is put back before the second call, so that both calls have to empty the map by
// themselves.
TEST_F(Turns, the_turn_end_and_the_wave_clean_leave_no_changing_borders)
{
    const auto some_border = [] { g_map_marks.m_changing_borders[CBPT(5, 5)] = CMap_marks::CBorder_change{1, 2, 0}; };
    some_border();
    g_GS_Changes.f_cells_View_changes_Micro_arr___wave_current_____clean();
    EXPECT_TRUE(g_map_marks.m_changing_borders.empty());
    some_border();
    g_GS_Changes.f_current_Player_Turn__end__for_locals_only(1);
    EXPECT_TRUE(g_map_marks.m_changing_borders.empty());
}

// While the start is pending, the pass must keep player 1 as the current player instead of going
// on to player 2, and the turn number must stay 0.
TEST_F(Turns, set_up_then_first_pass_starts_player_one_without_income)
{
    g_GS_Changes.m_bl_game_start_pending = 1;
    g_current_Player_nr = 1;
    money(4, 5, 7);
    g_GS_Changes.f_current_Player_Turn__pass(false);
    g_GS_Changes.m_bl_game_start_pending = 0;
    EXPECT_EQ(g_current_Player_nr, 1);
    EXPECT_EQ(g_GS_Changes.m_anim_base_ms_human, 2000);
    EXPECT_EQ(gpGI->m_p_GSA_archive[0]->m_turn_nr, 0);
}

} // namespace

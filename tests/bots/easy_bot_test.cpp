/*
 * Plays turns of the level-1 bot on a small hand-built map, then checks the tiles, the money and
 * the step counter m_ai2_step. SetUp lays the land and makes player 2 the bot; a test edits tiles
 * or money and starts the turn. f_make_bot_move_Start opens the turn and repeated Continue calls
 * advance it until the counter is back at 0. The merge and hint tests write the counter after the
 * start to enter at a chosen phase.
 */
#include "../core/small_map_fixture.h"

#include <cstdlib>

namespace {

// Player 2, a level-1 bot, owns row 4 from its capital at (5,4) to (9,4); one "unit1" stands at (6,4).
class Easy_bot_test : public Small_map_test
{
protected:
    void SetUp() override
    {
        Small_map_test::SetUp();
        for (int x = 5; x <= 9; ++x)
            land(x, 4, 2);
        land(5, 4, 2, EM::e_capital);
        land(6, 4, 2, EM::e_unit1);
        settle();
        g_current_Player_nr = 2;
        gpGI->f_player(2)->m_bl_human = false;
        gpGI->f_player(2)->m_bot_level = 1;
        gpGI->m_soldier_types = {EM::e_unit1, EM::e_unit2, EM::e_unit3, EM::e_unit4};
        can_act(6, 4, 1, 1);
        // The bot chooses at random: every test starts from the same draws.
        std::srand(1);
    }
    // The limit of 20 calls keeps a turn that never gets back to step 0 from hanging the run; the
    // result is then false.
    static bool play_turn()
    {
        g_GS_Changes.f_collapse_history_to_bot_turn_start();
        g_GS_Changes.f_make_bot_move_Start();
        for (int i = 0; i < 20 && g_GS_Changes.m_ai2_step != 0; ++i)
            g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
        return g_GS_Changes.m_ai2_step == 0;
    }
    static int unit_at(int x, int y) { return g_GS_Changes.f_get_unit_type__on_map(x, y); }
    // A province is keyed by its capital's tile, x in the high byte and y in the low one: 5 * 256
    // + 4 = 1284.
    static constexpr uint16_t k_capital_id = 5 * 256 + 4;
    // The province's money, with its capital among those able to buy.
    static void set_money(int m)
    {
        step().m_countries_list.at(k_capital_id).m_money = m;
        step().m_capitals_able_to_buy.insert(CBPT(5, 4));
    }
};

TEST_F(Easy_bot_test, AUnitGoesToACreepOnItsOwnLand)
{
    land(8, 4, 2, EM::e_tree);
    land(7, 4, 2, EM::e_tree);
    settle();
    EXPECT_TRUE(play_turn());
    EXPECT_EQ(unit_at(6, 4), EM::e_empty);
    EXPECT_TRUE(unit_at(7, 4) == EM::e_unit1 || unit_at(8, 4) == EM::e_unit1);
    EXPECT_EQ(g_GS_Changes.m_bot_progress_done, g_GS_Changes.m_bot_progress_total);
}

// Only (5,4) to (7,4) are land and the unit1 on (6,4) has no move left: the soldier bought onto
// (7,4) stands there with its move and merges into it.
TEST_F(Easy_bot_test, ASoldierBoughtOntoAnOwnTileMergesInTheSameTurn)
{
    land(8, 4, E_map_color::e_sea);
    land(9, 4, E_map_color::e_sea);
    settle();
    step().m_units_able_to_act.clear();
    set_money(40);
    EXPECT_TRUE(play_turn());
    EXPECT_EQ(unit_at(6, 4), EM::e_unit2);
    EXPECT_EQ(unit_at(7, 4), EM::e_empty);
    // 40 - 10 = 30: one soldier was paid for, and the merge itself cost nothing.
    EXPECT_EQ(g_GS_Changes.f_current_step()->m_countries_list.at(k_capital_id).m_money, 30);
}

TEST_F(Easy_bot_test, MergesExactlyTheFourPairsOfItsLevel)
{
    struct Case
    {
        int u, v, merged;
    };
    // The unit numbers add up: 1 + 3 gives unit4, while a sum above 4, such as 2 + 3, leaves both
    // units standing (merged is 0). The four pairs take six rows because 1 + 2 and 1 + 3 are tried
    // in both directions.
    const Case cases[] = {{EM::e_unit1, EM::e_unit1, EM::e_unit2}, {EM::e_unit1, EM::e_unit2, EM::e_unit3},
                          {EM::e_unit2, EM::e_unit1, EM::e_unit3}, {EM::e_unit1, EM::e_unit3, EM::e_unit4},
                          {EM::e_unit3, EM::e_unit1, EM::e_unit4}, {EM::e_unit2, EM::e_unit2, EM::e_unit4},
                          {EM::e_unit2, EM::e_unit3, 0},           {EM::e_unit3, EM::e_unit3, 0},
                          {EM::e_unit1, EM::e_unit4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << " into " << c.v);
        SetUp();
        land(6, 4, 2, c.u);
        land(7, 4, 2, c.v);
        settle();
        set_money(1000);
        g_GS_Changes.f_collapse_history_to_bot_turn_start();
        g_GS_Changes.f_make_bot_move_Start();
        g_GS_Changes.m_ai2_step = 3; // the merge phase only
        for (int i = 0; i < 5 && g_GS_Changes.m_ai2_step != 0; ++i)
            g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
        EXPECT_EQ(g_GS_Changes.m_ai2_step, 0);
        EXPECT_EQ(unit_at(6, 4), c.merged ? EM::e_empty : c.u);
        EXPECT_EQ(unit_at(7, 4), c.merged ? c.merged : c.v);
        TearDown();
    }
    // The loop's last case ended in TearDown and gtest calls TearDown once more after the body, so
    // the fixture is built again for it.
    SetUp();
}

TEST_F(Easy_bot_test, TurnEndsWhenNoSoldierCanBeBought)
{
    gpGI->m_soldier_types.clear();
    step().m_capitals_able_to_buy.insert(CBPT(5, 4));
    EXPECT_TRUE(play_turn());
}

TEST_F(Easy_bot_test, HintSearchFindsAMoveThenReportsNothingLeft)
{
    gpGI->f_player(2)->m_bl_human = true;
    g_GS_Changes.m_hint_state = 2;
    g_GS_Changes.f_make_bot_move_Start();
    g_GS_Changes.m_ai2_step = 1;
    g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
    EXPECT_EQ(g_GS_Changes.m_hint_state, 3);
    EXPECT_EQ(g_GS_Changes.m_hint_found_unit, CBPT(6, 4));
    EXPECT_EQ(g_GS_Changes.m_hint_found_widget, 0);
    EXPECT_EQ(unit_at(6, 4), EM::e_unit1); // a hint moves nothing

    step().m_units_able_to_act.clear();
    // The second round repeats the search without restarting the turn: with no unit able to act,
    // the answer must stay -2.
    for (int i = 0; i < 2; ++i) {
        g_GS_Changes.m_hint_state = 2;
        g_GS_Changes.f_make_bot_move__Continue___AI__Easy();
        EXPECT_EQ(g_GS_Changes.m_hint_state, 3);
        EXPECT_EQ(g_GS_Changes.m_hint_found_widget, -2);
    }
}

} // namespace

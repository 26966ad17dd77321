// The players order and allies dialogs over a small game info: arrows, difficulty sliders,
// alliances and rows received from another participant.
#include "setup_dialog_fixture.h"

#include "dialogs/allies_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/players_order_dialog.h"
#include "dialogs/row_caption.h"
#include "online/online_game_players.h"

namespace {

class PlayersOrderTest : public SetupDialogTest
{
protected:
    // A new game dialog that counts `players`, and a game info of them: two humans, then bots.
    void set_up_players(int players, int humans = 2, int level = 2)
    {
        m_new_game.m_players_nr = players;
        // The screen table holds a plain pointer to the member m_new_game, so TearDown has to
        // clear the slot before the fixture dies.
        g_game_Screens[3] = &m_new_game;
        make_players(players, humans, level);
    }
    void TearDown() override
    {
        g_game_Screens[3] = nullptr;
        SetupDialogTest::TearDown();
    }
    // Screen 20 is the order dialog and screen 21 the allies dialog; the tests compare g_Scene_now
    // with the same numbers.
    C_Start_new_game__Panel__players_order& open_order() { return open<C_Start_new_game__Panel__players_order>(20); }
    C_Start_new_game__Panel__allies& open_allies() { return open<C_Start_new_game__Panel__allies>(21); }
    // Returns a copy in player order, so a result taken before a press does not change with the
    // game info.
    static std::vector<int> allies()
    {
        std::vector<int> numbers;
        for (const CPlayer_Info& p : gpGI->m_players)
            numbers.push_back(p.m_ally_nr);
        return numbers;
    }

    C_Start_new_game__Panel m_new_game;
};

TEST_F(PlayersOrderTest, ArrowsExchangePlayersWhileEachPlaceKeepsItsNumber)
{
    set_up_players(3);
    // A level unlike the default 2 marks the bot, so the test can see that the level travels with
    // the player.
    gpGI->m_players[2].m_bot_level = 4;
    C_Start_new_game__Panel__players_order& d = open_order();
    // Numbers run with the place: captions from 418, up arrows from 426, down arrows from 434. So
    // 436 is down on place 3 and 426 is up on place 1.
    EXPECT_EQ(caption_of(d, 418), "1. “Human-1”, difficulty: normal");
    // Down on place 3 wraps to place 1.
    press(436);
    settle(d);
    // The wrap rotates the list instead of swapping its ends: Human-1, Human-2, Bot-1 becomes
    // Bot-1, Human-1, Human-2. Colours stay with the places, so Bot-1 now has colour 1.
    const CPlayer_Info& first = gpGI->m_players[0];
    EXPECT_EQ(first.m_color, 1);
    EXPECT_EQ(g__ME.m_players_color[1], 1);
    EXPECT_FALSE(first.m_bl_human);
    EXPECT_EQ(first.m_name, "Bot-1");
    EXPECT_EQ(first.m_bot_level, 4);
    EXPECT_EQ(gpGI->m_players[2].m_name, "Human-2");
    EXPECT_EQ(gpGI->m_players[2].m_color, 3);
    EXPECT_EQ(caption_of(d, 418), "1. “Bot-1”, difficulty: expert");
    // Up on place 1 wraps to place 3: the first order again.
    press(426);
    settle(d);
    EXPECT_TRUE(gpGI->m_players[0].m_bl_human);
    EXPECT_EQ(gpGI->m_players[2].m_bot_level, 4);
    EXPECT_EQ(gpGI->m_players[0].m_color, 1);
}

TEST_F(PlayersOrderTest, ASliderAtPercentThreeGivesLevelThree)
{
    set_up_players(3);
    C_Start_new_game__Panel__players_order& d = open_order();
    // Sliders are indexed by place from 1, players from 0: slider 3 belongs to m_players[2].
    vx::Slider& slider = *d.m_sliders[3];
    EXPECT_EQ(slider.max_percent(), 6);
    drag(slider, 3);
    settle(d);
    // The ball was left at 3 but rests at 4 once the dialog has settled, so percent and level are
    // different scales.
    EXPECT_EQ(slider.percent(), 4);
    EXPECT_EQ(gpGI->m_players[2].m_bot_level, 3);
    EXPECT_EQ(caption_of(d, 420), "3. “Bot-1”, difficulty: hard");
}

TEST_F(PlayersOrderTest, ALevelFiveBotShowsAsExpertAndIsReadBackAsFour)
{
    set_up_players(2, 1, 5);
    C_Start_new_game__Panel__players_order& d = open_order();
    // Opening the dialog is enough to write 4 over the stored 5; no slider is touched.
    EXPECT_EQ(gpGI->m_players[1].m_bot_level, 4);
    EXPECT_EQ(caption_of(d, 419), "2. “Bot-1”, difficulty: expert");
}

TEST_F(PlayersOrderTest, LongNamesAreCutAtTwentyCharactersNotBytes)
{
    set_up_players(2);
    std::string name;
    for (int i = 0; i < 25; ++i)
        name += "é";
    // Each "é" is two bytes in UTF-8, so the name has 25 characters in 50 bytes and the expected
    // cut is at byte 40. A limit of 20 bytes would leave only ten characters.
    gpGI->m_players[0].m_name = name;
    C_Start_new_game__Panel__players_order& d = open_order();
    EXPECT_EQ(caption_of(d, 418), "1. “" + name.substr(0, 40) + "”, difficulty: normal");
    C_Start_new_game__Panel__allies& a = open_allies();
    EXPECT_EQ(caption_of(a, 473), "“" + name.substr(0, 40) + "” (normal)");
}

TEST_F(PlayersOrderTest, OkStartsTwoPlayersAndOpensTheAlliesForThree)
{
    struct Case {
        int players, screen;
    };
    // With two players OK goes straight to screen 7; with three it goes to the allies on screen
    // 21.
    for (const Case& c : {Case{2, 7}, Case{3, 21}}) {
        SCOPED_TRACE(c.players);
        set_up_players(c.players);
        open_order();
        g_Scene_now = 20;
        press(171);
        EXPECT_EQ(g_Scene_now, c.screen);
    }
    // OK has moved the scene number on to 21, so it is put back before the other button is tried.
    g_Scene_now = 20;
    press(184);
    EXPECT_EQ(g_Scene_now, 31);
}

TEST_F(PlayersOrderTest, InTheEditorTheArrowsMoveTheOrderEntries)
{
    set_up_players(3);
    // Must be set before the dialog opens, because the row list is built without button 184 in the
    // editor.
    g__ME.m_bl_in_editor = 1;
    const std::vector<int> numbers_before = {1, 2, 3};
    C_Start_new_game__Panel__players_order& d = open_order();
    EXPECT_EQ(d.m_n, 3);
    EXPECT_EQ(std::find(d.m_widget_ids.begin(), d.m_widget_ids.end(), 184), d.m_widget_ids.end());
    press(434);
    // The order array is used from index 1. Down on place 1 turns 1, 2, 3 into 2, 1, 3, while the
    // players themselves stay where they are.
    EXPECT_EQ(g__ME.m_players_order[1], 2);
    EXPECT_EQ(g__ME.m_players_order[2], 1);
    EXPECT_EQ(g__ME.m_players_order[3], 3);
    EXPECT_TRUE(gpGI->m_players[0].m_bl_human);
    press(171);
    // In the editor OK leads to screen 4 even with three players, not to the allies.
    EXPECT_EQ(g_Scene_now, 4);
}

TEST_F(PlayersOrderTest, ARowReceivedInARoomIsAdoptedOnlyWhenItIsAPermutation)
{
    set_up_players(3);
    C_Start_new_game__Panel__players_order& d = open_order();
    ready_room(2);
    driver->clock().advance(400);
    // A non-permutation: player 1 twice, player 2 missing.
    EXPECT_EQ(d.f_take_received_setup_row({1, 2, 1, 0, 3, 2}), CmyNodeScrollScalePanel::E_received_row::refused);
    // A refused row must leave the list as it was, with no player moved or lost.
    EXPECT_EQ(gpGI->m_players[0].m_name, "Human-1");
    EXPECT_EQ(gpGI->m_players.size(), 3u);
    // Odd levels are refused as well.
    EXPECT_EQ(d.f_take_received_setup_row({1, 1, 2, 0, 3, 2}), CmyNodeScrollScalePanel::E_received_row::refused);

    // The row is pairs of player number and level value, one pair for each place. Players 3, 1, 2
    // give Bot-1, Human-1, Human-2, and the numbers refer to the order before the row arrived.
    EXPECT_EQ(d.f_take_received_setup_row({3, 2, 1, 0, 2, 4}), CmyNodeScrollScalePanel::E_received_row::taken);
    ASSERT_EQ(gpGI->m_players.size(), 3u);
    const char* names[] = {"Bot-1", "Human-1", "Human-2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_name, names[i]);
        // As with the arrows, the colour belongs to the place and is not carried along by the
        // player.
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_color, i + 1);
    }
}

TEST_F(PlayersOrderTest, AllyCodeListsTheOtherMembers)
{
    set_up_players(5);
    for (int n : {1, 3, 5})
        gpGI->m_players[size_t(n - 1)].m_ally_nr = 1;
    // The members are written as decimal digits: alliance 1, 3, 5 without player 3 gives 1 and 5,
    // hence 15.
    EXPECT_EQ(C_Start_new_game__Panel__allies::f_get_my_ally_ids_except_me(3), 15);
    EXPECT_EQ(C_Start_new_game__Panel__allies::f_get_my_ally_ids_except_me(2), 0);
    // Numbers outside 1 to 5 give 0, the same answer as for a player without allies.
    EXPECT_EQ(C_Start_new_game__Panel__allies::f_get_my_ally_ids_except_me(0), 0);
    EXPECT_EQ(C_Start_new_game__Panel__allies::f_get_my_ally_ids_except_me(9), 0);
}

TEST_F(PlayersOrderTest, AlliesFromThreeAloneToTwoTogether)
{
    set_up_players(3);
    C_Start_new_game__Panel__allies& d = open_allies();
    EXPECT_EQ(d.m_allies_q, 3);
    // While all three stand alone, no alliance has a second member, so this ally rule is locked
    // and its caption 208 dimmed.
    EXPECT_FALSE(d.m_check_boxes[4]->enabled());
    EXPECT_EQ(d.f_own_widget(208)->opacity(), 99);
    EXPECT_EQ(d.f_own_widget(481)->opacity(), 255);
    // Down on player 1 joins player 2.
    press(489);
    settle(d);
    const std::vector<int> a = allies();
    EXPECT_EQ(a[0], a[1]);
    EXPECT_NE(a[1], a[2]);
    EXPECT_EQ(d.m_allies_rows, (std::vector<int>{1, 2, 3}));
    // A marker shows where two neighbouring rows belong to different alliances: none between
    // players 1 and 2 now, one between 2 and 3.
    EXPECT_FALSE(d.m_row_markers[0]->visible());
    EXPECT_TRUE(d.m_row_markers[1]->visible());
    EXPECT_TRUE(d.m_check_boxes[4]->enabled());
    EXPECT_EQ(d.f_own_widget(208)->opacity(), 255);
    // Player 3 is alone among two alliances: its arrows are not offered.
    EXPECT_FALSE(d.f_own_widget(483)->enabled());
    // Up arrows run from 481, so 483 is player 3's. Joining the only other alliance would put all
    // three players on one side.
    EXPECT_EQ(d.f_own_widget(483)->opacity(), 50);
    EXPECT_EQ(d.f_own_widget(481)->opacity(), 255);
}

TEST_F(PlayersOrderTest, AlliesUpOnTheSecondSkipsItsOwnAllianceAndJoinsTheThird)
{
    set_up_players(3);
    C_Start_new_game__Panel__allies& d = open_allies();
    press(489);
    settle(d);
    // The search that follows only means something if players 1 and 2 really share an alliance
    // first.
    ASSERT_EQ(allies()[0], allies()[1]);
    // Up from the shared alliance: back with player 1 changes nothing, so the search goes on
    // (wrapping) to player 3.
    press(482);
    settle(d);
    const std::vector<int> a = allies();
    EXPECT_EQ(a[1], a[2]);
    EXPECT_NE(a[0], a[1]);
    // Players 2 and 3 are already neighbours, so the rows keep their order and only the markers
    // change places.
    EXPECT_EQ(d.m_allies_rows, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(d.m_row_markers[0]->visible());
    EXPECT_FALSE(d.m_row_markers[1]->visible());
}

TEST_F(PlayersOrderTest, AlliesCheckBoxesWriteTheAllyRulesAndOkStarts)
{
    set_up_players(3);
    C_Start_new_game__Panel__allies& d = open_allies();
    // The check box is enabled only once two players are allied, so the alliance has to come
    // before the tap.
    press(489);
    settle(d);
    tap_widget(*d.m_check_boxes[4]);
    settle(d);
    // The rule is written when the box changes, before OK is pressed.
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_attack_ally], 1);
    press(172);
    EXPECT_EQ(g_Scene_now, 7);
    // OK has left for screen 7; the back key is tested from screen 21 and should return to the
    // order dialog.
    g_Scene_now = 21;
    main_scene->onKeyReleased(vx::Key::back);
    EXPECT_EQ(g_Scene_now, 20);
}

TEST_F(PlayersOrderTest, AlliesRowRuleRefusesNumbersOutsideTheList)
{
    set_up_players(3);
    C_Start_new_game__Panel__allies& d = open_allies();
    driver->clock().advance(400);
    using R = CmyNodeScrollScalePanel::E_received_row;
    EXPECT_EQ(d.f_take_received_setup_row({2, 1, 1, 4, 0, 0}), R::refused);
    EXPECT_EQ(d.f_take_received_setup_row({9, 1, 1, 3, 0, 0}), R::refused);
    EXPECT_EQ(d.f_take_received_setup_row({2, 1, 1, 3, 2, 0}), R::refused);
    // None of the three refused rows may have changed an alliance. The row taken next differs from
    // the last refused one only in its fifth number, 1 instead of 2.
    EXPECT_EQ(allies(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.f_take_received_setup_row({2, 1, 1, 3, 1, 0}), R::taken);
}

} // namespace

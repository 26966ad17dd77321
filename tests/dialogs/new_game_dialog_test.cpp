// The new game dialog and the colour rotation its Start and OK run.
#include "setup_dialog_fixture.h"

#include "dialogs/new_game_dialog.h"
#include "library/map_files_show_order.h"
#include "online/online_game_players.h"

namespace {

using Row = C_Start_new_game__Panel::E_row;

// fixed_rand takes no arguments, so a test sets the number it is to return here.
int g_fixed_rand = 1;
int fixed_rand() { return g_fixed_rand; }

// Opens the new game dialog as screen 3 and finds its sliders by row. The tests drag a slider, let
// the dialog settle and then read the numbers it derived.
class NewGameDialogTest : public SetupDialogTest
{
protected:
    C_Start_new_game__Panel& open_new_game() { return open<C_Start_new_game__Panel>(3); }
    static vx::Slider& slider(C_Start_new_game__Panel& d, Row row) { return *d.m_sliders[row]; }
};

TEST_F(NewGameDialogTest, LocalPlayersBotsAndMapSizeFollowTheLimits)
{
    C_Start_new_game__Panel& d = open_new_game();
    // Two players: bots 0..2, starting at one.
    EXPECT_EQ(d.m_players_nr, 2);
    // Sliders move two percent for each step, so 0 to 2 bots need a range of 4.
    EXPECT_EQ(slider(d, Row::e_bots).max_percent(), 4);
    EXPECT_EQ(d.m_bots_nr, 1);
    EXPECT_EQ(d.m_map_w, 10);
    EXPECT_EQ(d.m_map_h, 7);

    struct Case {
        int players_percent;
        int players, bots, min_w, min_h;
    };
    // Two players plus half the percent: 4 gives 2 + 4 / 2 = 4 players, 6 gives 5. The bots follow
    // as one fewer than the players. The last case goes back down to two, so the limits have to
    // loosen as well as tighten.
    for (const Case& c : {Case{4, 4, 3, 15, 10}, Case{6, 5, 4, 20, 15}, Case{0, 2, 1, 10, 7}}) {
        SCOPED_TRACE(c.players);
        drag(slider(d, Row::e_players), c.players_percent);
        // The new player count must be settled before the map slider is moved, because it decides
        // which map the slider's 0 stands for: 15 x 10 with four players, 20 x 15 with five.
        settle(d);
        EXPECT_EQ(d.m_players_nr, c.players);
        EXPECT_EQ(d.m_bots_nr, c.bots);
        // The smallest map the players allow.
        drag(slider(d, Row::e_map_size), 0);
        settle(d);
        EXPECT_EQ(d.m_map_w, c.min_w);
        EXPECT_EQ(d.m_map_h, c.min_h);
    }
}

TEST_F(NewGameDialogTest, AllBotsIsABotsBattleWithoutAColourRow)
{
    C_Start_new_game__Panel& d = open_new_game();
    EXPECT_TRUE(d.f_own_widget(140)->visible());
    // Percent 4 means two bots for two players, so no human is left to choose a colour for, and
    // both the caption and its slider disappear.
    drag(slider(d, Row::e_bots), 4);
    settle(d);
    EXPECT_EQ(d.m_bots_nr, 2);
    EXPECT_EQ(caption_of(d, 125), "Bot players: 2  (Bots battle)");
    EXPECT_FALSE(d.f_own_widget(140)->visible());
    EXPECT_FALSE(slider(d, Row::e_colour).visible());
}

TEST_F(NewGameDialogTest, OnlineWithTwoParticipantsOffersTwoToEightPlayersAndATimeLimit)
{
    // The online state is set before opening, because the dialog chooses its rows and captions
    // from it.
    g__md___online_game_players_Q = 2;
    g_new_game_asked_network = 1;
    g_e_create_load___Map_need_for_val = 3;
    C_Start_new_game__Panel& d = open_new_game();
    EXPECT_EQ(d.m_widget_ids[Row::e_title], 115);
    EXPECT_FALSE(d.f_own_widget(157)->visible());
    EXPECT_EQ(d.m_time_limit_s, 120);
    // Caption 140 names the time limit here, where a local game shows the first player's colour.
    EXPECT_EQ(caption_of(d, 140), "Time limit for a human player   2:00");
    EXPECT_FALSE(slider(d, Row::e_bots).visible());

    drag(slider(d, Row::e_players), slider(d, Row::e_players).max_percent());
    drag(slider(d, Row::e_map_size), slider(d, Row::e_map_size).max_percent());
    settle(d);
    EXPECT_EQ(d.m_players_nr, 8);
    // The two participants are human, so bots fill the remaining 8 - 2 = 6 places. With two
    // players that leaves none.
    EXPECT_EQ(d.m_bots_nr, 6);
    EXPECT_EQ(d.m_map_w, 30);
    EXPECT_EQ(d.m_map_h, 20);
    drag(slider(d, Row::e_players), 0);
    settle(d);
    EXPECT_EQ(d.m_players_nr, 2);
    EXPECT_EQ(d.m_bots_nr, 0);
}

TEST_F(NewGameDialogTest, ReceivedRowsStayWithinTheLimits)
{
    g__md___online_game_players_Q = 2;
    g_new_game_asked_network = 1;
    C_Start_new_game__Panel& d = open_new_game();
    // Moves past the 300 ms after a layout in which a row would be answered with waits.
    driver->clock().advance(400);
    using R = CmyNodeScrollScalePanel::E_received_row;
    // title, hardness, map, players, bots, one province, rules, time limit, three buttons
    const std::vector<uint8_t> sound = {0, 4, 6, 12, 16, 1, 0, 6, 0, 0, 0};
    struct Case {
        const char* name;
        std::size_t row;
        uint8_t value;
    };
    // Each case changes a single byte of the sound row to an even value, so it is refused for its
    // range and not for being odd.
    for (const Case& c : {Case{"hardness past expert", 1, 10}, Case{"map past 30 x 20 online", 2, 8},
                          Case{"players past eight", 3, 14}, Case{"bots past the received players", 4, 18},
                          Case{"time limit past 10:00", 7, 14}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> row = sound;
        row[c.row] = c.value;
        EXPECT_EQ(d.f_take_received_setup_row(row), R::refused);
    }
    std::vector<uint8_t> few_players = sound;
    // Zero stands for two players, so the row's own eight bots are now too many. Bots are measured
    // against the players in the same row, not against those the dialog shows.
    few_players[3] = 0;
    EXPECT_EQ(d.f_take_received_setup_row(few_players), R::refused);
    EXPECT_EQ(d.f_take_received_setup_row(sound), R::taken);
    EXPECT_EQ(d.m_players_nr, 8);
}

TEST_F(NewGameDialogTest, DefaultHardnessFollowsTheWinRatios)
{
    g_p_setup_rand = &fixed_rand;
    struct Case {
        const char* name;
        int type, started, won, rand_value, hardness;
    };
    // Seven wins out of ten raise the hardness, six do not. A random value of 4 also makes it one
    // step harder, while 1 leaves it alone, so the cases about wins mostly use 1.
    const Case cases[] = {
        {"no games: normal", 4, 0, 0, 1, 2},
        {"one in four a step harder", 4, 0, 0, 4, 3},
        {"type 2 won often: hard", 2, 10, 7, 1, 3},
        {"type 3 won often: expert", 3, 10, 7, 1, 4},
        {"type 4 won often: expert", 4, 10, 7, 0, 4},
        {"type 4 won at 60 %: no step", 4, 10, 6, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the counts for the whole range of types, so that the type of this case is the
        // only one with games.
        main_scene->m_games_started = {};
        main_scene->m_games_won = {};
        main_scene->m_games_started[size_t(c.type)] = c.started;
        main_scene->m_games_won[size_t(c.type)] = c.won;
        g_fixed_rand = c.rand_value;
        // The hardness is chosen on opening, so the win counts and the random value must be in
        // place before this line, and each case opens the dialog afresh.
        C_Start_new_game__Panel& d = open_new_game();
        EXPECT_EQ(d.m_hardness_nr, c.hardness);
        d.f_clean();
    }
}

TEST_F(NewGameDialogTest, StartMakesTheChosenPlayersAndGoesToMapCreation)
{
    g_p_setup_rand = &fixed_rand;
    g_fixed_rand = 1;
    C_Start_new_game__Panel& d = open_new_game();
    drag(slider(d, Row::e_players), 2);
    // The range of the bots slider depends on the players, so three players are settled before the
    // bots are dragged.
    settle(d);
    drag(slider(d, Row::e_hardness), 6);
    // Percent 2 is one bot, which leaves two humans among the three players.
    drag(slider(d, Row::e_bots), 2);
    drag(slider(d, Row::e_colour), 6);
    settle(d);
    ASSERT_EQ(d.m_players_nr, 3);
    ASSERT_EQ(d.m_bots_nr, 1);
    EXPECT_EQ(caption_of(d, 140), "First player color: yellow");
    press(157);
    EXPECT_EQ(g_Scene_now, 7);
    ASSERT_NE(gpGI, nullptr);
    ASSERT_EQ(gpGI->m_players.size(), 3u);
    const char* names[] = {"Human-1", "Human-2", "Bot-1"};
    // Humans come first and bots after them, each kind numbered from 1. The chosen level 3
    // (percent 6) is stored with the human players too.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_name, names[i]);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_bl_human, i < 2);
        EXPECT_EQ(gpGI->m_players[size_t(i)].m_bot_level, 3);
    }
    // Yellow, the third colour: the shift is 2 and the first human plays colour 3.
    EXPECT_EQ(g_map_marks.m_colors_shift, 2);
    EXPECT_EQ(g__ME.m_players_color[1], 3);
}

TEST_F(NewGameDialogTest, OkOpensTheRulesAndCancelTheBackKeyLeaveForThePlayMenu)
{
    C_Start_new_game__Panel& d = open_new_game();
    press(170);
    EXPECT_EQ(g_Scene_now, 31);
    EXPECT_NE(gpGI, nullptr);
    g_Scene_now = 3;
    press(181);
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(g__SW.m_bl_leaving_the_game, 1);
    g_Scene_now = 3;
    // Cancel has already set this flag; clearing it shows that the back key sets it on its own.
    g__SW.m_bl_leaving_the_game = 0;
    main_scene->onKeyReleased(vx::Key::back);
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(g__SW.m_bl_leaving_the_game, 1);
    (void)d;
}

TEST_F(NewGameDialogTest, MapSizesComeFromTheAreaTablesAndNeverReadPastThem)
{
    C_Start_new_game__Panel& d = open_new_game();
    struct Case {
        int value, w, h;
    };
    // Half the value picks the map. 14 gives 7, the last entry, and 16 or 17 give 8, beyond it, so
    // 10 x 10 is used instead. Integer division rounds towards zero: -1 becomes 0 and still finds
    // 10 x 7, while -3 becomes -1 and falls back to 10 x 10.
    for (const Case& c : {Case{0, 10, 7}, Case{2, 15, 10}, Case{14, 80, 80}, Case{16, 10, 10}, Case{17, 10, 10},
                          Case{-1, 10, 7}, Case{-3, 10, 10}}) {
        SCOPED_TRACE(c.value);
        // The value is written directly and the text updated alone, so no limit step corrects it
        // before the size is looked up.
        d.m_value_need_a[Row::e_map_size] = c.value;
        d.f_dialog_data__update_text();
        EXPECT_EQ(d.m_map_w, c.w);
        EXPECT_EQ(d.m_map_h, c.h);
    }
}

// Groups the tests of f_Player_colors_reset, which need players and marks but no open dialog.
class ColourRotationTest : public SetupDialogTest
{
};

TEST_F(ColourRotationTest, ColoursTurnFromTheShiftAndTheFirstHuman)
{
    struct Case {
        const char* name;
        int shift, first_human;
        std::vector<int> colours;
    };
    // A shift of 3 gives player 1 colour 4 and starts again after 8, so player 6 has colour 1. A
    // full turn of 8 changes nothing. With the first human at index 2 the colours turn back by
    // two, so that this player, number 3, gets colour 1.
    const Case cases[] = {
        {"shift 3", 3, 0, {4, 5, 6, 7, 8, 1, 2, 3}},
        {"shift 8", 8, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"first human third", 0, 2, {7, 8, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_players(3, 0);
        gpGI->m_players[size_t(c.first_human)].m_bl_human = true;
        g_map_marks.m_colors_shift = c.shift;
        // Puts the order out of place, so that the reset has something to restore.
        g__ME.m_players_order[1] = 5;
        g__ME.f_Player_colors_reset();
        for (int k = 1; k <= 8; ++k) {
            // Players and colours count from 1 in these tables, while the expected list counts
            // from 0.
            EXPECT_EQ(g__ME.m_players_color[k], c.colours[size_t(k - 1)]) << k;
            EXPECT_EQ(g__ME.m_players_order[k], k);
        }
    }
}

TEST_F(ColourRotationTest, AReadyRoomShowsColoursUnturned)
{
    ready_room(2);
    make_players(3, 0);
    // A third player as first human and a shift of 5 would each turn the colours outside a ready
    // room. Here neither does, and the shift itself is cleared.
    gpGI->m_players[2].m_bl_human = true;
    g_map_marks.m_colors_shift = 5;
    g__ME.f_Player_colors_reset();
    EXPECT_EQ(g_map_marks.m_colors_shift, 0);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(g__ME.m_players_color[k], k);
}

} // namespace

namespace {

TEST(MapListOrderRecord, RepairedSortKeysNameFiveDifferentGroups)
{
    struct Case {
        std::vector<int> stored, repaired;
    };
    // The tens of a key name its group, 0 to 4, and the last digit is free: 21 and 31 stay as they
    // are. A repeated group (43 after 41) or a key out of range (99, -1) is replaced by a group
    // that is still free, in rising order: 10, 20, 30.
    const Case cases[] = {
        {{10, 10, 10, 0, 40}, {10, 20, 30, 0, 40}},
        {{10, 21, 31, 0, 40}, {10, 21, 31, 0, 40}},
        {{99, -1, 41, 43, 3}, {10, 20, 41, 30, 3}},
    };
    for (const Case& c : cases) {
        C_map_files_show_order_data_wrapper record;
        std::copy(c.stored.begin(), c.stored.end(), record.m_type_sort);
        record.f_fix__m_type_sort();
        // The record holds a plain array, so its five keys are copied into a vector to be compared
        // as a whole.
        EXPECT_EQ(std::vector<int>(record.m_type_sort, record.m_type_sort + 5), c.repaired);
    }
    // Looks at both ends of the area tables, which are used from index 1 to 8.
    EXPECT_EQ(g__LOW__default.m_area_w[8], 80);
    EXPECT_EQ(g__LOW__default.m_area_h[1], 7);
}

} // namespace

// Online play in the main scene, headless on the fake clock: the connecting dialog, the reaction
// to the online controller's state, the online rows and back keys, and the online turn countdown.
#include "main_scene_fixture.h"

#include "common/app_globals.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "dialogs/connecting_panel.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"
#include "core/shown_message.h"
#include "shell/navigation.h"
#include "shell/navigation_online.h"
#include "shell/online_hand_over.h"
#include "shell/online_turn_countdown.h"
#include "view/game_screen_play.h"

#include <functional>

namespace {

// The controller the main scene made, back at its program-start state.
void reset_online_controller()
{
    // The pointer is checked because TearDown also comes here after a SetUp that stopped early at
    // its own check for a null controller.
    if (NMPE2* c = g_p_nmpe_2) {
        c->f_me_exit();
        // The current and the handled state go back to the same value, so no state change is left
        // over for the next tick to react to.
        c->m_state = c->m_state_handled = 0;
        c->m_error = 0;
        c->m_bl_connected = 0;
        c->m_seats.clear();
        c->m_my_player_index = -1;
        c->m_active_players_Q = 0;
        c->m_bl_changed = 0;
        c->m_bl_lost_the_server = 0;
        c->m_writes->f_clear();
    }
    // Replacing the whole wrapper clears the turn deadline, the stopping and online flags and the
    // set-up table in one step, so tests may set single fields without undoing them.
    g__SW = C_story_wrapper();
    g_network_game_status__OLD = 0;
    g_new_game_asked_network = 0;
    g__md___online_game_players_Q = 0;
}

// Drives the online controller by hand: tests write its state, seats and error, then let the
// scene's tick react. g_Scene_now is the screen asked for and changes at once; g_Scene_old follows
// during later ticks, which is why checks on it come after a tick and checks on g_Scene_now need
// none.
class Online_play : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        // Everything after this, c() above all, dereferences the controller unchecked.
        ASSERT_NE(g_p_nmpe_2, nullptr);
        reset_online_controller();
        // The tests begin on the play menu, screen 2, where play_online() finds its button.
        g_Scene_now = 2;
        tick();
    }
    void TearDown() override
    {
        // These globals outlive a single test, so they are put back here as well as in SetUp;
        // tests of other fixtures in the same run then start without a room.
        reset_online_controller();
        Main_scene_test::TearDown();
    }
    static NMPE2& c() { return *g_p_nmpe_2; }
    // Null while slot 22 is empty or holds another kind of panel, so callers that dereference it
    // must have reached the dialog first.
    static C_Connecting__Panel* dialog() { return dynamic_cast<C_Connecting__Panel*>(g_game_Screens[22]); }
    // A missing dialog gives a text that matches no row, so the comparison fails with a readable
    // value rather than crashing.
    static std::string row_text(int text_nr) { return dialog() ? dialog()->f_get_widget_text(text_nr) : "no dialog"; }
    // The play menu's online game button, then the ticks that lead to the connecting dialog.
    void play_online()
    {
        press(32);
        // At most four ticks, so a dialog that never comes ends in the failure below instead of an
        // endless loop.
        for (int i = 0; i < 4 && g_Scene_old != 22; ++i)
            tick();
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_EQ(g_Scene_old, 22);
        // One more tick lets the dialog, now shown, do its own work before its rows are read.
        tick();
    }
    // Seats 1 to `seats` of a room, all active.
    static void seat_players(int seats)
    {
        // Seats count from 1 and entry 0 stays inactive: seat_players(2) makes three entries with
        // 1 and 2 active. The controller's count of active players is not set here;
        // RoomReadyIsReactedToOncePerChange expects the tick to fill it.
        c().m_seats.assign(std::size_t(seats) + 1, CPI2{});
        for (int seat = 1; seat <= seats; ++seat)
            c().m_seats[std::size_t(seat)].m_bl_active = 1;
        c().m_my_seat = 1;
    }
};

TEST(Connecting_countdown, ShowsMinutesAndSecondsLeftOfTheStateHeldAtZero)
{
    struct Case {
        int state;
        int64_t ms_into_state;
        const char* shown;
    };
    // Limits of 120 s in state 2 and 60 s in state 3.
    const Case cases[] = {{2, 60000, "1:00"}, {2, 0, "2:00"},        {3, 54500, "0:05"}, {3, 59999, "0:00"},
                          {3, 61500, "0:00"}, {2, 125000, "0:00"}, {4, 0, "0:00"},     {5, 0, "0:00"}};
    // The time left is the limit less the time in the state, cut to whole seconds: 54500 ms into
    // state 3 leaves 5500 ms, shown as 0:05. Past the limit, as at 61500 ms, it stays at 0:00, and
    // so it does in states 4 and 5, which have no limit here.
    for (const Case& k : cases) {
        NMPE2 c;
        c.m_ms_limit_state_2 = 120000;
        c.m_ms_limit_state_3 = 60000;
        c.m_state = k.state;
        // Both starts are equal, so the state alone decides which limit is counted down. Starting
        // at 5000 rather than 0 shows that the start is subtracted.
        c.m_ms_state_2_start = c.m_ms_state_3_start = 5000;
        EXPECT_EQ(C_Connecting__Panel::f_countdown_text(c, 5000 + k.ms_into_state), k.shown)
            << "state " << k.state << ", " << k.ms_into_state << " ms in";
    }
}

TEST_F(Online_play, OnlineGameButtonLooksForOnePartnerBehindTheConnectingDialog)
{
    // A leftover sender is planted, so the zero expected below proves that the button cleared the
    // table.
    g__SW.m_panel_last_sender[1] = 2;
    play_online();
    EXPECT_EQ(c().m_state, NMPE2::e_looking);
    EXPECT_EQ(c().m_players_requested, 2);
    EXPECT_EQ(g_new_game_asked_network, 1);
    EXPECT_EQ(g_e_create_load___Map_need_for_val, 3);
    EXPECT_EQ(g__SW.m_panel_last_sender[1], 0) << "the set-up table starts empty";
    EXPECT_EQ(rows_of(22), (std::vector<int>{211, 212, 213, 180}));
    EXPECT_TRUE(root_visible(22));
    EXPECT_EQ(row_text(212), mLE.getText(212, false));
    EXPECT_EQ(row_text(213), "0:59") << "a few frames into a minute";
}

TEST_F(Online_play, ConnectingDialogTakesTheOnlineFramesAtItsFirstShow)
{
    play_online();
    // Stops the test before the dereference below if the dialog did not open.
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->m_frame->picture(), "png/dialogs/panel/pa_41.png");
}

TEST_F(Online_play, StatusFollowsTheConnectionAndTextsAreLaidOutOnlyWhenTheyChange)
{
    play_online();
    c().m_bl_connected = 1;
    tick();
    EXPECT_EQ(row_text(212), mLE.getText(213, false));
    // Two ticks let the layout caused by the new status text finish before its time is noted.
    tick(2);
    const int64_t laid_out = dialog()->m_last_layout_ms;
    tick(20); // well within one second: no text changes
    EXPECT_EQ(dialog()->m_last_layout_ms, laid_out);
    // Zero means that no layout is waiting either; an equal time alone would not show that.
    EXPECT_EQ(dialog()->m_relayout_countdown, 0);
    c().m_bl_connected = 0;
    tick();
    EXPECT_EQ(row_text(212), mLE.getText(212, false)) << "a lost connection shows at once";
    // The frames so far add up to less than a second, so one full second more takes the row from
    // 0:59 to 0:58.
    driver->clock().advance(1000);
    tick();
    EXPECT_EQ(row_text(213), "0:58");
}

TEST_F(Online_play, IdleControllerEndsTheAttemptOnTheDialogsTick)
{
    play_online();
    c().m_state = NMPE2::e_idle;
    c().m_error = NMPE2::e_timeout_waiting;
    // The dialog's timer is called directly, without a scene tick, so the change of screen and the
    // cleared error are the dialog's own doing.
    dialog()->f_onTimer();
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(c().m_error, 0);
}

TEST_F(Online_play, ControllerGivingUpSaysWhyAndShowsThePlayMenu)
{
    const struct {
        int error;
        int text;
    } cases[] = {{NMPE2::e_no_connection, 702}, {NMPE2::e_timeout_waiting, 703}, {NMPE2::e_forming_failed, 703}};
    // Two of the errors share text 703, so only the missing connection can be told apart by its
    // message.
    for (const auto& k : cases) {
        play_online();
        c().m_state = NMPE2::e_idle;
        c().m_error = k.error;
        // The shown screen follows the requested one with a delay, hence two ticks.
        tick(2);
        EXPECT_EQ(g_Scene_old, 2) << "error " << k.error;
        EXPECT_EQ(scene->m_s_Msg, mLE.getText(k.text, false)) << "error " << k.error;
        reset_online_controller();
        // The second and third case expect the same text, so the message is taken down in between;
        // otherwise the third could pass on what the second left.
        gf_hide_and_clean_error_msg(0, false);
        tick(2);
    }
}

// Both ways out make the controller idle but lead to different screens: the Cancel row, 180, asks
// for screen 2 and the back key for screen 3.
TEST_F(Online_play, CancelAndTheBackKeyLeaveTheWaitingList)
{
    play_online();
    press(180);
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(c().m_state, NMPE2::e_idle);

    // Brings the play menu back on screen, since play_online() presses a button there.
    tick(2);
    play_online();
    // An idle controller with an error is what makes the scene report a failed attempt. Leaving by
    // choice must therefore clear the error along with the state.
    c().m_error = NMPE2::e_no_connection;
    scene->onKeyReleased(vx::Key::back);
    EXPECT_EQ(g_Scene_now, 3);
    EXPECT_EQ(c().m_state, NMPE2::e_idle);
    EXPECT_EQ(c().m_error, 0);
}

TEST_F(Online_play, RoomReadyIsReactedToOncePerChange)
{
    play_online();
    seat_players(2);
    // Setting the state by hand stands for a room that has just formed, with no server involved.
    c().m_state = NMPE2::e_in_room;
    // Raised beforehand so that its clearing by the reaction can be seen.
    g__SW.m_bl_stopping = 1;
    tick();
    EXPECT_EQ(g_Scene_now, 3);
    EXPECT_EQ(g__md___online_game_players_Q, 2);
    EXPECT_EQ(c().m_active_players_Q, 2);
    EXPECT_EQ(c().m_bl_changed, 1);
    EXPECT_EQ(g__SW.m_bl_stopping, 0);

    // The traces of the first reaction are wiped and the inputs altered. A second reaction would
    // show in each check: screen 3 again, one player instead of two, and the changed flag back at
    // 1.
    c().m_bl_changed = 0;
    c().m_seats[2].m_bl_active = 0;
    g_Scene_now = 20;
    tick();
    EXPECT_EQ(g_Scene_now, 20) << "an unchanged state is not reacted to again";
    EXPECT_EQ(g__md___online_game_players_Q, 2);
    EXPECT_EQ(c().m_bl_changed, 0);
}

TEST_F(Online_play, RoomLostDuringTheSetUpShowsThePartnerCancelledAndThePlayMenu)
{
    play_online();
    seat_players(2);
    c().m_state = NMPE2::e_in_room;
    // The set-up dialog, screen 3, has to be showing, because the message depends on where the
    // room is lost.
    tick(2);
    ASSERT_EQ(g_Scene_old, 3);
    // Idle with no error set: coming from a room, this is taken as the partner cancelling, text
    // 194.
    c().m_state = NMPE2::e_idle;
    tick(2);
    EXPECT_EQ(g_Scene_old, 2);
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(194, false));
}

TEST_F(Online_play, RoomLostDuringTheSetUpForLosingTheServerHereSaysSo)
{
    play_online();
    seat_players(2);
    c().m_state = NMPE2::e_in_room;
    tick(2);
    ASSERT_EQ(g_Scene_old, 3);
    // The only difference from the test before. The flag is set ahead of the state, so the tick
    // that notices the idle state already finds it and picks text 701 over 194.
    c().m_bl_lost_the_server = 1;
    c().m_state = NMPE2::e_idle;
    tick(2);
    EXPECT_EQ(g_Scene_old, 2);
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(701, false));
}

TEST_F(Online_play, LookingAgainEmptiesTheSetUpTableAndReturnsToTheConnectingDialog)
{
    play_online();
    seat_players(2);
    c().m_state = NMPE2::e_in_room;
    tick(2);
    ASSERT_EQ(g_Scene_old, 3);
    g__SW.m_panel_last_sender[1] = 2;
    // Going back from a room to forming means that partners are sought again, so the senders
    // chosen for the old room must not stay in the table.
    c().m_state = NMPE2::e_forming;
    for (int i = 0; i < 3 && g_Scene_old != 22; ++i)
        tick();
    EXPECT_EQ(g_Scene_old, 22);
    EXPECT_EQ(g__SW.m_panel_last_sender[1], 0);
}

TEST_F(Online_play, TheBackKeyOnAnOnlineSetUpDialogLeavesTheRoomForThePlayMenu)
{
    // Each of the three dialogs is reached from a fresh room through screen 3, since the back key
    // ends the room every time.
    for (int screen : {3, 20, 31}) {
        play_online();
        seat_players(2);
        c().m_state = NMPE2::e_in_room;
        tick(2);
        ASSERT_EQ(g_Scene_old, 3);
        // Asks for the dialog directly instead of pressing through the rows that lead to it.
        g_Scene_now = screen;
        tick(2);
        ASSERT_EQ(g_Scene_old, screen);
        scene->onKeyReleased(vx::Key::back);
        EXPECT_EQ(g_Scene_now, 2) << "screen " << screen;
        EXPECT_EQ(c().m_state, NMPE2::e_idle) << "screen " << screen;
        // Lets the play menu appear before the controller is reset, so the next round starts as
        // the first one did.
        tick(2);
        reset_online_controller();
        g_Scene_now = 2;
        tick();
    }
}

TEST_F(Online_play, ExitToTheMainMenuAndReplayStopTheOnlineGame)
{
    g__SW.m_bl_online_game = 1;
    ASSERT_TRUE(gf_react_to_menu_row(83));
    EXPECT_EQ(g_Scene_now, 1);
    // The stop is only asked for, by a flag, while the online flag drops at once; no tick runs in
    // between.
    EXPECT_EQ(g__SW.m_bl_stopping, 1);
    EXPECT_EQ(g__SW.m_bl_online_game, 0);

    // A fresh wrapper, or the stopping flag raised by the menu row would satisfy the replay's
    // check too.
    g__SW = C_story_wrapper();
    g__SW.m_bl_online_game = 1;
    g_new_game_asked_network = 1;
    gf_replay_leaves_the_online_game();
    EXPECT_EQ(g_new_game_asked_network, 0);
    EXPECT_EQ(g__SW.m_bl_stopping, 1);
    EXPECT_EQ(g__SW.m_bl_online_game, 0);
}

// A game of a human (this device's player 1) and a bot, as if online in a room.
class Online_turn_countdown : public Online_play
{
protected:
    void SetUp() override
    {
        Online_play::SetUp();
        start_generated_game();
        // The countdown tests rely on the human, player 1, being the one to move.
        ASSERT_EQ(g_current_Player_nr, 1);
        c().m_state = NMPE2::e_in_room;
        // The remembered status is set to match the state, so being in the room does not count as
        // news on a later tick.
        g_network_game_status__OLD = NMPE2::e_in_room;
        // This index counts from 0 while player numbers count from 1, so 0 is player 1 here.
        c().m_my_player_index = 0;
        g_GS_Changes.m_bl_pass_asked = 0;
    }
    // The countdown block alone, `ms_left` before the deadline.
    static bool passes_with(int64_t ms_left)
    {
        g__SW.m_ms_turn_deadline = vx::engine_ms() + ms_left;
        // 99 is a marker none of the callers' times would produce; finding it afterwards means the
        // countdown left the display value alone.
        g__SW.m_turn_seconds_shown = 99;
        // Cleared on every call, so the result speaks of this call only and cases can follow each
        // other in a loop.
        g_GS_Changes.m_bl_pass_asked = 0;
        gf_tick_online_turn_countdown();
        return g_GS_Changes.m_bl_pass_asked != 0;
    }
};

TEST_F(Online_turn_countdown, PassesMyTurnOnceLessThanASecondIsLeft)
{
    struct Case {
        int64_t ms_left;
        int shown;
        bool passed;
    };
    const Case cases[] = {{30200, 30, false}, {1500, 1, false}, {400, 0, true}, {-2500, -2, true}};
    // Seconds are cut toward zero: 1500 ms shows 1 and keeps the turn, 400 ms shows 0 and passes
    // it, and -2500 ms shows -2, not -3.
    for (const Case& k : cases) {
        EXPECT_EQ(passes_with(k.ms_left), k.passed) << k.ms_left << " ms left";
        EXPECT_EQ(g__SW.m_turn_seconds_shown, k.shown) << k.ms_left << " ms left";
        // The deadline is zeroed exactly when the turn is passed, so the same deadline does not
        // ask for a second pass.
        EXPECT_EQ(g__SW.m_ms_turn_deadline == 0, k.passed) << k.ms_left << " ms left";
    }
}

TEST_F(Online_turn_countdown, AnotherPlayersDeadlineIsNotMine)
{
    // Index 1 is player 2, while player 1 is still to move.
    c().m_my_player_index = 1;
    EXPECT_FALSE(passes_with(-5000));
    EXPECT_EQ(g__SW.m_turn_seconds_shown, 99);
}

TEST_F(Online_turn_countdown, LocalPlayerOutOfTheGameHasTheTurnPassed)
{
    gpGI->f_player(1)->m_bl_in_game = false;
    // With 50 seconds left the clock gives no reason to pass; being out of the game is enough.
    EXPECT_TRUE(passes_with(50000));
}

TEST_F(Online_turn_countdown, TheTurnCycleSetsTheDeadlineFromTheChosenTimeLimit)
{
    g__SW.m_bl_online_game = 1;
    g_Scene_now = 3;
    // Showing screen 3 makes the new game dialog, which holds the time limit read at the turn
    // change.
    tick(2);
    auto* new_game = gf_new_game_dialog();
    ASSERT_TRUE(new_game);
    new_game->m_time_limit_s = 120;
    // The fake clock stands still between here and the pass, so start and deadline can be compared
    // exactly: 120 s gives start + 120000.
    const int64_t start = vx::engine_ms();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    EXPECT_EQ(g__SW.m_ms_turn_start, start);
    EXPECT_EQ(g__SW.m_ms_turn_deadline, start + 120000);
}

TEST_F(Online_turn_countdown, WaitingForARemoteHumanShowsItsTimeLeftOnTheEngineClock)
{
    g__SW.m_bl_online_game = 1;
    CPlayer_Info& remote = *gpGI->f_player(2);
    remote.m_bl_human = true;
    remote.m_bl_local = false;
    remote.m_name = "Rival";
    g_current_Player_nr = 2;
    // 75400 ms is cut to 75 seconds and shown as 01:15, with two-digit minutes unlike the
    // connecting dialog. A deadline already past reads 00:00 rather than a negative time.
    g__SW.m_ms_turn_deadline = vx::engine_ms() + 75400;
    tick();
    EXPECT_EQ(g_GS_Changes.m_waiting_text.m_pending, mLE.getText(190, true, "Rival", "01:15"));
    g__SW.m_ms_turn_deadline = vx::engine_ms() - 3000;
    tick();
    EXPECT_EQ(g_GS_Changes.m_waiting_text.m_pending, mLE.getText(190, true, "Rival", "00:00"));
    // Gives the move back to player 1, as the fixture had it, before the scene is taken down.
    g_current_Player_nr = 1;
}

// The game of the fixture with player 2 a human of another device on seat 2, to move now.
class Online_partner_turn : public Online_turn_countdown
{
protected:
    void SetUp() override
    {
        Online_turn_countdown::SetUp();
        g__SW.m_bl_online_game = 1;
        seat_players(2);
        c().m_active_players_Q = 2;
        c().m_bl_connected = 1;
        gpGI->f_player(1)->m_participant_index = 1;
        gpGI->f_player(1)->m_speed = 1000;
        CPlayer_Info& partner = *gpGI->f_player(2);
        partner.m_bl_human = true;
        partner.m_bl_local = false;
        // Ties player 2 to seat 2, so that dismissing the seat affects this player.
        partner.m_participant_index = 2;
        partner.m_speed = 2000;
        partner.m_name = "Rival";
        g__TD__fastest_participant_0 = 0;
        g_current_Player_nr = 2;
        g__SW.m_ms_turn_deadline = vx::engine_ms() + 5000;
    }
    void TearDown() override
    {
        // reset_online_controller() does not cover this global, so it is put back here.
        g__TD__fastest_participant_0 = -1;
        Online_turn_countdown::TearDown();
    }
};

TEST_F(Online_partner_turn, ASilentPartnerPastTheDeadlineAndTheOfflineLimitIsGoneAndPlayedByABot)
{
    // Lands exactly on the deadline plus the offline limit, where the partner still counts as
    // present; the 100 ms added later tip it over.
    driver->clock().advance(5000 + c().m_ms_offline_limit);
    gf_tick_online_turn_countdown();
    EXPECT_TRUE(c().f_if_player_P_is_active(2)) << "the offline limit is not over yet";
    driver->clock().advance(100);
    gf_tick_online_turn_countdown();
    EXPECT_FALSE(c().f_if_player_P_is_active(2));
    c().m_active_bits = 3; // both seats in my last heartbeat
    // Seat 2 is in the old heartbeat bits but no longer active, which marks Rival as the one who
    // left. Its player then becomes a local bot, so the game can go on here.
    gf_cb_some_player_left_the_game();
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(197, true, "Rival"));
    EXPECT_FALSE(gpGI->f_player(2)->m_bl_human);
    EXPECT_TRUE(gpGI->f_player(2)->m_bl_local);
}

TEST_F(Online_partner_turn, NoSeatIsDismissedWhileThisDeviceLacksTheServerOrTheTurnIsBeingTaken)
{
    const std::function<void()> cases[] = {
        [] { g_p_nmpe_2->m_bl_connected = 0; },
        [] { g_p_nmpe_2->m_writes->m_ms_refused_since = vx::engine_ms(); },
        [] { g__SW.m_recv_done = 1; },
        [] { g_GS_Changes.m_animation_mode = 4; },
    };
    // Each entry sets one condition that must hold the dismissal back, even a minute later with
    // the 5 s deadline long over.
    for (const auto& lacking : cases) {
        lacking();
        driver->clock().advance(60000);
        gf_tick_online_turn_countdown();
        EXPECT_TRUE(c().f_if_player_P_is_active(2));
        // All four conditions are undone after each round, so every entry is tried alone.
        c().m_bl_connected = 1;
        c().m_writes->m_ms_refused_since = 0;
        g__SW.m_recv_done = 0;
        g_GS_Changes.m_animation_mode = 0;
    }
}

TEST_F(Online_partner_turn, LosingTheServerHereSaysSoInPlaceOfAPartnerLeaving)
{
    c().m_bl_lost_the_server = 1;
    c().m_active_bits = 3;
    // The seat is inactive as if the partner had left, yet the lost server wins and text 700
    // replaces 197.
    c().m_seats[2].m_bl_active = 0;
    gf_cb_some_player_left_the_game();
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(700, false));
}

TEST_F(Online_partner_turn, BadDataLeavesTheGameSayingFromWhomAndTheRoomsEndKeepsThatMessage)
{
    g_new_game_asked_network = 1;
    g__SW.f_leave_for_bad_data(2);
    // The room's end is noticed during these ticks and could put up a message of its own; text 704
    // with the sender's name must outlast it.
    tick(2);
    EXPECT_EQ(g_Scene_old, 2);
    EXPECT_EQ(c().m_state, NMPE2::e_idle);
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(704, true, "Rival"));
}

TEST_F(Online_partner_turn, MyCountdownIsClearedWhileThePartnerMoves)
{
    g__SW.m_turn_seconds_shown = 7;
    gf_tick_online_turn_countdown();
    // -1 stands for no countdown shown; 0 would be a real value, the last second.
    EXPECT_EQ(g__SW.m_turn_seconds_shown, -1);
    // The labels are checked only where they were built.
    if (g_G_Screen_Play.m_labels_top[0] && g_G_Screen_Play.m_labels_bottom[0]) {
        EXPECT_EQ(g_G_Screen_Play.m_labels_top[0]->text(), "");
    }
}

} // namespace

// The hint operations and the transitions the turn cycle, the end of animations and the end-turn
// button make.
#include "command_fixture.h"

#include "core/hints.h"
#include "core/scene_hooks.h"
#include "platform/engine/settings_store.h"

namespace {

// The hint pointer of a main scene that stands in through the scene hook.
bool s_arrow_shown = false;
void set_arrow_shown(bool shown) { s_arrow_shown = shown; }

// Two local humans on the small map, an in-memory settings store and a main scene whose hint
// arrow is shown.
class Hints : public Command_test
{
protected:
    // The store and the hook go in only after the base set-up has run. The lambda captures
    // nothing, so the flag it lowers has to live outside the fixture.
    void SetUp() override
    {
        Command_test::SetUp();
        vx::settings_store_open_in_memory();
        two_humans_with_capitals();
        land(11, 6, 2);
        settle();
        g_current_Player_nr = 1;
        s_arrow_shown = true;
        g_scene_hooks.m_hide_hint_arrow = [] { s_arrow_shown = false; };
    }
    // Undoes the set-up in reverse order, since the hook and the store are global and outlive the
    // test. Tests that close the store themselves make the close here a second one, so closing
    // twice has to be harmless.
    void TearDown() override
    {
        g_scene_hooks.m_hide_hint_arrow = nullptr;
        vx::settings_store_close();
        Command_test::TearDown();
    }
    static CGame_Step_Changes& c() { return g_GS_Changes; }
    static bool arrow_shown() { return s_arrow_shown; }
    // A hint showing a tile, with map hints on.
    static void hint_on_tile(int state = 4)
    {
        c().m_hint_state = state;
        c().m_hint_cell = CBPT(6, 5);
        c().m_hint_widget = 0;
    }
};

// A non-zero countdown is what marks the tutorial as running, and it blocks the clear whatever the
// two flags say. All fields are set again for each of the four flag pairs, so one failing pair
// cannot spoil the next.
TEST_F(Hints, clear_changes_nothing_while_the_tutorial_runs)
{
    for (bool hide : {false, true}) {
        for (bool reset : {false, true}) {
            c().m_hint_countdown = 3;
            c().m_hint_state = 4;
            c().m_hint_cell = CBPT(6, 5);
            c().m_hint_widget = 157;
            set_arrow_shown(true);
            c().f_hint_clear(hide, reset);
            EXPECT_EQ(c().m_hint_state, 4) << hide << reset;
            EXPECT_EQ(c().m_hint_cell, CBPT(6, 5));
            EXPECT_EQ(c().m_hint_widget, 157);
            EXPECT_TRUE(arrow_shown());
        }
    }
}

// The countdown stays at zero here, so the clear takes effect. The cell is emptied for every flag
// pair, while state, widget and arrow depend on the flags: hide alone keeps state 5 and lowers the
// arrow, and hide with reset gives state 0.
TEST_F(Hints, clear_without_tutorial)
{
    struct Case
    {
        bool hide, reset;
        int state, widget;
        bool shown;
    };
    // A reset without hide leaves the pointer on the end-turn button.
    const Case cases[] = {{false, true, 4, -2, true}, {true, true, 0, 0, false}, {true, false, 5, 0, false},
                          {false, false, 5, 0, true}};
    // Starting from state 5 instead of the default 4 makes the 4 left by a reset without hide show
    // as a real change.
    for (const Case& k : cases) {
        hint_on_tile(5);
        set_arrow_shown(true);
        c().f_hint_clear(k.hide, k.reset);
        EXPECT_EQ(c().m_hint_state, k.state) << k.hide << k.reset;
        EXPECT_EQ(c().m_hint_widget, k.widget) << k.hide << k.reset;
        EXPECT_EQ(c().m_hint_cell, CBPT());
        EXPECT_EQ(arrow_shown(), k.shown) << k.hide << k.reset;
    }
}

// The hook is optional: the clear has to test it before calling and must not tie the field changes
// to it.
TEST_F(Hints, clear_without_main_scene_still_clears_the_fields)
{
    g_scene_hooks.m_hide_hint_arrow = nullptr;
    hint_on_tile();
    c().f_hint_clear(true, true);
    EXPECT_EQ(c().m_hint_state, 0);
    EXPECT_EQ(c().m_hint_cell, CBPT());
}

// The countdown runs downwards, here from 5 to 4. The old target is emptied so that the next step
// does not point at the widget or cell of the one before.
TEST_F(Hints, take_next_moves_the_tutorial_on_and_clears_its_target)
{
    c().m_hint_countdown = 5;
    c().m_hint_widget = 29;
    c().m_hint_cell = CBPT(3, 3);
    c().f_hint___turning_on___take_next();
    EXPECT_EQ(c().m_hint_countdown, 4);
    EXPECT_EQ(c().m_hint_widget, 0);
    EXPECT_EQ(c().m_hint_cell, CBPT());
}

// With the stored setting at 1, a countdown of 8 goes straight to 0 instead of 7, and the arrow is
// lowered as well.
TEST_F(Hints, a_completed_tutorial_skips_from_the_data_exchange_steps_to_the_end)
{
    vx::settings_set_integer("tutorial_shown", 1);
    c().m_hint_countdown = 8;
    c().m_hint_widget = 163;
    set_arrow_shown(true);
    c().f_hint___turning_on___take_next();
    EXPECT_EQ(c().m_hint_countdown, 0);
    EXPECT_EQ(c().m_hint_widget, 0);
    EXPECT_EQ(c().m_hint_cell, CBPT());
    // Map hints stay off: they are switched on only by "Show hint".
    EXPECT_EQ(c().m_hint_state, 0);
    EXPECT_FALSE(arrow_shown());
}

// Same countdown as in the test above but with nothing stored, so the setting alone decides
// between 7 and 0.
TEST_F(Hints, a_first_run_goes_on_at_step_seven)
{
    c().m_hint_countdown = 8;
    c().f_hint___turning_on___take_next();
    EXPECT_EQ(c().m_hint_countdown, 7);
}

// Going from 1 to 0 ends the tutorial. State 5 has to survive, so the end cannot use a clear with
// both hide and reset, which would leave 0.
TEST_F(Hints, the_last_step_ends_the_tutorial_and_keeps_map_hints_as_they_were)
{
    c().m_hint_countdown = 1;
    c().m_hint_widget = 76;
    c().m_hint_state = 5;
    c().f_hint___turning_on___take_next();
    EXPECT_EQ(c().m_hint_countdown, 0);
    EXPECT_EQ(c().m_hint_widget, 0);
    EXPECT_EQ(c().m_hint_state, 5);
}

// The countdown reaches 0 as in the test above, but with the store closed the arrow stays up.
TEST_F(Hints, without_a_store_take_next_only_counts_down_and_clears_the_target)
{
    vx::settings_store_close();
    c().m_hint_countdown = 1;
    c().m_hint_widget = 76;
    c().m_hint_cell = CBPT(3, 3);
    set_arrow_shown(true);
    c().f_hint___turning_on___take_next();
    EXPECT_EQ(c().m_hint_countdown, 0);
    EXPECT_EQ(c().m_hint_widget, 0);
    EXPECT_EQ(c().m_hint_cell, CBPT());
    EXPECT_TRUE(arrow_shown()) << "no clear ran";
}

TEST_F(Hints, the_first_offer_is_stored_once)
{
    c().m_bl_first_offer_hint = 1;
    c().f_turn_off_first_offer_to_hint();
    EXPECT_EQ(c().m_bl_first_offer_hint, 0);
    EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 0), 1);

    // The setting is put back to 0 by hand so that a second write would show. The flag already
    // fell in the first call, so this call must write nothing.
    vx::settings_set_integer("tutorial_shown", 0);
    c().f_turn_off_first_offer_to_hint();
    EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 0), 0) << "no offer left to turn off";
}

// The flag falls only when the setting can be written; otherwise the offer would be lost without a
// record of it.
TEST_F(Hints, without_a_store_the_first_offer_stays)
{
    vx::settings_store_close();
    c().m_bl_first_offer_hint = 1;
    c().f_turn_off_first_offer_to_hint();
    EXPECT_EQ(c().m_bl_first_offer_hint, 1);
}

// State 4 becomes 5, and the same call also turns off the first offer, which is why the flag is
// raised beforehand.
TEST_F(Hints, ending_the_turn_passes_the_hint_over_and_stores_the_tutorial_as_shown)
{
    hint_on_tile();
    c().m_bl_first_offer_hint = 1;
    set_arrow_shown(true);
    c().f_pass_the_turn();
    EXPECT_EQ(c().m_hint_state, 5);
    EXPECT_EQ(c().m_hint_cell, CBPT());
    EXPECT_FALSE(arrow_shown());
    EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 0), 1);
}

// Covers two cases in a row: state 0 without a tutorial, then state 4 with a countdown of 2. The
// offer flag is checked once at the end, so it shows that neither call used the offer up.
TEST_F(Hints, ending_the_turn_during_the_tutorial_or_with_hints_off_changes_no_hint)
{
    c().m_bl_first_offer_hint = 1;
    c().f_pass_the_turn();
    EXPECT_EQ(c().m_hint_state, 0);
    c().m_hint_countdown = 2;
    hint_on_tile();
    c().f_pass_the_turn();
    EXPECT_EQ(c().m_hint_state, 4);
    EXPECT_EQ(c().m_bl_first_offer_hint, 1);
}

// The call moves the turn from player 1 to player 2, also a local human. State 1 is the request
// for a search, and resume step 1 makes it start from the beginning.
TEST_F(Hints, a_humans_turn_start_asks_for_a_new_search_from_the_first_step)
{
    hint_on_tile(5);
    c().m_hint_resume_step = 3;
    c().f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);
    EXPECT_EQ(c().m_hint_resume_step, 1);
    EXPECT_EQ(c().m_hint_state, 1);
    EXPECT_EQ(c().m_hint_cell, CBPT());
}

// The countdown protects the state but not the resume step, which still goes from 3 to 1.
TEST_F(Hints, a_humans_turn_start_during_the_tutorial_only_resets_the_resume_step)
{
    c().m_hint_countdown = 2;
    hint_on_tile(5);
    c().m_hint_resume_step = 3;
    c().f_current_Player_Turn__pass(true);
    EXPECT_EQ(c().m_hint_resume_step, 1);
    EXPECT_EQ(c().m_hint_state, 5);
}

// State 0 means map hints are off, so writing the search request 1 here would switch them on.
TEST_F(Hints, a_humans_turn_start_with_hints_off_resets_the_resume_step_only)
{
    c().m_hint_state = 0;
    c().m_hint_resume_step = 3;
    c().f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);
    EXPECT_EQ(c().m_hint_resume_step, 1);
    EXPECT_EQ(c().m_hint_state, 0);
}

TEST_F(Hints, a_bots_turn_start_changes_no_hint)
{
    // The player list counts from zero, so entry 1 is player 2, whose turn comes next. For a bot
    // even the resume step keeps its 3.
    gpGI->m_players[1].m_bl_human = false;
    hint_on_tile(5);
    c().m_hint_resume_step = 3;
    c().f_current_Player_Turn__pass(true);
    EXPECT_EQ(c().m_hint_resume_step, 3);
    EXPECT_EQ(c().m_hint_state, 5);
}

TEST_F(Hints, a_new_game_switches_map_hints_off_but_a_loaded_one_keeps_them)
{
    for (bool loaded : {false, true}) {
        hint_on_tile(5);
        g__LS.m_bl_just_loaded = loaded;
        c().m_bl_game_start_pending = 1;
        // Both rounds have to start from player 1, so the number is set again before each call.
        g_current_Player_nr = 1;
        c().f_current_Player_Turn__pass(false);
        c().m_bl_game_start_pending = 0;
        EXPECT_EQ(c().m_hint_state, loaded ? 1 : 0) << loaded;
    }
}

TEST_F(Hints, the_end_of_all_animations_asks_a_local_human_for_a_new_search)
{
    hint_on_tile();
    c().f_Animation_ended_all(true);
    EXPECT_EQ(c().m_hint_state, 1);
    EXPECT_EQ(c().m_hint_cell, CBPT());
}

TEST_F(Hints, the_end_of_all_animations_leaves_the_hint_alone_for_a_remote_player)
{
    // Entry 0 is player 1, whose turn it is. The rest matches the test above, so the local flag
    // alone keeps the hint at state 4.
    gpGI->m_players[0].m_bl_local = false;
    hint_on_tile();
    c().f_Animation_ended_all(true);
    EXPECT_EQ(c().m_hint_state, 4);
    EXPECT_EQ(c().m_hint_cell, CBPT(6, 5));
}

// A found value of -25 is type 6, whose button is the farm, -21; -28 is type 9 and gives the tower
// button -22. Type 5 is -24 and its button has the same number. Types 1 and 7 have no button and
// give 0, while 0 and the end-turn code -2 pass through unchanged.
TEST_F(Hints, search_results_name_the_bars_purchase_buttons)
{
    struct Case
    {
        int found, code;
    };
    // -19 - t for unit type t; the bar's buttons: 21 farm, 22 and 23 towers, 24 to 27 soldiers.
    const Case cases[] = {{0, 0},    {-2, -2},   {-24, -24}, {-25, -21}, {-27, -25},
                          {-28, -22}, {-31, -27}, {-20, 0},   {-19 - 7, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(gf_hint_widget_of_search_result(k.found), k.code) << k.found;
}

} // namespace

// The names and comments dialog on texts seeded by another user: paging, unseen markers, the
// buttons' permissions and the actions reaching the store.
#include "names_comments_fixture.h"

namespace {

// All six texts carry the same w, and the tests find both kinds in key order, although o falls
// from 9 to 1 in the comments and rises in the names. The last two names have o at 2199023255552 =
// 2^41 and one above it, the two sides of the ban limit.
const char* const k_comments = R"({"txt_v_01": {"en": {"c": {"-Nmap1": {
    "-Pa": {"s": "one", "o": 9, "e": 0, "w": 5},
    "-Pb": {"s": "two", "o": 5, "e": 0, "w": 5},
    "-Pc": {"s": "three", "o": 1, "e": 0, "w": 5}}},
    "n": {"-Nmap1": {
    "-Pn1": {"s": "Bay", "o": 3, "e": 0, "w": 5},
    "-Pn2": {"s": "Cape", "o": 2199023255552, "e": 0, "w": 5},
    "-Pn3": {"s": "Dune", "o": 2199023255553, "e": 0, "w": 5}}}}}})";

// Each comment is a page of its own, so three comments give three pages, and moving down a page
// also moves the selection.
TEST_F(NamesComments, CommentsPageOneByOneAndMarkTheirFirstOpeningSeen)
{
    open(k_comments, e_comments);
    EXPECT_EQ(panel->m_pages, 3);
    EXPECT_EQ(panel->m_row_selected, 1);
    EXPECT_EQ(panel->m_text_labels[0]->text(), "one");
    // Opening the dialog already records the comment it shows as seen, before any button is
    // pressed.
    EXPECT_EQ(g__texts_comments___seen_set[1].m_data.count("-Pa"), 1u);
    // The marker row counts from 0 while the selected row counts from 1: the first comment's
    // marker is in flight here, and the second comment's marker just stands visible because that
    // text is still unseen.
    EXPECT_EQ(panel->m_marker_row, 0);
    EXPECT_TRUE(panel->m_unseen_markers[1]->visible());
    press(C_Map_names_comment_list__Panel::k_down_id);
    EXPECT_EQ(panel->m_page, 2);
    EXPECT_EQ(panel->m_row_selected, 2);
    EXPECT_EQ(panel->m_text_labels[0]->text(), "two");
    EXPECT_FALSE(enabled(C_Map_names_comment_list__Panel::k_down_id) && panel->m_page == 3);
    // The marker flies for 2 s, then hides.
    clock.advance(1000);
    // The animation advances only when the timer runs, so the clock is moved first and the timer
    // is then called by hand.
    panel->f_onTimer();
    EXPECT_TRUE(panel->m_unseen_markers[1]->visible());
    EXPECT_NEAR(panel->m_unseen_markers[1]->opacity(), 127, 1); // halfway: half faded, 3.5 times its size
    EXPECT_NEAR(panel->m_unseen_markers[1]->scale_y(), 3.5f * panel->m_marker_scale, 1e-4);
    EXPECT_GT(panel->m_marker_scale, 0);
    // 1000 + 1100 = 2100 ms, just past the 2 s flight, so this timer call must hide the marker and
    // set the marker row to -1, meaning none in flight.
    clock.advance(1100);
    panel->f_onTimer();
    EXPECT_FALSE(panel->m_unseen_markers[1]->visible());
    EXPECT_EQ(panel->m_marker_row, -1);
    // Reopened, a seen comment shows no marker.
    panel->f_dialog_data__SET__first_show();
    // The first two comments were shown before the reopening, so only the third still has its
    // marker.
    EXPECT_FALSE(panel->m_unseen_markers[0]->visible());
    EXPECT_FALSE(panel->m_unseen_markers[1]->visible());
    EXPECT_TRUE(panel->m_unseen_markers[2]->visible());
}

TEST_F(NamesComments, CampaignShowsCommentsOnlyAndBanStopsAboveApproval)
{
    // The flag is set before opening, so the request for names has to end as comments, and the
    // kind button must not lead out of them either.
    g__LW.m_bl_campaign = 1;
    open(k_comments, e_names);
    EXPECT_EQ(g__ATW.m_list_type, e_comments);
    press(C_Map_names_comment_list__Panel::k_kind_id);
    EXPECT_EQ(g__ATW.m_list_type, e_comments);

    g__LW.m_bl_campaign = 0;
    press(C_Map_names_comment_list__Panel::k_kind_id);
    ASSERT_EQ(g__ATW.m_list_type, e_names);
    // The rows below are selected by number, so the list must really hold all three names first.
    ASSERT_EQ(g__ATW.m_panel_list.size(), 3u);
    // Writing the selection directly bypasses the touch handling, so the buttons need an explicit
    // refresh afterwards. At exactly 2^41 a ban is still offered; one more, as in the next row,
    // turns it off.
    panel->m_row_selected = 2; // "Cape", o = 2^41
    panel->f_refresh_enabled_buttons();
    EXPECT_TRUE(enabled(C_Map_names_comment_list__Panel::k_ban_id));
    panel->m_row_selected = 3; // "Dune", o = 2^41 + 1
    panel->f_refresh_enabled_buttons();
    EXPECT_FALSE(enabled(C_Map_names_comment_list__Panel::k_ban_id));

    // Without the data exchange a ban would reach nobody: the button is off, like "Mark as best".
    panel->m_row_selected = 2;
    // The same row could be banned a moment ago, so the ban button going off comes from this
    // switch alone.
    g_app_sets_bl__exchange_data_with_Server_allowed = 0;
    panel->f_refresh_enabled_buttons();
    EXPECT_FALSE(enabled(C_Map_names_comment_list__Panel::k_ban_id));
    EXPECT_FALSE(enabled(C_Map_names_comment_list__Panel::k_best_id));
}

// An empty list says so, and a refused suggestion says why: in the list when it is empty, else in
// the gap above it.
TEST_F(NamesComments, AnEmptyListOrARefusedSuggestionSaysWhy)
{
    open(k_comments, e_names);
    struct Case {
        const char* map;
        int kind;
        unsigned char exchange;
        int64_t most, starts_needed, started;
        // An empty string means that the label has to be hidden.
        const char* line;
    };
    // "-Nmap2" has no texts, which gives the "yet" lines. In the third case 5 starts are needed
    // and 2 were made, so 3 are missing; in the fourth the limit of 3 equals the three stored
    // names. The last case has 5 of 5 starts and 3 of 16 names, so nothing is left to explain.
    const Case cases[] = {
        {"-Nmap2", e_comments, 1, 16, 0, 0, "No comments on this map yet"},
        {"-Nmap2", e_comments, 0, 16, 0, 0,
         "No comments on this map yet\nAllow the data exchange with the Server in the Application settings to add names and comments"},
        {"-Nmap2", e_names, 1, 16, 5, 2, "No names suggested for this map yet\nStart 3 more games to add names and comments"},
        {"-Nmap1", e_names, 1, 3, 0, 0, "This map has all the names it may hold"},
        {"-Nmap1", e_comments, 1, 16, 1, 0, "Start 1 more games to add names and comments"},
        {"-Nmap1", e_names, 1, 16, 5, 5, ""},
    };
    for (const Case& c : cases) {
        g__ATW.m_map_key = c.map;
        g__ATW.m_list_type = c.kind;
        g_app_sets_bl__exchange_data_with_Server_allowed = c.exchange;
        // Names and comments get the same limits, so a case's kind changes the wording and the
        // list, not the numbers.
        g__gsfs.maps_text_name_max____q = g__gsfs.maps_text_comment_max_q = c.most;
        g__gsfs.maps_text_name____min_for_new___starts = g__gsfs.maps_text_comment_min_for_new___starts = c.starts_needed;
        g__Stat_Total_w.m_totals[C_Stat_Total_w::k_games_started] = c.started;
        // The permission to add is worked out again from the new settings before the dialog is
        // entered, since the line shown depends on it.
        g__ATW.f_can_add_texts_on_Server_for_this_maps();
        enter_again();
        const std::string line = c.line;
        const std::shared_ptr<vx::Label>& why = panel->m_why_label;
        ASSERT_TRUE(why);
        EXPECT_EQ(why->visible(), !line.empty()) << line;
        if (line.empty())
            continue;
        EXPECT_EQ(why->text(), line);
        const vx::Rect list = panel->f_list_rect();
        // With an empty list the label sits at the middle of the list's height; otherwise it must
        // lie above the top edge, as y grows upwards here.
        const float y = why->position().y;
        if (g__ATW.m_panel_list.empty())
            EXPECT_NEAR(y, list.y + list.height / 2, 1) << line;
        else
            EXPECT_GT(y, list.y + list.height) << line;
        // The content size is taken before scaling, so it is multiplied by the scale to check that
        // even the longest line fits the list, with one unit to spare.
        EXPECT_LE(why->content_size().width * why->scale_x(), list.width + 1) << line;
    }
}

TEST_F(NamesComments, SuggestLengthsFollowTheSettingsAsUnsigned)
{
    struct Case {
        int kind;
        int64_t setting;
        int length;
    };
    // A setting above the built-in limit is cut to it (100 gives 40) and a smaller one is kept
    // (20). Read as unsigned, -1 is a huge number, so it gives the full limit: 40 for a name, 1024
    // for a comment.
    const Case cases[] = {{e_names, 100, 40}, {e_names, 20, 20}, {e_names, -1, 40}, {e_comments, -1, 1024}};
    open(k_comments, e_names);
    for (const Case& c : cases) {
        g__gsfs.maps_text_name____max_symbols_q = c.setting;
        g__gsfs.maps_text_comment_max_symbols_q = c.setting;
        g__ATW.m_list_type = c.kind;
        // The press moves on to screen 32, so every round starts again from 35, which the edit box
        // must remember as the screen to return to.
        g_Scene_now = 35;
        press(C_Map_names_comment_list__Panel::k_suggest_id);
        EXPECT_EQ(g_Scene_now, 32);
        EXPECT_EQ(g__EB__new.m_max_length, c.length) << c.setting;
        EXPECT_EQ(g__EB__new.m_return_screen, 35);
    }
}

TEST_F(NamesComments, MarkAsBestLikesTheTextAndClearsTheSelection)
{
    open(k_comments, e_names);
    g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] = 40;
    // A tap on the first name, in window pixels from the top left.
    vx::Touch tap;
    // Touches count y from the top and the list position counts from the bottom, hence the
    // subtraction from the window height of 800. The point lies one pixel below the list's top
    // edge, inside the first row.
    tap.location = {panel->m_list_pos.x + 5, 800 - (panel->m_list_pos.y + panel->m_list_size.height - 1)};
    panel->f_touches_began({tap});
    panel->f_touch_ended(tap, 1);
    ASSERT_EQ(panel->m_row_selected, 1);
    EXPECT_TRUE(enabled(C_Map_names_comment_list__Panel::k_best_id));
    press(C_Map_names_comment_list__Panel::k_best_id);
    EXPECT_EQ(panel->m_row_selected, 0);
    // The write needs time to travel through the store before the other client can read it.
    vxt::pump_for(50);
    EXPECT_EQ(vxt::read(*other.database, "txt_v_01/en/n/-Nmap1/-Pn1/w").value().as_int64(), 25);
    // The like lifts the w of "Bay" from 5 to 25, yet the map keeps the name "Dune", which has the
    // largest o.
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Dune");
}

} // namespace

namespace {

TEST_F(NamesComments, CloseAndTheBackKeyReturnToTheMapList)
{
    open(k_comments, e_comments);
    press(C_Map_names_comment_list__Panel::k_close_id);
    EXPECT_EQ(g_Scene_now, 25);
    // Closing has already left the dialog, so the screen is set back to 35 to give the back key
    // the same starting point.
    g_Scene_now = 35;
    // The scene gets a plain pointer to a panel the fixture still owns, so the slot is emptied
    // right after the key press and cannot outlive the panel.
    g_game_Screens[35] = panel.get();
    main_scene->onKeyReleased(vx::Key::back);
    g_game_Screens[35] = nullptr;
    EXPECT_EQ(g_Scene_now, 25);
}

} // namespace

// The option dialogs through the real main scene and tick, tapped through the engine: the
// application settings and what closing them stores and tells, the credits' lines, and the game
// screen view's rows applied live to the play bar and stored by Close.
#include "main_scene_fixture.h"

#include "common/app_switches.h"
#include "common/call_trace.h"
#include "core/hints.h"
#include "dialogs/credits_panel.h"
#include "dialogs/game_screen_view_panel.h"
#include "dialogs/row_caption.h"
#include "localisation/cle.h"
#include "platform/backend/analytics.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "common/analytics_events.h"
#include "shell/map_texts_calls.h"
#include "view/game_screen_globals.h"

#include <cmath>
#include "platform/engine/input_dispatcher.h"

namespace {

// Taps go through the engine at window points, so layout, scrolling and covering widgets take part
// as they would for a player. Rows are addressed by their text number, which row_index() turns
// into the position shared by the dialog's lists of ids, boxes and sliders.
class Options_dialogs : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        add_dialog_pictures();
        // A full refresh adds 1 and a partial one 100, so a wrong kind of call cannot pass for the
        // right count: two full refreshes give 2, one of each gives 101.
        g_map_texts_refresh_name_nice_hook = [this](bool all) { m_names_refreshed += all ? 1 : 100; };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it goes first; nothing in the base's
        // tear-down can then call into it, nor can a later test.
        g_map_texts_refresh_name_nice_hook = nullptr;
        Main_scene_test::TearDown();
    }
    // Gives the check boxes and sliders pictures of known size. The pictures of one widget share a
    // size where its states replace each other, so a box keeps its area when ticked or dimmed.
    static void add_dialog_pictures()
    {
        for (const char* name : {"normal", "normal_press", "active", "normal_disable", "active_disable"})
            add_picture(std::string("png/widgets/check_box_") + name + ".png", 40, 40);
        add_picture("png/widgets/sliderTrack.png", 400, 20);
        add_picture("png/widgets/sliderProgress.png", 400, 20);
        add_picture("png/widgets/sliderThumb.png", 40, 40);
        add_picture("png/widgets/sliderThumb_no.png", 40, 40);
        add_picture("png/dialogs/panel/pa_to_trasnparent.png", 60, 60);
    }
    // The cast is to a reference and throws if the panel on screen is of another kind; there must
    // be a current panel.
    CmyNodeScrollScalePanel& dialog() { return dynamic_cast<CmyNodeScrollScalePanel&>(*gf_current_screen_panel()); }
    // The window point (from the top left) of a share of a node's box.
    static vx::Vec2 window_point(const vx::Node& node, float share_x = 0.5f)
    {
        const vx::Size size = node.content_size();
        const vx::Vec2 world = node.convert_to_world({size.width * share_x, size.height / 2});
        // Nodes measure y upward from the bottom and the window downward from the top, in a window
        // 720 high: a world y of 100 is a window y of 620.
        return {world.x, 720 - world.y};
    }
    // Lets the dialog lay itself out, then scrolls it until the point of the node at `share_x`
    // is the node's own: the closing button that stays near the window's bottom may cover it.
    void bring_into_view(const vx::Node& node, float share_x = 0.5f)
    {
        tick();
        // Up to 40 steps of 100, so a node that can't be uncovered ends in a reported failure
        // instead of an endless loop.
        for (int i = 0; i < 40; ++i) {
            const vx::Vec2 p = window_point(node, share_x);
            // Flips the point back to the engine's upward y and asks which widget would really get
            // a tap there; being inside the window is not enough.
            if (vx::widget_at(driver->scene(), {p.x, 720 - p.y}).get() == &node)
                return;
            vx::ScrollView& view = *dialog().m_scroll_view;
            const vx::Vec2 inner = view.inner_container_position();
            // A point in the lower half of the window moves the content up by 100, one in the
            // upper half moves it down, so the node drifts toward the middle, away from the
            // closing button.
            view.set_inner_container_position({inner.x, inner.y + (p.y >= 360 ? 100.0f : -100.0f)});
            tick();
        }
        // This does not stop the test: the caller still taps, and its own checks then show the
        // effect.
        ADD_FAILURE() << "the node stays covered or outside the window";
    }
    vx::CheckBox& box(int text_nr) { return *dialog().m_check_boxes[row_index(text_nr)]; }
    vx::Slider& slider(int text_nr) { return *dialog().m_sliders[row_index(text_nr)]; }
    std::size_t row_index(int text_nr)
    {
        const auto& ids = dialog().m_widget_ids;
        // The number must belong to a row of the open dialog; for any other, the result is one
        // past the last row.
        return std::size_t(std::find(ids.begin(), ids.end(), text_nr) - ids.begin());
    }
    void tap_box(int text_nr)
    {
        bring_into_view(box(text_nr));
        // The point is worked out again after scrolling, since the box has moved.
        const vx::Vec2 p = window_point(box(text_nr));
        driver->tap(p.x, p.y);
    }
    // A tap on the slider's track at a share of its width.
    void tap_slider(int text_nr, float share)
    {
        // The probe stays a little inside the track, because a point right on the edge, at share 0
        // or 1, may not count as the slider's own. The tap itself uses the exact share and so can
        // reach both ends.
        bring_into_view(slider(text_nr), std::clamp(share, 0.05f, 0.95f));
        const vx::Vec2 p = window_point(slider(text_nr), share);
        driver->tap(p.x, p.y);
    }
    void open_settings()
    {
        press(52);
        tick();
        // Fails early if the settings dialog did not open, before any box is looked up in the
        // wrong panel.
        ASSERT_EQ(g_Scene_old, 23);
    }
    static std::vector<int> switches()
    {
        // Same order as the ids in ticked(): 216 data exchange, 218 maps, 219 texts, 220 logging,
        // 221 sound. The two lists can be compared only while the orders match.
        return {g_app_sets_bl__exchange_data_with_Server_allowed, g_app_sets_bl_Show_inappropriate_maps,
                g_app_sets_bl_Show_inappropriate_texts, g_app_sets_bl_CA_allowed, g_app_sets_bl_Sound_allowed};
    }
    std::vector<int> ticked()
    {
        std::vector<int> on;
        for (int id : {216, 218, 219, 220, 221})
            on.push_back(box(id).selected());
        return on;
    }

    int m_names_refreshed = 0;
};

TEST_F(Options_dialogs, SettingsShowTheStoredSwitchesAndClosingStoresTheTickedOnes)
{
    // Stored before the scene starts, because the switches are read at the start. The key for maps
    // is left out, which the expected 0 in second place covers.
    vx::settings_set_integer("exchange_data_with_Server_allowed", 1);
    vx::settings_set_integer("Show_inappropriate_texts", 1);
    vx::settings_set_integer("logging_enabled", 1);
    vx::settings_set_integer("sound_enabled", 0);
    start_returning_player();
    tick(2);
    EXPECT_EQ(switches(), (std::vector<int>{1, 0, 1, 1, 0}));
    open_settings();
    EXPECT_EQ(ticked(), (std::vector<int>{1, 0, 1, 1, 0}));

    // A tick changes nothing until the dialog closes.
    tap_box(221);
    tap_box(220);
    // Only the boxes differ from the stored state: logging is now off and sound on, while the
    // sound switch itself still reads 0.
    EXPECT_EQ(ticked(), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
    press(163);
    EXPECT_EQ(g_Scene_now, 1);
    EXPECT_EQ(switches(), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(vx::settings_get_integer("sound_enabled", -1), 1);
    EXPECT_EQ(vx::settings_get_integer("logging_enabled", -1), 0);
    // Switching logging off also has to forbid the call trace.
    EXPECT_FALSE(g_bl_call_trace_allowed);

    // The back key closes as Close does; unticking sound turns it off.
    tick();
    open_settings();
    tap_box(221);
    scene->onKeyReleased(vx::Key::back);
    EXPECT_EQ(g_Scene_now, 1);
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
    EXPECT_EQ(vx::settings_get_integer("sound_enabled", -1), 0);
}

TEST_F(Options_dialogs, AServerSwitchChangedByCloseIsLoggedATextsSwitchChangeRefreshesNamesOnce)
{
    vx::backend_app_create();
    const std::string log = g_s_WritablePath + "options.jsonl";
    start_returning_player();
    ASSERT_TRUE(vx::analytics_start_file(log));
    // The event log counts as ready only with this flag, so it is raised along with the file and
    // lowered again at the end.
    g_bl__A_Init = true;
    tick(2);
    struct Case {
        std::vector<int> taps;
        const char* event;
        int names_refreshed;
    };
    // The switches carry over from case to case and the refresh count adds up. Two taps cancel
    // out, so nothing is logged. One tap turns the exchange on. The texts box refreshes names
    // without an event. Both together log the switch-off and bring the count to 2, where closing
    // without a tap leaves it.
    const Case cases[] = {
        {{216, 216}, nullptr, 0},
        {{216}, "server_data_exchange_Y", 0},
        {{219}, nullptr, 1},
        {{219, 216}, "server_data_exchange_no", 2},
        {{}, nullptr, 2},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so an event found belongs to the closing that follows.
        vx::write_file(log, "");
        open_settings();
        for (int id : c.taps)
            tap_box(id);
        press(163);
        tick();
        std::string text;
        vx::read_file(log, text);
        // Searches for the common start of both event names, so an unexpected event of either kind
        // fails a case that wants none.
        EXPECT_EQ(text.find("server_data_exchange") != std::string::npos, c.event != nullptr) << text;
        if (c.event) {
            // With its quotes the name has to match as a whole.
            EXPECT_NE(text.find(std::string("\"") + c.event + "\""), std::string::npos) << text;
        }
        EXPECT_EQ(m_names_refreshed, c.names_refreshed);
    }
    g_bl__A_Init = false;
    vx::analytics_stop();
    vx::backend_app_destroy();
}

TEST_F(Options_dialogs, DuringTheTutorialTheHintedCheckBoxMovesItOnAndCloseLeadsToPlay)
{
    // Only the language is stored and start_returning_player() is not called, so the program
    // starts as for a new player, in the tutorial.
    vx::settings_set_string("lang_code", "en");
    create_main_scene();
    // The tutorial gets to the settings by itself; 30 ticks bound the wait.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 30 && g_Scene_old != 23; ++i)
            tick();
        return g_Scene_old == 23;
    }());
    tick();
    // The hint countdown falls by one with each step done: 9 while box 216 is hinted, 8 once it is
    // tapped, 7 after closing. Tapping another box, 218, leaves it at 9.
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 9);
    EXPECT_EQ(g_GS_Changes.m_hint_widget, 216);
    tap_box(218);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 9);
    tap_box(216);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 8);
    press(163);
    EXPECT_EQ(g_Scene_now, 1);
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);
    EXPECT_EQ(g_app_sets_bl__exchange_data_with_Server_allowed, 1);
}

// Three small language tables: an own-language line at entry 3, an English one at entry 4 and
// "Close" at 162.
std::vector<std::vector<std::string>> credit_tables(const std::vector<std::string>& english)
{
    const char* const lines[][4] = {{"en", "Thanks", "Zed Zulu", "Close"},
                                    {"de", "Danke", "Anna Alpha", "Schließen"},
                                    {"fr", "Merci", "", "Fermer"},
                                    {"it", "Grazie", "Anna Alpha", "Chiudi"}};
    std::vector<std::vector<std::string>> tables;
    for (const auto& l : lines) {
        // Each table starts as a copy of the English one, so all other texts the dialogs look up
        // still exist. It needs at least 163 entries, as 162 is written.
        std::vector<std::string> table = english;
        table[0] = l[0];
        table[3] = l[1];
        table[4] = l[2];
        table[162] = l[3];
        tables.push_back(table);
    }
    return tables;
}

TEST_F(Options_dialogs, CreditsListTheOwnLineThenTheSortedEnglishLinesThenClose)
{
    start_returning_player();
    tick(2);
    // A copy, because the language object is shared by the whole program and has to get its real
    // tables back.
    const auto real_tables = mLE.m_Languages;
    const int real_index = mLE.m_CurrentLanguageCode_index;
    mLE.m_Languages = credit_tables(real_tables[0]);
    struct Case {
        int index;
        std::vector<std::string> lines;
    };
    // The lines at entry 4 are gathered from all four tables and sorted. The French one is empty
    // and left out, while the name found in two tables is listed twice. Only the first line and
    // Close depend on the chosen language.
    const Case cases[] = {
        {0, {"Thanks", "Anna Alpha", "Anna Alpha", "Zed Zulu", "Close"}},
        {1, {"Danke", "Anna Alpha", "Anna Alpha", "Zed Zulu", "Schließen"}},
        {2, {"Merci", "Anna Alpha", "Anna Alpha", "Zed Zulu", "Fermer"}},
    };
    for (const Case& c : cases) {
        mLE.m_CurrentLanguageCode_index = c.index;
        press(5);
        tick();
        ASSERT_EQ(g_Scene_old, 18);
        CmyNodePanel& credits = *g_game_Screens[18];
        EXPECT_EQ(credits.m_row_texts, c.lines) << c.index;
        // The lines get ids from 363 upward in list order, and the closing row keeps its own text
        // number.
        EXPECT_EQ(credits.m_widget_ids, (std::vector<int>{363, 364, 365, 366, 162}));
        EXPECT_TRUE(std::dynamic_pointer_cast<vx::Button>(row(162)));
        press(162);
        tick();
        EXPECT_EQ(g_Scene_old, 1);
        // Closing frees the slot, so each opening builds the rows anew for the language then
        // chosen. The reference taken above must not be used after the press.
        EXPECT_EQ(g_game_Screens[18], nullptr);
    }
    mLE.m_Languages = real_tables;
    mLE.m_CurrentLanguageCode_index = real_index;
    // The real tables: the back key closes the credits too.
    press(5);
    tick();
    // With the real tables the length is not fixed here, so the rows are compared with the
    // function that supplies them.
    EXPECT_EQ(g_game_Screens[18]->m_row_texts, C_Credits__Panel::f_credit_lines());
    scene->onKeyReleased(vx::Key::back);
    tick();
    EXPECT_EQ(g_Scene_old, 1);
}

// Opens the view, screen 36, over a running game, since its rows act on the live play bar and map.
// The sliders work in steps of two per choice, so the tests tap at twice the index over the
// slider's maximum.
class Game_screen_view : public Options_dialogs
{
protected:
    void open_view()
    {
        g_Scene_now = 36;
        tick(2);
        ASSERT_EQ(g_Scene_old, 36);
    }
    void start_and_open()
    {
        start_returning_player();
        tick(2);
        start_generated_game();
        open_view();
    }
    // Refers to the settings in use by the play screen, so a check sees a change before Close has
    // stored anything.
    static CVisual_settings& visual() { return g_G_Screen_Play.m_visual_settings; }
    std::string caption(int text_nr)
    {
        // A missing caption, or a widget of another kind, gives a text that fails the comparison.
        auto c = std::dynamic_pointer_cast<C_row_caption>(dialog().f_own_widget(text_nr));
        return c ? c->label().text() : "no caption";
    }
};

TEST_F(Game_screen_view, SlidersAndBoxesApplyAtOnce)
{
    start_and_open();
    // The icon slider's middle stop.
    tap_slider(319, 0.5f);
    // The slider runs from 0 to 4 with two units per mode, so half way is 2 and mode 1, and the
    // end is mode 2.
    EXPECT_EQ(slider(319).percent(), 2);
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode, 1);
    EXPECT_EQ(caption(319), mLE.getText(320, false));
    tap_slider(319, 1);
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode, 2);
    EXPECT_EQ(caption(319), mLE.getText(319, false));

    // The sea changes: both sea sliders and the caption dimmed, the sliders do not move.
    if (!box(323).selected())
        tap_box(323);
    // Noted to show later that a tap on the dimmed slider has no effect.
    const int sea_0 = visual().m_sea_0;
    for (int id : {324, 472}) {
        EXPECT_EQ(slider(id).opacity(), 50) << id;
        EXPECT_FALSE(slider(id).enabled()) << id;
    }
    EXPECT_EQ(dialog().f_own_widget(324)->opacity(), 50);
    // Near the end of the track, where a working slider would give almost the highest value.
    const vx::Vec2 end = window_point(slider(324), 0.95f);
    driver->tap(end.x, end.y);
    EXPECT_EQ(visual().m_sea_0, sea_0);

    // A fixed sea: the slider's end is 255, percent 3 is stored as 4 and gives 2.
    tap_box(323);
    EXPECT_EQ(visual().m_bl_sea_changes, 0);
    EXPECT_EQ(slider(324).opacity(), 255);
    EXPECT_TRUE(slider(472).enabled());
    struct Case {
        int id;
        float share;
        int percent, sea;
    };
    // The sea value is half the slider's, held at 255: 512 would give 256 and becomes 255. A tap
    // at 3 of 512 settles on the even 4 and gives 2.
    const Case sea_cases[] = {{324, 1, 512, 255}, {472, 3.0f / 512, 4, 2}, {324, 0, 0, 0}};
    for (const Case& c : sea_cases) {
        tap_slider(c.id, c.share);
        EXPECT_EQ(slider(c.id).percent(), c.percent) << c.id;
        EXPECT_EQ(c.id == 324 ? visual().m_sea_0 : visual().m_sea_1, c.sea) << c.id;
    }

    // Unticking bounce restarts the bounce phase; ticking it again does not.
    ASSERT_TRUE(box(322).selected());
    // Cleared before each tap, so the flag tells about that tap alone.
    g_G_Screen_Map.m_bl_restart_bounce_asked = 0;
    tap_box(322);
    EXPECT_EQ(visual().m_bl_units_bounce, 0);
    EXPECT_EQ(g_G_Screen_Map.m_bl_restart_bounce_asked, 1);
    g_G_Screen_Map.m_bl_restart_bounce_asked = 0;
    tap_box(322);
    EXPECT_EQ(g_G_Screen_Map.m_bl_restart_bounce_asked, 0);

    // The end-turn button on the right mirrors the top row.
    ASSERT_TRUE(box(325).selected());
    tap_box(325);
    // The box means the button is on the right, the opposite of the twist setting, so unticking it
    // gives 1.
    EXPECT_EQ(EGGI::g_button_Twist_mode, 1);
    tap_box(326);
    EXPECT_EQ(visual().m_bl_show_zoom_b, 0);
}

TEST_F(Game_screen_view, AnotherThemeRebuildsThePlayBarTheSameOneOnlyReplacesIt)
{
    start_and_open();
    const int theme = g_G_Screen_Play.m_button_theme;
    // The slider's end selects theme 7, which must be a change for the second half to prove
    // anything.
    ASSERT_NE(theme, 7);
    // Holding the old button keeps it alive, so a rebuilt one cannot end up at the same address
    // and be mistaken for it.
    const std::shared_ptr<vx::Button> end_turn = g_G_Screen_Play.m_buttons[CGameScreen_Play::e_end_turn];
    // Taps the stop of the theme already in use: theme t sits at 2t of 14. The bar may be laid out
    // again, but the button object must stay the same.
    tap_slider(331, float(2 * theme) / 14);
    EXPECT_EQ(g_G_Screen_Play.m_buttons[CGameScreen_Play::e_end_turn], end_turn);
    tap_slider(331, 1);
    EXPECT_EQ(g_G_Screen_Play.m_button_theme, 7);
    EXPECT_EQ(g_G_Screen_Play.m_button_theme_built, 7);
    EXPECT_NE(g_G_Screen_Play.m_buttons[CGameScreen_Play::e_end_turn], end_turn);
}

TEST_F(Game_screen_view, OnlineTheSpeedFactorStaysAtAQuarterForEveryIndex)
{
    start_and_open();
    g_new_game_asked_network = 1;
    for (int index = 0; index <= 6; ++index) {
        // Index i sits at 2i of 12, so index 3 is tapped half way along the track.
        tap_slider(330, float(2 * index) / 12);
        EXPECT_EQ(visual().m_unit_movement_speed_idx, index);
        EXPECT_LE(g_GS_Changes.m_anim_factor, 0.25f) << index;
        // Offline speeds above 500 ms would give more than a quarter; online the factor is cut
        // there, while slower indexes keep their own value. The chosen index is stored unchanged
        // either way.
        EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_factor,
                        std::min(0.25f, CGame_Step_Changes::k_unit_movement_speeds_ms[index] / 2000)) << index;
    }
    g_new_game_asked_network = 0;
}

TEST_F(Game_screen_view, TheFirstOpeningShowsTheStoredValuesAndCloseStoresTheTwelveKeys)
{
    // Stored before the start, with values that differ from one another so that mixed-up rows
    // would show.
    vx::settings_set_integer("visual_settings__AD_mode", 2);
    vx::settings_set_integer("visual_settings__unit_movement_speed", 5);
    vx::settings_set_integer("visual_settings__sea_0", 100);
    vx::settings_set_integer("visual_settings__sea_1", 255);
    vx::settings_set_integer("visual_settings__sea_changes", 0);
    vx::settings_set_integer("visual_settings__button_color", 3);
    vx::settings_set_integer("top_keys_twisted", 1);
    start_and_open();
    tick(2);
    // The sliders show twice the stored number: mode 2 is 4, speed 5 is 10, sea 100 is 200 and
    // theme 3 is 6. Sea 255 comes back as 510, not as the 512 that a tap at the end gives.
    EXPECT_EQ(slider(319).percent(), 4);
    EXPECT_EQ(slider(330).percent(), 10);
    EXPECT_EQ(slider(324).percent(), 200);
    EXPECT_EQ(slider(472).percent(), 510);
    EXPECT_EQ(slider(331).percent(), 6);
    EXPECT_FALSE(box(323).selected());
    // Unticked because the stored twist is 1; the box shows the opposite.
    EXPECT_FALSE(box(325).selected());
    EXPECT_EQ(dialog().m_recheck_asked, 0);

    // Two of 12 is speed index 1.
    tap_slider(330, 2.0f / 12);
    tap_box(327);
    tap_box(325);
    press(168);
    EXPECT_EQ(g_Scene_now, 4);
    // Close writes every row, not only the three touched here, so the sea, mode and colour values
    // set at the start must come back unchanged.
    const std::pair<const char*, int> stored[] = {
        {"top_keys_twisted", 0},           {"visual_settings__AD_mode", 2},
        {"visual_settings__units_bounce", 1}, {"visual_settings__sea_changes", 0},
        {"visual_settings__sea_0", 100},     {"visual_settings__sea_1", 255},
        {"visual_settings__show_zoom_b", 1}, {"visual_settings__show_nxt_u_b", 0},
        {"visual_settings__show_nxt_p_b", 1}, {"visual_settings__show_auto_move_b", 1},
        {"visual_settings__unit_movement_speed", 1}, {"visual_settings__button_color", 3},
    };
    // The fallback of -1 is none of the expected values, so a key that was not written fails.
    for (const auto& [key, value] : stored)
        EXPECT_EQ(vx::settings_get_integer(key, -1), value) << key;

    tick();
    open_view();
    // The second opening shows what the first one changed, not the values the program started
    // with.
    EXPECT_EQ(slider(330).percent(), 2);
    EXPECT_FALSE(box(327).selected());
    EXPECT_TRUE(box(325).selected());
    // The back key stores too.
    tap_box(327);
    scene->onKeyReleased(vx::Key::back);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_EQ(vx::settings_get_integer("visual_settings__show_nxt_u_b", -1), 1);
}

} // namespace

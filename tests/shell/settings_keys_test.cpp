// The application's keys in the settings store: a first start, stored values and what they read
// back as, a restart through the settings file, the games counters and closing the settings.
#include "library/map_files_show_order.h"
#include "main_scene_fixture.h"

#include "common/app_switches.h"
#include "common/call_trace.h"
#include "core/game_step_changes.h"
#include "platform/backend/analytics.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "common/analytics_events.h"
#include "shell/app_settings_close.h"
#include "shell/settings_keys.h"
#include "view/game_screen_play_buttons.h"
#include "view/view_settings.h"

#include <limits>
#include <sstream>

namespace {

using Settings_keys = Main_scene_test;

// Nothing is stored before the scene is created, so each value checked here is the one its loader
// falls back to when the key is absent.
TEST_F(Settings_keys, AFirstStartWithAnEmptyStoreReadsEveryDefault)
{
    create_main_scene();
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode, 1);
    EXPECT_EQ(g_G_Screen_Play.m_visual_settings.m_unit_movement_speed_idx, 3);
    EXPECT_EQ(g_G_Screen_Play.m_button_theme, 1);
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 1);
    EXPECT_EQ(g_app_sets_bl__exchange_data_with_Server_allowed, 0);
    EXPECT_EQ(g_app_sets_bl_CA_allowed, 0);
    EXPECT_FALSE(g_bl_call_trace_allowed.load());
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 9);
    // The extra parentheses keep the comma inside std::array<int, 5> from being taken as a
    // separator between the macro's arguments.
    EXPECT_EQ(scene->m_games_started, (std::array<int, 5>{}));
    EXPECT_EQ(scene->m_games_won, (std::array<int, 5>{}));
    const C_map_files_show_order_data_wrapper& keys = g__LOW;
    EXPECT_TRUE(std::equal(std::begin(keys.m_type_sort), std::end(keys.m_type_sort), std::begin(g__LOW__default.m_type_sort)));
    EXPECT_EQ(keys.m_won_filter, 302);
    EXPECT_EQ(keys.m_played_filter, 303);
}

// The values are stored before the scene is created, because that is when they are read. The one
// key logging_enabled turns on both g_app_sets_bl_CA_allowed and the call trace. A stored 7 for
// the texts switch is read as 1, and its __OLD partner starts out equal to it.
TEST_F(Settings_keys, StoredSwitchesAndCountersAreReadAtStart)
{
    store_returning_player();
    vx::settings_set_integer("sound_enabled", 0);
    vx::settings_set_integer("logging_enabled", 1);
    vx::settings_set_integer("Show_inappropriate_texts", 7);
    vx::settings_set_integer("games_stat__starts_2", 9);
    vx::settings_set_integer("games_stat__wins___4", 3);
    create_main_scene();
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
    EXPECT_EQ(g_app_sets_bl_CA_allowed, 1);
    EXPECT_TRUE(g_bl_call_trace_allowed.load());
    EXPECT_EQ(g_app_sets_bl_Show_inappropriate_texts, 1);
    EXPECT_EQ(g_app_sets_bl_Show_inappropriate_texts__OLD, 1);
    EXPECT_EQ(scene->m_games_started, (std::array<int, 5>{0, 0, 9, 0, 0}));
    EXPECT_EQ(scene->m_games_won, (std::array<int, 5>{0, 0, 0, 0, 3}));
    // The trace flag is global, so it is switched off again to keep the tests that follow from
    // running with tracing on.
    g_bl_call_trace_allowed = false;
}

// One row of the table: the value stored under key, the member to look at after loading, and what
// it has to hold. The pointer to member lets a single loop check different fields.
struct Stored_map_list_value
{
    const char* key;
    int stored;
    int C_map_files_show_order_data_wrapper::*field; // null: the sort key of index 2
    int read_back;
};

// Range indexes are kept as stored and clamped where the ranges are read (the map list's tests).
TEST(Map_list_order_keys, StoredValuesReadBackCheckedAndMapped)
{
    // A sort key is ten times its group plus its option. 35 is group 3, option 5, which does not
    // exist, so index 2 reads 31; -5 divides to group 0 with option -5 and is refused as well. 13
    // is well formed but clashes with the group of key 0, and so becomes 30. The two filters
    // accept different sets: 304 is refused for the won filter, while the restart test below keeps
    // it for the played one.
    const Stored_map_list_value table[] = {
        {"mfsop_v_2", 35, nullptr, 31}, // group 3 has two options
        {"mfsop_v_2", 50, nullptr, 31}, // no group 5
        {"mfsop_v_2", -10, nullptr, 31},
        {"mfsop_v_2", -5, nullptr, 31}, // a negative option
        {"mfsop_v_2", 13, nullptr, 30}, // group 1 is key 0's: the lowest free group's option 0
        {"mfsop__Won_by_me", 304, &C_map_files_show_order_data_wrapper::m_won_filter, 302},
        {"mfsop__Won_by_me", 306, &C_map_files_show_order_data_wrapper::m_won_filter, 306},
        {"mfsop__Won_by_me", 307, &C_map_files_show_order_data_wrapper::m_won_filter, 307},
        {"mfsop__Won_by_me", 999, &C_map_files_show_order_data_wrapper::m_won_filter, 302},
        {"mfsop__Played_by_me_All", 302, &C_map_files_show_order_data_wrapper::m_played_filter, 303},
        {"mfsop__Played_by_me_All", 305, &C_map_files_show_order_data_wrapper::m_played_filter, 305},
        {"mfsop__map_size_end", 5, &C_map_files_show_order_data_wrapper::m_area_end, 5},
    };
    for (const Stored_map_list_value& row : table) {
        // A new store for each row, so that a value stored by an earlier row cannot clash with the
        // one under test.
        vx::settings_store_open_in_memory();
        vx::settings_set_integer(row.key, row.stored);
        // Reset before loading: a loader that left a field alone on a bad value would otherwise
        // show the result of the row before.
        g__LOW = g__LOW__default;
        gf_load_settings__mfsop();
        const int read_back = row.field ? g__LOW.*row.field : g__LOW.m_type_sort[2];
        EXPECT_EQ(read_back, row.read_back) << row.key << " = " << row.stored;
    }
    // This test uses no fixture, so it has to close the store it opened itself.
    vx::settings_store_close();
}

// Runs in two halves, writing and reading back, with everything held in memory wiped in between.
// The eye mode 2, speed 5 and theme 4 differ from the defaults 1, 3 and 1, so a key that was never
// written would show up as its default.
TEST_F(Settings_keys, EveryKeyTheShellWritesSurvivesARestartOfTheSettingsFile)
{
    const std::string file = g_s_WritablePath + "restart_settings.json";
    vx::settings_store_open_file(file);
    create_main_scene();
    EGGI::g_button_icon_EYE_mode = 2;
    EGGI::g_button_Twist_mode = 1;
    g_G_Screen_Play.m_visual_settings.m_unit_movement_speed_idx = 5;
    g_G_Screen_Play.m_visual_settings.m_sea_1 = 77;
    g_G_Screen_Play.m_button_theme = 4;
    gf_save_view_settings();
    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    g_app_sets_bl_CA_allowed = 1;
    g_app_sets_bl_Sound_allowed = 0;
    g_app_sets_bl_Show_inappropriate_maps = 1;
    g_app_sets_bl_Show_inappropriate_texts = 1;
    gf_after_app_settings_close();
    // Kind 0 counts starts and kind 1 counts wins: two starts of type 1 and one win of type 3 give
    // {0, 2, 0, 0, 0} and {0, 0, 0, 1, 0} after the restart.
    scene->f_increase_and_set_start_win_statistics(0, 1);
    scene->f_increase_and_set_start_win_statistics(0, 1);
    scene->f_increase_and_set_start_win_statistics(1, 3);
    C_map_files_show_order_data_wrapper written = g__LOW__default;
    // The groups are 4, 0, 1, 3 and 2, each used once, so the loader has no clash to resolve. Here
    // 13 survives at index 2 because key 0 has moved to group 4.
    const int sort_keys[5] = {41, 0, 13, 31, 20};
    std::copy(std::begin(sort_keys), std::end(sort_keys), std::begin(written.m_type_sort));
    written.m_won_filter = 307;
    written.m_played_filter = 304;
    written.m_players_bgn = 2;
    written.m_players_end = 4;
    written.m_area_bgn = 1;
    written.m_area_end = 7;
    written.m_bl_creator_only = 1;
    g__LOW = written;
    gf_save_new_settings__mfsop();

    // The restart: the scene goes first, then the store is closed, and the globals are overwritten
    // before the file is opened again. Without the overwriting, the values still in memory would
    // satisfy the checks below even if nothing had been read.
    scene.reset();
    vx::settings_store_close();
    gf_reset_shell_globals();
    // 0 is neither the default nor the written value for the eye mode and the theme, so both have
    // to come from the file.
    EGGI::g_button_icon_EYE_mode = 0;
    g_G_Screen_Play.m_visual_settings = CVisual_settings();
    g_G_Screen_Play.m_button_theme = 0;
    vx::settings_store_open_file(file);
    create_main_scene();
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode, 2);
    EXPECT_EQ(EGGI::g_button_Twist_mode, 1);
    EXPECT_EQ(g_G_Screen_Play.m_visual_settings.m_unit_movement_speed_idx, 5);
    EXPECT_EQ(g_G_Screen_Play.m_visual_settings.m_sea_1, 77);
    EXPECT_EQ(g_G_Screen_Play.m_button_theme, 4);
    EXPECT_EQ(g_app_sets_bl__exchange_data_with_Server_allowed, 1);
    EXPECT_EQ(g_app_sets_bl_CA_allowed, 1);
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
    EXPECT_EQ(g_app_sets_bl_Show_inappropriate_maps, 1);
    EXPECT_EQ(g_app_sets_bl_Show_inappropriate_texts, 1);
    EXPECT_EQ(scene->m_games_started, (std::array<int, 5>{0, 2, 0, 0, 0}));
    EXPECT_EQ(scene->m_games_won, (std::array<int, 5>{0, 0, 0, 1, 0}));
    const C_map_files_show_order_data_wrapper& read = g__LOW;
    EXPECT_TRUE(std::equal(std::begin(read.m_type_sort), std::end(read.m_type_sort), std::begin(written.m_type_sort)));
    EXPECT_EQ(read.m_won_filter, 307);
    EXPECT_EQ(read.m_played_filter, 304);
    EXPECT_EQ(read.m_players_bgn, 2);
    EXPECT_EQ(read.m_players_end, 4);
    EXPECT_EQ(read.m_area_bgn, 1);
    EXPECT_EQ(read.m_area_end, 7);
    EXPECT_EQ(read.m_bl_creator_only, 1);
    g_bl_call_trace_allowed = false;
}

// Hostile stored values: a speed far beyond the table, negative counters, a counter at the
// largest int. The speed reads as the table's last entry and opens the view dialog at it, the
// counters read as 0, and a win on a full counter leaves it full.
TEST_F(Settings_keys, StoredValuesOutOfRangeAreClampedAndCountersSaturate)
{
    store_returning_player();
    vx::settings_set_integer("visual_settings__unit_movement_speed", std::numeric_limits<int>::max());
    vx::settings_set_integer("games_stat__starts_1", -5);
    vx::settings_set_integer("games_stat__wins___3", std::numeric_limits<int>::max());
    create_main_scene();
    EXPECT_EQ(g_G_Screen_Play.m_visual_settings.m_unit_movement_speed_idx, CGameScreen_Play::k_speeds_Q - 1);
    EXPECT_EQ(scene->m_games_started[1], 0);
    // One more win on top of the largest int would overflow, which is undefined for a signed type.
    // Both the counter in memory and the stored key must stay at the maximum.
    scene->f_increase_and_set_start_win_statistics(1, 3);
    EXPECT_EQ(scene->m_games_won[3], std::numeric_limits<int>::max());
    EXPECT_EQ(vx::settings_get_integer("games_stat__wins___3", 0), std::numeric_limits<int>::max());
}

// The rows take both ends of the valid range and step just outside it, for the kind as well as for
// the index. A refused pair must change neither the counters nor the store.
TEST_F(Settings_keys, OnlyKindsZeroAndOneOfTypesZeroToFourAreCounted)
{
    create_main_scene();
    struct Count
    {
        int kind;
        int index;
        const char* key; // null: nothing stored
    };
    const Count table[] = {
        {0, 0, "games_stat__starts_0"}, {0, 4, "games_stat__starts_4"}, {1, 0, "games_stat__wins___0"},
        {1, 4, "games_stat__wins___4"}, {1, 5, nullptr},  {0, -1, nullptr}, {2, 2, nullptr}, {-1, 0, nullptr},
    };
    for (const Count& row : table) {
        // The store is empty while the counters in memory stand at 6. A stored 7 therefore proves
        // that the new value comes from memory; counting up from the store would give 1.
        vx::settings_store_open_in_memory();
        scene->m_games_started.fill(6);
        scene->m_games_won.fill(6);
        scene->f_increase_and_set_start_win_statistics(row.kind, row.index);
        if (row.key) {
            EXPECT_EQ(vx::settings_get_integer(row.key, -1), 7) << row.kind << "," << row.index;
            // The cast to size_t relies on rows with a key having an index from 0 to 4; the rows
            // with -1 or 5 take the other branch.
            EXPECT_EQ((row.kind == 0 ? scene->m_games_started : scene->m_games_won)[size_t(row.index)], 7);
        } else {
            EXPECT_EQ(scene->m_games_started, (std::array<int, 5>{6, 6, 6, 6, 6})) << row.kind << "," << row.index;
            EXPECT_EQ(scene->m_games_won, (std::array<int, 5>{6, 6, 6, 6, 6})) << row.kind << "," << row.index;
            // Runs from -1 to 5 to cover the keys that a missing range check would write, such as
            // games_stat__wins___5 for the row {1, 5}.
            for (int i = -1; i <= 5; ++i) {
                EXPECT_FALSE(vx::settings_store()->has("games_stat__starts_" + std::to_string(i)));
                EXPECT_FALSE(vx::settings_store()->has("games_stat__wins___" + std::to_string(i)));
            }
        }
    }
}

// Closing the settings with analytics running; the events logged are returned.
class App_settings_close : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        vx::backend_app_create();
        m_log = g_s_WritablePath + "close.jsonl";
        ASSERT_TRUE(vx::analytics_start_file(m_log));
        // Raised last, once the log is open, and lowered first in TearDown, so the flag is up only
        // while analytics is running.
        g_bl__A_Init = true;
    }
    void TearDown() override
    {
        g_bl__A_Init = false;
        vx::analytics_stop();
        vx::backend_app_destroy();
        Main_scene_test::TearDown();
    }
    // Reads the log anew on each call, so a test can look at it between two closes. Only the lines
    // about the exchange switch are kept, as other events may be written to the same log.
    std::vector<std::string> events() const
    {
        std::string text;
        vx::read_file(m_log, text);
        std::istringstream lines(text);
        std::vector<std::string> found;
        for (std::string line; std::getline(lines, line);)
            if (line.find("server_data_exchange") != std::string::npos)
                found.push_back(line);
        return found;
    }
    std::string m_log;
};

// An event depends on the switch differing from its __OLD partner. Making them equal gives no
// line. After the change to 1 the first close logs it and has to bring __OLD up to date, otherwise
// the second close would log the same change again.
TEST_F(App_settings_close, AnUnchangedExchangeSwitchLogsNothingASwitchedOnOneLogsYesOnce)
{
    g_app_sets_bl__exchange_data_with_Server_allowed__OLD = g_app_sets_bl__exchange_data_with_Server_allowed;
    gf_after_app_settings_close();
    EXPECT_TRUE(events().empty());

    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    gf_after_app_settings_close();
    gf_after_app_settings_close();
    const std::vector<std::string> logged = events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"event\":\"server_data_exchange_Y\""), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("params"), std::string::npos) << logged[0];
    EXPECT_EQ(vx::settings_get_integer("exchange_data_with_Server_allowed", 0), 1);
}

// The close reads tutorial_shown each time: with 0 the countdown is set to 7, with 1 it is set to
// 0.
TEST_F(App_settings_close, TheTutorialMovesOnToSevenOrEndsOnceItWasShown)
{
    vx::settings_set_integer("tutorial_shown", 0);
    gf_after_app_settings_close();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);
    vx::settings_set_integer("tutorial_shown", 1);
    gf_after_app_settings_close();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 0);
}

TEST_F(App_settings_close, TheCloseRowAndTheBackKeyCloseTheSettingsAndShowTheMainMenu)
{
    // A main menu button stands for the dialog's Close row.
    const std::shared_ptr<vx::Widget> close = row(23);
    ASSERT_TRUE(close);
    // Both ways out have to store the settings and lead to screen 1, so the same checks run for
    // the row and for the back key.
    for (const bool by_back_key : {false, true}) {
        g_Scene_now = 23;
        g_app_sets_bl_Sound_allowed = 0;
        if (by_back_key) {
            scene->onKeyReleased(vx::Key::back);
        } else {
            CmyNodePanel settings;
            // The panel finds the text number through the widget, so entering 163 for this button
            // is enough to make its press count as the Close row.
            settings.m_text_nr_of_widget[close] = 163;
            settings.menuButtonCallback__react(close.get());
        }
        EXPECT_EQ(vx::settings_get_integer("sound_enabled", 1), 0) << by_back_key;
        EXPECT_EQ(g_Scene_now, 1) << by_back_key;
        // Puts the stored value back to 1, so that the second pass cannot succeed on the 0 saved
        // by the first.
        vx::settings_set_integer("sound_enabled", 1);
    }
}

// The store is closed before the settings are. The countdown still goes to 7, as it does for a
// stored tutorial_shown of 0, the switch in memory keeps its 0, and no file may have appeared by
// the end.
TEST_F(Settings_keys, WithoutAStoreClosingTheSettingsStepsTheTutorialAndWritesNothing)
{
    const std::string file = g_s_WritablePath + "unopened_settings.json";
    vx::settings_store_open_file(file);
    create_main_scene();
    vx::settings_store_close();
    g_app_sets_bl_Sound_allowed = 0;
    gf_after_app_settings_close();
    EXPECT_EQ(g_GS_Changes.m_hint_countdown, 7);
    EXPECT_EQ(g_app_sets_bl_Sound_allowed, 0);
    EXPECT_FALSE(vx::file_exists(file));
}

} // namespace

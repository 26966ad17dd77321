// Known answers of the menu layout under the headless text measure (a character is 0.6 of the
// font size wide, a line 1.2 high), so the unit u, the height of "1234" at size 50, is 60.
#include "dialogs/panel_fixture.h"

#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "library/map_selection_list.h"
#include "platform/engine/file_utils.h"

#include <filesystem>
#include <fstream>

namespace {

// Tolerance in pixels for positions and sizes. Scale factors are held to 1e-4 or tighter, because
// an error in them is multiplied by sizes of hundreds.
constexpr float kTol = 0.01f;

} // namespace

// Rows "Settings" (240 x 60) and "Acknowledgments" (450 x 60) on 1280 x 720: k = 3,
// widest = 690, e = 360, s = 550.8 / 480 = 1.1475, u' = 68.85, d = 1.
TEST_F(PanelTest, TwoRowsStackBottomFirstAndCentreOnTheWindow)
{
    build(panel, {52, 5});
    EXPECT_EQ(panel.m_build_state, 2);

    EXPECT_NEAR(centre(52).x, 640, kTol);
    // Two buttons and one gap, each 3u' = 206.55, make a stack 619.65 high, so (720 - 619.65) / 2
    // = 50.175 stays free below it. Half a button, 103.275, reaches the lower centre; one button
    // and one gap more, 413.1, give 516.375.
    EXPECT_NEAR(centre(52).y, 50.175f + 103.275f, kTol);
    EXPECT_NEAR(centre(5).y, 50.175f + 516.375f, kTol);

    for (int id : {52, 5}) {
        const auto b = button(id);
        // A button carries a scale of its own, so its size on screen is the content size times
        // that scale: 690 * 1.1475 = 791.775 wide and 3 * 68.85 = 206.55 high.
        EXPECT_NEAR(b->content_size().width * b->scale_x(), 791.775f, kTol);
        EXPECT_NEAR(b->content_size().height * b->scale_y(), 206.55f, kTol);
        // The caption shows at the layout scale s.
        EXPECT_NEAR(b->scale_x() * b->title_label().scale_x(), 1.1475f, 1e-4f);
        // The caption grows through its scale alone; the font size stays at 50, the size at which
        // u is measured.
        EXPECT_EQ(b->title_label().font_size(), 50);
    }
    EXPECT_NEAR(panel.m_content_node->scale_x(), 1, 1e-6f);

    // The half size takes in a border of one u' at the sides and two above and below: 791.775 / 2
    // + 68.85 = 464.7375 and 619.65 / 2 + 137.7 = 447.525.
    EXPECT_NEAR(panel.m_half_size.width, 464.7375f, kTol);
    EXPECT_NEAR(panel.m_half_size.height, 447.525f, kTol);

    // Frame picture 60 wide: f = 20, m = 10.
    EXPECT_NEAR(panel.m_frame->preferred_size().width, 2340, 0.05f);
    EXPECT_NEAR(panel.m_frame->preferred_size().height, 1880, 0.05f);
    // The preferred size is in the frame's own units; the scale brings 2340 down to 929.475, twice
    // the half width checked above.
    EXPECT_NEAR(panel.m_frame->scale_x(), 929.475f / 2340, 1e-5f);
    EXPECT_NEAR(panel.m_frame->position().x, 640, kTol);
    EXPECT_NEAR(panel.m_frame->position().y, 360, kTol);

    // Background 100 x 50 covers the window: max(12.8, 14.4).
    EXPECT_NEAR(panel.m_background->scale_x(), 14.4f, 1e-4f);
    EXPECT_EQ(panel.m_background->position().x, 640);
}

TEST_F(PanelTest, GapIsThreeUnitsUpToFourRowsElseOneAndAHalf)
{
    struct Case {
        std::vector<int> ids;
        float gap_units;
    };
    // Four rows are the last count with the wide gap and five the first with the narrow one. The
    // gap is measured in the u' of the same panel, so the check holds whatever scale the layout
    // picks.
    for (const Case& c : {Case{{52, 5, 23, 56}, 3}, Case{{52, 5, 23, 56, 84}, 1.5f}}) {
        SCOPED_TRACE(c.ids.size());
        CmyNodePanel p;
        build(p, c.ids);
        const auto lower = button(c.ids[0]);
        const auto upper = button(c.ids[1]);
        // A one-line caption is u' high, so its button is 3u' high.
        const float u1 = lower->scale_y() * lower->content_size().height / 3;
        // The position is the button's centre, so half the scaled height leads to its edge.
        const float lower_top = lower->position().y + lower->content_size().height * lower->scale_y() / 2;
        const float upper_bottom = upper->position().y - upper->content_size().height * upper->scale_y() / 2;
        EXPECT_NEAR(upper_bottom - lower_top, c.gap_units * u1, 0.01f);
        // The next case registers the same ids again, so this panel gives them up first.
        p.f_clean();
    }
}

TEST_F(PanelTest, SoftBreakIsANewlineInPortraitAndGoesInLandscape)
{
    build(panel, {26});
    EXPECT_EQ(button(26)->title_text(), "Play Campaign");

    make_driver({720, 1280});
    CmyNodePanel portrait;
    build(portrait, {26});
    // Only the break comes and goes. The space after it stays in both orientations, which
    // separates the words in landscape and begins the second line here.
    EXPECT_EQ(button(26)->title_text(), "Play\n Campaign");
}

TEST_F(PanelTest, TitleRowShowsTheTitleWithEveryBackslashABreak)
{
    // The literal holds a single backslash. The title takes the place of the caption that id 5
    // would otherwise show.
    build(panel, {52, 5}, 1, true, "Top\\title");
    EXPECT_EQ(button(5)->title_text(), "Top\ntitle");
    EXPECT_EQ(button(5)->picture(), "png/dialogs/empty_327.png");
    // The title row is the last row, so it lies on top.
    EXPECT_GT(centre(5).y, centre(52).y);
}

// Above 1920 pixels the layout keeps the scale of a 1920 side and the content scale d enlarges it.
TEST_F(PanelTest, TallWindowKeepsTheScaleOf1920AndEnlargesTheContent)
{
    make_driver({2400, 3000});
    build(panel, {52, 5});
    // s = 1468.8 / 690; d = min(3000 / 1920, 0.765 * 2400 / (s * 690)) = 1.25.
    const float s = 1468.8f / 690;
    // The side is capped at 1920, and 0.765 * 1920 = 1468.8, so s is about 2.129. For d the height
    // would allow 3000 / 1920 = 1.5625, but the width allows only 1836 / 1468.8 = 1.25 and
    // decides.
    EXPECT_NEAR(button(52)->scale_x() * button(52)->title_label().scale_x(), s, 1e-4f);
    EXPECT_NEAR(panel.m_content_node->scale_x(), 1.25f, 1e-4f);
}

TEST_F(PanelTest, LayoutLowersTheCountdownAndReportsTheCurrentScreensButtonSize)
{
    build(panel, {52, 5});
    EXPECT_EQ(panel.m_relayout_countdown, 1);
    // The button size goes to the main scene only when the panel laid out is the entry of
    // g_game_Screens for g_Scene_now. That is not yet so during the build, hence the 0; the two
    // assignments below make it so.
    EXPECT_EQ(main_scene->m_menu_button_size.width, 0);

    g_Scene_now = 1;
    g_game_Screens[1] = &panel;
    panel.f_on_ScreenSizeChanged();
    EXPECT_EQ(panel.m_relayout_countdown, 0);
    EXPECT_NEAR(main_scene->m_menu_button_size.width, 791.775f, kTol);
    EXPECT_NEAR(main_scene->m_menu_button_size.height, 206.55f, kTol);
}

TEST_F(PanelTest, MessageRowCaptionsUseTheLargeFont)
{
    build(panel, {52, 7, 5});
    EXPECT_EQ(button(52)->title_label().font_size(), 50);
    // Id 5 has size 50 in a panel without id 7, so it is the 7 in this list that raises it, while
    // 52 ahead of it keeps 50.
    EXPECT_EQ(button(7)->title_label().font_size(), 200);
    EXPECT_EQ(button(5)->title_label().font_size(), 200);
}

// Rows whose look follows the game's state.
TEST_F(PanelTest, RowStatesFollowTheGame)
{
    const vx::Color3 white{255, 255, 255}, noted{255, 226, 110}, warning{255, 210, 120};

    build(panel, {206, 95, 91, 242, 255});
    EXPECT_FALSE(button(206)->bright());
    EXPECT_EQ(button(95)->title_label().color(), warning);
    EXPECT_EQ(button(91)->title_text(), "Play  (File not saved!)");
    EXPECT_EQ(button(91)->title_label().color(), noted);
    EXPECT_EQ(button(242)->title_text(), "Load map from Server  (not allowed in app settings)");
    EXPECT_EQ(button(255)->title_label().color(), warning);

    g__ME.m_players_Q = 3;
    g__ME.m_humans_Q = 1;
    g__ME.m_bl_map_saved = 1;
    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    // Laying the panel out again rereads the game's state, so the same buttons change their texts,
    // colours and brightness without a new build.
    panel.f_on_ScreenSizeChanged();
    EXPECT_TRUE(button(206)->bright());
    EXPECT_TRUE(button(206)->enabled());
    EXPECT_EQ(button(95)->title_label().color(), white);
    EXPECT_EQ(button(91)->title_text(), "Play");
    EXPECT_EQ(button(91)->title_label().color(), white);
    EXPECT_EQ(button(242)->title_text(), "Load map from Server");
}

// "Save into current file" (88) and "Save the game into current file" (74): an own file name,
// the players count as saved; for 88 also the saved size in either orientation and no rules
// opened since the save.
TEST_F(PanelTest, SavingIntoTheCurrentFileNeedsAnOwnFileThatStillMatches)
{
    struct Case {
        const char* name;
        bool server_map, rules_opened;
        int players, w, h;
        bool map_enabled, game_enabled;
    };
    // Each case is held against the same saved state of 4 players and 20 x 15. Turning the map to
    // 15 x 20 still matches; 21 x 15 blocks only the map entry, while 3 players, a server map or a
    // name of another form blocks both.
    const Case cases[] = {
        {"4_20x15_2023-01-02_10.11.12", false, false, 4, 20, 15, true, true},
        {"4_20x15_2023-01-02_10.11.12", false, false, 4, 15, 20, true, true},
        {"4_20x15_2023-01-02_10.11.12", false, false, 4, 21, 15, false, true},
        {"4_20x15_2023-01-02_10.11.12", false, true, 4, 20, 15, false, true},
        {"4_20x15_2023-01-02_10.11.12", false, false, 3, 20, 15, false, false},
        {"4_20x15_2023-01-02_10.11.12", true, false, 4, 20, 15, false, false},
        {"last_game.vlx", false, false, 4, 20, 15, false, false},
        {"my map", false, false, 4, 20, 15, false, false},
        {"4", false, false, 4, 20, 15, false, false},
    };
    const vx::Color3 white{255, 255, 255}, noted{255, 226, 110};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " server " << c.server_map << " rules " << c.rules_opened << " "
                                        << c.players << " " << c.w << "x" << c.h);
        g__LS.m_s_file_name = c.name;
        g__LS.m_bl_server_map = c.server_map;
        g__ME.m_bl_rules_opened = c.rules_opened;
        g__ME.m_players_Q = c.players;
        g__ME.m_players_Q_saved = 4;
        g__ME.m_saved_w = 20;
        g__ME.m_saved_h = 15;
        CMap::m_actual_w = c.w;
        CMap::m_actual_h = c.h;
        build(panel, {88, 74});
        EXPECT_EQ(button(88)->enabled(), c.map_enabled);
        EXPECT_EQ(button(74)->enabled(), c.game_enabled);
        // The caption colour of 74 follows the same decision as its enabled state, so the two must
        // change together.
        EXPECT_EQ(button(74)->title_label().color(), c.game_enabled ? noted : white);
    }
    // The wrapper is global; a fresh one keeps the last file name and server flag from reaching
    // later tests.
    g__LS = C_load_save_wrapper();
}

TEST_F(PanelTest, LocalMapEntriesNeedListedMaps)
{
    g__LW.m_listed_names.clear();
    build(panel, {245, 246});
    EXPECT_FALSE(button(245)->enabled());
    EXPECT_FALSE(button(246)->enabled());
    // The list is filled after the first build, so the panel is built again to take it into
    // account.
    g__LW.m_listed_names = {"4_20x15_2023-01-02_10.11.12"};
    build(panel, {245, 246});
    EXPECT_TRUE(button(245)->enabled());
    EXPECT_TRUE(button(246)->enabled());
    g__LW.m_listed_names.clear();
}

TEST_F(PanelTest, LastGameEntryNeedsAFileOfMoreThanTenBytes)
{
    const std::string folder = vx::writable_path() + "games/local/";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "last_game.vlx";
    // A file left by an earlier run would spoil the first case, which expects none. That case must
    // also stay first, since nothing removes the file between cases.
    std::filesystem::remove(file);

    struct Case {
        std::optional<std::string> content;
        bool enabled;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{std::string(10, 'x'), false},
                          Case{std::string(11, 'x'), true}}) {
        // The stream is a temporary, so the file is written and closed before the build looks at
        // its size. Opening it truncates, so the third case leaves 11 bytes and not 21.
        if (c.content)
            std::ofstream(file, std::ios::binary) << *c.content;
        build(panel, {247});
        EXPECT_EQ(button(247)->bright(), c.enabled) << (c.content ? c.content->size() : 0);
    }
    std::filesystem::remove(file);
}

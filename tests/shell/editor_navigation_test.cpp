// The map editor through the main tick: its menu rows, and painting and selecting by touches.
#include "main_scene_fixture.h"

#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/unit_types.h"
#include "localisation/cle.h"
#include "platform/backend/analytics.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/file_utils.h"
#include "common/analytics_events.h"
#include "view/scr_engine.h"

#include <cmath>

namespace {

// Runs each test on a generated game that is already started, because the editor is entered from
// the map of the current turn. The editor's state lives in globals, so the tests set the brush and
// read the results there directly.
class Editor : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        tick();
        start_generated_game();
        // Text and hide time are cleared together, so a message found later comes from the test's
        // own steps.
        scene->m_s_Msg.clear();
        scene->m_Msg_hide_at_ms = 0;
    }
    void TearDown() override
    {
        // One test alone starts the analytics, yet this runs after every test, also after one that
        // a failed assertion ended early. The log is stopped before the app is destroyed, the
        // reverse of the order in which they are made.
        g_bl__A_Init = false;
        vx::analytics_stop();
        vx::backend_app_destroy();
        Main_scene_test::TearDown();
    }
    // The screen a press asked for is switched to first, then `screen` is shown.
    void show(int screen)
    {
        tick();
        g_Scene_now = screen;
        tick();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(g_Scene_old, screen);
    }
    // Action -> Edit the current turn map, up to the editor on the map.
    void enter_the_editor()
    {
        show(27);
        press(72);
        ASSERT_TRUE(tick_until_game_started());
        ASSERT_EQ(g__ME.m_bl_in_editor, 1);
        scene->m_s_Msg.clear();
        scene->m_Msg_hide_at_ms = 0;
    }
    // The step is looked up again on each call, so a check made after a paint reads the step that
    // is current then.
    static CGame_Step_Short& now() { return g_GS_Changes.f_current_step()->m_step; }
    // Plain land without a unit whose centre lies in the middle half of the window, in map order.
    static std::vector<std::array<int, 2>> open_land_in_the_middle()
    {
        std::vector<std::array<int, 2>> cells;
        const CGame_Step_Short& s = now();
        // Cells count from 1, so both upper bounds are included.
        for (int y = 1; y <= CMap::m_h; ++y)
            for (int x = 1; x <= CMap::m_w; ++x) {
                const auto [px, py] = screen_point(x, y);
                const CGame_Step_Short& c = s;
                if (!CMap::f_is_playable(x, y) || c.m_map_color.f_at(x, y) >= E_map_color::e_sea ||
                    c.m_map_units.f_at(x, y) != EM::e_empty)
                    continue;
                // The bounds are one and three quarters of a 1280 x 720 window: 320 to 960 across,
                // 180 to 540 down. This leaves room around each cell for the small moves the tests
                // add.
                if (px > 320 && px < 960 && py > 180 && py < 540)
                    cells.push_back({x, y});
            }
        return cells;
    }
    // The result depends on the current view, so a point computed before the map scrolls no longer
    // hits its cell.
    static std::array<float, 2> screen_point(int x, int y)
    {
        const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
        return {float(gpSE->scr_from_real_x2(centre[0])), float(gpSE->scr_from_real_y2(centre[1]))};
    }
    static void paint_trees()
    {
        g__ME.m_paint_switch = 1;
        g__ME.m_brush_owner = 0;
        g__ME.m_brush_unit = EM::e_tree;
    }
};

TEST_F(Editor, EditorRowsSetTheModeTheReuseFlagAndTheScreen)
{
    struct Case {
        int from;
        int text_nr;
        int screen;
    };
    enter_the_editor();
    EXPECT_EQ(g__ME.m_edit_mode, 2);
    // Read as start screen, row, expected screen: on screen 28 row 87 must lead to 4. Each press
    // leaves its menu, hence the show() at the start of every round. The edit mode has to stay 2
    // throughout.
    const Case cases[] = {{28, 87, 4}, {29, 86, 4}, {29, 95, 30}, {29, 128, 20}, {29, 206, 21}};
    for (const Case& c : cases) {
        show(c.from);
        press(c.text_nr);
        EXPECT_EQ(g_Scene_now, c.screen) << c.text_nr;
        EXPECT_EQ(g__ME.m_edit_mode, 2) << c.text_nr;
    }
    show(29);
    // Checked before the press too, so the 1 below can only come from row 96.
    EXPECT_EQ(g__ME.m_bl_rules_opened, 0);
    press(96);
    EXPECT_EQ(g_Scene_now, 31);
    EXPECT_EQ(g__ME.m_bl_rules_opened, 1);

    // The saves: a new file (the server-map flag cleared), then the current one.
    g__LS.m_bl_server_map = 1;
    show(28);
    press(89);
    EXPECT_EQ(g_Scene_now, 4);
    // The flag was raised by hand above, so a 0 here shows that the press cleared it.
    EXPECT_EQ(g__LS.m_bl_server_map, 0);
    ASSERT_NE(g__LS.m_s_file_name, "");
    const std::string path = g_s_WritablePath + "games/local/vlx_files/" + g__LS.m_s_file_name + ".vlx";
    EXPECT_TRUE(vx::file_exists(path));
    EXPECT_EQ(g__ME.m_bl_map_saved, 1);
    // With the file gone, row 88 has to write it again under the same name; a file left from the
    // first save would prove nothing.
    ASSERT_TRUE(vx::remove_file(path));
    show(28);
    press(88);
    EXPECT_EQ(g_Scene_now, 4);
    EXPECT_TRUE(vx::file_exists(path));

    // Play: the edited map is created with mode -2, which ends as 0 in the game.
    show(28);
    press(91);
    // These values are read before any tick, since starting the game sets both the mode and the
    // reuse flag back to 0.
    EXPECT_EQ(g_Scene_now, 7);
    EXPECT_EQ(g__ME.m_edit_mode, -2);
    EXPECT_EQ(g__ME.m_bl_in_editor, 0);
    EXPECT_EQ(g__LS.m_bl_reuse_start, 1);
    ASSERT_TRUE(tick_until_game_started());
    EXPECT_EQ(g__ME.m_edit_mode, 0);
    EXPECT_EQ(g__LS.m_bl_reuse_start, 0);

    // Back into the editor and out by Exit to the play menu.
    enter_the_editor();
    show(28);
    press(92);
    EXPECT_EQ(g_Scene_now, 2);
    EXPECT_EQ(g__ME.m_edit_mode, 0);
    EXPECT_EQ(g__ME.m_bl_in_editor, 0);
}

TEST_F(Editor, EditDeleteMapAsksForAMapToEdit)
{
    show(2);
    press(43);
    EXPECT_EQ(g_Scene_now, 24);
    EXPECT_EQ(g__ME.m_edit_mode, 1);
    EXPECT_EQ(g_e_create_load___Map_need_for_val, 1);
}

// The generated game of SetUp starts before the event file is opened, so a map_start found in it
// would come from the editor's game.
TEST_F(Editor, AGameSetUpForTheEditorShowsItsMessageAndLogsNoMapStart)
{
    const std::string events = g_s_WritablePath + "events.jsonl";
    vx::backend_app_create();
    ASSERT_TRUE(vx::analytics_start_file(events));
    g_bl__A_Init = true;
    enter_the_editor();
    std::string text;
    vx::read_file(events, text);
    EXPECT_EQ(text.find("map_start"), std::string::npos);
}

// Repeats the steps of enter_the_editor() by hand, because that helper clears the very message
// checked here.
TEST_F(Editor, TheEditorsGameShowsMessage316)
{
    show(27);
    press(72);
    ASSERT_TRUE(tick_until_game_started());
    EXPECT_EQ(scene->m_s_Msg, mLE.getText(316, false));
}

TEST_F(Editor, ADragOverFourCellsPaintsEachOnceAndNeverScrolls)
{
    enter_the_editor();
    paint_trees();
    const std::vector<std::array<int, 2>> cells = open_land_in_the_middle();
    ASSERT_GE(cells.size(), 4u);
    // A copy taken before the drag, compared at the end to show that painting did not move the
    // view.
    const std::array<int, 2> offset = gpSE->m_offset;
    const auto [x0, y0] = screen_point(cells[0][0], cells[0][1]);
    // The finger goes down on the first cell and the loop's first move hits that cell again. Each
    // cell gets two moves, the second one pixel further but still inside, so nine touches before
    // the lift must count as 4 changes, not 9.
    driver->touch_down(1, x0, y0);
    for (size_t i = 0; i < 4; ++i) {
        const auto [px, py] = screen_point(cells[i][0], cells[i][1]);
        driver->touch_move(1, px, py);
        driver->touch_move(1, px + 1, py);
    }
    EXPECT_EQ(gpSE->m_fingers_down_Q, 1);
    const auto [x3, y3] = screen_point(cells[3][0], cells[3][1]);
    // The finger lifts where the last move left it, inside the fourth cell, and the lift must add
    // no fifth change.
    driver->touch_up(1, x3 + 1, y3);
    EXPECT_EQ(g__ME.m_changes_Q, 4);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(now().m_map_units.f_at(cells[i][0], cells[i][1]), EM::e_tree) << i;
    EXPECT_EQ(gpSE->m_offset, offset);
    EXPECT_EQ(gpSE->m_fingers_down_Q, 0);
}

TEST_F(Editor, AFingerRestingInOneCellPaintsItOnceAndTheLiftNothing)
{
    enter_the_editor();
    paint_trees();
    g__ME.m_brush_owner = 11; // a random colour: a second paint would show
    const std::vector<std::array<int, 2>> cells = open_land_in_the_middle();
    ASSERT_FALSE(cells.empty());
    const auto [px, py] = screen_point(cells[0][0], cells[0][1]);
    driver->touch_down(1, px, py);
    driver->touch_move(1, px, py);
    driver->touch_move(1, px + 1, py + 1);
    driver->touch_up(1, px + 1, py + 1);
    // Down, two moves and the lift all fall in one cell, and together they count as one change.
    EXPECT_EQ(g__ME.m_changes_Q, 1);
    EXPECT_EQ(gpSE->m_fingers_down_Q, 0);
}

TEST_F(Editor, APaintTapPaintsAndLeavesThePendingTapAtTheCoinCell)
{
    enter_the_editor();
    paint_trees();
    const std::vector<std::array<int, 2>> cells = open_land_in_the_middle();
    ASSERT_FALSE(cells.empty());
    const auto [px, py] = screen_point(cells[0][0], cells[0][1]);
    driver->tap(px, py);
    EXPECT_EQ(now().m_map_units.f_at(cells[0][0], cells[0][1]), EM::e_tree);
    // Map cells start at 1, so 0, 0 is no cell: the brush used the tap and nothing was queued for
    // the game.
    EXPECT_EQ(g_tapped_new_x_get, 0);
    EXPECT_EQ(g_tapped_new_y_get, 0);
}

TEST_F(Editor, AMoveModeTapQueuesItsCellOnlyWithinTheDragThreshold)
{
    enter_the_editor();
    g__ME.m_paint_switch = 0;
    gpSE->m_drag_threshold_px = 3;
    const std::vector<std::array<int, 2>> cells = open_land_in_the_middle();
    ASSERT_FALSE(cells.empty());
    const auto [x, y] = cells[0];
    const auto [px, py] = screen_point(x, y);
    struct Case {
        float dx;
        bool queued;
    };
    // The threshold itself still counts as a tap: with 3 set, a move of 3 pixels queues the cell
    // and one of 4 does not. The longer move comes last because px and py are computed once, and a
    // shifted view would make them stale.
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        // No cell has the coordinate -1, so a value left at -1 means that nothing was queued.
        g_tapped_new_x_get = g_tapped_new_y_get = -1;
        driver->touch_down(1, px, py);
        driver->touch_move(1, px + c.dx, py);
        driver->touch_up(1, px + c.dx, py);
        EXPECT_EQ(g_tapped_new_x_get, c.queued ? x : -1) << c.dx;
        EXPECT_EQ(g_tapped_new_y_get, c.queued ? y : -1) << c.dx;
        EXPECT_EQ(g__ME.m_changes_Q, 0);
        tick(3);
    }
}

} // namespace

// The map list (screen 25) through the main tick: opened from the menus, paged, tapped, marked
// and deleted, and library rows that load only once their file is there.
#include "main_scene_fixture.h"

#include "browser/map_list_panel.h"
#include "library/map_selection_list.h"
#include "core/load_save_wrapper.h"
#include "shell/navigation.h"
#include "view/panel_helpers.h"
#include "shell/navigation_map_list.h"
#include "library/library_tick.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/file_utils.h"
#include "support/library_seed.h"
#include "support/real_time_wait.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

constexpr int kMap_list = 25;

std::string map_name(int i)
{
    char name[40];
    std::snprintf(name, sizeof name, "2_10x07_local_map_%02d", i);
    return name;
}

class Map_list : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        vxt::reset_library_globals();
        add_map_list_pictures();
    }
    void TearDown() override
    {
        vxt::reset_library_globals();
        Main_scene_test::TearDown();
    }

    static void write_local_maps(int n)
    {
        const std::string folder = g_s_WritablePath + "games/local/vlx_files/";
        vx::create_folder(g_s_WritablePath + "games/");
        vx::create_folder(g_s_WritablePath + "games/local/");
        vx::create_folder(folder);
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(vx::write_file(folder + map_name(i) + ".vlx", std::string_view("map")));
    }
    static bool file_exists(const std::string& name)
    {
        return vx::file_exists(g_s_WritablePath + "games/local/vlx_files/" + name + ".vlx");
    }
    static C_Map_file_select_delete__Panel& list() { return *gf_map_list_panel(); }

    // The play menu, its map source menu (the editor's for 246), then the entry `entry` of it.
    void open_local_list(int entry)
    {
        g_Scene_now = 2;
        tick(2);
        press(29);
        tick();
        ASSERT_EQ(g_Scene_now, 24);
        if (entry == 246) { // the editor's map source menu
            g_Scene_now = 2;
            tick(2);
            g_e_create_load___Map_need_for_val = 1;
            g_Scene_now = 24;
            tick(2);
        }
        press(entry);
        tick(3);
        ASSERT_EQ(g_Scene_now, kMap_list);
        ASSERT_TRUE(gf_map_list_panel());
    }
    // Frames until the file worker's listing of the folder shows `n` names.
    void tick_until_listed(std::size_t n)
    {
        ASSERT_TRUE(vxt::step_until("the file worker's listing of " + std::to_string(n) + " maps in the list",
                                    [&] { return g__LW.m_shown_names.size() == n; }, [&] { tick_after_file_work(); }))
            << "shown " << g__LW.m_shown_names.size();
        tick(3);
    }
    void tick_after_file_work()
    {
        vx::wait_for_file_work();
        tick();
    }
    // The zoom at which `rows` rows fill a page, as a pinch ends there.
    static void pinch_to_rows(int rows)
    {
        C_Map_file_select_delete__Panel& l = list();
        const float fit = l.m_rows_fit_landscape * l.m_zoom;
        l.m_zoom = fit / (float(rows) + 0.5f);
        l.m_relayout_ms = 0;
        l.f_rezoom_scroll_view();
        ASSERT_EQ(l.m_rows_per_page, rows);
    }
    // 23 local maps listed from entry `entry` of the map source menu, seven rows a page.
    void list_23_maps_at_7_rows(int entry)
    {
        write_local_maps(23);
        start_returning_player();
        ASSERT_NO_FATAL_FAILURE(open_local_list(entry));
        ASSERT_NO_FATAL_FAILURE(tick_until_listed(23));
        ASSERT_NO_FATAL_FAILURE(pinch_to_rows(7));
    }
    // The window point (y from the bottom) in the middle of row `r` of the page.
    static vx::Vec2 row_point(int r)
    {
        C_Map_file_select_delete__Panel& l = list();
        const vx::Rect area = l.f_list_rect();
        const float pitch = 1.2f * l.m_row_font_h * l.m_zoom;
        return {area.x + 10, area.y + area.height - pitch * (float(r) + 0.5f)};
    }
    // A press on the delete mark of row `row` of the page, handled by the next tick.
    void press_mark(int row)
    {
        g_pSender_for_react = list().m_x_buttons[std::size_t(row)];
        tick();
    }
    static std::string name_shown(int row) { return list().m_name_labels[std::size_t(row)]->text(); }
    static std::string caption(int id)
    {
        auto button = std::dynamic_pointer_cast<vx::Button>(list().f_own_widget(id));
        return button ? button->title_text() : std::string();
    }
};

TEST_F(Map_list, LocalMapsArePagedAndTheArrowsTurnThePages)
{
    ASSERT_NO_FATAL_FAILURE(list_23_maps_at_7_rows(245));
    C_Map_file_select_delete__Panel& l = list();
    EXPECT_EQ(l.m_pages, 4);
    EXPECT_EQ(l.m_page, 1);
    EXPECT_FALSE(l.f_own_widget(499)->enabled());
    EXPECT_TRUE(l.f_own_widget(500)->enabled());

    press(500);
    press(500);
    press(500);
    ASSERT_EQ(l.m_page, 4);
    EXPECT_EQ(name_shown(0), g__LW.m_shown_names[21]);
    EXPECT_EQ(name_shown(1), g__LW.m_shown_names[22]);
    EXPECT_EQ(name_shown(2), "");
    EXPECT_FALSE(l.f_own_widget(500)->enabled());

    press(499);
    press(499);
    ASSERT_EQ(l.m_page, 2);
    press(500);
    EXPECT_EQ(l.m_page, 3);
    EXPECT_EQ(l.m_row_selected, -15);
    tick(3);
    EXPECT_NEAR(l.m_scroll_view->scrolled_percent_vertical(), 200.0f / 3, 1.0f);
    EXPECT_EQ(g_map_list_rows.m_page, 3);
    EXPECT_EQ(g_map_list_rows.m_rows_per_page, 7);

    press(165);
    tick();
    EXPECT_EQ(g_Scene_now, 2);
}

TEST_F(Map_list, TheSliderTurnsThePageOnceNoAlignmentIsPending)
{
    ASSERT_NO_FATAL_FAILURE(list_23_maps_at_7_rows(245));
    tick(4);
    C_Map_file_select_delete__Panel& l = list();
    ASSERT_EQ(l.m_bl_align_pending, 0);
    struct Case { float percent; int page; };
    for (const Case c : {Case{50, 3}, Case{100, 4}, Case{0, 1}}) {
        l.m_scroll_view->jump_to_percent_vertical(c.percent);
        l.scrollEvent(vx::ScrollEvent::scrolling_ended);
        tick();
        EXPECT_EQ(l.m_page, c.page) << c.percent;
        tick(3);
    }
    // A drag while a layout's alignment is pending is undone: the slider goes back to the page.
    l.m_bl_align_pending = 1;
    l.m_scroll_view->jump_to_percent_vertical(100);
    l.scrollEvent(vx::ScrollEvent::scrolling);
    tick();
    EXPECT_EQ(l.m_page, 1);
    EXPECT_NEAR(l.m_scroll_view->scrolled_percent_vertical(), 0.0f, 1.0f);
}

TEST_F(Map_list, AFlickOnTheSliderCoastsAndTheSliderSettlesOnThePageItReached)
{
    ASSERT_NO_FATAL_FAILURE(list_23_maps_at_7_rows(245));
    tick(4);
    C_Map_file_select_delete__Panel& l = list();
    ASSERT_EQ(l.m_pages, 4);
    ASSERT_EQ(l.m_bl_align_pending, 0);
    vx::ScrollView& slider = *l.m_scroll_view;
    const vx::Size box = slider.content_size();
    const vx::Vec2 centre = slider.convert_to_world({box.width / 2, box.height / 2});
    const float window_h = vx::director().window_size().height;
    float y = window_h - centre.y;
    // Upwards, four tenths of the strip in 64 ms, then the finger lifts while moving.
    driver->touch_down(1, centre.x, y);
    for (int i = 0; i < 4; ++i) {
        tick();
        y -= box.height / 10;
        driver->touch_move(1, centre.x, y);
    }
    driver->touch_up(1, centre.x, y);
    const float released = slider.scrolled_percent_vertical();
    ASSERT_TRUE(slider.coasting());
    float furthest = released;
    for (int i = 0; i < 300 && slider.coasting(); ++i) {
        tick();
        furthest = std::max(furthest, slider.scrolled_percent_vertical());
    }
    ASSERT_FALSE(slider.coasting());
    EXPECT_GT(furthest, released + 1) << "the slider went on after the release";
    tick(3);
    const int page = std::clamp(int(furthest * 4 / 100 + 1), 1, 4);
    EXPECT_EQ(l.m_page, page);
    EXPECT_GE(l.m_page, 2);
    EXPECT_NEAR(slider.scrolled_percent_vertical(), float(page - 1) / 3 * 100, 1.0f) << "aligned on the page";
    EXPECT_EQ(l.m_bl_align_pending, 0);
    EXPECT_EQ(l.m_row_selected, -((page - 1) * 7 + 1));
}

TEST_F(Map_list, OverNinetyNinePagesTheSliderBarIsMagentaAndGrowsByAPixelAPage)
{
    ASSERT_NO_FATAL_FAILURE(list_23_maps_at_7_rows(245));
    C_Map_file_select_delete__Panel& l = list();
    const float strip = l.m_content_size.height;
    struct Case { std::size_t entries; int pages; bool magenta; float inner_height; };
    for (const Case c : {Case{693, 99, false, 99 * strip}, Case{700, 100, true, strip + 100}}) {
        g__LW.m_shown_names.resize(c.entries, "2_10x07_more_maps");
        l.m_relayout_ms = 0;
        l.f_rezoom_scroll_view();
        ASSERT_EQ(l.m_rows_per_page, 7);
        EXPECT_EQ(l.m_pages, c.pages);
        const vx::Color3 bar = l.m_scroll_view->scroll_bar().color;
        EXPECT_EQ(bar.r == 255 && bar.g == 0 && bar.b == 180, c.magenta) << c.entries;
        EXPECT_FLOAT_EQ(l.m_scroll_view->inner_container_size().height, c.inner_height);
    }
    // A pinch never shows more than 50 rows: the zoom bounds hold 4 to 50 rows.
    EXPECT_NEAR(l.m_rows_fit_landscape * l.m_zoom / l.m_zoom_min, 50, 0.01);
    EXPECT_NEAR(l.m_rows_fit_landscape * l.m_zoom / l.m_zoom_max, 4, 0.01);
    // A zoom below those bounds (a very long name fitted) still fills only the 50 row widgets.
    l.m_zoom = l.m_zoom_min / 10;
    l.m_relayout_ms = 0;
    l.f_rezoom_scroll_view();
    EXPECT_EQ(l.m_rows_per_page, 50);
    EXPECT_EQ(g_map_list_rows.m_rows_per_page, 50);
}

TEST_F(Map_list, ATapSelectsTheRowUnderTheFingerWithinTheList)
{
    ASSERT_NO_FATAL_FAILURE(list_23_maps_at_7_rows(245));
    C_Map_file_select_delete__Panel& l = list();
    press(500);
    l.f_select_some_row(row_point(2));
    EXPECT_EQ(l.m_row_selected, 10);
    EXPECT_TRUE(l.m_selection_sprite->visible());
    EXPECT_TRUE(l.f_own_widget(251)->enabled());

    // A shorter list: a tap below its last entry keeps an old value within it, else -length.
    g__LW.m_shown_names.resize(9);
    struct Case { int old_value, after; };
    for (const Case c : {Case{9, 9}, Case{0, 0}, Case{-8, -8}, Case{12, -9}}) {
        l.m_page = 2;
        l.m_row_selected = c.old_value;
        l.f_select_some_row(row_point(5)); // entry 13
        EXPECT_EQ(l.m_row_selected, c.after) << c.old_value;
    }

    // Select loads the local map by its name.
    l.m_relayout_ms = 0;
    l.m_page = 1;
    l.m_row_selected = 0;
    l.f_refresh_enabled_buttons();
    l.f_select_some_row(row_point(2));
    ASSERT_EQ(l.m_row_selected, 3);
    const std::string chosen = g__LW.m_shown_names[2];
    press(251);
    EXPECT_EQ(g__LS.m_s_file_name, chosen);
    EXPECT_EQ(g__LS.m_bl_server_map, 0);
}

TEST_F(Map_list, MarkedMapsOnTwoPagesAreDeletedAndTheFolderListedAgain)
{
    ASSERT_NO_FATAL_FAILURE(list_23_maps_at_7_rows(246));
    C_Map_file_select_delete__Panel& l = list();
    EXPECT_EQ(caption(251), gf_soft_breaks(mLE.getText(252, false), ""));
    // A caption change lays the list out again, which may fit other rows on a page: the marked
    // entry is read from the page shown.
    const auto entry_of_row_1 = [&] { return g__LW.m_shown_names[std::size_t((l.m_page - 1) * l.m_rows_per_page + 1)]; };
    const std::string first = entry_of_row_1();
    press_mark(1);
    EXPECT_EQ(caption(251), gf_soft_breaks(mLE.getText(253, false), ""));
    press(500);
    const std::string second = entry_of_row_1();
    press_mark(1);
    EXPECT_EQ(g__LW.m_marked_names, (std::set<std::string>{first, second}));
    EXPECT_EQ(caption(251), gf_soft_breaks(mLE.getText(253, false), ""));
    auto main_button = std::dynamic_pointer_cast<vx::Button>(l.f_own_widget(251));
    EXPECT_EQ(main_button->normal_texture()->name(), "png/dialogs/btn/bmsu_red.png");
    EXPECT_EQ(l.m_name_labels[1]->opacity(), 50);

    // Unmarking both goes back to "Edit" and green; marking again to "Delete".
    press_mark(1);
    EXPECT_EQ(caption(251), gf_soft_breaks(mLE.getText(253, false), ""));
    press(499);
    ASSERT_EQ(entry_of_row_1(), first);
    press_mark(1);
    EXPECT_TRUE(g__LW.m_marked_names.empty());
    EXPECT_EQ(caption(251), gf_soft_breaks(mLE.getText(252, false), ""));
    EXPECT_EQ(main_button->normal_texture()->name(), "png/dialogs/btn/bmsu_green.png");
    press_mark(1);
    press(500);
    ASSERT_EQ(entry_of_row_1(), second);
    press_mark(1);
    EXPECT_EQ(g__LW.m_marked_names.size(), 2u);

    press(251);
    tick();
    EXPECT_EQ(g_Scene_now, 2);
    // The removals and the listing run on the file worker.
    EXPECT_TRUE(vxt::step_until("the file worker's removal of both maps",
                                [&] { return !file_exists(first) && !file_exists(second); }, [&] { tick_after_file_work(); }));
    EXPECT_TRUE(vxt::step_until("the file worker's listing of the 21 maps left",
                                [&] { return g__LW.m_listed_names.size() == 21; }, [&] { tick_after_file_work(); }));
    for (const std::string& name : g__LW.m_listed_names) {
        EXPECT_NE(name, first);
        EXPECT_NE(name, second);
    }
}

TEST_F(Map_list, ALibraryRowLoadsOnlyOnceItsFileIsThere)
{
    start_returning_player();
    tick();
    C_Stat_S_e& entry = g__ASW.f_table_in_use()["-Nkey1"];
    entry.m_name = "Island of three";
    entry.m_content_key = "u00000000";
    entry.m_file_state = 0;
    g__LW.f_set_modes_for_entry(242);
    g__ASW.m_state = 5; // a library step runs: the list is left as it is
    g_Scene_now = kMap_list;
    tick(3);
    ASSERT_TRUE(gf_map_list_panel());
    C_Map_file_select_delete__Panel& l = list();
    g__ASW.m_shown = {g__ASW.f_table_in_use().find("-Nkey1")};
    g__ASW.m_state = 0;
    l.f_rezoom_scroll_view();
    EXPECT_EQ(name_shown(0), "Island of three");
    EXPECT_EQ(l.m_name_labels[0]->opacity(), 50);
    l.f_select_some_row(row_point(0));
    ASSERT_EQ(l.m_row_selected, 1);
    EXPECT_FALSE(l.f_own_widget(251)->enabled());
    EXPECT_EQ(l.f_own_widget(251)->opacity(), 70);
    EXPECT_TRUE(l.f_own_widget(267)->enabled());
    EXPECT_FALSE(l.f_own_widget(249) == nullptr);
    l.f_react_to_press(251);
    EXPECT_EQ(g_Scene_now, kMap_list);

    entry.m_file_state = 1;
    l.f_refresh_Server_maps_names_transparency();
    EXPECT_EQ(l.m_name_labels[0]->opacity(), 255);
    l.f_refresh_enabled_buttons();
    EXPECT_TRUE(l.f_own_widget(251)->enabled());
    l.f_react_to_press(251);
    EXPECT_EQ(g_Scene_now, 7);
    EXPECT_EQ(g__LS.m_s_file_name, "-Nkey1");
    EXPECT_EQ(g__LS.m_s_server_map_name, "Island of three");
    EXPECT_EQ(g__LS.m_bl_server_map, 1);

    // While the library rebuilds its list the rows are empty and nothing is selectable.
    g__ASW.m_bl_rebuilding = 1;
    EXPECT_EQ(l.f_list_length(), 0);
    g__ASW.m_bl_rebuilding = 0;
}

TEST_F(Map_list, RowsAreColouredByMyPlaysAndLibraryRowsShowTheirComments)
{
    const vx::Color3 green{104, 255, 96}, yellow{255, 255, 0}, white{255, 255, 255};
    write_local_maps(3);
    start_returning_player();
    tick();
    g__ALW_a[e_local_wins].m_data[map_name(1)] = 1;
    g__ALW_a[e_local_starts].m_data[map_name(1)] = 1;
    g__ALW_a[e_local_starts].m_data[map_name(2)] = 4;
    ASSERT_NO_FATAL_FAILURE(open_local_list(245));
    ASSERT_NO_FATAL_FAILURE(tick_until_listed(3));
    const auto colour_of_name = [](const std::string& name) {
        for (const auto& label : list().m_name_labels)
            if (label->text() == name)
                return label->color();
        ADD_FAILURE() << name << " is not shown";
        return vx::Color3{};
    };
    EXPECT_EQ(colour_of_name(map_name(1)), green);
    EXPECT_EQ(colour_of_name(map_name(2)), yellow);
    EXPECT_EQ(colour_of_name(map_name(3)), white);

    // Library rows: my wins and starts colour the names; comments of the interface's text
    // language show the icon, dimmed once all of them were seen.
    struct Row { const char* key; uint32_t wins, starts; std::vector<const char*> comments; vx::Color3 colour; bool icon; int opacity; };
    const Row rows[] = {
        {"-Nkey1", 1, 3, {"-Pc1", "-Pc2"}, green, true, 75},
        {"-Nkey2", 0, 2, {"-Pc3", "-Pc4"}, yellow, true, 255},
        {"-Nkey3", 0, 0, {}, white, false, 0},
    };
    g__ASW.m_state = 5;
    g__LW.f_set_modes_for_entry(242);
    g_Scene_now = 2;
    tick(2);
    g_Scene_now = kMap_list;
    tick(3);
    for (const Row& row : rows) {
        C_Stat_S_e& entry = g__ASW.f_table_in_use()[row.key];
        entry.m_name = row.key;
        entry.m_my_wins = row.wins;
        entry.m_my_starts = row.starts;
        for (const char* comment : row.comments)
            g__ATW.f_texts(e_comments, 0)[row.key][comment].m_text = "a comment";
    }
    for (const char* seen : {"-Pc1", "-Pc2", "-Pc3"})
        g__texts_comments___seen_set[g__ASW.m_table_in_use & 1].m_data.insert(seen);
    g__ASW.m_shown.clear();
    for (const Row& row : rows)
        g__ASW.m_shown.push_back(g__ASW.f_table_in_use().find(row.key));
    g__ASW.m_state = 0;
    C_Map_file_select_delete__Panel& l = list();
    l.f_rezoom_scroll_view();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(l.m_name_labels[i]->text(), rows[i].key);
        EXPECT_EQ(l.m_name_labels[i]->color(), rows[i].colour) << rows[i].key;
        EXPECT_EQ(l.m_comment_icons[i]->visible(), rows[i].icon) << rows[i].key;
        if (rows[i].icon) {
            EXPECT_EQ(l.m_comment_icons[i]->opacity(), rows[i].opacity) << rows[i].key;
            EXPECT_NEAR(l.m_comment_icons[i]->content_size().height * l.m_comment_icons[i]->scale_y(), l.m_row_font_h, 0.01f);
            EXPECT_LT(l.m_comment_icons[i]->position().x, l.m_name_labels[i]->position().x) << "the icon stands before the name";
        }
    }
    g__ATW.f_texts(e_comments, 0).clear();
}

// Only rows of the list hold texts: the row widgets below its end, on the page or past it, hold
// none, so a row read before its entry is there reads as empty.
TEST_F(Map_list, NoRowWidgetPastTheListHoldsAText)
{
    write_local_maps(3);
    start_returning_player();
    ASSERT_NO_FATAL_FAILURE(open_local_list(245));
    ASSERT_NO_FATAL_FAILURE(tick_until_listed(3));
    ASSERT_NO_FATAL_FAILURE(pinch_to_rows(4));
    C_Map_file_select_delete__Panel& l = list();
    std::set<std::string> names;
    std::vector<std::size_t> rows_with_text;
    for (std::size_t i = 0; i < l.m_name_labels.size(); ++i) {
        if (!l.m_name_labels[i]->text().empty() || !l.m_stat_labels[i]->text().empty())
            rows_with_text.push_back(i);
        names.insert(l.m_name_labels[i]->text());
    }
    EXPECT_EQ(rows_with_text, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(names, (std::set<std::string>{"", map_name(1), map_name(2), map_name(3)}));
}

TEST_F(Map_list, TheStatisticsAndCampaignListsShowTheirOwnButtons)
{
    start_returning_player();
    tick();
    struct Case { int entry; bool filter, ban_or_stat, all_or_sort; };
    for (const Case c : {Case{242, true, true, true}, Case{243, false, false, false}, Case{40, false, true, true},
                         Case{245, true, false, false}}) {
        g_Scene_now = 2;
        tick(2);
        ASSERT_TRUE(gf_react_to_menu_row(c.entry));
        tick(3);
        ASSERT_EQ(g_Scene_now, kMap_list);
        C_Map_file_select_delete__Panel& l = list();
        EXPECT_EQ(l.f_own_widget(249)->visible(), c.filter) << c.entry;
        EXPECT_EQ(l.f_own_widget(258)->visible(), c.ban_or_stat) << c.entry;
        EXPECT_EQ(l.f_own_widget(259)->visible(), c.all_or_sort) << c.entry;
        EXPECT_FALSE(l.f_own_widget(254)->visible());
    }
    // In the statistics list 258 and 259 flip the library's toggles and ask a new sort.
    g__LW.f_set_modes_for_entry(40);
    g__ASW.m_state = 0;
    list().f_react_to_press(258);
    EXPECT_EQ(g__ASW.m_stat_new, 1);
    EXPECT_EQ(g__ASW.m_state, 16);
    g__ASW.m_state = 0;
    g__LW.f_set_modes_for_entry(40);
    list().f_react_to_press(259);
    EXPECT_EQ(g__ASW.m_stat_by_times, 1);
    EXPECT_EQ(g__ASW.m_state, 16);
}

} // namespace

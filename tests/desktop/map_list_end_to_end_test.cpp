// The library's map list in the offscreen window, landscape and portrait: other users' maps
// in the library, some with comments, opened from the map source menu by clicks, one row tapped.
#include "offscreen_shell_fixture.h"

#include "browser/map_list_panel.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"

#include <cstdio>

namespace {

// The widget's content box in world coordinates.
vx::Rect world_box(const vx::Widget& widget)
{
    const vx::Size size = widget.content_size();
    const vx::Vec2 a = widget.convert_to_world({0, 0});
    const vx::Vec2 b = widget.convert_to_world({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class Map_list_end_to_end : public Offscreen_shell_test, public ::testing::WithParamInterface<vx::Size>
{
protected:
    void SetUp() override
    {
        Offscreen_shell_test::SetUp();
        before_scene = store_returning_player;
    }
    std::string orientation() const { return orientation_name(GetParam()); }

    // Library maps of other users, kept by the votes; every third one without its file yet.
    static void fill_library()
    {
        const char* names[] = {"Archipelago of Five", "Twin Rivers", "The Long Coast", "Hills of Varn", "Marsh Kingdom",
                               "Glacier Pass", "Red Desert", "Crossing Lakes", "Old Forest", "Island Chain",
                               "Mountain Ring", "Delta", "North and South", "Three Capitals"};
        int i = 0;
        for (const char* name : names) {
            char key[16];
            std::snprintf(key, sizeof key, "-Nmap%02d", i);
            C_Stat_S_e& e = g__ASW.f_table_in_use()[key];
            e.m_name = name;
            e.m_content_key = "u0000000" + std::to_string(i % 10);
            e.m_players = uint8_t(2 + i % 5);
            e.m_width = 20;
            e.m_height = 15;
            e.m_area = 300;
            e.m_rate = C_Stat_S_w::k_kept_mark;
            e.m_file_state = i % 3 == 0 ? 0 : 1;
            e.m_my_wins = i % 4 == 1 ? 1 : 0;
            e.m_my_starts = i % 4 >= 1 ? 2 : 0;
            e.m_source_nr = i + 1;
            // Every other map has a comment; the player has seen those of every fourth one.
            if (i % 2 == 0) {
                const std::string push_key = std::string("-Pc") + key;
                g__ATW.f_texts(e_comments, 0)[key][push_key].m_text = "A comment";
                if (i % 4 == 0)
                    g__texts_comments___seen_set[g__ASW.m_table_in_use & 1].m_data.insert(push_key);
            }
            ++i;
        }
    }
};

TEST_P(Map_list_end_to_end, TheLibraryListOpensFromTheMapSourceMenu)
{
    launch(GetParam());
    ASSERT_EQ(g_Scene_old, 1);
    fill_library();
    g__ASW.m_state = 0;
    click_row(23); // Play
    frames(2);
    click_row(29); // a new game: the map source menu
    frames(2);
    ASSERT_EQ(g_Scene_old, 24);
    click_row(242); // Load map from Server
    frames(8);
    ASSERT_EQ(g_Scene_old, 25);
    C_Map_file_select_delete__Panel* list = gf_map_list_panel();
    ASSERT_TRUE(list);
    EXPECT_EQ(g__ASW.m_shown.size(), 14u);
    EXPECT_GE(list->m_pages, 1);
    list->f_select_some_row({list->f_list_rect().x + 20, list->f_list_rect().y + list->f_list_rect().height - 1.8f * list->m_row_font_h * list->m_zoom});
    frames(4);
    EXPECT_EQ(list->m_row_selected, 2);
    int icons = 0;
    for (int r = 0; r < list->m_rows_per_page; ++r)
        icons += list->m_comment_icons[std::size_t(r)]->visible() ? 1 : 0;
    EXPECT_GE(icons, 1) << "the commented maps of the page show the icon";
    // No button of the bar, Close among them, stands over the list's rows.
    const vx::Rect rows = list->f_list_rect();
    for (int id : list->m_widget_ids) {
        const std::shared_ptr<vx::Widget> widget = list->f_own_widget(id);
        if (!widget || !widget->visible() || !dynamic_cast<vx::Button*>(widget.get()))
            continue;
        const vx::Rect box = world_box(*widget);
        const bool overlaps = box.x < rows.x + rows.width - 1 && rows.x < box.x + box.width - 1 &&
                              box.y < rows.y + rows.height - 1 && rows.y < box.y + box.height - 1;
        EXPECT_FALSE(overlaps) << "button " << id << " at " << box.x << "," << box.y << " " << box.width << "x"
                               << box.height << " over the rows at " << rows.x << "," << rows.y << " "
                               << rows.width << "x" << rows.height;
    }
    if (GetParam().width >= 720)
        save_frame("map_list_server_" + orientation() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Orientations, Map_list_end_to_end,
                         ::testing::Values(vx::Size{1280, 720}, vx::Size{720, 1280}, vx::Size{480, 800}));

} // namespace

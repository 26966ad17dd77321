// The names and comments dialog in the offscreen window, opened by clicks from the library's
// map list: the names of one of my uploaded maps in landscape, and a comment in portrait.
#include "offscreen_shell_fixture.h"

#include "browser/map_list_panel.h"
#include "browser/names_comments_panel.h"
#include "library/get_settings_from_server.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"

namespace {

constexpr const char* kMap = "-Nmap00";

class Names_comments_end_to_end : public Offscreen_shell_test
{
protected:
    void SetUp() override
    {
        Offscreen_shell_test::SetUp();
        before_scene = store_returning_player;
    }

    // Two library maps of the list; the first one's texts in the store.
    static void fill_library()
    {
        const char* names[] = {"Archipelago of Five", "Twin Rivers"};
        for (int i = 0; i < 2; ++i) {
            C_Stat_S_e& e = g__ASW.f_table_in_use()[std::string(i == 0 ? kMap : "-Nmap01")];
            e.m_name = names[i];
            e.m_content_key = "u0000000" + std::to_string(i);
            e.m_players = 4;
            e.m_width = 20;
            e.m_height = 15;
            e.m_area = 300;
            e.m_rate = C_Stat_S_w::k_kept_mark;
            e.m_file_state = 1;
            e.m_source_nr = i + 1;
        }
        g__ASW.m_state = 0;
    }
    // An approved text with `votes` votes beyond the approval.
    static C_map_text_E& add_text(int kind, const std::string& push_key, const std::string& text, int64_t votes)
    {
        C_map_text_E& entry = g__ATW.f_texts(kind, 0)[kMap][push_key];
        const int64_t o = C_Stat_T_w::k_approved + votes;
        entry.m_text = text;
        entry.m_o = o;
        entry.m_w = 5;
        entry.m_display = C_Stat_T_w::f__printf_LL(o);
        return entry;
    }
    // The map list of the library, its first map selected, then "Map names / comments".
    void open_texts()
    {
        click_row(23); // Play
        frames(2);
        click_row(29); // a new game: the map source menu
        frames(2);
        click_row(242); // Load map from Server
        frames(8);
        ASSERT_EQ(g_Scene_old, 25);
        C_Map_file_select_delete__Panel* list = gf_map_list_panel();
        ASSERT_TRUE(list);
        const vx::Rect area = list->f_list_rect();
        list->f_select_some_row({area.x + 20, area.y + area.height - 0.6f * list->m_row_font_h * list->m_zoom});
        frames(4);
        ASSERT_EQ(list->m_row_selected, 1);
        click_row(267);
        frames(8);
        ASSERT_EQ(g_Scene_old, 35);
    }
    static C_Map_names_comment_list__Panel& dialog()
    {
        return *dynamic_cast<C_Map_names_comment_list__Panel*>(g_game_Screens[35]);
    }
};

TEST_F(Names_comments_end_to_end, TheNamesOfMyOwnMapWithTheirVotesInLandscape)
{
    launch({1280, 720});
    fill_library();
    g__Server_my_sent_maps__Server_name.m_data.insert(kMap);
    add_text(e_names, "-Pn1", "Harbour Town", 12);
    add_text(e_names, "-Pn2", "Archipelago of Five", 9).m_bl_liked = 1;
    add_text(e_names, "-Pn3", "Seven Isles", 4);
    add_text(e_names, "-Pn4", "Rocky Shore", 1).m_bl_banned = 1;
    add_text(e_names, "-Pn5", "Blue Lagoon", 0);
    g__ATW.m_list_type = e_names;
    ASSERT_NO_FATAL_FAILURE(open_texts());
    C_Map_names_comment_list__Panel& d = dialog();
    EXPECT_EQ(g__ATW.m_bl_my_map, 1);
    ASSERT_EQ(g__ATW.m_panel_list.size(), 5u);
    EXPECT_TRUE(d.m_count_labels[0]->visible());
    EXPECT_EQ(d.m_count_labels[0]->text(), "12");
    EXPECT_TRUE(d.m_heart_name->visible());
    // A click on the third name selects it.
    const vx::Rect area = d.f_list_rect();
    const float y_up = area.y + area.height - 2.5f * 1.2f * d.m_row_font_h * d.m_zoom;
    click(int(area.x + 300), int(720 - y_up));
    frames(4);
    EXPECT_EQ(d.m_row_selected, 3);
    EXPECT_TRUE(d.m_selection_sprite->visible());
    save_frame("names_comments_my_map_landscape.png");
}

TEST_F(Names_comments_end_to_end, ACommentFillsTheListInPortrait)
{
    launch({720, 1280});
    fill_library();
    add_text(e_comments, "-Pc1",
             "A fine map for four players: the islands in the north are rich, so take the straits early and "
             "keep a fleet near the capital.",
             9);
    add_text(e_comments, "-Pc2", "Too small for eight.", 5);
    add_text(e_comments, "-Pc3", "Nice!", 2);
    g__ATW.m_list_type = e_comments;
    ASSERT_NO_FATAL_FAILURE(open_texts());
    C_Map_names_comment_list__Panel& d = dialog();
    EXPECT_EQ(d.m_pages, 3);
    EXPECT_EQ(d.m_row_selected, 1);
    EXPECT_GT(g__ATW.m_comments_font_size[1], 1e-7f);
    const float shown_w = d.m_text_labels[0]->content_size().width * d.m_zoom * g__ATW.m_view_factor;
    EXPECT_NEAR(shown_w, d.m_list_size.width - d.m_grid_unit / 4, 0.5f);
    // The unseen comments of the other pages are marked on the slider.
    EXPECT_TRUE(d.m_unseen_markers[1]->visible());
    EXPECT_TRUE(d.m_unseen_markers[2]->visible());
    frames(150); // the first comment's marker has flown
    save_frame("names_comments_comment_portrait.png");
}

// A map without comments, the data exchange refused: the list says why.
TEST_F(Names_comments_end_to_end, AMapWithoutCommentsSaysWhyInTheList)
{
    launch({1280, 720});
    fill_library();
    g_app_sets_bl__exchange_data_with_Server_allowed = 0;
    g__ATW.m_list_type = e_comments;
    ASSERT_NO_FATAL_FAILURE(open_texts());
    C_Map_names_comment_list__Panel& d = dialog();
    ASSERT_TRUE(d.m_why_label);
    EXPECT_TRUE(d.m_why_label->visible());
    EXPECT_FALSE(d.m_why_label->text().empty());
    save_frame("names_comments_why_landscape.png");
    // A name list that holds names: the reason stands between the buttons and the list.
    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    add_text(e_names, "-Pn1", "Harbour Town", 12);
    g__gsfs.maps_text_name____min_for_new___starts = 5;
    click_row(272);
    frames(4);
    ASSERT_EQ(g__ATW.m_list_type, e_names);
    EXPECT_TRUE(d.m_why_label->visible());
    EXPECT_GT(d.m_why_label->position().y, d.f_list_rect().y + d.f_list_rect().height);
    save_frame("names_comments_why_names.png");
}

} // namespace

// The names and comments dialog on texts seeded by another user: paging, unseen markers, the
// buttons' permissions and the actions reaching the store.
#include "browser/names_comments_panel.h"
#include "browser/map_selection_list.h"
#include "dialogs/edit_box_wrapper.h"
#include "library/library_fixture.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "dialogs/widget_registry.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "shell/screen_globals.h"
#include "support/engine_driver.h"

#include <optional>

namespace {

class NamesComments : public LibraryDevice {
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        gf_clear_widget_registry();
        driver.emplace(vx::Size{1200, 800});
        main_scene = std::make_shared<HelloWorld>();
        driver->scene().add_child(main_scene);
        gp_this = main_scene.get();
        vx::set_clock(&clock);
        for (const char* picture : {"png/dialogs/comment.png", "png/heart.png", "png/dialogs/list_sel_2x2_on_vio.png"})
            vx::texture_cache().add(picture, 20, 20);
        for (C_Stat__str_set& set : g__texts_comments___seen_set)
            set.m_bl_not_loaded = 0;
        g__ATW.m_liked.m_bl_not_loaded = 0;
        g__ATW.m_banned.m_bl_not_loaded = 0;
        g__ASW.m_table_in_use = 1;
        g__ASW.m_maps[1]["-Nmap1"].m_info = "q2 w10 h10 u00000000 f005Isles";
        g__ASW.m_state = 0;
        g_app_sets_bl_Show_inappropriate_texts = 1;
        g__LW.m_bl_campaign = 0;
    }
    void TearDown() override
    {
        panel.reset();
        gp_this = nullptr;
        main_scene.reset();
        driver.reset();
        gf_clear_widget_registry();
        g_app_sets_bl_Show_inappropriate_texts = 0;
        g__LW.m_bl_campaign = 0;
        vx::set_clock(nullptr);
        LibraryDevice::TearDown();
    }
    void open(const std::string& json, int kind)
    {
        vxt::seed(*other.database, json);
        go_online();
        g__ATW.m_request[0] = 1;
        g__ATW.f_check___request_Server__maps_texts();
        ASSERT_TRUE(vxt::wait_for(g__ATW.m_read[0]));
        g__ATW.f_read_recieved__all_maps_texts_Server_stats(0);
        g__ATW.m_map_key = "-Nmap1";
        g__ATW.m_list_type = kind;
        g_Scene_now = 35;
        panel.reset(static_cast<C_Map_names_comment_list__Panel*>(gf_make_names_comments_dialog(35)));
        panel->f_dialog_data__SET__first_show();
    }
    void press(int id)
    {
        const std::shared_ptr<vx::Widget> button = panel->f_own_widget(id);
        ASSERT_TRUE(button) << id;
        panel->menuButtonCallback__react(button.get());
    }
    bool enabled(int id) const
    {
        const std::shared_ptr<vx::Widget> button = panel->f_own_widget(id);
        return button && button->enabled() && button->opacity() == 255;
    }
    vx::FakeClock clock;
    std::optional<vxt::EngineDriver> driver;
    std::shared_ptr<HelloWorld> main_scene;
    std::unique_ptr<C_Map_names_comment_list__Panel> panel;
};

const char* const k_comments = R"({"txt_v_01": {"en": {"c": {"-Nmap1": {
    "-Pa": {"s": "one", "o": 9, "e": 0, "w": 5},
    "-Pb": {"s": "two", "o": 5, "e": 0, "w": 5},
    "-Pc": {"s": "three", "o": 1, "e": 0, "w": 5}}},
    "n": {"-Nmap1": {
    "-Pn1": {"s": "Bay", "o": 3, "e": 0, "w": 5},
    "-Pn2": {"s": "Cape", "o": 2199023255552, "e": 0, "w": 5},
    "-Pn3": {"s": "Dune", "o": 2199023255553, "e": 0, "w": 5}}}}}})";

TEST_F(NamesComments, CommentsPageOneByOneAndMarkTheirFirstOpeningSeen)
{
    open(k_comments, e_comments);
    EXPECT_EQ(panel->m_pages, 3);
    EXPECT_EQ(panel->m_row_selected, 1);
    EXPECT_EQ(panel->m_text_labels[0]->text(), "one");
    EXPECT_EQ(g__texts_comments___seen_set[1].m_data.count("-Pa"), 1u);
    EXPECT_EQ(panel->m_marker_row, 0);
    EXPECT_TRUE(panel->m_unseen_markers[1]->visible());
    press(C_Map_names_comment_list__Panel::k_down_id);
    EXPECT_EQ(panel->m_page, 2);
    EXPECT_EQ(panel->m_row_selected, 2);
    EXPECT_EQ(panel->m_text_labels[0]->text(), "two");
    EXPECT_FALSE(enabled(C_Map_names_comment_list__Panel::k_down_id) && panel->m_page == 3);
    // The marker flies for 2 s, then hides.
    clock.advance(1000);
    panel->f_onTimer();
    EXPECT_TRUE(panel->m_unseen_markers[1]->visible());
    EXPECT_LT(panel->m_unseen_markers[1]->opacity(), 255);
    clock.advance(1100);
    panel->f_onTimer();
    EXPECT_FALSE(panel->m_unseen_markers[1]->visible());
    EXPECT_EQ(panel->m_marker_row, -1);
    // Reopened, a seen comment shows no marker.
    panel->f_dialog_data__SET__first_show();
    EXPECT_FALSE(panel->m_unseen_markers[0]->visible());
    EXPECT_FALSE(panel->m_unseen_markers[1]->visible());
    EXPECT_TRUE(panel->m_unseen_markers[2]->visible());
}

TEST_F(NamesComments, CampaignShowsCommentsOnlyAndBanStopsAboveApproval)
{
    g__LW.m_bl_campaign = 1;
    open(k_comments, e_names);
    EXPECT_EQ(g__ATW.m_list_type, e_comments);
    press(C_Map_names_comment_list__Panel::k_kind_id);
    EXPECT_EQ(g__ATW.m_list_type, e_comments);

    g__LW.m_bl_campaign = 0;
    press(C_Map_names_comment_list__Panel::k_kind_id);
    ASSERT_EQ(g__ATW.m_list_type, e_names);
    ASSERT_EQ(g__ATW.m_panel_list.size(), 3u);
    panel->m_row_selected = 2; // "Cape", o = 2^41
    panel->f_refresh_enabled_buttons();
    EXPECT_TRUE(enabled(C_Map_names_comment_list__Panel::k_ban_id));
    panel->m_row_selected = 3; // "Dune", o = 2^41 + 1
    panel->f_refresh_enabled_buttons();
    EXPECT_FALSE(enabled(C_Map_names_comment_list__Panel::k_ban_id));
}

TEST_F(NamesComments, SuggestLengthsFollowTheSettingsAsUnsigned)
{
    struct Case {
        int kind;
        int64_t setting;
        int length;
    };
    const Case cases[] = {{e_names, 100, 40}, {e_names, 20, 20}, {e_names, -1, 40}, {e_comments, -1, 1024}};
    open(k_comments, e_names);
    for (const Case& c : cases) {
        g__gsfs.maps_text_name____max_symbols_q = c.setting;
        g__gsfs.maps_text_comment_max_symbols_q = c.setting;
        g__ATW.m_list_type = c.kind;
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
    tap.location = {panel->m_list_pos.x + 5, 800 - (panel->m_list_pos.y + panel->m_list_size.height - 1)};
    panel->f_touches_began({tap});
    panel->f_touch_ended(tap, 1);
    ASSERT_EQ(panel->m_row_selected, 1);
    EXPECT_TRUE(enabled(C_Map_names_comment_list__Panel::k_best_id));
    press(C_Map_names_comment_list__Panel::k_best_id);
    EXPECT_EQ(panel->m_row_selected, 0);
    vxt::pump_for(50);
    EXPECT_EQ(vxt::read(*other.database, "txt_v_01/en/n/-Nmap1/-Pn1/w").value().as_int64(), 25);
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Dune");
}

} // namespace

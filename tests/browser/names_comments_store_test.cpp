// The names and comments dialog against the embedded store, read back by another client: a like
// moves my earlier like, and a name suggested through the edit box lands as one write.
#include "names_comments_fixture.h"

#include "dialogs/edit_box_panel.h"

namespace {

using Panel = C_Map_names_comment_list__Panel;

const char* const k_names = R"({"txt_v_01": {"en": {"n": {"-Nmap1": {
    "-Pn1": {"s": "Bay", "o": 3, "e": 0, "w": 5},
    "-Pn2": {"s": "Cape", "o": 7, "e": 0, "w": 5},
    "-Pn3": {"s": "Dune", "o": 2, "e": 0, "w": 5}}}}}})";

int64_t stored(vx::db::Database& database, const std::string& path)
{
    const vx::db::Value value = vxt::read(database, "txt_v_01/en/n/-Nmap1/" + path).value();
    return value.is_int64() ? value.as_int64() : -1;
}

TEST_F(NamesComments, ALikeMovesMyEarlierLikeAndAnotherClientSeesBoth)
{
    open(k_names, e_names);
    g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] = 40;
    tap(row_point(0)); // "Bay"
    ASSERT_EQ(panel->m_row_selected, 1);
    press(Panel::k_best_id);
    vxt::pump_for(50);
    const int64_t bay_w = stored(*other.database, "-Pn1/w");
    EXPECT_GT(bay_w, 5);
    EXPECT_EQ(stored(*other.database, "-Pn1/o"), 4);
    // Nothing is selected after the like, so neither like nor ban is offered until the next tap.
    EXPECT_EQ(panel->m_row_selected, 0);
    EXPECT_FALSE(enabled(Panel::k_best_id));
    EXPECT_FALSE(enabled(Panel::k_ban_id));

    tap(row_point(1)); // "Cape"
    ASSERT_EQ(panel->m_row_selected, 2);
    ASSERT_TRUE(enabled(Panel::k_best_id));
    press(Panel::k_best_id);
    vxt::pump_for(50);
    // The like left "Bay" and went to "Cape", on the server as on this device.
    EXPECT_EQ(stored(*other.database, "-Pn1/w"), 5);
    EXPECT_EQ(stored(*other.database, "-Pn1/o"), 3);
    EXPECT_GT(stored(*other.database, "-Pn2/w"), 5);
    EXPECT_EQ(stored(*other.database, "-Pn2/o"), 8);
    EXPECT_EQ(g__ATW.m_busy, 0);
    const vx::Color3 bay = panel->m_text_labels[0]->color(), cape = panel->m_text_labels[1]->color();
    EXPECT_EQ(bay.g, 255);
    EXPECT_EQ(bay.r, 255); // white again
    EXPECT_EQ(cape.r, 150); // liked
    EXPECT_TRUE(panel->m_heart_name->visible());
    EXPECT_NEAR(panel->m_heart_name->position().y, -1.2f * panel->m_row_font_h, 1e-3);
}

TEST_F(NamesComments, ANameSuggestedThroughTheEditBoxLandsAsOneWriteAndNamesTheMap)
{
    // The map's only name has no votes yet, so a suggested name is the best one while
    // unapproved texts are shown.
    open(R"({"txt_v_01": {"en": {"n": {"-Nmap1": {"-Pn1": {"s": "Bay", "o": 0, "e": 0, "w": 5}}}}}})", e_names);
    g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] = 40;
    g__Stat_Total_w.m_totals[C_Stat_Total_w::k_games_started] = 100;
    // A like first: the store must not stay busy after it, or the list would never be read again.
    tap(row_point(0));
    press(Panel::k_best_id);
    g__ATW.f_can_add_texts_on_Server_for_this_maps();
    panel->f_refresh_enabled_buttons();
    ASSERT_TRUE(enabled(Panel::k_suggest_id));
    press(Panel::k_suggest_id);
    ASSERT_EQ(g_Scene_now, 32);
    EXPECT_EQ(g__EB__new.m_title_text_nr, 235);

    C_EdiBox__Panel box;
    box.f_init(32);
    box.f_dialog_data__SET__first_show();
    ASSERT_FALSE(box.m_edit_boxes.empty());
    // Typed into the box, which reports the change as the edit-box delegate does.
    vx::EditBox& typed = *box.m_edit_boxes[0];
    typed.set_text("  Harbour Town ");
    box.f_user_changed_the_EditBox_text_so_get_it(C_EdiBox__Panel::k_box_id, typed, typed.text());
    EXPECT_EQ(g__EB__new.m_s_edited, "Harbour Town");
    const std::shared_ptr<vx::Widget> ok = box.f_own_widget(C_EdiBox__Panel::k_ok_id);
    ASSERT_TRUE(ok && ok->enabled());
    box.menuButtonCallback__react(ok.get());
    ASSERT_EQ(g_Scene_now, 35);

    // Back on screen 35 its first show reads the list again.
    enter_again();
    bool listed = false;
    for (int i = 0; i < int(g__ATW.m_panel_list.size()); ++i)
        listed = listed || panel->m_text_labels[size_t(i)]->text() == "Harbour Town";
    EXPECT_TRUE(listed);
    EXPECT_EQ(g__ASW.m_maps[1]["-Nmap1"].m_name, "Harbour Town");

    // The other client finds the map's counters and the new text's four fields.
    vxt::pump_for(50);
    const vx::db::Value map = vxt::read(*other.database, "txt_v_01/en/n/-Nmap1").value();
    ASSERT_TRUE(map.is_map());
    std::string key;
    for (const auto& [push_key, text] : map.as_map())
        if (text.is_map() && text.as_map().count("s") && text.as_map().at("s").is_string() &&
            text.as_map().at("s").as_string() == "Harbour Town")
            key = push_key;
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(stored(*other.database, "AD"), 1);
    EXPECT_EQ(stored(*other.database, "TL"), 1);
    EXPECT_EQ(stored(*other.database, key + "/e"), 0);
    EXPECT_EQ(stored(*other.database, key + "/o"), 1);
    EXPECT_GT(stored(*other.database, key + "/w"), 0);

    // Without the unapproved texts the map keeps a name of its own.
    g_app_sets_bl_Show_inappropriate_texts = 0;
    g__ATW.f_refresh_name_nice(false);
    EXPECT_NE(g__ASW.m_maps[1]["-Nmap1"].m_name, "Harbour Town");
}

} // namespace

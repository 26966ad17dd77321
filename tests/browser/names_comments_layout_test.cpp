// The names and comments dialog's geometry: the button lines, pages, the page slider and taps on
// names, the fitting of names and of comments, hearts, colours and the vote-count column.
#include "names_comments_fixture.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Panel = C_Map_names_comment_list__Panel;

// `n` names of map "-Nmap1" (the first one `first`), with decreasing votes.
std::string names_json(int n, const std::string& first = "Name 01")
{
    std::string json = R"({"txt_v_01": {"en": {"n": {"-Nmap1": {)";
    for (int i = 1; i <= n; ++i) {
        char entry[160];
        std::snprintf(entry, sizeof entry, R"(%s"-Pn%02d": {"s": "%s", "o": %d, "e": 0, "w": 5})", i > 1 ? ", " : "", i,
                      i == 1 ? first.c_str() : ("Name " + std::to_string(100 + i).substr(1)).c_str(), 200 - i);
        json += entry;
    }
    return json + "}}}}}";
}

// Comments of map "-Nmap1", the first with the most votes.
std::string comments_json(const std::vector<std::string>& texts)
{
    std::string json = R"({"txt_v_01": {"en": {"c": {"-Nmap1": {)";
    for (std::size_t i = 0; i < texts.size(); ++i)
        json += (i ? ", " : "") + std::string(R"("-Pc)") + char('a' + i) + R"(": {"s": ")" + texts[i] + R"(", "o": )" +
                std::to_string(100 - int(i)) + R"(, "e": 0, "w": 5})";
    return json + "}}}}}";
}

// The texts of map "-Nmap1" of one kind in the store, by push key.
std::map<std::string, C_map_text_E>& store_texts(int kind) { return g__ATW.f_texts(kind, 0)["-Nmap1"]; }

class NamesCommentsLayout : public NamesComments {
protected:
    // A pinch's end at the zoom that shows `rows` names on a page.
    void zoom_to_rows(int rows)
    {
        const float fit = panel->m_rows_fit_landscape * panel->m_zoom;
        panel->m_zoom = fit / (float(rows) + 0.5f);
        panel->m_relayout_ms = 0;
        panel->f_pinch_ended();
        ASSERT_EQ(panel->m_rows_per_page, rows);
    }
    // Ticks until the page slider's alignment has settled.
    void settle()
    {
        for (int i = 0; i < 6; ++i) {
            clock.advance(16);
            panel->f_onTimer();
        }
    }
    vx::Rect box_of(int id) const
    {
        const std::shared_ptr<vx::Widget> w = panel->f_own_widget(id);
        const vx::Size size = w->content_size();
        const float sx = w->scale_x(), sy = w->scale_y();
        return {w->position().x - size.width * sx / 2, w->position().y - size.height * sy / 2, size.width * sx, size.height * sy};
    }
};

TEST_F(NamesCommentsLayout, ButtonsFormOneLineInLandscapeAndTwoInPortraitAboveTheList)
{
    struct Case {
        vx::Size window;
        std::vector<std::vector<int>> lines;
    };
    const Case cases[] = {
        {{1200, 800}, {{497, 498, 272, 275, 166, 270, 274}}},
        {{720, 1280}, {{497, 272, 275, 166}, {498, 270, 274}}},
    };
    open(names_json(5), e_names);
    for (const Case& c : cases) {
        resize(c.window);
        const float v = panel->m_grid_unit;
        const float left = 2 * v, right = 2 * v + panel->m_content_size.width;
        const float list_top = panel->m_list_pos.y + panel->m_list_size.height;
        float line_y = 1e9f;
        for (const std::vector<int>& line : c.lines) {
            const float y = panel->f_own_widget(line.front())->position().y;
            EXPECT_LT(y, line_y) << c.window.width;
            line_y = y;
            float x = left;
            for (int id : line) {
                const vx::Rect box = box_of(id);
                EXPECT_FLOAT_EQ(panel->f_own_widget(id)->position().y, y) << id;
                EXPECT_GE(box.x, x - 0.01f) << id; // left to right, not overlapping
                EXPECT_GT(box.y, list_top) << id;  // above the list
                x = box.x + box.width;
            }
            EXPECT_NEAR(box_of(line.front()).x, left, 0.01f);
            EXPECT_NEAR(x, right, 0.01f); // the last button ends at the content area's right edge
        }
    }
}

TEST_F(NamesCommentsLayout, NamesArePagedAndTheArrowsMoveTheSlider)
{
    open(names_json(23), e_names);
    zoom_to_rows(7);
    EXPECT_EQ(panel->m_pages, 4);
    EXPECT_EQ(panel->m_text_labels[7]->visible(), true); // one more than a page, under the clipping
    EXPECT_EQ(panel->m_text_labels[8]->visible(), false);
    press(Panel::k_down_id);
    press(Panel::k_down_id);
    ASSERT_EQ(panel->m_page, 3);
    EXPECT_EQ(panel->m_row_selected, -15);
    EXPECT_EQ(panel->m_text_labels[0]->text(), "Name 15");
    settle();
    EXPECT_NEAR(panel->m_scroll_view->scrolled_percent_vertical(), 200.0f / 3, 1.0f);
    press(Panel::k_down_id);
    EXPECT_EQ(panel->m_text_labels[1]->text(), "Name 23");
    EXPECT_EQ(panel->m_text_labels[2]->text(), "");
    EXPECT_FALSE(enabled(Panel::k_down_id));
    EXPECT_TRUE(enabled(Panel::k_up_id));
}

TEST_F(NamesCommentsLayout, TheSliderTurnsThePageOnceNoAlignmentIsPending)
{
    open(names_json(23), e_names);
    zoom_to_rows(7);
    settle();
    ASSERT_EQ(panel->m_bl_align_pending, 0);
    struct Case {
        float percent;
        int page;
    };
    for (const Case c : {Case{50, 3}, Case{100, 4}, Case{0, 1}}) {
        panel->m_scroll_view->jump_to_percent_vertical(c.percent);
        panel->scrollEvent(panel->m_scroll_view.get(), vx::ScrollEvent::scrolling_ended);
        clock.advance(16);
        panel->f_onTimer();
        EXPECT_EQ(panel->m_page, c.page) << c.percent;
        EXPECT_EQ(panel->m_row_selected, -((c.page - 1) * 7 + 1));
        settle();
    }
    // A drag while an alignment is pending is undone: the slider goes back to the page.
    panel->m_bl_align_pending = 1;
    panel->m_scroll_view->jump_to_percent_vertical(100);
    panel->scrollEvent(panel->m_scroll_view.get(), vx::ScrollEvent::scrolling);
    settle();
    EXPECT_EQ(panel->m_page, 1);
    EXPECT_NEAR(panel->m_scroll_view->scrolled_percent_vertical(), 0.0f, 1.0f);
}

TEST_F(NamesCommentsLayout, ASliderPageOfCommentsSelectsThatComment)
{
    open(comments_json({"first", "second", "third", "fourth"}), e_comments);
    settle();
    panel->m_scroll_view->jump_to_percent_vertical(100);
    panel->scrollEvent(panel->m_scroll_view.get(), vx::ScrollEvent::scrolling_ended);
    clock.advance(16);
    panel->f_onTimer();
    EXPECT_EQ(panel->m_page, 4);
    EXPECT_EQ(panel->m_row_selected, 4);
    EXPECT_EQ(panel->m_text_labels[0]->text(), "fourth");
}

TEST_F(NamesCommentsLayout, OverNinetyNinePagesTheSliderBarIsMagentaAndGrowsByAPixelAPage)
{
    open(names_json(23), e_names);
    zoom_to_rows(7);
    const float strip = panel->m_content_size.height;
    struct Case {
        std::size_t entries;
        int pages;
        bool magenta;
        float inner_height;
    };
    const C_map_text_row row = g__ATW.m_panel_list.front();
    for (const Case c : {Case{693, 99, false, 99 * strip}, Case{700, 100, true, strip + 100}}) {
        g__ATW.m_panel_list.resize(c.entries, row);
        panel->m_relayout_ms = 0;
        panel->f_rezoom_scroll_view();
        ASSERT_EQ(panel->m_rows_per_page, 7);
        EXPECT_EQ(panel->m_pages, c.pages);
        const vx::Color3 bar = panel->m_scroll_view->scroll_bar().color;
        EXPECT_EQ(bar.r == 255 && bar.g == 0 && bar.b == 180, c.magenta) << c.entries;
        EXPECT_FLOAT_EQ(panel->m_scroll_view->inner_container_size().height, c.inner_height);
    }
    // A pinch shows from 50 down to 4 names on a page.
    EXPECT_NEAR(panel->m_rows_fit_landscape * panel->m_zoom / panel->m_zoom_min, 50, 0.01);
    EXPECT_NEAR(panel->m_rows_fit_landscape * panel->m_zoom / panel->m_zoom_max, 4, 0.01);
}

TEST_F(NamesCommentsLayout, ATapSelectsTheNameUnderTheFinger)
{
    open(names_json(23), e_names);
    zoom_to_rows(7);
    press(Panel::k_down_id);
    settle();
    // The first tap after paging lays the dialog out again; a tap on another row moves the band.
    tap(row_point(2));
    EXPECT_EQ(panel->m_row_selected, 10);
    EXPECT_TRUE(panel->m_selection_sprite->visible());
    EXPECT_EQ(panel->m_bl_align_pending, 1);
    const float band_y = panel->m_selection_sprite->position().y;
    settle();
    tap(row_point(4));
    EXPECT_EQ(panel->m_row_selected, 12);
    EXPECT_FLOAT_EQ(panel->m_selection_sprite->position().y, band_y - 2 * 1.2f * panel->m_row_font_h);
    EXPECT_TRUE(enabled(Panel::k_ban_id));

    // A shorter list: a tap below its last entry keeps an old value within it, else -length.
    g__ATW.m_panel_list.resize(9);
    struct Case {
        int old_value, after;
    };
    for (const Case c : {Case{9, 9}, Case{0, 0}, Case{-8, -8}, Case{12, -9}}) {
        panel->m_page = 2;
        panel->m_row_selected = c.old_value;
        panel->f_select_some_row(row_point(5)); // entry 13
        EXPECT_EQ(panel->m_row_selected, c.after) << c.old_value;
    }
    // Outside the list nothing is selected.
    panel->m_row_selected = 0;
    panel->f_select_some_row({panel->m_list_pos.x - 1, row_point(0).y});
    EXPECT_EQ(panel->m_row_selected, 0);
}

TEST_F(NamesCommentsLayout, TheLongestNameFillsTheListWidthAndAShortOneDoesNotEnlargeIt)
{
    const std::string widest = "\xC4\x82" "01234567890123456789y";
    struct Case {
        std::string longest;
        std::string measured;
    };
    const Case cases[] = {{"Bay", widest}, {std::string(60, 'W'), std::string(60, 'W')}};
    open(names_json(3), e_names);
    float rows_before = 0;
    for (const Case& c : cases) {
        store_texts(e_names)["-Pn01"].m_text = c.longest;
        enter_again();
        const float width = vx::text_metrics().measure(c.measured, "Bold", 50).width;
        EXPECT_NEAR(panel->m_zoom, (panel->m_list_size.width - panel->m_grid_unit / 4) / width, 1e-4) << c.longest;
        EXPECT_GT(panel->m_rows_fit_landscape, rows_before);
        rows_before = panel->m_rows_fit_landscape;
        EXPECT_EQ(panel->m_rows_per_page, int(panel->m_rows_fit_landscape));
    }
}

TEST_F(NamesCommentsLayout, OnMyMapTheVoteCountsStandRightAlignedLeftOfTheNames)
{
    g__ATW.m_bl_my_map = 1;
    open(names_json(3), e_names);
    // The votes as shown: 199, 198 and 197.
    const float h = panel->m_row_font_h;
    const float count_w = vx::text_metrics().measure("199", "Bold", 50).width;
    EXPECT_FLOAT_EQ(panel->m_count_col_w, count_w);
    EXPECT_FLOAT_EQ(panel->m_name_x_count, count_w + h);
    for (int i = 0; i < 3; ++i) {
        const vx::Label& count = *panel->m_count_labels[size_t(i)];
        EXPECT_TRUE(count.visible());
        EXPECT_EQ(count.text(), std::to_string(199 - i));
        EXPECT_FLOAT_EQ(count.anchor().x, 1); // right-aligned on the column's edge
        EXPECT_FLOAT_EQ(count.position().x, count_w);
        EXPECT_FLOAT_EQ(panel->m_text_labels[size_t(i)]->position().x, 1.4f * h + count_w + h);
    }
    // The counts take part in the fitting: the list is narrower than without them.
    EXPECT_NEAR(panel->m_zoom,
                (panel->m_list_size.width - panel->m_grid_unit / 4) /
                    (vx::text_metrics().measure("\xC4\x82" "01234567890123456789y", "Bold", 50).width + count_w + h),
                1e-4);
    g__ATW.m_bl_my_map = 0;
    enter_again();
    EXPECT_FALSE(panel->m_count_labels[0]->visible());
    EXPECT_FLOAT_EQ(panel->m_text_labels[0]->position().x, 1.4f * panel->m_row_font_h);
}

TEST_F(NamesCommentsLayout, HeartsAndColoursOfLikedAndBannedTexts)
{
    open(names_json(3), e_names);
    store_texts(e_names)["-Pn02"].m_bl_liked = 1;
    store_texts(e_names)["-Pn03"].m_bl_banned = 1;
    struct Case {
        uint8_t my_map;
        float heart_x_in_h; // without the vote column
    };
    for (const Case c : {Case{0, 1.4f + 0.6f - 0.7f}, Case{1, 1.4f - 0.7f}}) {
        g__ATW.m_bl_my_map = c.my_map;
        enter_again();
        const float h = panel->m_row_font_h;
        const vx::Sprite& heart = *panel->m_heart_name;
        ASSERT_TRUE(heart.visible()) << int(c.my_map);
        EXPECT_FALSE(panel->m_heart_comment->visible());
        EXPECT_NEAR(heart.scale_y() * heart.content_size().height, 1.2f * h, 1e-3); // as high as the row pitch
        EXPECT_NEAR(heart.position().x, c.heart_x_in_h * h + panel->m_name_x_count, 1e-3);
        EXPECT_NEAR(heart.position().y, -1.2f * h, 1e-3); // the second row
        EXPECT_EQ(heart.opacity(), 255);
        const vx::Color3 liked = panel->m_text_labels[1]->color(), banned = panel->m_text_labels[2]->color();
        EXPECT_TRUE(liked.r == 150 && liked.g == 255 && liked.b == 150);
        EXPECT_TRUE(banned.r == 0 && banned.g == 0 && banned.b == 150);
        const vx::Color3 plain = panel->m_text_labels[0]->color();
        EXPECT_TRUE(plain.r == 255 && plain.g == 255 && plain.b == 255);
    }
    g__ATW.m_bl_my_map = 0;

    // A liked comment: a heart of two grid units at the list's upper-right corner, opacity 100.
    g__ATW.m_list_type = e_comments;
    vxt::seed(*other.database, comments_json({"Nice map", "Too small"}));
    g__ATW.m_request[0] = 1;
    g__ATW.f_check___request_Server__maps_texts();
    ASSERT_TRUE(vxt::wait_for(g__ATW.m_read[0]));
    g__ATW.f_read_recieved__all_maps_texts_Server_stats(0);
    store_texts(e_comments)["-Pca"].m_bl_liked = 1;
    enter_again();
    const vx::Sprite& heart = *panel->m_heart_comment;
    ASSERT_TRUE(heart.visible());
    EXPECT_FALSE(panel->m_heart_name->visible());
    EXPECT_NEAR(heart.scale_y() * heart.content_size().height, 2 * panel->m_grid_unit, 1e-3);
    EXPECT_NEAR(heart.position().x, panel->m_list_pos.x + panel->m_list_size.width, 1e-3);
    EXPECT_NEAR(heart.position().y, panel->m_list_pos.y + panel->m_list_size.height, 1e-3);
    EXPECT_EQ(heart.opacity(), 100);
    // Comments keep their colour whatever their marks.
    const vx::Color3 colour = panel->m_text_labels[0]->color();
    EXPECT_TRUE(colour.r == 255 && colour.g == 255 && colour.b == 255);
    press(Panel::k_down_id);
    EXPECT_FALSE(panel->m_heart_comment->visible());
}

// ---- Comment fitting with labels that cannot be drawn above 4000 pixels ----

class CommentFitting : public NamesCommentsLayout {
protected:
    void SetUp() override
    {
        NamesCommentsLayout::SetUp();
        vx::set_text_metrics(&draw_limited);
    }
    static bool drawn(const vx::Label& label) { return label.content_size().width > 0 && label.content_size().height > 0; }
    // The comment's font lines that fill the list height at the zoom the font fitting found.
    float lines_at_fit() const
    {
        const float F = panel->m_text_labels[0]->font_size();
        return panel->m_list_size.height / (panel->m_comment_zoom_fit * g__ATW.m_view_factor__comments * F);
    }
};

TEST_F(CommentFitting, TheFirstZoomShowsEightLinesInLandscapeAndTwentyInPortrait)
{
    struct Case {
        vx::Size window;
        float lines;
    };
    open(comments_json({"A first comment on the map", "second", "third"}), e_comments);
    for (const Case c : {Case{{1200, 800}, 8}, Case{{720, 1280}, 20}}) {
        resize(c.window);
        ASSERT_GT(panel->m_comment_zoom_fit, 0) << c.lines;
        EXPECT_NEAR(lines_at_fit(), c.lines, 1e-3);
        // Short comments reach the largest font.
        EXPECT_NEAR(panel->m_text_labels[0]->font_size(), 50, 0.05);
        // Then the wrapped comment is stretched to the list width.
        const float shown_w = panel->m_text_labels[0]->content_size().width * panel->m_zoom * g__ATW.m_view_factor;
        EXPECT_NEAR(shown_w, panel->m_list_size.width - panel->m_grid_unit / 4, 0.01) << c.lines;
        EXPECT_FLOAT_EQ(g__ATW.m_comments_font_size[c.window.width < c.window.height ? 1 : 0], panel->m_zoom);
    }
}

TEST_F(CommentFitting, ACommentThatCannotBeDrawnAtTheFoundSizeIsDropped)
{
    // The widest comment at size 8 is one long word and the tallest ten short lines; the most
    // voted one, shown first, is narrower than the first and has fewer lines than the second, but
    // wrapped it is far taller than both: above 4000 pixels at the size they allow.
    const std::string widest(800, 'x');
    std::string tallest = "b";
    for (int i = 0; i < 9; ++i)
        tallest += "\\nb";
    std::string shown = std::string(790, 'y');
    for (int i = 0; i < 8; ++i)
        shown += "\\n" + std::string(790, 'y');
    g__gsfs.maps_text_comment_max_symbols_q = 10000;
    open(comments_json({shown, widest, tallest}), e_comments);
    EXPECT_EQ(g__ATW.m_panel_list.size(), 2u);
    for (const C_map_text_row& row : g__ATW.m_panel_list)
        EXPECT_NE(row.m_push_key, "-Pca");
    EXPECT_EQ(panel->m_pages, 2);
    EXPECT_GT(panel->m_text_labels[0]->font_size(), 8);
    EXPECT_TRUE(drawn(*panel->m_text_labels[0]));
}

TEST_F(CommentFitting, ARememberedZoomSkipsTheNextFitting)
{
    open(comments_json({"A first comment on the map", "second"}), e_comments);
    const vx::Size fitted = panel->m_fitted_list_size;
    ASSERT_GT(fitted.height, 0);
    const float remembered = g__ATW.m_comments_font_size[0];
    ASSERT_GT(remembered, 1e-7f);
    // The next entry in landscape starts from the remembered zoom and fits no font.
    enter_again();
    EXPECT_EQ(panel->m_fitted_list_size.height, 0);
    EXPECT_FLOAT_EQ(panel->m_comment_zoom_last, panel->m_zoom);
    EXPECT_TRUE(drawn(*panel->m_text_labels[0]));
    // Portrait remembers nothing yet: there the font is fitted again.
    resize({720, 1280});
    EXPECT_GT(panel->m_fitted_list_size.height, 0);
    EXPECT_GT(g__ATW.m_comments_font_size[1], 1e-7f);
    EXPECT_FLOAT_EQ(g__ATW.m_comments_font_size[0], remembered);
}

TEST_F(CommentFitting, APinchToAZoomThatCannotBeDrawnFallsBackAndNarrowsTheBounds)
{
    std::string comment;
    for (int i = 0; i < 60; ++i)
        comment += "word ";
    open(comments_json({comment, "second"}), e_comments);
    ASSERT_TRUE(drawn(*panel->m_text_labels[0]));
    const float fit = panel->m_comment_zoom_fit;
    struct Case {
        float factor;
        bool narrows_low;
    };
    for (const Case c : {Case{1.0f / 50, true}, Case{50, false}}) {
        const float low = panel->m_comment_zoom_low, high = panel->m_comment_zoom_high;
        const float asked = panel->m_zoom * c.factor;
        panel->m_zoom = asked;
        panel->f_pinch_ended();
        EXPECT_TRUE(drawn(*panel->m_text_labels[0])) << c.factor;
        if (c.narrows_low) {
            EXPECT_GT(panel->m_comment_zoom_low, low);
            EXPECT_GT(panel->m_comment_zoom_low, asked);
            EXPECT_LT(panel->m_comment_zoom_low, fit);
            EXPECT_FLOAT_EQ(panel->m_comment_zoom_high, high);
        } else {
            EXPECT_LT(panel->m_comment_zoom_high, high);
            EXPECT_LT(panel->m_comment_zoom_high, asked);
            EXPECT_GT(panel->m_comment_zoom_high, fit);
            EXPECT_FLOAT_EQ(panel->m_comment_zoom_low, low);
        }
    }
    // A later pinch beyond a bound is clamped to it and draws at once, the bounds kept.
    const float low = panel->m_comment_zoom_low;
    panel->m_zoom = low / 10;
    panel->f_pinch_ended();
    EXPECT_FLOAT_EQ(panel->m_comment_zoom_low, low);
    EXPECT_TRUE(drawn(*panel->m_text_labels[0]));
}

TEST_F(CommentFitting, TwoFingersPinchTheCommentThroughTheTouchHandlers)
{
    std::string comment;
    for (int i = 0; i < 60; ++i)
        comment += "word ";
    open(comments_json({comment, "second"}), e_comments);
    const float before = panel->m_zoom;
    pinch(400, 200);
    // Half the finger distance: about half the zoom, the comment wrapped again and stretched.
    EXPECT_LT(panel->m_zoom, 0.8f * before);
    EXPECT_GT(panel->m_zoom, 0.3f * before);
    EXPECT_FLOAT_EQ(g__ATW.m_comments_font_size[0], panel->m_zoom);
    EXPECT_TRUE(drawn(*panel->m_text_labels[0]));
    EXPECT_EQ(panel->m_row_selected, 1); // a pinch selects nothing
    // Spreading the fingers never shrinks it, though the comment stands at its largest zoom.
    const float pinched = panel->m_zoom;
    pinch(200, 400);
    EXPECT_GE(panel->m_zoom, pinched * 0.999f);
}

} // namespace

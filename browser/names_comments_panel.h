#pragma once
// Screen 35: the names or the comments of one library map, page by page. Names are listed
// several to a page, comments one to a page with the unseen ones marked on the page slider; the
// player likes ("Mark as best"), bans, or suggests a text through the edit box. The data live in
// the map texts store `g__ATW`.
#include "browser/paged_list_panel.h"
#include "library/map_texts.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"

#include <array>
#include <cstdint>
#include <memory>

class C_Map_names_comment_list__Panel : public C_paged_list_panel, public C_map_texts_dialog
{
public:
    static constexpr int k_up_id = 497, k_kind_id = 272, k_ban_id = 275, k_close_id = 166, k_down_id = 498,
                         k_suggest_id = 270, k_best_id = 274;
    static constexpr int k_labels = 50;
    static constexpr int64_t k_marker_ms = 2000;

    C_Map_names_comment_list__Panel() : C_paged_list_panel(0) {}
    ~C_Map_names_comment_list__Panel() override;

    void f_init(int screen_nr) override;
    void f_dialog_data__SET__first_show() override;
    void f_onTimer() override;
    void f_zoom_out_max() override;
    void f_dialog_data__GET() override {}
    void f_dialog_data__SET() override {}
    void f_dialog_data__update_bubbles(bool, bool) override {}
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool, bool, bool) override { return false; }
    void menuButtonCallback__react(vx::Widget* sender) override;
    // A short one-finger tap selects a name; a pinch's end lays the list out at the new zoom.
    void f_touch_ended(const vx::Touch& touch, std::size_t touches_Q) override;
    // A pinch scales the list only.
    void f_apply_pinch_zoom() override;
    // The end of a pinch: a changed zoom lays the names out again or re-wraps the comment.
    void f_pinch_ended();

    // What the texts store asks.
    int f_selected_row() const override { return m_row_selected; }
    void f_set_selected_row(int row) override { m_row_selected = row; }
    void f_layout_again() override { f_on_ScreenSizeChanged(); }
    void f_refresh_enabled_buttons() override;

    // The layout itself: grid, button lines, list area, then the re-zoom.
    void f_on_ScreenSizeChanged__recount_screen_widget_sizes() override;
    // Rows that fit, markers, clipping, the page slider and the names' fitting to the list width.
    void f_rezoom_scroll_view();
    // Rows per page, the page count and the page kept within it.
    void f_refresh_total_current_page();
    // The list's scroll view sized to the list area (only when that changed, unless forced).
    void f_refresh_list_size(bool force);
    // The labels, counts, colours, unseen markers and heart of the current page.
    void f_refresh_list();
    void f_refresh_list_selection();
    void f_refresh_heart();
    // The widest and the tallest comment at font size 8.
    void f_comments_find_biggest_text_and_font_sz();
    // The largest comment font at which the widest and the tallest comment can be drawn, and
    // the zoom at which 8 lines (20 in portrait) of it fill the list height.
    void f_comments_find_max_font_for_biggest_labels();
    // The comment wrapped at the zoom (a nearby drawable one when it cannot be drawn there) and
    // stretched to the list width; the zoom is remembered for the orientation.
    void f_rezoom_scroll_view__comments(bool force);
    // Selects the name under the window point (x, y from the bottom).
    void f_select_some_row(vx::Vec2 point);
    void f_refresh_rows_after_tap() override;
    void scrollEvent(const vx::ScrollView* sender, vx::ScrollEvent event);
    void f_cancel_pressed();

    // The list area in window pixels, y from the bottom.

    int m_list_type_shown = 2;
    std::shared_ptr<vx::ClippingNode> m_clip_list;
    vx::NodePtr m_list_node;
    std::array<std::shared_ptr<vx::Label>, k_labels> m_count_labels{};
    std::array<std::shared_ptr<vx::Label>, k_labels> m_text_labels{};
    std::array<std::shared_ptr<vx::Sprite>, k_labels> m_unseen_markers{};
    float m_marker_scale = 0;
    std::shared_ptr<vx::Sprite> m_list_bg, m_selection_sprite, m_heart_comment, m_heart_name;
    vx::Vec2 m_heart_pos;
    float m_heart_size = 0, m_heart_picture_h = 0;
    std::shared_ptr<vx::ScrollView> m_list_scroll_view;
    float m_comment_zoom_last = 0, m_comment_zoom_low = 0, m_comment_zoom_high = 9999, m_comment_zoom_fit = 0;
    vx::Size m_fitted_list_size;
    float m_count_col_w = 0, m_name_x_count = 0;
    int m_widest_comment_row = -1, m_tallest_comment_row = -1;
    int m_caption_countdown = 0;
    int m_marker_row = -1;
    std::string m_marker_key;
    int64_t m_marker_start_ms = 0;

private:
    void build_list_widgets();
    void set_captions();
    bool valid_row(int row_1_based) const;
    int first_row_of_page() const { return (m_page - 1) * m_rows_per_page; }
    void refresh_markers(const std::string& page_key);
    vx::Vec2 marker_place(int row) const;
    void animate_marker();
    void page_by(int step);
    void suggest();
    std::string why_line() const;
    void refresh_why_line();
    float text_column_x() const;
    float list_scale() const;
    void place_buttons(float W, float H);
    bool fit_names();
    bool comment_drawable_at(float zoom);
    float search_comment_zoom(bool& failed);
};

// Screen 35's dialog, made on its first switch; null for other screens.
CmyNodePanel* gf_make_names_comments_dialog(int screen);

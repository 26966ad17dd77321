#pragma once
// The part of the paged list dialogs' layout that the map list and the names and comments share:
// the state a new layout resets, the grid it lays out first, and the layout of the first show.
#include "dialogs/my_node_scroll_scale_panel.h"
#include "platform/engine/geometry.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"

#include <cstdint>

class C_paged_list_panel : public CmyNodeScrollScalePanel
{
public:
    // The time of the last layout made after the first show (0 for none), which the page
    // slider's alignment waits for.
    int64_t m_relayout_ms = 0;
    float m_unit_x2 = 0, m_grid_unit = 0;
    vx::Size m_content_size;
    unsigned char m_bl_fit_names = 1;
    unsigned char m_bl_in_first_show;
    unsigned char m_bl_user_scrolled = 0;
    unsigned char m_bl_align_pending = 1;
    vx::Vec2 m_list_pos;
    vx::Size m_list_size;
    int m_row_selected = 0;
    int m_pages = 1, m_page = 1;
    float m_rows_fit_landscape = 7, m_rows_fit_portrait = 12;
    int m_rows_per_page = 1;
    float m_row_font_h = 0;
    std::shared_ptr<vx::Sprite> m_page_slider_bg;
    // The line that says why the list is empty or an action is off; hidden while there is none.
    std::shared_ptr<vx::Label> m_why_label;
    float m_button_text_h = 0; // the buttons' text height, as laid out

    vx::Rect f_list_rect() const { return {m_list_pos.x, m_list_pos.y, m_list_size.width, m_list_size.height}; }

    // A new layout: one countdown step fewer, the names to fit again, the layout's time, the
    // scroll restored to the top and the zoom node at scale 1; then the dialog's own layout.
    void f_on_ScreenSizeChanged() override;
    // The dialog's layout for the current window.
    virtual void f_on_ScreenSizeChanged__recount_screen_widget_sizes() = 0;

protected:
    explicit C_paged_list_panel(unsigned char in_first_show) : m_bl_in_first_show(in_first_show) {}

    // The grid laid out for the window, its unit and content size kept; false (and nothing
    // laid out) without a root node or with an empty window. `W` and `H` get the window size.
    bool f_lay_out_grid(float& W, float& H);
    // The first show's layout: the scroll at the top, the buttons enabled, and a layout that
    // the page slider does not wait for.
    void f_lay_out_first_show();
    // A tap on the list: the slider is to align again; the tapped row of the page, or -1 when
    // the tap lies outside the page's rows.
    int f_tapped_row_of_page(vx::Vec2 point);
    // After a tap moved the selection from `old`: a change between none, one and several rows
    // lays the dialog out anew, any other only refreshes its rows and buttons.
    void f_after_tap_selection(int old);
    virtual void f_refresh_rows_after_tap() = 0;
    // The page slider's background at the content's left edge, one unit up, 1.75 units wide and
    // as high as the content.
    void f_place_page_slider_bg(float unit);
    // Shows `line` (hidden when empty): wrapped in the middle of the list area, or with
    // `above_list` on one line in the gap between the buttons and the list.
    void f_show_why_line(const std::string& line, bool above_list);
};

/*
 * Runs the layout steps common to the paged dialogs. A new layout first resets the scroll, zoom
 * and slider timing, then calls the dialog's own layout, which can use the grid helper for its
 * unit and content size. A tap is turned into a row here, and the changed selection decides
 * between a full layout and a refresh of the rows.
 */
#include "browser/paged_list_panel.h"

#include "browser/paged_list.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/text_metrics.h"

#include <algorithm>

void C_paged_list_panel::f_on_ScreenSizeChanged()
{
    if (m_relayout_countdown > 0)
        --m_relayout_countdown;
    m_bl_fit_names = 1;
    m_last_layout_ms = vx::engine_ms();
    // Zero means that no layout is waited for, so a clock reading of 0 is stored as 1.
    m_relayout_ms = m_bl_in_first_show ? 0 : std::max<int64_t>(1, m_last_layout_ms);
    m_scroll_ratio_to_restore = 1;
    m_last_scroll_y = 99999;
    m_lowest_row_y = 99999;
    if (m_zoom_node)
        m_zoom_node->set_scale(1);
    f_on_ScreenSizeChanged__recount_screen_widget_sizes();
}

bool C_paged_list_panel::f_lay_out_grid(float& W, float& H)
{
    if (!m_root_node)
        return false;
    const vx::Size window = vx::director().window_size();
    W = window.width;
    H = window.height;
    // The grid divides by the shorter side, so an empty window must stop here.
    if (W <= 0 || H <= 0)
        return false;
    const C_list_grid grid = gf_lay_out_list_grid(m_background.get(), m_frame.get(), W, H);
    m_grid_unit = grid.v;
    m_unit_x2 = 2 * grid.v;
    m_content_size = grid.content;
    return true;
}

int C_paged_list_panel::f_tapped_row_of_page(vx::Vec2 point)
{
    m_bl_user_scrolled = 0;
    m_bl_align_pending = 1;
    const int r = gf_tapped_page_row(point, f_list_rect(), m_zoom, m_row_font_h);
    // A tap inside the list area but below the last full row also gives -1.
    return r >= 0 && r < m_rows_per_page ? r : -1;
}

void C_paged_list_panel::f_after_tap_selection(int old)
{
    if (gf_selection_kind_changed(old, m_row_selected))
        f_on_ScreenSizeChanged__recount_screen_widget_sizes();
    else
        f_refresh_rows_after_tap();
}

void C_paged_list_panel::f_lay_out_first_show()
{
    m_scroll_ratio_to_restore = 1;
    m_disabled_until_ms = 0;
    // Must be set before the layout, which reads it to leave the slider's waiting time at 0.
    m_bl_in_first_show = 1;
    f_on_ScreenSizeChanged();
    m_relayout_ms = 0;
    m_bl_in_first_show = 0;
}

void C_paged_list_panel::f_place_page_slider_bg(float unit)
{
    if (!m_page_slider_bg)
        return;
    m_page_slider_bg->set_position(0, unit);
    const vx::Size px = m_page_slider_bg->content_size();
    if (px.width > 0 && px.height > 0)
        m_page_slider_bg->set_scale(1.75f * unit / px.width, m_content_size.height / px.height);
}

void C_paged_list_panel::f_show_why_line(const std::string& line, bool above_list)
{
    if (!m_root_node)
        return;
    if (!m_why_label) {
        m_why_label = vx::Label::create("", "Bold", 50);
        m_why_label->set_line_alignment(vx::LineAlignment::center);
        m_why_label->set_anchor({0.5f, 0.5f});
        m_root_node->add_child(m_why_label, 21);
    }
    m_why_label->set_visible(!line.empty() && m_button_text_h > 0 && m_list_size.width > 0);
    if (!m_why_label->visible())
        return;
    m_why_label->set_text(line);
    // Measured on a fixed sample, so the text size does not change with the letters of `line`.
    const float line_h = vx::text_metrics().measure("\xC4\x82y", "Bold", 50).height;
    // In the free list area larger than the buttons' text; in the gap a little smaller.
    float scale = line_h > 0 ? (above_list ? 0.8f : 1.5f) * m_button_text_h / line_h : 1;
    // The wrap width applies before scaling: a list 600 wide at scale 0.5 wraps at 1080, which is
    // drawn 540 wide.
    m_why_label->set_wrap_width(above_list ? 0 : 0.9f * m_list_size.width / scale);
    const float width = m_why_label->content_size().width * scale;
    // A line still too wide, such as an unwrapped one above the list, shrinks to the list width.
    if (width > m_list_size.width)
        scale *= m_list_size.width / width;
    m_why_label->set_scale(scale);
    // Both dialogs leave 2.5 text heights between their buttons and the list.
    const float y = above_list ? m_list_pos.y + m_list_size.height + 1.25f * m_button_text_h : m_list_pos.y + m_list_size.height / 2;
    m_why_label->set_position(m_list_pos.x + m_list_size.width / 2, y);
}

// The map list's geometry: a grid of 12 cells on the short side, the button lines on top, the list
// below them, the page slider at the left edge; rows per page from the zoom; the slider and the
// page kept in step; taps on rows.
#include "browser/map_list_panel.h"

#include "browser/paged_list.h"
#include "view/panel_helpers.h"
#include "library/map_selection_list.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/director.h"
#include "platform/engine/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kRow_font = "Bold";
// Sets the least width that fit_names reserves for a name, so that a list of short names is not
// blown up.
constexpr const char* kWidest_name = "Ă01234567890123456789y";

// Measured at size 50, the size the row labels are created with, so the widths are in the list
// node's own units before scaling.
float text_width(const std::string& text) { return vx::text_metrics().measure(text, kRow_font, 50).width; }

// The captions a button can show, measured together so that it keeps its width.
std::vector<std::string> widest_captions(int id, const std::string& now, bool portrait)
{
    std::vector<int> others;
    if (id == 251)
        others = {251, 252, 253};
    else if (id == 258)
        others = {258, 262, 263};
    else if (id == 259)
        others = {259, 264, 265, 266};
    // The current caption goes first, so that a text outside the listed alternatives still fits
    // its button.
    std::vector<std::string> captions{now};
    for (int text_nr : others)
        captions.push_back(gf_soft_breaks(mLE.getText(text_nr, false), portrait ? "\n" : ""));
    // Button 259 is also measured against the progress text, filled with sample numbers.
    if (id == 259)
        captions.push_back(gf_soft_breaks(mLE.getText(260, true, "99", "4321"), portrait ? "\n" : ""));
    return captions;
}

} // namespace

// The caption a row shows now: the one last set, else the text of its number.
std::string C_Map_file_select_delete__Panel::row_caption_now(int id) const
{
    const int row = row_of(id);
    // A negative row means the id has no row here, and an empty stored text counts as not set.
    if (row >= 0 && std::size_t(row) < m_row_texts.size() && !m_row_texts[std::size_t(row)].empty())
        return m_row_texts[std::size_t(row)];
    return mLE.getText(id, false);
}

// Runs from the outside in: grid, buttons, then list. place_buttons leaves m_list_pos and
// m_list_size behind, and f_rezoom_scroll_view works from them, so the two cannot change places.
void C_Map_file_select_delete__Panel::f_on_ScreenSizeChanged__recount_screen_widget_sizes()
{
    float W = 0, H = 0;
    if (!f_lay_out_grid(W, H))
        return;
    if (m_zoom_node)
        m_zoom_node->set_position(0, 0);
    place_buttons(W, H);
    f_rezoom_scroll_view();
}

// Button lines over the list: one line in landscape; in portrait a new line at 500 and, in
// library lists, at 258. One text scale fits every line into the content width and the tallest
// button into a ninth of the content height.
void C_Map_file_select_delete__Panel::place_buttons(float W, float H)
{
    const bool portrait = W < H;
    const bool server = g__LW.m_bl_server, stat = g__LW.m_bl_my_maps_stat;
    // One text height at size 50 is the unit for the gaps, for the square page buttons and for the
    // space under the lines.
    const float t = vx::text_metrics().measure("Ăy", kRow_font, 50).height;
    // The fourth widget id is read from the list because it is either the close or the cancel id,
    // depending on the edit mode when the ids were set.
    std::vector<int> order = portrait ? std::vector<int>{499, 267, 249, m_widget_ids[3], 500, 254, 251, 258, 259}
                                      : std::vector<int>{499, 500, 267, 249, m_widget_ids[3], 254, 251, 258, 259};
    std::vector<std::vector<std::pair<int, vx::Size>>> lines(1);
    for (int id : order) {
        auto w = f_own_widget(id);
        // Hidden buttons take no space, so a change of visibility needs a new layout before the
        // gaps close.
        if (!w || !w->visible() || (id == 249 && stat) || (id == 267 && !server) || id == 254)
            continue;
        if (!server && (id == 258 || id == 259))
            continue;
        // The test for an empty line keeps a leading 500 or 258 from opening a line after one
        // without buttons.
        if (portrait && !lines.back().empty() && (id == 500 || (server && id == 258)))
            lines.emplace_back();
        vx::Size size{3 * t, 3 * t};
        if (id != 499 && id != 500) {
            const std::string caption = gf_soft_breaks(row_caption_now(id), portrait ? "\n" : "");
            size = gf_button_size_for(widest_captions(id, caption, portrait), m_font_size, t);
            if (auto button = std::dynamic_pointer_cast<vx::Button>(w))
                button->set_title_text(caption);
        }
        lines.back().push_back({id, size});
    }
    float gls = 999;
    for (const auto& line : lines) {
        float width = 0, tallest = 0;
        for (const auto& [id, size] : line) {
            width += size.width + t;
            tallest = std::max(tallest, size.height);
        }
        if (width > 0)
            gls = std::min(gls, m_content_size.width / width);
        if (tallest > 0)
            gls = std::min(gls, m_content_size.height / 9 / tallest);
    }
    const float top = m_grid_unit + m_content_size.height;
    float y = portrait ? top : top + 0; // landscape: the line stands on the content top
    float lowest = top;
    for (const auto& line : lines) {
        float used = 0, tallest = 0;
        for (const auto& [id, size] : line) {
            used += size.width * gls;
            tallest = std::max(tallest, size.height * gls);
        }
        // The free width is shared equally: 900 with 600 used by three buttons gives gaps of 100,
        // half of it on either side of a button.
        const float gap = line.empty() ? 0 : (m_content_size.width - used) / float(line.size());
        // Both branches come to y - tallest / 2: with y at 500 and a height of 80 the centre is
        // 460.
        const float centre_y = portrait ? y - tallest / 2 : y + tallest / 2 - tallest;
        float x = m_unit_x2;
        for (const auto& [id, size] : line) {
            auto w = f_own_widget(id);
            const float bw = size.width * gls;
            w->set_anchor({0.5f, 0.5f});
            if (auto button = std::dynamic_pointer_cast<vx::Button>(w)) {
                if (id != 499 && id != 500) {
                    // The button is stretched to its unscaled size and then scaled by gls as a
                    // whole, so that its text shrinks along with it.
                    button->set_scale9_enabled(true);
                    button->set_content_size({size.width, size.height});
                }
                button->title_label().set_font_size(m_font_size);
                if (id == 499 || id == 500)
                    button->set_title_text({});
            }
            w->set_scale(gls);
            w->set_position(x + (bw + gap) / 2, centre_y);
            x += bw + gap;
        }
        y -= tallest;
        // Keeps the lowest edge of all lines; the list area starts from it.
        lowest = std::min(lowest, centre_y - tallest / 2);
    }
    if (auto progress = f_own_widget(260))
        progress->set_position(m_unit_x2 + m_content_size.width * 0.8f, lowest + t * gls);
    m_list_pos = {m_unit_x2, m_grid_unit};
    // The list ends 2.5 scaled text heights below the buttons. On a very small screen the height
    // stops at 0 instead of turning negative.
    m_list_size = {m_content_size.width, std::max(0.0f, lowest - 2.5f * t * gls - m_grid_unit)};
    m_button_text_h = gls < 999 ? t * gls : 0;
}

// Fits the page to the list area. Rows per page depend on the zoom, and fit_names can change the
// zoom, so a second pass repeats the work with the new scale. It clears its own request, so the
// second pass finds nothing more to change.
void C_Map_file_select_delete__Panel::f_rezoom_scroll_view()
{
    const float v = m_grid_unit;
    for (int pass = 0; pass < 2; ++pass) {
        f_place_page_slider_bg(v);
        const float h = m_row_font_h;
        if (m_clip_list) {
            // The clip node stands at the top left of the list and its region reaches downwards,
            // matching rows that are placed at negative y.
            m_clip_list->set_position(m_list_pos.x + v / 8, m_list_pos.y - v / 8 + m_list_size.height);
            m_clip_list->set_region({0, -m_list_size.height + v / 4, m_list_size.width - v / 4, m_list_size.height - v / 4});
        }
        // Counts the rows that fit at scale 1, with 1.2 text heights to a row: 600 units and a
        // height of 50 give 10.
        const float fit = h > 0 ? (m_list_size.height - v / 4) / (1.2f * h) : 1;
        // At scale z the list shows fit / z rows, so these limits stand for 50 rows and for 4
        // rows.
        m_zoom_min = fit / 50;
        m_zoom_max = fit / 4;
        // The row count is stored for the present orientation only, so the other one keeps its own
        // value.
        const float product = list_zoom();
        (vx::director().window_size().width < vx::director().window_size().height ? m_rows_fit_portrait : m_rows_fit_landscape) =
            product > 0 ? fit / product : fit;
        if (m_list_bg) {
            m_list_bg->set_position(m_list_pos);
            const vx::Size px = m_list_bg->content_size();
            if (px.width > 0 && px.height > 0)
                m_list_bg->set_scale(m_list_size.width / px.width, m_list_size.height / px.height);
        }
        // Updates m_rows_per_page and m_pages, which the slider and the row loop below depend on.
        f_refresh_total_current_page();
        if (m_scroll_view)
            gf_set_up_page_slider(*m_scroll_view, v, m_content_size.height, m_pages);
        const bool stat = g__LW.m_bl_my_maps_stat != 0;
        for (std::size_t i = 0; i < m_name_labels.size(); ++i) {
            // One row beyond the page stays visible, so that a partly fitting row shows at the
            // clipped edge.
            const bool on = int(i) <= m_rows_per_page;
            // This can only hide a mark button; f_refresh_enabled_buttons at the end decides which
            // ones show.
            m_x_buttons[i]->set_visible(on && m_x_buttons[i]->visible());
            m_name_labels[i]->set_visible(on);
            m_stat_labels[i]->set_visible(on && stat);
        }
        m_bl_align_pending = 1;
        f_refresh_list();
        if (!fit_names(v))
            break;
    }
    f_refresh_enabled_buttons();
}

// Scales the list so that its widest row fits the list width; true when the scale changed.
bool C_Map_file_select_delete__Panel::fit_names(float v)
{
    // Works only on request and not during a rebuild, when the shown entries cannot be read.
    if (g__ASW.m_bl_rebuilding || !m_bl_fit_names)
        return false;
    const int row = g__LW.m_longest_name_row;
    std::string name;
    if (g__LW.m_bl_server) {
        // The remembered row may not match the present list, so it is checked before use.
        if (row < 0 || row >= int(g__ASW.m_shown.size()))
            return false;
        name = g__ASW.m_shown[std::size_t(row)]->second.m_name;
        if (g__LW.m_bl_my_maps_stat) {
            const int srow = g__LW.m_longest_stat_row;
            const std::string b = srow >= 0 && srow < int(g__ASW.m_shown.size()) ? g__ASW.m_shown[std::size_t(srow)]->second.m_stat_text : std::string();
            m_stat_col_w = b.empty() ? 0 : text_width(b);
            // Names start one row height to the right of the statistics column.
            if (m_stat_col_w != 0)
                m_name_x_stat = m_stat_col_w + m_row_font_h;
        }
    } else {
        if (row < 0 || row >= int(g__LW.m_shown_names.size()))
            return false;
        name = g__LW.m_shown_names[std::size_t(row)];
    }
    const float h = m_row_font_h;
    const float w = std::max(text_width(name), text_width(kWidest_name));
    // Adds up the columns: 1.4 heights for the mark button in edit mode, one height for the
    // comment icon in a library list, and the offset of the names. With a height of 60 and a name
    // of 800, a local list in edit mode needs 884 when that offset is 0.
    const float total = w + (g__LW.m_bl_edit_mode ? 1.4f * h : 0) + (g__LW.m_bl_server ? h : 0) + m_name_x_stat;
    if (total == 0)
        return false;
    // The scale at which that total just fills the list: 442 free units for 884 give 0.5.
    m_zoom = (m_list_size.width - v / 4) / total;
    if (m_list_node)
        m_list_node->set_scale(list_zoom());
    m_bl_fit_names = 0;
    return true;
}

// ---- The page slider ----

void C_Map_file_select_delete__Panel::scrollEvent(vx::ScrollEvent event)
{
    if (!m_scroll_view)
        return;
    // While an alignment is pending the slider may be moving on its own, so such events do not
    // count as the user's scrolling.
    if (!m_bl_align_pending)
        m_bl_user_scrolled = 1;
    // Once the slider has coasted to a stop, the tick takes its page and then aligns the slider
    // on that page.
    if (event == vx::ScrollEvent::autoscroll_ended)
        m_bl_align_pending = 1;
}

void C_Map_file_select_delete__Panel::f_onTimer()
{
    if (m_build_state != 2)
        return;
    const int page = gf_page_slider_tick({m_bl_user_scrolled, m_bl_align_pending, m_relayout_ms}, m_scroll_view.get(), m_page,
                                         m_pages, [this] { f_on_ScreenSizeChanged__recount_screen_widget_sizes(); });
    // Page 0 stands for no answer from the slider, and the present page needs no refresh.
    if (page != 0 && page != m_page) {
        m_page = page;
        // A negative selection remembers the first row of the page without marking it. Page 3 with
        // 10 rows gives -21, from which f_refresh_total_current_page finds page 3 again.
        m_row_selected = -((page - 1) * m_rows_per_page + 1);
        f_refresh_list();
        f_refresh_enabled_buttons();
    }
}

// ---- Taps ----

void C_Map_file_select_delete__Panel::f_select_some_row(vx::Vec2 point)
{
    const int r = f_tapped_row_of_page(point);
    if (r < 0)
        return;
    const int old = m_row_selected;
    // Selections count from 1 over the whole list, so the tap on index 3 of page 2 with 10 rows
    // selects 14.
    m_row_selected = (m_page - 1) * m_rows_per_page + r + 1;
    const bool checkable = !g__LW.m_bl_server || f_server_list_available();
    // The previous selection goes along, since the outcome of a tap can depend on it. While the
    // library list is being rebuilt its length is unknown and this step is left out.
    if (checkable)
        m_row_selected = gf_selection_after_tap(old, m_row_selected, f_list_length());
    f_after_tap_selection(old);
}

void C_Map_file_select_delete__Panel::f_refresh_rows_after_tap()
{
    f_refresh_list();
    f_refresh_enabled_buttons();
}

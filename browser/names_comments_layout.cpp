// The names and comments dialog's geometry: the grid, one line of buttons in landscape and two in
// portrait, the list below them and the page slider at the left edge; names fitted to the list
// width, comments wrapped and zoomed so that they fill it and can still be drawn; taps on names.
#include "browser/names_comments_panel.h"

#include "browser/paged_list.h"
#include "view/panel_helpers.h"
#include "localisation/cle.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kRow_font = "Bold";
// Sets the least width fit_names assumes for a name, so a list of short names is not blown up to
// fill the whole width.
constexpr const char* kWidest_name = "\xC4\x82" "01234567890123456789y";
constexpr float kSmallest_comment_font = 8, kLargest_comment_font = 50;
constexpr float kFont_precision = 0.05f, kFont_step_factor = 1.4f;
constexpr int kFont_steps = 888;
constexpr float kZoom_precision = 1e-4f;
constexpr int kZoom_steps = 30;
constexpr float kDrawable = 4000;
constexpr float kNo_zoom_remembered = 1e-7f;

// Read from the shared record on each call, so one layout pass must not change the list type
// halfway. Names fill pages of many rows; otherwise a page is one comment.
bool names() { return g__ATW.m_list_type == e_names; }

bool is_portrait()
{
    const vx::Size w = vx::director().window_size();
    return w.width < w.height;
}

// Measured at size 50, the size f_refresh_list_size gives the name labels, so fit_names can divide
// the list width by it without converting.
float text_width(const std::string& text) { return vx::text_metrics().measure(text, kRow_font, 50).width; }

// A label can be drawn when it measures above 0 and at most the drawable size on both sides.
bool drawable(const vx::Label& label)
{
    const vx::Size size = label.content_size();
    return size.width > 0 && size.height > 0 && size.width <= kDrawable && size.height <= kDrawable;
}

// Unlike drawable, this sets no upper limit. The font search uses drawable, while the zoom search
// settles for a label that measures above zero.
bool measures_something(const vx::Label& label)
{
    return label.content_size().width > 0 && label.content_size().height > 0;
}

// The texts a button can show, so that it keeps its size when the kind changes.
std::vector<int> caption_texts(int id)
{
    if (id == C_Map_names_comment_list__Panel::k_kind_id)
        return {272, 273};
    if (id == C_Map_names_comment_list__Panel::k_suggest_id)
        return {269, 270};
    // Other buttons are measured by their current caption alone.
    return {};
}

bool is_arrow(int id)
{
    return id == C_Map_names_comment_list__Panel::k_up_id || id == C_Map_names_comment_list__Panel::k_down_id;
}

} // namespace

// ---- Layout ----

void C_Map_names_comment_list__Panel::f_on_ScreenSizeChanged__recount_screen_widget_sizes()
{
    // The order matters: the grid gives the content area, place_buttons derives the list rectangle
    // from it, and the comment fitting and the re-zoom both read that rectangle. Without a grid
    // nothing is moved.
    float W = 0, H = 0;
    if (!f_lay_out_grid(W, H))
        return;
    place_buttons(W, H);
    if (!names()) {
        // Slot 1 is portrait and slot 0 landscape. f_rezoom_scroll_view__comments stores the zoom
        // there, so turning the screen back restores it instead of repeating the font search.
        const float remembered = g__ATW.m_comments_font_size[W < H ? 1 : 0];
        if (remembered > kNo_zoom_remembered)
            m_zoom = remembered;
        else
            f_comments_find_max_font_for_biggest_labels();
    }
    if (m_zoom_node)
        m_zoom_node->set_position(0, 0);
    if (m_content_node)
        m_content_node->set_position(0, 0);
    f_rezoom_scroll_view();
}

// Landscape: one line 497, 498, 272, 275, 166, 270, 274 standing on the content area's top edge.
// Portrait: 497, 272, 275, 166 hanging from that edge and 498, 270, 274 below them. One text scale
// fits every line into the content width and the tallest button into a ninth of the content height.
void C_Map_names_comment_list__Panel::place_buttons(float W, float H)
{
    const bool portrait = W < H;
    // The height of this sample is the unit for arrow squares and gaps. Everything is measured
    // unscaled first and multiplied by gls afterwards.
    const float t = vx::text_metrics().measure("\xC4\x82y", kRow_font, 50).height;
    const std::vector<std::vector<int>> order =
        portrait ? std::vector<std::vector<int>>{{k_up_id, k_kind_id, k_ban_id, k_close_id}, {k_down_id, k_suggest_id, k_best_id}}
                 : std::vector<std::vector<int>>{{k_up_id, k_down_id, k_kind_id, k_ban_id, k_close_id, k_suggest_id, k_best_id}};
    // The least total gap in units of t: seven buttons in landscape have six gaps, so at least one
    // t each.
    const float side_gaps = portrait ? 2 : 6;
    std::vector<std::vector<std::pair<std::shared_ptr<vx::Widget>, vx::Size>>> lines;
    float gls = 999;
    for (const std::vector<int>& ids : order) {
        auto& line = lines.emplace_back();
        float width = 0, tallest = 0;
        for (int id : ids) {
            std::shared_ptr<vx::Widget> widget = f_own_widget(id);
            if (!widget)
                continue;
            // An arrow has no caption to measure and takes a square of three text heights.
            vx::Size size{3 * t, 3 * t};
            if (!is_arrow(id)) {
                const int row = row_of(id);
                std::string caption = row >= 0 && size_t(row) < m_row_texts.size() ? m_row_texts[size_t(row)] : std::string();
                if (caption.empty())
                    caption = mLE.getText(id, false);
                caption = gf_soft_breaks(caption, portrait ? "\n" : "");
                std::vector<std::string> captions{caption};
                for (int text_nr : caption_texts(id))
                    captions.push_back(gf_soft_breaks(mLE.getText(text_nr, false), portrait ? "\n" : ""));
                size = gf_button_size_for(captions, m_font_size, t);
                if (auto button = std::dynamic_pointer_cast<vx::Button>(widget)) {
                    button->set_title_text(caption);
                    button->title_label().set_font_size(m_font_size);
                    button->set_scale9_enabled(true);
                    button->set_content_size(size);
                }
            } else if (auto button = std::dynamic_pointer_cast<vx::Button>(widget)) {
                button->set_title_text({});
            }
            width += size.width;
            tallest = std::max(tallest, size.height);
            line.push_back({widget, size});
        }
        // The smallest scale over all lines wins, so both lines share one text size. With content
        // 1000 by 600, landscape, t 50, button widths summing to 1400 and the tallest 100, the
        // width allows 1000 / 1700 = 0.59 and the height 600 / 9 / 150 = 0.44, so gls becomes
        // 0.44.
        if (width + side_gaps * t > 0)
            gls = std::min(gls, m_content_size.width / (width + side_gaps * t));
        if (tallest + t > 0)
            gls = std::min(gls, m_content_size.height / 9 / (tallest + t));
    }
    const float top = m_grid_unit + m_content_size.height;
    float line_top = top;
    float lowest = top;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto& line = lines[k];
        float used = 0, tallest = 0;
        for (const auto& [widget, size] : line) {
            used += size.width * gls;
            tallest = std::max(tallest, size.height * gls);
        }
        // The second portrait line starts two and a half scaled text heights below the first.
        if (k > 0)
            line_top = lowest - 2.5f * t * gls;
        // Landscape: the line's lower edge on the content top; portrait: its upper edge there.
        const float centre_y = portrait ? line_top - tallest / 2 : top + tallest / 2;
        // The width left over is shared out between the buttons, so a line reaches from the left
        // edge of the content to the right one. A lone button stays at the left with no gap.
        const float gap = line.size() > 1 ? (m_content_size.width - used) / float(line.size() - 1) : 0;
        float x = m_unit_x2;
        for (const auto& [widget, size] : line) {
            const float bw = size.width * gls;
            widget->set_anchor({0.5f, 0.5f});
            // A captioned button is drawn at its measure; an arrow's picture fills its 3t square.
            const vx::Size own = widget->content_size();
            // The exact comparison works because a captioned button was given this very size
            // above. Other widgets keep their own size and are scaled to fit inside the square
            // without distortion: a 100 by 75 picture in a 150 square gets min(1.5, 2) = 1.5 times
            // gls.
            const bool fits_measure = own.width == size.width && own.height == size.height;
            widget->set_scale(fits_measure || own.width <= 0 || own.height <= 0
                                  ? gls
                                  : gls * std::min(size.width / own.width, size.height / own.height));
            widget->set_position(x + bw / 2, centre_y);
            x += bw + gap;
        }
        // Landscape buttons stand above the content area, so they take nothing from the list's
        // height.
        lowest = portrait ? centre_y - tallest / 2 : top;
    }
    m_list_pos = {m_unit_x2, m_grid_unit};
    // The list ends two and a half scaled text heights below the lowest button line, and its
    // height is held at 0 when the buttons leave no room.
    m_list_size = {m_content_size.width, std::max(0.0f, lowest - 2.5f * t * gls - m_grid_unit)};
    m_button_text_h = gls < 999 ? t * gls : 0;
}

// ---- Re-zoom ----

void C_Map_names_comment_list__Panel::f_rezoom_scroll_view()
{
    const float v = m_grid_unit;
    const bool portrait = is_portrait();
    // The second pass runs when fit_names changed the zoom, because the rows per page, and with
    // them pages, markers and slider, depend on it. It cannot change the zoom again, as the first
    // fit clears m_bl_fit_names.
    for (int pass = 0; pass < 2; ++pass) {
        f_refresh_total_current_page();
        const float marker_h = m_unseen_markers[0] ? m_unseen_markers[0]->content_size().height : 0;
        m_marker_scale = marker_h > 0 ? m_content_size.height / 20 / marker_h : 0;
        for (int i = 0; i < k_labels; ++i) {
            const std::shared_ptr<vx::Sprite>& marker = m_unseen_markers[size_t(i)];
            if (!marker)
                continue;
            // The flying marker keeps its current place and scale; setting them here would break
            // its flight.
            if (i == m_marker_row)
                continue; // it flies
            if (i < m_pages) {
                marker->set_position(marker_place(i));
                marker->set_scale(m_marker_scale);
            } else {
                marker->set_visible(false);
            }
        }
        f_place_page_slider_bg(v);
        const float h = m_row_font_h;
        // The number of rows that would fit at scale 1, a row taking 1.2 label heights. With 480
        // usable pixels and a label height of 40, c is 10; a zoom of 0.5 then shows 20 rows.
        const float c = h > 0 ? (m_list_size.height - v / 4) / (1.2f * h) : 1;
        if (names())
            m_zoom_min = c / 50;
        // At a zoom base of 1, c / 4 leaves four rows on a page, and the lower bound c / 50 leaves
        // fifty, as many as there are labels.
        m_zoom_max = names() ? c / 4 : c / 6;
        const float product = m_zoom * m_zoom_base;
        (portrait ? m_rows_fit_portrait : m_rows_fit_landscape) = product > 0 ? c / product : c;
        // The inset of v / 8 on each side must match the v / 4 taken off the size in
        // f_refresh_list_size, or the rows would not line up with the clipped area.
        if (m_clip_list) {
            m_clip_list->set_position(m_list_pos.x + v / 8, m_list_pos.y + v / 8);
            m_clip_list->set_region({0, 0, m_list_size.width - v / 4, m_list_size.height - v / 4});
        }
        if (m_list_bg) {
            m_list_bg->set_position(m_list_pos);
            const vx::Size px = m_list_bg->content_size();
            if (px.width > 0 && px.height > 0)
                m_list_bg->set_scale(m_list_size.width / px.width, m_list_size.height / px.height);
        }
        f_refresh_list_size(false);
        f_refresh_list_selection();
        // Repeated because the rows that fit were recomputed above; the slider set up next needs
        // the new page count.
        f_refresh_total_current_page();
        if (m_scroll_view)
            gf_set_up_page_slider(*m_scroll_view, v, m_content_size.height, m_pages);
        m_last_scroll_y = 99999;
        const bool counts = names() && g__ATW.m_bl_my_map;
        // Names show one label more than a page holds, as far as labels exist, while comments use
        // the first label alone.
        for (int i = 0; i < k_labels; ++i) {
            if (m_text_labels[size_t(i)])
                m_text_labels[size_t(i)]->set_visible(names() ? i <= m_rows_per_page : i == 0);
            if (m_count_labels[size_t(i)])
                m_count_labels[size_t(i)]->set_visible(counts && i <= m_rows_per_page);
        }
        // While this is set, scrollEvent does not take the slider's movement for the user's, which
        // matters because the slider has just been set up anew.
        m_bl_align_pending = 1;
        if (!fit_names())
            break;
    }
    // Comments are fitted after the loop, since their zoom does not alter the one row per page.
    // Unforced, the call does nothing when the zoom is the one last handled.
    if (!names())
        f_rezoom_scroll_view__comments(false);
    f_refresh_list();
    f_refresh_enabled_buttons();
}

// Scales the names so that the longest (with the vote counts on my map) fills the list width;
// true when the scale changed, so that the re-zoom runs again.
bool C_Map_names_comment_list__Panel::fit_names()
{
    const int longest = g__ATW.m_row_longest;
    // valid_row counts rows from 1, whereas m_row_longest is an index from 0, hence the added 1.
    if (!names() || !m_bl_fit_names || !valid_row(longest + 1))
        return false;
    // The counter is raised while the list is read and must be lowered again on every path. The
    // texts are copied so that the measuring below runs outside it.
    ++g__ATW.m_busy;
    const std::string A = g__ATW.m_panel_list[size_t(longest)].m_text->m_text;
    const int most_voted = g__ATW.m_row_most_voted;
    const std::string B = g__ATW.m_bl_my_map && valid_row(most_voted + 1) ? g__ATW.m_panel_list[size_t(most_voted)].m_text->m_display
                                                                        : std::string();
    --g__ATW.m_busy;
    m_count_col_w = 0;
    m_name_x_count = 0;
    if (!B.empty()) {
        m_count_col_w = text_width(B);
        // Names start one label height to the right of the widest vote count, and this offset is
        // part of the width to be fitted.
        if (m_count_col_w != 0)
            m_name_x_count = m_count_col_w + m_row_font_h;
    }
    const float w = std::max(text_width(A), text_width(kWidest_name));
    if (w + m_name_x_count == 0)
        return false;
    // With 600 usable pixels, a longest name of 850 and a count column with gap of 150, the zoom
    // is 600 / 1000 = 0.6.
    m_zoom = (m_list_size.width - m_grid_unit / 4) / (w + m_name_x_count);
    if (m_list_node)
        m_list_node->set_scale(list_scale());
    // The fit is done once per request; were the flag left set, the next re-zoom would overwrite a
    // zoom chosen by the user.
    m_bl_fit_names = 0;
    return true;
}

// ---- Paging ----

void C_Map_names_comment_list__Panel::f_refresh_total_current_page()
{
    if (names()) {
        const float fit = is_portrait() ? m_rows_fit_portrait : m_rows_fit_landscape;
        // Until a layout has computed how many rows fit, the page numbers stay as they are. The
        // negated test also catches a value that is not a number.
        if (!(fit > 0.01f))
            return;
        // Only 50 labels exist, however small a long name made the list.
        m_rows_per_page = std::clamp(int(fit), 1, k_labels);
    } else {
        m_rows_per_page = 1;
    }
    const int page_before = m_page, pages_before = m_pages;
    const int n = int(g__ATW.m_panel_list.size());
    // The selected row decides the page, and a negative selection counts by its magnitude. With 20
    // rows per page, row 45 gives 44 / 20 + 1 = page 3. With no selection, 0, the current page is
    // kept.
    if (m_row_selected != 0)
        m_page = (std::abs(m_row_selected) - 1) / m_rows_per_page + 1;
    m_page = std::max(1, m_page);
    m_pages = (n + m_rows_per_page - 1) / m_rows_per_page;
    if (!names() && m_pages >= 1 && m_row_selected == 0)
        m_row_selected = 1;
    // Done after the lower limit of 1, so an empty list ends with page 0 of 0.
    m_page = std::min(m_page, m_pages);
    if (m_page != page_before || m_pages != pages_before)
        m_bl_align_pending = 1;
}

void C_Map_names_comment_list__Panel::f_refresh_list_size(bool force)
{
    const float v = m_grid_unit;
    const vx::Size S{m_list_size.width - v / 4, m_list_size.height - v / 4};
    if (!m_list_scroll_view)
        return;
    // The shared record keeps the inset size, not m_list_size itself. Callers force the refresh
    // when the scale changed but the size did not.
    if (!force && S.width == g__ATW.m_list_size.width && S.height == g__ATW.m_list_size.height)
        return;
    g__ATW.m_list_size = S;
    const bool counts = names() && g__ATW.m_bl_my_map;
    if (names())
        for (int i = 0; i < k_labels; ++i) {
            m_text_labels[size_t(i)]->set_font_size(50);
            if (counts)
                m_count_labels[size_t(i)]->set_font_size(50);
        }
    m_list_scroll_view->set_content_size(S);
    float inner_h = S.height;
    if (counts && m_text_labels[0]) {
        m_row_font_h = m_text_labels[0]->content_size().height;
        // The scrolled area is at least as tall as the view, and grows when a single scaled row is
        // taller than that.
        inner_h = std::max(inner_h, 1.2f * m_row_font_h * list_scale());
    }
    m_list_scroll_view->set_inner_container_size({S.width, inner_h});
    m_list_scroll_view->jump_to_top();
    // The rows' node hangs from the top edge of the scrolled area, so it has to follow that area's
    // height.
    if (m_list_node)
        m_list_node->set_position(0, inner_h);
}

// ---- Comment fitting ----

void C_Map_names_comment_list__Panel::f_comments_find_biggest_text_and_font_sz()
{
    // Finds the two comments that limit the font, so the search need not try them all. They are
    // compared unwrapped at the smallest font; on a tie the earlier one stays, and one row may be
    // both.
    ++g__ATW.m_busy;
    float widest = 0, tallest = 0;
    for (std::size_t i = 0; i < g__ATW.m_panel_list.size(); ++i) {
        const std::string& text = g__ATW.m_panel_list[i].m_text->m_text;
        if (text.empty())
            continue;
        const std::shared_ptr<vx::Label> label = vx::Label::create(text, kRow_font, kSmallest_comment_font);
        const vx::Size size = label->content_size();
        if (size.width > widest) {
            widest = size.width;
            m_widest_comment_row = int(i);
        }
        if (size.height > tallest) {
            tallest = size.height;
            m_tallest_comment_row = int(i);
        }
    }
    --g__ATW.m_busy;
}

void C_Map_names_comment_list__Panel::f_comments_find_max_font_for_biggest_labels()
{
    if (names() || !m_list_node || !m_text_labels[0] || !valid_row(m_widest_comment_row + 1) ||
        !valid_row(m_tallest_comment_row + 1) || m_list_size.width <= 0 || m_list_size.height <= 0)
        return;
    // The result depends on the list's size, so an unchanged size keeps the earlier fit and spares
    // the costly label measuring.
    if (m_list_size.width == m_fitted_list_size.width && m_list_size.height == m_fitted_list_size.height)
        return;
    const float v = m_grid_unit;
    std::vector<std::shared_ptr<vx::Label>> labels{
        vx::Label::create(g__ATW.m_panel_list[size_t(m_widest_comment_row)].m_text->m_text, kRow_font, kSmallest_comment_font)};
    if (m_tallest_comment_row != m_widest_comment_row)
        labels.push_back(
            vx::Label::create(g__ATW.m_panel_list[size_t(m_tallest_comment_row)].m_text->m_text, kRow_font, kSmallest_comment_font));
    m_zoom_base = 1;
    const float lines = is_portrait() ? 20 : 8;
    // A provisional zoom that assumes the largest font; it is needed now because the wrap width
    // depends on it. It aims at 8 lines in landscape or 20 in portrait.
    m_zoom = m_list_size.height / lines / (g__ATW.m_view_factor__comments * kLargest_comment_font);
    m_list_node->set_scale(m_zoom * g__ATW.m_view_factor);
    float z = m_zoom * m_zoom_base * g__ATW.m_view_factor;
    if (z < 1e-4f)
        z = 1;
    // The wrap width is in unscaled label units: 800 usable pixels at scale 2 wrap at 400.
    const float wrap = (m_list_size.width - v / 4) / z;
    for (const auto& label : labels)
        label->set_wrap_width(wrap);
    float lo = kSmallest_comment_font, hi = kLargest_comment_font;
    // Bisects between a size taken as drawable and one taken as too big. The smallest font is
    // accepted without a trial, and the cap makes the first sizes 11.2 and 15.68 rather than
    // jumping to 29.
    for (int step = 0; step < kFont_steps && hi - lo >= kFont_precision; ++step) {
        const float c = std::min({(lo + hi) / 2, kFont_step_factor * lo, kLargest_comment_font});
        bool good = true;
        for (const auto& label : labels) {
            label->set_font_size(c);
            good = good && drawable(*label);
        }
        (good ? lo : hi) = c;
    }
    const float F = lo;
    vx::Label& shown = *m_text_labels[0];
    shown.set_wrap_width(wrap);
    shown.set_font_size(F);
    if (!measures_something(shown) && valid_row(m_row_selected)) {
        // Swapping with the last entry removes the comment without shifting the others, but the
        // last comment takes over its row number.
        std::swap(g__ATW.m_panel_list[size_t(m_row_selected - 1)], g__ATW.m_panel_list.back());
        g__ATW.m_panel_list.pop_back();
    }
    m_row_font_h = shown.content_size().height;
    // The zoom makes up for a smaller font: at half the largest size it doubles, so the text keeps
    // its intended height on screen.
    m_zoom = m_list_size.height / lines / (F * g__ATW.m_view_factor__comments);
    m_comment_zoom_fit = m_zoom;
    m_bl_fit_names = 0;
    m_fitted_list_size = m_list_size;
}

// Wraps the shown comment for `zoom`; true when it can be drawn there.
bool C_Map_names_comment_list__Panel::comment_drawable_at(float zoom)
{
    // This changes the shown label and leaves it wrapped for the zoom tried last, which
    // search_comment_zoom has to allow for.
    vx::Label& shown = *m_text_labels[0];
    float divisor = zoom * m_zoom_base * g__ATW.m_view_factor;
    if (divisor < 1e-4f)
        divisor = 1;
    shown.set_wrap_width((m_list_size.width - m_grid_unit / 4) / divisor);
    return measures_something(shown);
}

// The zoom nearest to m_zoom, towards the fitted one, at which the comment can be drawn.
float C_Map_names_comment_list__Panel::search_comment_zoom(bool& failed)
{
    failed = false;
    if (comment_drawable_at(m_zoom))
        return m_zoom;
    failed = true;
    // The fitted zoom is taken as drawable without a trial. From a failed 3 towards a fitted 1 the
    // first trial is 2, and the gap halves until it is below 0.0001.
    float bad = m_zoom, good = m_comment_zoom_fit;
    bool last_good = false;
    for (int step = 0; step < kZoom_steps && std::fabs(good - bad) >= kZoom_precision; ++step) {
        const float middle = (good + bad) / 2;
        last_good = comment_drawable_at(middle);
        (last_good ? good : bad) = middle;
    }
    // After a failed last trial, or none, the label is wrapped for the wrong zoom, so it is
    // wrapped again for the one returned.
    if (!last_good)
        comment_drawable_at(good);
    return good;
}

void C_Map_names_comment_list__Panel::f_rezoom_scroll_view__comments(bool force)
{
    if (names() || !m_text_labels[0] || (!force && m_zoom == m_comment_zoom_last))
        return;
    // The bounds come from earlier failed searches, so a zoom beyond them is pulled back before
    // another search is spent on it.
    if (m_zoom <= m_comment_zoom_low)
        m_zoom = m_comment_zoom_low;
    else if (m_zoom >= m_comment_zoom_high)
        m_zoom = m_comment_zoom_high;
    m_comment_zoom_last = m_zoom;
    bool failed = false;
    const float found = search_comment_zoom(failed);
    m_zoom = found;
    const float w = m_text_labels[0]->content_size().width;
    // Wrapping at words can leave the widest line short of the wrap width, so the zoom is
    // stretched to fill the list. With 800 usable pixels and a view factor of 1, a line of 380
    // gives 2.105 instead of 2.
    if (w != 0)
        m_zoom = (m_list_size.width - m_grid_unit / 4) / w / g__ATW.m_view_factor;
    if (m_list_node)
        m_list_node->set_scale(list_scale());
    m_bl_fit_names = 0;
    // Forced, because the scale changed while the list size may not have.
    f_refresh_list_size(true);
    // The bound is tightened to the zoom found, not the stretched one, on the side of the fitted
    // zoom where the search failed.
    if (failed) {
        if (found < m_comment_zoom_fit && found > m_comment_zoom_low)
            m_comment_zoom_low = found;
        if (found > m_comment_zoom_fit && found < m_comment_zoom_high)
            m_comment_zoom_high = found;
    }
    m_comment_zoom_last = m_zoom;
    g__ATW.m_comments_font_size[is_portrait() ? 1 : 0] = m_zoom;
    // The stretch can leave the comment above the pinch's upper bound; the bound follows it, so
    // that spreading the fingers never shrinks the comment.
    m_zoom_max = std::max(m_zoom_max, m_zoom);
}

// ---- Taps and the page slider ----

void C_Map_names_comment_list__Panel::f_select_some_row(vx::Vec2 point)
{
    // The tapped row counts from 0 within the page, while selections count from 1 over the whole
    // list; a negative result means no row was hit.
    const int r = f_tapped_row_of_page(point);
    if (r < 0)
        return;
    const int old = m_row_selected;
    m_row_selected = gf_selection_after_tap(old, first_row_of_page() + r + 1, int(g__ATW.m_panel_list.size()));
    f_after_tap_selection(old);
}

void C_Map_names_comment_list__Panel::f_refresh_rows_after_tap()
{
    // A tap changes neither zoom nor page size, so marking the selection and updating the buttons
    // is enough.
    f_refresh_list_selection();
    f_refresh_enabled_buttons();
}

void C_Map_names_comment_list__Panel::scrollEvent(const vx::ScrollView* sender, vx::ScrollEvent event)
{
    if (!m_scroll_view)
        return;
    // Moving a comment inside its own view is reading, not page turning, so it must not count as
    // use of the page slider.
    const bool list_moved = sender == m_list_scroll_view.get() && event == vx::ScrollEvent::container_moved && !names();
    if (!m_bl_align_pending && !list_moved)
        m_bl_user_scrolled = 1;
    // The page slider coasted to a stop: the tick takes its page and aligns it.
    if (sender == m_scroll_view.get() && event == vx::ScrollEvent::autoscroll_ended)
        m_bl_align_pending = 1;
}

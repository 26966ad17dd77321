/*
 * Shows one scrolling dialog for two kinds of map text: names as rows on a page, or comments one
 * to a page. The kind sits in the shared g__ATW, which names() reads at almost each step, together
 * with the list entries that rows point into. f_init builds the widgets, then
 * f_dialog_data__SET__first_show resets paging and zoom, fills the list and lays it out. After
 * that, button presses, touches and the timer change the page or selection and redraw through
 * f_refresh_list and f_refresh_enabled_buttons. Rows count from 1, while list indexes count from
 * 0.
 */
#include "browser/names_comments_panel.h"

#include "browser/paged_list.h"
#include "common/screens.h"
#include "core/pending_input.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/list_tap.h"
#include "view/widget_registry.h"
#include "library/get_settings_from_server.h"
#include "library/map_selection_list.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/nine_slice_sprite.h"
#include "core/shown_message.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScreen = 35;
constexpr int kNames_caption = 273, kComments_caption = 272, kSuggest_name = 269, kSuggest_comment = 270;
constexpr int kName_title = 235, kComment_title = 236;
constexpr int kNo_names = 740, kNo_comments = 741, kExchange_off = 742, kNo_server = 743, kNames_full = 744,
              kComments_full = 745, kFew_games = 746, kBalance_spent = 747;
constexpr int64_t kName_cap = 40, kComment_cap = 1024;
// One above k_approved, because f_refresh_enabled_buttons tests with a strict less-than: a text
// whose m_o equals k_approved can still be banned.
constexpr int64_t kBan_limit = C_Stat_T_w::k_approved + 1;
constexpr uint8_t kOpaque = 255, kDimmed = 70;
constexpr float kName_font = 50, kComment_font = 8;
constexpr const char* kFrame_names = "png/dialogs/panel/pa_dark_blue.png";
constexpr const char* kFrame_comments = "png/dialogs/panel/pa_light_blue.png";
const vx::Color3 kBanned{0, 0, 150};
const vx::Color3 kLiked{150, 255, 150};
const vx::Color3 kWhite{255, 255, 255};

bool names() { return g__ATW.m_list_type == e_names; }

void set_enabled(const std::shared_ptr<vx::Widget>& button, bool enabled)
{
    if (!button)
        return;
    button->set_enabled(enabled);
    button->set_opacity(enabled ? kOpaque : kDimmed);
}

// The mask keeps only the lowest bit of the table number, so the index is 0 or 1: table 2 uses set
// 0 and table 3 uses set 1.
C_Stat__str_set& seen_set()
{
    return g__texts_comments___seen_set[g__ASW.m_table_in_use & 1];
}

// A missing picture gives an empty sprite, so the dialog never holds a null one.
std::shared_ptr<vx::Sprite> make_sprite(const std::string& file)
{
    std::shared_ptr<vx::Sprite> sprite = vx::Sprite::create(file);
    return sprite ? sprite : vx::Sprite::create_empty();
}

} // namespace

// Returns null for a screen number other than kScreen. Otherwise the panel comes from new, already
// initialised, and the caller gets the raw pointer.
CmyNodePanel* gf_make_names_comments_dialog(int screen)
{
    if (screen != kScreen)
        return nullptr;
    auto* panel = new C_Map_names_comment_list__Panel();
    panel->f_init(screen);
    return panel;
}

C_Map_names_comment_list__Panel::~C_Map_names_comment_list__Panel()
{
    // f_init of a newer panel may already have registered itself here, so the pointer is cleared
    // only while it still refers to this panel.
    if (g__ATW.m_dialog == this)
        g__ATW.m_dialog = nullptr;
}

void C_Map_names_comment_list__Panel::f_init(int screen_nr)
{
    m_screen_nr = screen_nr;
    m_fitted_list_size = {};
    g__ATW.f_reset();
    // A missing root node marks the first run, which sets the pictures, flags and widget ids
    // before the base f_init call. A repeated f_init keeps them and only clears the measured row
    // height.
    if (!m_root_node) {
        m_image_background = "png/dialogs/bg/bg__22.png";
        m_image_frame = kFrame_names;
        m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent_41.png";
        m_image_button = "png/dialogs/btn/bmsu_blue.png";
        m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
        m_title.clear();
        m_bl_title_row = 0;
        m_bl_keep_row_texts = 0;
        m_bl_button_columns = 0;
        m_bl_layout_labels = 0;
        m_widget_ids = {k_up_id, k_kind_id, k_ban_id, k_close_id, k_down_id, k_suggest_id, k_best_id};
        m_row_kinds.assign(m_widget_ids.size(), E_WIDGET_KIND::e_button);
    } else {
        m_row_font_h = 0;
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
    build_list_widgets();
    // The lambda holds a plain this, so the callback may be used only while the panel exists.
    if (m_scroll_view)
        m_scroll_view->set_event_callback([this](vx::ScrollView& sender, vx::ScrollEvent e) { scrollEvent(&sender, e); });
    g__ATW.m_dialog = this;
}

// Can be called again at no cost to existing widgets, since each stage creates only what is
// absent. The stages run from parent to child: clip node, scroll view, list node, then labels.
// Unseen markers hang on the root node, so the scale of the list node doesn't affect them.
void C_Map_names_comment_list__Panel::build_list_widgets()
{
    if (!m_root_node)
        return;
    if (!m_clip_list) {
        m_clip_list = vx::ClippingNode::create();
        m_root_node->add_child(m_clip_list, 14);
    }
    if (!m_list_scroll_view) {
        m_list_scroll_view = vx::ScrollView::create();
        m_list_scroll_view->set_swallow_touches(false);
        vx::ScrollBarStyle bar = m_list_scroll_view->scroll_bar();
        bar.auto_hide = false;
        bar.enabled = false;
        m_list_scroll_view->set_scroll_bar(bar);
        m_list_scroll_view->set_anchor({0, 0});
        m_list_scroll_view->set_direction(vx::ScrollDirection::both);
        m_clip_list->add_child(m_list_scroll_view, 16);
    }
    if (!m_list_node) {
        m_list_node = vx::Node::create();
        m_list_node->set_anchor({0, 1});
        m_list_scroll_view->inner_container().add_child(m_list_node, 2);
    }
    const float font = names() ? kName_font : kComment_font;
    for (int i = 0; i < k_labels; ++i) {
        const size_t k = size_t(i);
        if (m_text_labels[k])
            continue;
        // The placeholder gives the label a height to measure, so m_row_font_h has a starting
        // value before f_refresh_list puts in real texts and measures again.
        m_text_labels[k] = vx::Label::create("\xC4\x82y", "Bold", font);
        m_text_labels[k]->set_anchor({0, 1});
        m_count_labels[k] = vx::Label::create("\xC4\x82y", "Bold", font);
        m_count_labels[k]->set_anchor({1, 1});
        m_list_node->add_child(m_text_labels[k], 20);
        m_list_node->add_child(m_count_labels[k], 20);
        m_row_font_h = std::max(m_row_font_h, m_text_labels[k]->content_size().height);
        m_unseen_markers[k] = make_sprite("png/dialogs/comment.png");
        m_unseen_markers[k]->set_visible(false);
        m_root_node->add_child(m_unseen_markers[k], 20);
    }
    for (const auto& count : m_count_labels)
        count->set_visible(false);
    // m_list_bg stands for the whole group below: once it exists, the selection, slider and heart
    // sprites exist too. A new sprite added after this check is created only together with them.
    if (m_list_bg)
        return;
    m_list_bg = make_sprite("png/dialogs/list_bg_2x2.png");
    m_list_bg->set_anchor({0, 0});
    m_list_bg->set_opacity(50);
    m_root_node->add_child(m_list_bg, 12);
    m_selection_sprite = make_sprite("png/dialogs/list_sel_2x2_on_vio.png");
    m_selection_sprite->set_anchor({0, 1});
    m_selection_sprite->set_opacity(255);
    m_selection_sprite->set_visible(false);
    m_list_node->add_child(m_selection_sprite, 3);
    m_page_slider_bg = make_sprite("png/dialogs/pages_slider_bg_2x2.png");
    m_page_slider_bg->set_anchor({0, 0});
    m_page_slider_bg->set_opacity(60);
    m_root_node->add_child(m_page_slider_bg, 12);
    m_heart_comment = make_sprite("png/heart.png");
    m_heart_comment->set_anchor({1, 0.5f});
    m_heart_comment->set_visible(false);
    m_root_node->add_child(m_heart_comment, 20);
    m_heart_name = make_sprite("png/heart.png");
    m_heart_name->set_anchor({1, 1});
    m_heart_name->set_visible(false);
    m_list_node->add_child(m_heart_name, 20);
    // Kept as the divisor that f_refresh_heart uses to turn a wanted heart height into a scale. A
    // height of zero keeps the heart hidden.
    m_heart_picture_h = m_heart_name->content_size().height;
}

void C_Map_names_comment_list__Panel::set_captions()
{
    f_replace_widget_text(k_kind_id, mLE.getText(names() ? kNames_caption : kComments_caption, false), false);
    f_replace_widget_text(k_suggest_id, mLE.getText(names() ? kSuggest_name : kSuggest_comment, false), false);
}

// Resets the view to page 1 and rebuilds it for the current kind of text. Also called after a kind
// switch and after a ban, so the user's page, selection and zoom are lost on purpose of a fresh
// layout. The order matters: the list is filled first, then the font is fitted, then pages are
// counted and rows drawn from those results.
void C_Map_names_comment_list__Panel::f_dialog_data__SET__first_show()
{
    m_marker_row = -1;
    // A campaign shows comments only. The k_kind_id button keeps to the same rule by ignoring
    // presses there.
    if (g__LW.m_bl_campaign)
        g__ATW.m_list_type = e_comments;
    m_comment_zoom_last = 0;
    m_comment_zoom_low = 0;
    m_comment_zoom_high = 9999;
    m_bl_fit_names = 1;
    m_page = m_rows_per_page = m_pages = 1;
    m_row_selected = 0;
    m_zoom = 1;
    m_row_font_h = 0;
    g__ATW.m_list_size = {};
    g__ATW.m_view_factor = names() ? 1.0f : g__ATW.m_view_factor__comments;
    // The frame picture and captions change only when the kind differs from the one last shown, so
    // a reset after a ban skips this work.
    if (g__ATW.m_list_type != m_list_type_shown) {
        if (m_frame)
            m_frame->set_texture(names() ? kFrame_names : kFrame_comments);
        set_captions();
        m_relayout_countdown = 2;
        m_list_type_shown = g__ATW.m_list_type;
    }
    // f_onTimer sets the captions and recounts the widget sizes once per tick until this reaches
    // zero, so the work is done on two ticks after the build state becomes 2.
    m_caption_countdown = 2;
    for (const auto& frame : m_row_frames)
        if (frame)
            frame->set_texture(m_image_row_frame);
    m_zoom_min = 0.01f;
    m_zoom_max = 100;
    f_zoom_out_max();
    if (m_list_node)
        m_list_node->set_scale(list_scale());
    // If g__ATW is busy or the state is neither 0 nor 13, the list isn't refilled and the steps
    // below work with the entries already there.
    if (g__ATW.m_busy == 0 && (g__ASW.m_state == 0 || g__ASW.m_state == 13))
        g__ATW.f_set_text_iterators_vector_for_panel_list();
    f_comments_find_biggest_text_and_font_sz();
    f_refresh_total_current_page();
    f_refresh_list();
    f_refresh_list_size(true);
    f_lay_out_first_show();
}

void C_Map_names_comment_list__Panel::f_zoom_out_max()
{
    m_zoom_base = 1;
    if (m_zoom_node)
        m_zoom_node->set_scale(1);
}

// The three factors multiply: a pinch zoom of 2 with a base of 1 and a view factor of 0.5 gives 1.
// In names mode the first show sets the view factor to 1, so only comments carry their own factor.
float C_Map_names_comment_list__Panel::list_scale() const { return m_zoom * m_zoom_base * g__ATW.m_view_factor; }

// Rows are 1-based: with three entries, rows 1 to 3 are valid and map to indexes 0 to 2. Zero and
// the negative values that page changes store in names mode therefore mean that nothing is
// selected.
bool C_Map_names_comment_list__Panel::valid_row(int row) const
{
    return row >= 1 && row <= int(g__ATW.m_panel_list.size());
}

// Names leave 1.4 row heights free on the left for the heart, so a height of 50 starts the text at
// 70. On the player's own map the offset m_name_x_count is added for the counts. Comments start at
// 0.
float C_Map_names_comment_list__Panel::text_column_x() const
{
    return names() ? 1.4f * m_row_font_h + (g__ATW.m_bl_my_map ? m_name_x_count : 0) : 0;
}

// Splits the content height into one slot per page, with row 0 at the top, and returns the middle
// of the slot. With a unit of 10, a height of 400 and 4 pages, row 0 lands at y 360 and row 3 at y
// 60. The max avoids a division by zero when there are no pages.
vx::Vec2 C_Map_names_comment_list__Panel::marker_place(int row) const
{
    const float v = m_grid_unit;
    return {0.875f * v, v + m_content_size.height * (1 - (float(row) + 0.5f) / float(std::max(1, m_pages)))};
}

// Shows a marker beside each page whose comment isn't in the seen set. The comment with page_key
// becomes the animated one and is stored as seen at once, so it stays seen even if the dialog
// closes before the animation ends. In names mode no marker is newly shown.
void C_Map_names_comment_list__Panel::refresh_markers(const std::string& page_key)
{
    const int previous = m_marker_row;
    for (int i = 0; i < k_labels; ++i) {
        vx::Sprite& marker = *m_unseen_markers[size_t(i)];
        // The animating marker stays until its animation ends.
        if (i == previous && valid_row(i + 1) && g__ATW.m_panel_list[size_t(i)].m_push_key == m_marker_key)
            continue;
        const bool shown = !names() && i < m_pages && valid_row(i + 1) &&
                           seen_set().m_data.count(g__ATW.m_panel_list[size_t(i)].m_push_key) == 0;
        marker.set_visible(shown);
        if (!shown)
            continue;
        marker.set_opacity(kOpaque);
        const std::string& key = g__ATW.m_panel_list[size_t(i)].m_push_key;
        if (key == page_key) {
            m_marker_key = key;
            m_marker_row = i;
            m_marker_start_ms = vx::engine_ms();
            seen_set().m_data.insert(key);
            seen_set().f_save__seen_comments(gf_interface_language_code());
        }
    }
    // The loop may have skipped the old animated marker and left it visible. animate_marker drives
    // a single row, so once another row takes over, the old marker has to be hidden here.
    if (previous >= 0 && previous != m_marker_row && previous < k_labels) {
        m_unseen_markers[size_t(previous)]->set_opacity(kOpaque);
        m_unseen_markers[size_t(previous)]->set_visible(false);
    }
}

// Works in two passes, because the row spacing depends on the tallest text: the first sets texts
// and colours and measures, the second places labels at 1.2 times that height. Names fill several
// labels, while a comment uses label 0 alone.
void C_Map_names_comment_list__Panel::f_refresh_list()
{
    if (!m_list_node)
        return;
    const int first = first_row_of_page();
    const std::string page_key = valid_row(first + 1) ? g__ATW.m_panel_list[size_t(first)].m_push_key : std::string();
    refresh_markers(page_key);
    const bool counts = names() && g__ATW.m_bl_my_map;
    // The bound is inclusive, so names fill one row beyond the page as far as labels allow: 5 rows
    // per page use labels 0 to 5. That extra row shows the next entry, if there is one, but never
    // gets the heart.
    const int last_label = names() ? std::min(m_rows_per_page, k_labels - 1) : 0;
    float h = 0;
    // While m_busy is raised, f_dialog_data__SET__first_show doesn't refill the list that the
    // entry pointers below come from. Each increment needs its matching decrement.
    ++g__ATW.m_busy;
    for (int i = 0; i <= last_label; ++i) {
        vx::Label& text = *m_text_labels[size_t(i)];
        vx::Label& count = *m_count_labels[size_t(i)];
        const int r = first + i + 1;
        const C_map_text_E* entry = valid_row(r) ? g__ATW.m_panel_list[size_t(r - 1)].m_text : nullptr;
        const bool banned = names() && entry && entry->m_bl_banned;
        const bool liked = names() && entry && entry->m_bl_liked;
        // A ban outranks a like when a name has both flags. Comments stay white whatever their
        // flags.
        const vx::Color3 colour = banned ? kBanned : liked ? kLiked : kWhite;
        if (counts) {
            count.set_text(entry ? entry->m_display : std::string());
            count.set_color(colour);
        }
        if (names())
            text.set_wrap_width(0);
        text.set_text(entry ? entry->m_text : std::string());
        text.set_color(colour);
        h = std::max(h, text.content_size().height);
    }
    --g__ATW.m_busy;
    m_row_font_h = h;
    const float column = text_column_x();
    // There is one size and one position for the heart, so if several rows on the page are liked,
    // the last one gets it. Zero means that no heart is drawn.
    m_heart_size = 0;
    for (int i = 0; i <= last_label; ++i) {
        const float y = -1.2f * h * float(i);
        if (counts)
            m_count_labels[size_t(i)]->set_position(m_count_col_w, y);
        m_text_labels[size_t(i)]->set_position(column, y);
        const int r = first + i + 1;
        if (!valid_row(r) || !g__ATW.m_panel_list[size_t(r - 1)].m_text->m_bl_liked || (names() && i >= m_rows_per_page))
            continue;
        if (names()) {
            m_heart_size = 1.2f * h;
            // The position is the heart's top right corner. With a row height of 50 and no counts,
            // the text starts at 70, the right edge is at 70 + 30 - 35 = 65, and the heart is 60
            // high. That leaves a gap of 5 before the text.
            m_heart_pos = {column + (counts ? 0 : 0.6f * h) - 0.7f * h, y};
        } else {
            m_heart_size = 2 * m_grid_unit;
            m_heart_pos = {m_list_pos.x + m_list_size.width, m_list_pos.y + m_list_size.height};
        }
    }
    if (!names())
        f_refresh_list_size(true);
    f_refresh_list_selection();
    f_refresh_heart();
}


void C_Map_names_comment_list__Panel::f_refresh_list_selection()
{
    if (!m_selection_sprite)
        return;
    // Here a is the 1-based place on the page. If five rows come before this page and row 7 is
    // selected, a is 2 and the bar moves down by one row spacing, level with the label at index 1.
    const int a = m_row_selected - first_row_of_page();
    const bool shown = names() && m_row_selected >= 1 && a >= 0 && a <= m_rows_per_page;
    m_selection_sprite->set_visible(shown);
    if (!shown)
        return;
    m_selection_sprite->set_position(-99, -float(a - 1) * 1.2f * m_row_font_h);
    m_selection_sprite->set_scale(4999.5f, 0.6f * m_row_font_h);
}

void C_Map_names_comment_list__Panel::f_refresh_heart()
{
    if (!m_heart_name || !m_heart_comment)
        return;
    // The name heart belongs to the list node and scales with it, while the comment heart sits on
    // the root node. The one for the other kind is hidden first, so it can't linger after a
    // switch.
    vx::Sprite& heart = names() ? *m_heart_name : *m_heart_comment;
    (names() ? m_heart_comment : m_heart_name)->set_visible(false);
    const bool shown = m_heart_size > 0 && m_heart_picture_h > 0;
    heart.set_visible(shown);
    if (!shown)
        return;
    heart.set_opacity(names() ? 255 : 100);
    heart.set_position(m_heart_pos);
    heart.set_scale(m_heart_size / m_heart_picture_h);
}

// Page totals are refreshed first because the up and down buttons are judged by them. may_vote is
// true only with a selected entry, which is what makes the later uses of that pointer valid.
void C_Map_names_comment_list__Panel::f_refresh_enabled_buttons()
{
    f_refresh_total_current_page();
    const bool valid = valid_row(m_row_selected);
    const C_map_text_E* selected = valid ? g__ATW.m_panel_list[size_t(m_row_selected - 1)].m_text : nullptr;
    set_enabled(f_own_widget(k_up_id), m_page > 1);
    set_enabled(f_own_widget(k_down_id), m_page < m_pages);
    ++g__ATW.m_busy;
    const bool may_vote = selected && g__ATW.f_allowed_to_vote_for_text(1);
    --g__ATW.m_busy;
    set_enabled(f_own_widget(k_best_id), may_vote && !selected->m_bl_liked);
    // A ban, like a like, goes to the server: without it the button would do nothing.
    set_enabled(f_own_widget(k_ban_id), may_vote && selected->m_o < kBan_limit);
    // A valid selection enables this button even when no new text may be added. suggest() then
    // hands the selected text to the edit box.
    set_enabled(f_own_widget(k_suggest_id), valid || g__ATW.f_allowed_to_add_the_text());
    refresh_why_line();
}

// Joins two independent parts: a note that the list is empty, and the reason why adding is
// refused. The newline appears only when both exist, and the result is empty when neither applies.
std::string C_Map_names_comment_list__Panel::why_line() const
{
    std::string line = g__ATW.m_panel_list.empty() ? mLE.getText(names() ? kNo_names : kNo_comments, false) : std::string();
    const C_text_add_permission permission = g__ATW.f_add_permission();
    std::string reason;
    // There is no default branch, so a refusal value without its own case leaves the reason empty.
    switch (permission.m_refusal) {
    case E_text_add_refusal::none: break;
    case E_text_add_refusal::exchange_off: reason = mLE.getText(kExchange_off, false); break;
    case E_text_add_refusal::no_server: reason = mLE.getText(kNo_server, false); break;
    case E_text_add_refusal::map_full: reason = mLE.getText(names() ? kNames_full : kComments_full, false); break;
    case E_text_add_refusal::balance_spent: reason = mLE.getText(kBalance_spent, false); break;
    case E_text_add_refusal::few_games:
        reason = mLE.getText(kFew_games, true, std::to_string(permission.m_games_missing));
        break;
    }
    if (!line.empty() && !reason.empty())
        line += "\n";
    return line + reason;
}

// Why the list is empty, or why no text may be added: in the list when it is empty, else in the
// gap between the buttons and the list.
void C_Map_names_comment_list__Panel::refresh_why_line()
{
    f_show_why_line(why_line(), !g__ATW.m_panel_list.empty());
}

// Moves the marker from its page slot towards the upper part of the list while it grows and fades.
// Both end points are worked out again on each call, so the path follows a layout change.
void C_Map_names_comment_list__Panel::animate_marker()
{
    if (names() || m_marker_row < 0 || m_marker_row >= k_labels || !m_unseen_markers[size_t(m_marker_row)])
        return;
    vx::Sprite& marker = *m_unseen_markers[size_t(m_marker_row)];
    // The elapsed share of the animation. At 0.5 the marker is halfway along, 3.5 times its base
    // scale and at opacity 127. Shares of 1 or more return early, which keeps the opacity cast
    // below from going negative.
    const float a = float(vx::engine_ms() - m_marker_start_ms) / float(k_marker_ms);
    if (a >= 1) {
        marker.set_opacity(kOpaque);
        marker.set_visible(false);
        m_marker_row = -1;
        return;
    }
    const vx::Vec2 from = marker_place(m_marker_row);
    const vx::Vec2 to{m_list_pos.x + m_list_size.width / 2, m_list_pos.y + 0.75f * m_list_size.height};
    marker.set_position(from.x + (to.x - from.x) * a, from.y + (to.y - from.y) * a);
    marker.set_scale((5 * a + 1) * m_marker_scale);
    marker.set_opacity(uint8_t((1 - a) * 255));
    marker.set_visible(true);
}

void C_Map_names_comment_list__Panel::f_onTimer()
{
    if (m_build_state == 2) {
        const int page = gf_page_slider_tick({m_bl_user_scrolled, m_bl_align_pending, m_relayout_ms}, m_scroll_view.get(), m_page,
                                             m_pages, [this] { f_on_ScreenSizeChanged__recount_screen_widget_sizes(); });
        if (page != 0 && page != m_page) {
            m_page = page;
            // In names mode a page change drops the selection by storing a negative row: with 10
            // rows before the page it becomes -11. A comment fills its page, so there the page
            // number is also the selected row.
            m_row_selected = names() ? -(first_row_of_page() + 1) : page;
            f_refresh_list();
            f_refresh_enabled_buttons();
        }
        if (m_caption_countdown > 0) {
            --m_caption_countdown;
            set_captions();
            f_on_ScreenSizeChanged__recount_screen_widget_sizes();
        }
    }
    animate_marker();
}

// The totals are refreshed before the bounds check, so a list that has changed in length can't
// lead past the first or last page.
void C_Map_names_comment_list__Panel::page_by(int step)
{
    f_refresh_total_current_page();
    if ((step < 0 && m_page <= 1) || (step > 0 && m_page >= m_pages))
        return;
    m_page += step;
    m_row_selected = names() ? -(first_row_of_page() + 1) : m_page;
    // f_onTimer passes these three to gf_page_slider_tick. Resetting them keeps a page change made
    // by button from still counting as the user's own scrolling.
    m_bl_user_scrolled = 0;
    m_bl_align_pending = 1;
    m_relayout_ms = 0;
    f_refresh_total_current_page();
    f_refresh_list();
    if (!names())
        f_rezoom_scroll_view__comments(true);
}

void C_Map_names_comment_list__Panel::suggest()
{
    const bool name = names();
    // The smaller of the setting and the cap wins: a name setting of 25 gives 25, and 90 gives 40.
    // As an unsigned number, -1 becomes the largest 64-bit value, so the cap is the smaller one.
    const int64_t setting = name ? g__gsfs.maps_text_name____max_symbols_q : g__gsfs.maps_text_comment_max_symbols_q;
    const int64_t cap = name ? kName_cap : kComment_cap;
    // Unsigned on purpose: a negative setting gives the cap.
    const int64_t length = int64_t(std::min(uint64_t(setting), uint64_t(cap)));
    const std::string selected = valid_row(m_row_selected) ? g__ATW.m_panel_list[size_t(m_row_selected - 1)].m_text->m_text : std::string();
    gf_request_map_text(name ? kName_title : kComment_title, selected, int(length));
    // The current screen must be saved before g_Scene_now is overwritten on the next line, or the
    // edit box would have itself as the return screen.
    g__EB__new.m_return_screen = g_Scene_now;
    g_Scene_now = kEdit_box_screen;
}

void C_Map_names_comment_list__Panel::f_apply_pinch_zoom()
{
    if (m_list_node)
        m_list_node->set_scale(list_scale());
}

// f_apply_pinch_zoom only rescales the list node, and the costlier relayout waits until here. It
// is skipped when the zoom equals the one stored in g__ATW, which is then updated to match.
void C_Map_names_comment_list__Panel::f_pinch_ended()
{
    if (m_zoom == g__ATW.m_zoom)
        return;
    g__ATW.m_zoom = m_zoom;
    if (names()) {
        f_rezoom_scroll_view();
    } else {
        g__ATW.m_list_size = {};
        f_rezoom_scroll_view__comments(false);
    }
}

void C_Map_names_comment_list__Panel::f_touch_ended(const vx::Touch& touch, std::size_t touches_Q)
{
    CmyNodeScrollScalePanel::f_touch_ended(touch, touches_Q);
    // A gesture with two or more fingers ends as a pinch and returns, so lifting the fingers can't
    // also select a row.
    if (m_touch_fingers_Q >= 2) {
        f_pinch_ended();
        return;
    }
    const vx::Size window = vx::director().window_size();
    // Only names have selectable rows. The y value is flipped against the window height for the
    // selection call: 200 in a window 800 high becomes 600.
    if (touches_Q == 1 && names() && gf_is_list_tap(m_touch_start, touch.location, f_list_rect(), window))
        f_select_some_row({touch.location.x, window.height - touch.location.y});
}

void C_Map_names_comment_list__Panel::f_cancel_pressed()
{
    g_Scene_now = kMap_list_screen;
}

// Clears a shown message before anything else, then ignores the press if the scene has already
// changed. Each press that reaches the switch ends by refreshing the buttons, including one with
// an unknown id, which becomes 0.
void C_Map_names_comment_list__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(kScreen, true);
    g_last_widget_pressed = 0;
    if (!sender || g_Scene_now != kScreen)
        return;
    // The map is keyed by shared pointers, so the raw sender is turned back into one that shares
    // its ownership. This requires that the widget is already held by a shared pointer.
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    if (it == m_text_nr_of_widget.end())
        return;
    const int id = gf_is_widget_id(it->second) ? it->second : 0;
    g_last_widget_pressed = id;
    switch (id) {
    case k_close_id:
        f_cancel_pressed();
        break;
    case k_suggest_id:
        suggest();
        break;
    case k_up_id:
    case k_down_id:
        page_by(id == k_up_id ? -1 : 1);
        break;
    case k_kind_id:
        if (g__LW.m_bl_campaign)
            break;
        // The kind must change before the calls below, because the first show reads it to choose
        // the frame, captions and view factor.
        g__ATW.m_list_type = names() ? e_comments : e_names;
        g__ATW.f_can_add_texts_on_Server_for_this_maps();
        f_dialog_data__SET__first_show();
        f_refresh_total_current_page();
        f_refresh_list();
        break;
    case k_best_id:
        g__ATW.f_like_the_text(m_row_selected);
        f_refresh_list();
        break;
    case k_ban_id:
        // Unlike a like, which keeps the page and only redraws it, a ban fills the list again and
        // returns to page 1, so the old row number is dropped.
        g__ATW.f_ban_the_text(m_row_selected);
        if (names())
            g__ATW.f_refresh_name_nice(false);
        g__ATW.f_set_text_iterators_vector_for_panel_list();
        f_dialog_data__SET__first_show();
        f_refresh_total_current_page();
        break;
    default:
        break;
    }
    f_refresh_enabled_buttons();
}

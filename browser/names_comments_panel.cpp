#include "browser/names_comments_panel.h"

#include "browser/map_selection_list.h"
#include "dialogs/edit_box_wrapper.h"
#include "dialogs/widget_registry.h"
#include "library/get_settings_from_server.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/nine_slice_sprite.h"
#include "shell/bar_presses.h"
#include "shell/main_scene.h"
#include "shell/message_panel.h"
#include "shell/screen_globals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScreen = 35;
constexpr int kMap_list_screen = 25;
constexpr int kEdit_box_screen = 32;
constexpr int kNames_caption = 273, kComments_caption = 272, kSuggest_name = 269, kSuggest_comment = 270;
constexpr int kName_title = 235, kComment_title = 236;
constexpr int64_t kName_cap = 40, kComment_cap = 1024;
constexpr int64_t kBan_limit = C_Stat_T_w::k_approved + 1;
constexpr uint8_t kOpaque = 255, kDimmed = 70;
constexpr float kName_font = 50, kComment_font = 24;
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
    if (g__ATW.m_dialog == this)
        g__ATW.m_dialog = nullptr;
}

void C_Map_names_comment_list__Panel::f_init(int screen_nr)
{
    if (!m_root_node) {
        m_image_background = "png/dialogs/bg/bg__22.png";
        m_image_frame = kFrame_names;
        m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent_41.png";
        m_image_button = "png/dialogs/btn/bmsu_blue.png";
        m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
        m_widget_ids = {k_up_id, k_kind_id, k_ban_id, k_close_id, k_down_id, k_suggest_id, k_best_id};
        m_row_kinds.assign(m_widget_ids.size(), E_WIDGET_KIND::e_button);
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
    build_list_widgets();
    g__ATW.m_dialog = this;
}

void C_Map_names_comment_list__Panel::build_list_widgets()
{
    if (!m_root_node || m_list_node)
        return;
    m_list_node = vx::Node::create();
    m_list_node->set_anchor({0, 1});
    m_root_node->add_child(m_list_node, 14);
    for (int i = 0; i < k_labels; ++i) {
        m_text_labels[size_t(i)] = vx::Label::create("", "Bold", kName_font);
        m_text_labels[size_t(i)]->set_anchor({0, 1});
        m_count_labels[size_t(i)] = vx::Label::create("", "Bold", kName_font);
        m_count_labels[size_t(i)]->set_anchor({1, 1});
        m_count_labels[size_t(i)]->set_visible(false);
        m_list_node->add_child(m_text_labels[size_t(i)], 20);
        m_list_node->add_child(m_count_labels[size_t(i)], 20);
        m_unseen_markers[size_t(i)] = make_sprite("png/dialogs/comment.png");
        m_unseen_markers[size_t(i)]->set_visible(false);
        m_root_node->add_child(m_unseen_markers[size_t(i)], 20);
    }
    m_selection_sprite = make_sprite("png/dialogs/list_sel_2x2_on_vio.png");
    m_selection_sprite->set_anchor({0, 1});
    m_selection_sprite->set_visible(false);
    m_list_node->add_child(m_selection_sprite, 3);
    m_heart_comment = make_sprite("png/heart.png");
    m_heart_comment->set_anchor({1, 0.5f});
    m_heart_comment->set_visible(false);
    m_root_node->add_child(m_heart_comment, 20);
    m_heart_name = make_sprite("png/heart.png");
    m_heart_name->set_anchor({1, 1});
    m_heart_name->set_visible(false);
    m_list_node->add_child(m_heart_name, 20);
}

void C_Map_names_comment_list__Panel::set_captions()
{
    f_replace_widget_text(k_kind_id, mLE.getText(names() ? kNames_caption : kComments_caption, false), false);
    f_replace_widget_text(k_suggest_id, mLE.getText(names() ? kSuggest_name : kSuggest_comment, false), false);
}

void C_Map_names_comment_list__Panel::f_dialog_data__SET__first_show()
{
    m_marker_row = -1;
    if (g__LW.m_bl_campaign)
        g__ATW.m_list_type = e_comments;
    m_page = m_pages = m_rows_per_page = 1;
    m_row_selected = 0;
    m_zoom = 1;
    m_zoom_base = 1;
    m_zoom_min = 0.01f;
    m_zoom_max = 100;
    if (g__ATW.m_list_type != m_list_type_shown) {
        if (m_frame)
            m_frame->set_texture(names() ? kFrame_names : kFrame_comments);
        set_captions();
        m_relayout_countdown = 2;
        m_list_type_shown = g__ATW.m_list_type;
    }
    m_caption_countdown = 2;
    if (g__ATW.m_busy == 0 && (g__ASW.m_state == 0 || g__ASW.m_state == 13))
        g__ATW.f_set_text_iterators_vector_for_panel_list();
    f_on_ScreenSizeChanged();
}

void C_Map_names_comment_list__Panel::f_on_ScreenSizeChanged()
{
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    if (!m_list_node)
        return;
    const vx::Size window = vx::director().window_size();
    m_grid_unit = std::max(1.0f, std::min(window.width, window.height) / 20);
    const float v = m_grid_unit;
    const bool landscape = window.height <= window.width;
    // The buttons take the left third in landscape and the lower third in portrait.
    m_list_pos = landscape ? vx::Vec2{window.width / 3 + v, v} : vx::Vec2{1.75f * v, window.height / 3 + v};
    m_list_size = {window.width - m_list_pos.x - v, window.height - m_list_pos.y - v};
    m_list_node->set_position(m_list_pos.x, m_list_pos.y + m_list_size.height);
    m_list_node->set_scale(m_zoom * m_zoom_base);
    const float font = names() ? kName_font : kComment_font;
    m_row_font_h = 0;
    for (const auto& label : m_text_labels) {
        label->set_font_size(font);
        label->set_wrap_width(names() ? 0 : m_list_size.width / m_zoom);
    }
    m_text_labels[0]->set_text("\xC4\x82y");
    m_row_font_h = std::max(1.0f, m_text_labels[0]->content_size().height);
    m_rows_per_page = names() ? std::clamp(int(m_list_size.height / (1.2f * m_row_font_h * m_zoom)), 1, k_labels) : 1;
    f_refresh_total_current_page();
    f_refresh_list();
    f_refresh_enabled_buttons();
}

void C_Map_names_comment_list__Panel::f_refresh_total_current_page()
{
    const int size = int(g__ATW.m_panel_list.size());
    m_pages = size == 0 ? 0 : (size + m_rows_per_page - 1) / m_rows_per_page;
    m_page = m_pages == 0 ? 0 : std::clamp(m_page, 1, m_pages);
    if (!names() && m_pages > 0)
        m_row_selected = m_page;
}

bool C_Map_names_comment_list__Panel::valid_row(int row) const
{
    return row >= 1 && row <= int(g__ATW.m_panel_list.size());
}

float C_Map_names_comment_list__Panel::text_column_x() const
{
    return names() ? 1.4f * m_row_font_h + (g__ATW.m_bl_my_map ? m_name_x_count : 0) : 0;
}

void C_Map_names_comment_list__Panel::refresh_markers(const std::string& page_key)
{
    const float v = m_grid_unit;
    const float strip_h = std::max(1.0f, vx::director().window_size().height - 2 * v);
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
        marker.set_position(0.875f * v, v + strip_h * (1 - (float(i) + 0.5f) / float(std::max(1, m_pages))));
        const std::string& key = g__ATW.m_panel_list[size_t(i)].m_push_key;
        if (key == page_key) {
            m_marker_key = key;
            m_marker_row = i;
            m_marker_start_ms = vx::engine_ms();
            seen_set().m_data.insert(key);
            seen_set().f_save__seen_comments(gf_interface_language_code());
        }
    }
    if (previous >= 0 && previous != m_marker_row && previous < k_labels) {
        m_unseen_markers[size_t(previous)]->set_opacity(kOpaque);
        m_unseen_markers[size_t(previous)]->set_visible(false);
    }
}

void C_Map_names_comment_list__Panel::f_refresh_list()
{
    if (!m_list_node)
        return;
    const int first = first_row_of_page();
    const std::string page_key = valid_row(first + 1) ? g__ATW.m_panel_list[size_t(first)].m_push_key : std::string();
    refresh_markers(page_key);
    const bool counts = names() && g__ATW.m_bl_my_map;
    m_count_col_w = 0;
    const int shown_rows = names() ? std::min(m_rows_per_page, k_labels) : 1;
    ++g__ATW.m_busy;
    for (int i = 0; i < k_labels; ++i) {
        vx::Label& text = *m_text_labels[size_t(i)];
        vx::Label& count = *m_count_labels[size_t(i)];
        const int r = first + i + 1;
        const bool used = i < shown_rows && valid_row(r);
        const C_map_text_E* entry = used ? g__ATW.m_panel_list[size_t(r - 1)].m_text : nullptr;
        text.set_visible(i < shown_rows);
        text.set_text(entry ? entry->m_text : std::string());
        count.set_visible(counts && i < shown_rows);
        count.set_text(counts && entry ? entry->m_display : std::string());
        m_count_col_w = std::max(m_count_col_w, counts ? count.content_size().width : 0.0f);
        const bool banned = names() && entry && entry->m_bl_banned;
        const bool liked = names() && entry && entry->m_bl_liked;
        text.set_color(banned ? kBanned : liked ? kLiked : kWhite);
        count.set_color(banned ? kBanned : liked ? kLiked : kWhite);
    }
    --g__ATW.m_busy;
    m_name_x_count = counts ? m_count_col_w + m_row_font_h : 0;
    m_heart_size = 0;
    for (int i = 0; i < shown_rows; ++i) {
        const float y = -1.2f * m_row_font_h * float(i);
        m_count_labels[size_t(i)]->set_position(m_count_col_w, y);
        m_text_labels[size_t(i)]->set_position(text_column_x(), y);
        const int r = first + i + 1;
        if (!valid_row(r) || !g__ATW.m_panel_list[size_t(r - 1)].m_text->m_bl_liked)
            continue;
        if (names()) {
            m_heart_size = 1.2f * m_row_font_h;
            m_heart_pos = {text_column_x() + (counts ? 0 : 0.6f * m_row_font_h) - 0.7f * m_row_font_h, y};
        } else {
            m_heart_size = 2 * m_grid_unit;
            m_heart_pos = {m_list_pos.x + m_list_size.width, m_list_pos.y + m_list_size.height};
        }
    }
    refresh_selection();
    refresh_heart();
}

void C_Map_names_comment_list__Panel::refresh_selection()
{
    const int a = m_row_selected - first_row_of_page();
    const bool shown = names() && m_row_selected >= 1 && a >= 1 && a <= m_rows_per_page;
    m_selection_sprite->set_visible(shown);
    if (!shown)
        return;
    m_selection_sprite->set_position(-99, -float(a - 1) * 1.2f * m_row_font_h);
    m_selection_sprite->set_scale(4999.5f, 0.6f * m_row_font_h);
}

void C_Map_names_comment_list__Panel::refresh_heart()
{
    vx::Sprite& heart = names() ? *m_heart_name : *m_heart_comment;
    (names() ? m_heart_comment : m_heart_name)->set_visible(false);
    const float picture_h = heart.content_size().height;
    const bool shown = m_heart_size > 0 && picture_h > 0;
    heart.set_visible(shown);
    if (!shown)
        return;
    heart.set_opacity(names() ? 255 : 100);
    heart.set_position(m_heart_pos);
    heart.set_scale(m_heart_size / picture_h);
}

void C_Map_names_comment_list__Panel::f_refresh_enabled_buttons()
{
    f_refresh_total_current_page();
    const bool valid = valid_row(m_row_selected);
    const C_map_text_E* selected = valid ? g__ATW.m_panel_list[size_t(m_row_selected - 1)].m_text : nullptr;
    set_enabled(f_own_widget(k_up_id), m_page > 1);
    set_enabled(f_own_widget(k_down_id), m_page < m_pages);
    ++g__ATW.m_busy;
    set_enabled(f_own_widget(k_best_id), selected && !selected->m_bl_liked && g__ATW.f_allowed_to_vote_for_text(1));
    --g__ATW.m_busy;
    set_enabled(f_own_widget(k_ban_id), selected && selected->m_o < kBan_limit);
    set_enabled(f_own_widget(k_suggest_id), valid || g__ATW.f_allowed_to_add_the_text());
}

void C_Map_names_comment_list__Panel::animate_marker()
{
    if (names() || m_marker_row < 0 || m_marker_row >= k_labels)
        return;
    vx::Sprite& marker = *m_unseen_markers[size_t(m_marker_row)];
    const float a = float(vx::engine_ms() - m_marker_start_ms) / float(k_marker_ms);
    if (a >= 1) {
        marker.set_opacity(kOpaque);
        marker.set_visible(false);
        m_marker_row = -1;
        return;
    }
    const float v = m_grid_unit;
    const float strip_h = std::max(1.0f, vx::director().window_size().height - 2 * v);
    const vx::Vec2 from{0.875f * v, v + strip_h * (1 - (float(m_marker_row) + 0.5f) / float(std::max(1, m_pages)))};
    const vx::Vec2 to{m_list_pos.x + m_list_size.width / 2, m_list_pos.y + 0.75f * m_list_size.height};
    const float picture_h = marker.content_size().height;
    const float base_scale = picture_h > 0 ? strip_h / 20 / picture_h : 1;
    marker.set_position(from.x + (to.x - from.x) * a, from.y + (to.y - from.y) * a);
    marker.set_scale((5 * a + 1) * base_scale);
    marker.set_opacity(uint8_t((1 - a) * 255));
    marker.set_visible(true);
}

void C_Map_names_comment_list__Panel::f_onTimer()
{
    if (m_build_state == 2 && m_caption_countdown > 0) {
        --m_caption_countdown;
        set_captions();
        f_on_ScreenSizeChanged();
    }
    animate_marker();
}

void C_Map_names_comment_list__Panel::page_by(int step)
{
    f_refresh_total_current_page();
    if ((step < 0 && m_page <= 1) || (step > 0 && m_page >= m_pages))
        return;
    m_page += step;
    m_row_selected = names() ? -(first_row_of_page() + 1) : m_page;
    f_refresh_total_current_page();
    f_refresh_list();
}

void C_Map_names_comment_list__Panel::suggest()
{
    const bool name = names();
    const int64_t setting = name ? g__gsfs.maps_text_name____max_symbols_q : g__gsfs.maps_text_comment_max_symbols_q;
    const int64_t cap = name ? kName_cap : kComment_cap;
    // Unsigned on purpose: a negative setting gives the cap.
    const int64_t length = int64_t(std::min(uint64_t(setting), uint64_t(cap)));
    const std::string selected = valid_row(m_row_selected) ? g__ATW.m_panel_list[size_t(m_row_selected - 1)].m_text->m_text : std::string();
    gf_request_map_text(name ? kName_title : kComment_title, selected, int(length));
    g__EB__new.m_return_screen = g_Scene_now;
    g_Scene_now = kEdit_box_screen;
}

void C_Map_names_comment_list__Panel::f_select_some_row(vx::Vec2 point)
{
    if (!names() || m_row_font_h <= 0)
        return;
    const float top = m_list_pos.y + m_list_size.height;
    if (point.x < m_list_pos.x || point.x > m_list_pos.x + m_list_size.width || point.y > top || point.y < m_list_pos.y)
        return;
    const int row = first_row_of_page() + int((top - point.y) / (1.2f * m_row_font_h * m_zoom)) + 1;
    if (!valid_row(row) || row > first_row_of_page() + m_rows_per_page)
        return;
    m_row_selected = row;
    f_refresh_list();
    f_refresh_enabled_buttons();
}

void C_Map_names_comment_list__Panel::f_apply_pinch_zoom()
{
    if (m_list_node)
        m_list_node->set_scale(m_zoom * m_zoom_base);
}

void C_Map_names_comment_list__Panel::f_touch_ended(const vx::Touch& touch, std::size_t touches_Q)
{
    const float zoom_before = m_zoom;
    CmyNodeScrollScalePanel::f_touch_ended(touch, touches_Q);
    if (m_touch_fingers_Q >= 2) {
        if (m_zoom != zoom_before)
            f_on_ScreenSizeChanged();
        return;
    }
    const vx::Size window = vx::director().window_size();
    const float dx = touch.location.x - m_touch_start.x, dy = touch.location.y - m_touch_start.y;
    if (touches_Q == 1 && std::sqrt(dx * dx + dy * dy) < std::min(window.width, window.height) / 8)
        f_select_some_row({touch.location.x, window.height - touch.location.y});
}

void C_Map_names_comment_list__Panel::f_cancel_pressed()
{
    g_Scene_now = kMap_list_screen;
}

void C_Map_names_comment_list__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    if (gp_this && !gp_this->m_s_Msg.empty())
        gf_hide_and_clean_error_msg(kScreen, true);
    g_last_widget_pressed = 0;
    if (!sender || g_Scene_now != kScreen)
        return;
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
        g__ATW.m_list_type = names() ? e_comments : e_names;
        g__ATW.f_can_add_texts_on_Server_for_this_maps();
        f_dialog_data__SET__first_show();
        break;
    case k_best_id:
        g__ATW.f_like_the_text(m_row_selected);
        f_refresh_list();
        break;
    case k_ban_id:
        g__ATW.f_ban_the_text(m_row_selected);
        if (names())
            g__ATW.f_refresh_name_nice(false);
        g__ATW.f_set_text_iterators_vector_for_panel_list();
        f_dialog_data__SET__first_show();
        break;
    default:
        break;
    }
    f_refresh_enabled_buttons();
}

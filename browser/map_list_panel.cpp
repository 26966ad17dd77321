/*
 * Shows a pageable list of maps, either local files or library entries, and reacts to its buttons.
 * g__LW says which list is shown and in which mode, and g__ASW holds the library entries. The
 * panel keeps a fixed pool of row widgets and refills it from the page number, so paging creates
 * no widgets. Refreshing first settles the page, then the texts, then what is enabled. Library
 * entries are read under a reader count and not during a rebuild. A press ends in a new
 * g_Scene_now, a changed shared state or a refresh.
 */
#include "browser/map_list_panel.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "core/game_start.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/pending_input.h"
#include "core/shown_message.h"
#include "view/widget_registry.h"
#include "library/library_tick.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "online/online_game_players.h"
#include "online/story_wrapper.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/text_metrics.h"
#include "view/main_layer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kUp = 499, kNames = 267, kFilter = 249, kClose = 165, kCancel = 178, kDown = 500;
constexpr int kPreview = 254, kMain = 251, kBan_or_stat = 258, kAll_or_sort = 259, kProgress = 260;
constexpr int kNone_of_my_maps = 748;
constexpr const char* kRow_font = "Bold";
constexpr const char* kLocal_folder = "games/local/vlx_files/";
constexpr vx::Color3 kGreen{104, 255, 96}, kYellow{255, 255, 0}, kWhite{255, 255, 255};

// The list's entries read from the library are counted as read while the reader holds them, so
// that no fill rebuilds the list underneath.
struct C_library_reader {
    // Readers nest: a function holding one may call another that takes its own, and the count
    // returns to its old value as they leave scope.
    C_library_reader() { ++g__ASW.m_readers_q; }
    ~C_library_reader() { --g__ASW.m_readers_q; }
    // A copy would lower the count on destruction without having raised it, so copying is ruled
    // out.
    C_library_reader(const C_library_reader&) = delete;
    C_library_reader& operator=(const C_library_reader&) = delete;
};

// Takes an index from 0. The result is null during a rebuild, for a local list and outside the
// list, so callers need no range check of their own. The pointer leads into the shared list; hold
// a C_library_reader as long as it is used.
C_Stat_S_e* library_entry(int k)
{
    if (!C_Map_file_select_delete__Panel::f_server_list_available() || k < 0 || k >= int(g__ASW.m_shown.size()))
        return nullptr;
    return &g__ASW.m_shown[std::size_t(k)]->second;
}

std::string library_key(int k)
{
    if (!C_Map_file_select_delete__Panel::f_server_list_available() || k < 0 || k >= int(g__ASW.m_shown.size()))
        return {};
    // Returns a copy, so the key can outlive the reader.
    return g__ASW.m_shown[std::size_t(k)]->first;
}

// A win outranks a start: green with any win, yellow with starts alone, white with neither.
vx::Color3 colour_of(uint64_t wins, uint64_t starts) { return wins ? kGreen : starts ? kYellow : kWhite; }

// The text language of the texts store that is the interface language; 0 when neither or both are.
int comments_language()
{
    const std::string& code = mLE.m_CurrentLanguageCode;
    const bool first = g__ATW.m_lang_code[0] == code, second = g__ATW.m_lang_code[1] == code;
    return second && !first ? 1 : 0;
}

// The comment icon of a library map: hidden without comments in that text language, dimmed
// when every one of them has been seen.
void show_comment_icon(vx::Sprite& icon, const std::string& key, int language)
{
    const C_map_texts& comments = g__ATW.f_texts(e_comments, language);
    const auto map = comments.find(key);
    // Returns without hiding anything; f_refresh_list hides all icons before it calls this.
    if (map == comments.end() || map->second.empty())
        return;
    // The mask keeps the table index at 0 or 1.
    const C_Stat__str_set& seen = g__texts_comments___seen_set[g__ASW.m_table_in_use & 1];
    const bool unseen = std::any_of(map->second.begin(), map->second.end(),
                                    [&](const auto& comment) { return seen.m_data.count(comment.first) == 0; });
    icon.set_opacity(unseen ? 255 : 75);
    icon.set_visible(true);
}

bool is_portrait()
{
    const vx::Size w = vx::director().window_size();
    // A square window counts as landscape, as it does in place_buttons.
    return w.width < w.height;
}

} // namespace

C_Map_file_select_delete__Panel* gf_map_list_panel()
{
    // Gives null when the screen slot is empty or holds another type of panel.
    return dynamic_cast<C_Map_file_select_delete__Panel*>(g_game_Screens[C_Map_file_select_delete__Panel::k_screen]);
}

bool C_Map_file_select_delete__Panel::f_server_list_available() { return g__LW.m_bl_server && !g__ASW.m_bl_rebuilding; }

int C_Map_file_select_delete__Panel::f_list_length() const
{
    if (g__LW.m_bl_server) {
        // During a rebuild the list counts as empty, which also makes the page count 0.
        if (!f_server_list_available())
            return 0;
        C_library_reader reader;
        return int(g__ASW.m_shown.size());
    }
    return int(g__LW.m_shown_names.size());
}

// ---- Building ----

void C_Map_file_select_delete__Panel::f_init(int screen_nr)
{
    m_screen_nr = screen_nr;
    // The first call describes the panel and lets the base build it. Row widgets and sprites hang
    // below m_root_node, so they are made by a later call, when that node exists.
    if (!m_root_node) {
        m_image_background = "png/dialogs/bg/bg__3.png";
        m_image_frame = "png/dialogs/panel/pa_cartoon.png";
        m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
        m_image_button = "png/dialogs/btn/bmsu_blue.png";
        m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
        m_title.clear();
        m_bl_title_row = 0;
        m_bl_keep_row_texts = 0;
        m_bl_button_columns = 0;
        m_row_texts.clear();
        // The ids and the kinds below run in parallel. Slot 3 depends on the edit mode at this
        // moment, and place_buttons reads it back by position.
        m_widget_ids = {kUp, kNames, kFilter, g__LW.m_bl_edit_mode ? kCancel : kClose, kDown,
                        kPreview, kMain, kBan_or_stat, kAll_or_sort, kProgress};
        m_row_kinds = {2, 2, 2, 2, 2, 4, 2, 2, 2, 1};
        g__LW.f_refresh_string_all();
    } else {
        // Creates the clip nodes and the list node, to which make_sprites then attaches its
        // pictures, so the order matters.
        make_row_widgets();
        make_sprites();
        // f_refresh_list only ever raises this height, so it is reset here to be measured again.
        m_row_font_h = 0;
        for (const auto& label : m_stat_labels)
            label->set_visible(g__LW.m_bl_my_maps_stat != 0);
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
    // Set after the base call, which is where the scroll view can come into being.
    if (m_scroll_view)
        m_scroll_view->set_event_callback([this](vx::ScrollView&, vx::ScrollEvent e) { scrollEvent(e); });
}

void C_Map_file_select_delete__Panel::make_row_widgets()
{
    if (!m_clip_preview) {
        m_clip_preview = vx::ClippingNode::create();
        m_root_node->add_child(m_clip_preview, 50);
    }
    if (!m_clip_list) {
        m_clip_list = vx::ClippingNode::create();
        m_root_node->add_child(m_clip_list, 14);
    }
    if (!m_list_node) {
        m_list_node = vx::Node::create();
        // With the anchor at the top left, row i lies at a negative y and scaling keeps the first
        // row in place.
        m_list_node->set_anchor({0, 1});
        m_clip_list->add_child(m_list_node, 2);
    }
    // The button, name, statistics and icon vectors grow together, one of each per turn, so one
    // index serves all four. When the pool is full the loop does nothing, which makes repeated
    // calls harmless.
    while (int(m_x_buttons.size()) < k_row_widgets) {
        const int i = int(m_x_buttons.size());
        auto x = vx::Button::create("png/dialogs/btn/bmsu_cyan_x.png", "png/dialogs/btn/bmss_cyan_x.png");
        x->set_touch_callback(&CmyNodePanel::menuButtonCallback);
        m_list_node->add_child(x, 111);
        // The id carries the row: f_react_to_press subtracts k_first_x_button to get the index
        // back.
        m_text_nr_of_widget[x] = k_first_x_button + i;
        m_x_buttons.push_back(x);
        // A row widget holds a text only while its row is on the page.
        auto name = vx::Label::create("", kRow_font, 50);
        name->set_anchor({0, 1});
        m_list_node->add_child(name, 20);
        m_row_font_h = std::max(m_row_font_h, vx::text_metrics().measure("Ăy", kRow_font, 50).height);
        m_name_labels.push_back(name);
        auto stat = vx::Label::create("", kRow_font, 50);
        // Anchored at its right edge, so that the statistics line up on the right of their column.
        stat->set_anchor({1, 1});
        m_list_node->add_child(stat, 20);
        m_stat_labels.push_back(stat);
        auto icon = vx::Sprite::create("png/dialogs/comment.png");
        // An empty sprite stands in for a missing picture, so that later loops can use each icon
        // without a null test.
        if (!icon)
            icon = vx::Sprite::create_empty();
        icon->set_anchor({0, 1});
        icon->set_visible(false);
        m_list_node->add_child(icon, 20);
        m_comment_icons.push_back(icon);
    }
}

void C_Map_file_select_delete__Panel::make_sprites()
{
    const auto make = [](const char* file, vx::Vec2 anchor, std::uint8_t opacity) {
        auto sprite = vx::Sprite::create(file);
        if (!sprite)
            sprite = vx::Sprite::create_empty();
        sprite->set_anchor(anchor);
        sprite->set_opacity(opacity);
        return sprite;
    };
    // The list background is the first sprite made, so its presence means that all of them exist.
    if (m_list_bg)
        return;
    m_list_bg = make("png/dialogs/list_bg_2x2.png", {0, 0}, 50);
    m_root_node->add_child(m_list_bg, 12);
    m_preview_bg = make("png/dialogs/map_bg_2x2.png", {0, 0}, 100);
    m_preview_bg->set_visible(false);
    m_root_node->add_child(m_preview_bg, 12);
    m_selection_sprite = make("png/dialogs/list_sel_2x2.png", {0, 1}, 100);
    m_selection_sprite->set_visible(false);
    // A child of the list node, so the selection bar scales with the rows; its lower order keeps
    // it behind the names.
    m_list_node->add_child(m_selection_sprite, 3);
    m_preview_fake = make("png/dialogs/map_fake_2x2.png", {0, 0}, 100);
    m_clip_preview->add_child(m_preview_fake, 12);
    m_page_slider_bg = make("png/dialogs/pages_slider_bg_2x2.png", {0, 0}, 60);
    m_root_node->add_child(m_page_slider_bg, 12);
}

void C_Map_file_select_delete__Panel::f_zoom_out_max()
{
    m_zoom_base = 1;
    if (m_zoom_node)
        m_zoom_node->set_scale(1);
}

// ---- First show ----

void C_Map_file_select_delete__Panel::f_dialog_data__SET__first_show()
{
    // Asks fit_names for one new fit, which it grants once rows are there to measure.
    m_bl_fit_names = 1;
    m_page = 1;
    m_rows_per_page = 1;
    m_row_selected = 0;
    m_pages = 1;
    m_preview_mode = 0;
    m_zoom = 1;
    // No real count is -1, so refresh_main_button is sure to set its caption and pictures again.
    m_marked_q_shown = -1;
    const bool online = g_e_create_load___Map_need_for_val == 3;
    const bool editor = g_e_create_load___Map_need_for_val == 1;
    const char* frame = online ? "png/dialogs/panel/pa_41.png" : editor ? "png/dialogs/panel/pa_61.png" : "png/dialogs/panel/pa_cartoon.png";
    const char* row_frame = online   ? "png/dialogs/panel/pa_to_trasnparent_41.png"
                            : editor ? "png/dialogs/panel/pa_to_trasnparent_61.png"
                                     : "png/dialogs/panel/pa_to_trasnparent.png";
    if (m_frame)
        m_frame->set_texture(frame);
    for (const auto& f : m_row_frames)
        if (f)
            f->set_texture(row_frame);
    g_bl_my_maps_statistics_mode = g__LW.m_bl_my_maps_stat != 0;
    if (auto button = std::dynamic_pointer_cast<vx::Button>(f_own_widget(kBan_or_stat))) {
        if (g__LW.m_bl_server && !g__LW.m_bl_my_maps_stat)
            button->load_textures("png/dialogs/btn/bmsu_red.png", "png/dialogs/btn/bmss_red.png");
        else
            button->load_textures(m_image_button, m_image_button_selected);
    }
    m_zoom_min = m_zoom_max = 1;
    f_zoom_out_max();
    if (m_list_node)
        m_list_node->set_scale(m_zoom);
    // Marks from an earlier visit must not carry over, since the main button deletes whatever is
    // in this set.
    g__LW.m_marked_names.clear();
    // The list may be refilled only when nobody reads it, no rebuild is under way and the state is
    // 0 or 13.
    if (g__ASW.m_readers_q == 0 && !g__ASW.m_bl_rebuilding && (g__ASW.m_state == 0 || g__ASW.m_state == 13)) {
        g__ASW.m_bl_rebuilding = 1;
        g__ASW.f_sort_filter_changed();
        // Raised again so that the flag is up when the fill starts, whatever the call above did to
        // it.
        g__ASW.m_bl_rebuilding = 1;
        g__ASW.f_fill_iterators_vector();
    } else if (g__ASW.m_state == 0) {
        // The refill cannot start now, so the state is set to the same value the two statistics
        // buttons use after a change. Any other state is left to run on.
        g__ASW.m_state = 16;
    }
    // The rows are filled before the layout, which needs their text height.
    f_refresh_list();
    f_lay_out_first_show();
}

// ---- Paging and rows ----

void C_Map_file_select_delete__Panel::publish_rows() const
{
    g_map_list_rows.m_bl_current_server_list = g__LW.m_bl_server && g_Scene_now == k_screen;
    g_map_list_rows.m_row_selected = m_row_selected;
    g_map_list_rows.m_page = m_page;
    g_map_list_rows.m_rows_per_page = m_rows_per_page;
    g_map_list_rows.m_row_widgets = int(m_name_labels.size());
}

void C_Map_file_select_delete__Panel::f_refresh_total_current_page()
{
    // While a relayout is timed the row counts may be out of date, so the page stays as it is.
    if (m_relayout_ms != 0)
        return;
    const float r = is_portrait() ? m_rows_fit_portrait : m_rows_fit_landscape;
    // No layout has worked out how many rows fit in this orientation yet.
    if (r <= 0.01f)
        return;
    // Never more rows on a page than there are row widgets.
    m_rows_per_page = std::clamp(int(std::max(1.0f, r)), 1, k_row_widgets);
    const int n = f_list_length();
    const int old_pages = m_pages, old_page = m_page;
    // The page follows the selection, and a negative one counts by its size. With 10 rows to a
    // page, 25 gives 24 / 10 + 1 = 3.4, so page 3, and -21 gives page 3 as well.
    if (m_row_selected != 0)
        m_page = int((std::abs(m_row_selected) - 1) / double(m_rows_per_page) + 1);
    m_page = std::max(m_page, 1);
    // Rounds up: 25 entries at 10 to a page make 34 / 10 = 3 pages, and an empty list makes 0.
    m_pages = (n + m_rows_per_page - 1) / m_rows_per_page;
    // An empty list ends with page 0. The row indices then start below 0, which the readers of the
    // rows answer with blanks.
    if (m_pages < m_page)
        m_page = m_pages;
    // The page slider no longer matches, so the tick is asked to align it.
    if (m_pages != old_pages || m_page != old_page)
        m_bl_align_pending = 1;
    publish_rows();
}

// Fills the row widgets for the present page, then places them. All texts come first, because the
// row height used for placing grows with the tallest name.
void C_Map_file_select_delete__Panel::f_refresh_list()
{
    // Icons are switched on again one by one below, so those of the last page must go first.
    for (const auto& icon : m_comment_icons)
        icon->set_visible(false);
    const bool server = g__LW.m_bl_server;
    const bool available = f_server_list_available();
    const int language = comments_language();
    // Held to the end of the function, because the loop keeps pointers into the shared list.
    C_library_reader reader;
    const int shown = std::min(k_row_widgets, int(m_name_labels.size()));
    // Runs one row past the page, for the row that may be partly visible at the bottom.
    for (int i = 0; i <= m_rows_per_page && i < shown; ++i) {
        // Page 2 with 10 rows and i = 3 gives index 13, counted from 0.
        const int k = (m_page - 1) * m_rows_per_page + i;
        vx::Label& name = *m_name_labels[std::size_t(i)];
        if (g__LW.m_bl_my_maps_stat) {
            const C_Stat_S_e* e = library_entry(k);
            m_stat_labels[std::size_t(i)]->set_text(e ? e->m_stat_text : std::string());
        }
        if (!server) {
            // The last page is often short, so rows beyond the list get an empty name.
            const bool in = k >= 0 && k < int(g__LW.m_shown_names.size());
            const std::string local = in ? g__LW.m_shown_names[std::size_t(k)] : std::string();
            name.set_text(local);
            name.set_color(colour_of(gf_local_map_counter(e_local_wins, local), gf_local_map_counter(e_local_starts, local)));
        } else if (const C_Stat_S_e* e = available ? library_entry(k) : nullptr) {
            name.set_text(e->m_name);
            name.set_color(colour_of(e->m_my_wins, e->m_my_starts));
            show_comment_icon(*m_comment_icons[std::size_t(i)], library_key(k), language);
        } else {
            name.set_text({});
            name.set_color(kGreen);
        }
        // Grows only, so that all rows share the height of the tallest name seen so far.
        m_row_font_h = std::max(m_row_font_h, name.content_size().height);
    }
    // Widgets behind the extra row would otherwise keep the texts of an earlier, longer page.
    for (int i = std::max(0, m_rows_per_page + 1); i < int(m_name_labels.size()); ++i) {
        m_name_labels[std::size_t(i)]->set_text({});
        m_stat_labels[std::size_t(i)]->set_text({});
    }
    const float h = m_row_font_h;
    const float icon_h = m_comment_icons.empty() ? 0 : m_comment_icons[0]->content_size().height;
    const float icon_scale = h > 0 && icon_h > 0 ? h / icon_h : 0;
    const bool edit = g__LW.m_bl_edit_mode != 0;
    // Names give way to the mark button in edit mode, else to the statistics column if it is on.
    const float x0 = edit ? 1.4f * h : g__LW.m_bl_my_maps_stat ? m_name_x_stat : 0;
    // Library rows leave a square as wide as the row height for the comment icon.
    const float xs = server ? h : 0;
    for (int i = 0; i <= m_rows_per_page && i < shown; ++i) {
        // The row spacing of 1.2 heights must match the one in f_rezoom_scroll_view, or the row
        // count and the picture drift apart.
        const float y = -1.2f * h * float(i);
        vx::Button& x = *m_x_buttons[std::size_t(i)];
        const vx::Size xsz = x.content_size();
        // Scaling by the longer side keeps the button within one row height and in proportion.
        const float larger = std::max(xsz.width, xsz.height);
        x.set_scale(larger > 0 ? h / larger : 1);
        x.set_position(0.2f * h, -0.1f * h + y);
        m_name_labels[std::size_t(i)]->set_position(x0 + xs, y);
        m_stat_labels[std::size_t(i)]->set_position(xs + m_stat_col_w, y);
        m_comment_icons[std::size_t(i)]->set_position(0, y);
        m_comment_icons[std::size_t(i)]->set_scale(icon_scale);
    }
    if (m_selection_sprite) {
        // The row within the page, counted from 1: selection 14 on page 2 with 10 rows gives 4,
        // and the bar then stands at the height of row index 3.
        const int s = m_row_selected - (m_page - 1) * m_rows_per_page;
        // A negative selection only remembers a page, so it shows no bar.
        const bool on = m_row_selected >= 1 && s >= 0 && s <= m_rows_per_page;
        m_selection_sprite->set_visible(on);
        if (on) {
            m_selection_sprite->set_position(-99, -(float(s) - 1) * 1.2f * h);
            // For a picture of 2 by 2 units this gives a bar 1.2 text heights tall, exactly one
            // row, and far wider than the list.
            m_selection_sprite->set_scale(4999.5f, 0.6f * h);
        }
    }
    // The statistics of my maps, once read, say so when none of my maps is in the library.
    const bool none_of_mine = g__LW.m_bl_my_maps_stat && available && g__ASW.m_state == 0 && f_list_length() == 0;
    f_show_why_line(none_of_mine ? mLE.getText(kNone_of_my_maps, false) : std::string(), false);
}

// ---- Buttons ----

void C_Map_file_select_delete__Panel::set_caption(int id, int text_nr)
{
    f_replace_widget_text(id, mLE.getText(text_nr, false), false);
}

// A row's frame and check box are separate widgets, so they have to be switched together with it.
void C_Map_file_select_delete__Panel::show_widget(int id, bool shown)
{
    if (auto w = f_own_widget(id))
        w->set_visible(shown);
    const int row = row_of(id);
    if (row >= 0 && std::size_t(row) < m_row_frames.size() && m_row_frames[std::size_t(row)])
        m_row_frames[std::size_t(row)]->set_visible(shown);
    if (row >= 0 && std::size_t(row) < m_check_boxes.size() && m_check_boxes[std::size_t(row)])
        m_check_boxes[std::size_t(row)]->set_visible(shown);
}

void C_Map_file_select_delete__Panel::enable_widget(int id, bool enabled, std::uint8_t disabled_opacity)
{
    if (auto w = f_own_widget(id)) {
        w->set_enabled(enabled);
        w->set_bright(enabled);
        w->set_opacity(enabled ? 255 : disabled_opacity);
    }
}

void C_Map_file_select_delete__Panel::refresh_main_button()
{
    const int marked = int(g__LW.m_marked_names.size());
    // Caption and pictures are set only when the number of marks changes, so that an idle refresh
    // does not reload textures or ask for a layout.
    if (marked != m_marked_q_shown) {
        m_marked_q_shown = marked;
        // Marks take precedence over the edit mode in the choice of caption.
        set_caption(kMain, marked ? 253 : g__LW.m_bl_edit_mode ? 252 : 251);
        if (auto button = std::dynamic_pointer_cast<vx::Button>(f_own_widget(kMain))) {
            if (marked)
                button->load_textures("png/dialogs/btn/bmsu_red.png", "png/dialogs/btn/bmss_red.png");
            else
                button->load_textures("png/dialogs/btn/bmsu_green.png", "png/dialogs/btn/bmss_green.png");
        }
        // The maximum keeps a longer countdown that is already running.
        m_relayout_countdown = std::max(m_relayout_countdown, 1);
    }
    // Marks alone enable the button. Without them it needs a selected row, and in the library also
    // a file state of 1, the same test that f_react_to_press makes before loading.
    bool enabled = marked > 0;
    if (!enabled && m_row_selected >= 1) {
        if (!g__LW.m_bl_server) {
            enabled = true;
        } else {
            C_library_reader reader;
            const C_Stat_S_e* e = library_entry(m_row_selected - 1);
            enabled = e && e->m_file_state == 1;
        }
    }
    enable_widget(kMain, enabled);
}

// Sets the buttons that depend on the kind of list: plain library, campaign, statistics of my maps
// or local files. The last captions set are remembered, so that only a change writes a new one.
void C_Map_file_select_delete__Panel::refresh_library_buttons()
{
    const bool server = g__LW.m_bl_server, campaign = g__LW.m_bl_campaign, stat = g__LW.m_bl_my_maps_stat;
    const bool available = f_server_list_available();
    C_library_reader reader;
    const int n = available ? int(g__ASW.m_shown.size()) : 0;
    // The selection can be older than the list, so it is checked against the present length. The
    // index into m_shown further down relies on this.
    const bool selected = available && m_row_selected >= 1 && m_row_selected <= n;
    enable_widget(kNames, selected, 50);
    show_widget(kNames, server);
    show_widget(kBan_or_stat, server && !campaign);
    if (server && !campaign && !stat) {
        // The value 2 is neither state of the flag, so it stands for the plain library caption and
        // makes a later return to statistics set its own caption again.
        if (m_stat_new_shown != 2) {
            m_stat_new_shown = 2;
            set_caption(kBan_or_stat, 258);
        }
        bool allowed = selected;
        if (allowed)
            allowed = g__ASW.f_my_rating__allow_me_to_change_map_rating(std::string(), g__ASW.m_shown[std::size_t(m_row_selected - 1)]);
        enable_widget(kBan_or_stat, allowed);
    } else if (stat) {
        if (m_stat_new_shown != g__ASW.m_stat_new) {
            m_stat_new_shown = g__ASW.m_stat_new;
            // Text 262 or 263, depending on the flag.
            set_caption(kBan_or_stat, 262 + (g__ASW.m_stat_new ? 1 : 0));
        }
        enable_widget(kBan_or_stat, true);
    }
    if (server && !campaign && !stat) {
        if (m_stat_by_times_shown != 2) {
            m_stat_by_times_shown = 2;
            set_caption(kAll_or_sort, 259);
        }
        // Once the download of all maps has been asked for, the button gives way to the progress
        // line that refresh_progress shows.
        show_widget(kAll_or_sort, !g__ASW.m_bl_download_all);
    } else if (stat && !campaign) {
        if (m_stat_by_times_shown != g__ASW.m_stat_by_times) {
            m_stat_by_times_shown = g__ASW.m_stat_by_times;
            set_caption(kAll_or_sort, 264 + (g__ASW.m_stat_by_times ? 1 : 0));
        }
        show_widget(kAll_or_sort, true);
    } else {
        show_widget(kAll_or_sort, false);
    }
    show_widget(kFilter, !stat && !campaign);
    show_widget(kPreview, false);
}

void C_Map_file_select_delete__Panel::refresh_progress()
{
    const bool shown = g__LW.m_bl_server && !g__LW.m_bl_my_maps_stat && g__ASW.m_bl_download_all;
    show_widget(kProgress, shown);
    // The text is rewritten only when one of its two numbers has changed since it was last shown.
    if (!shown || (g__ASW.m_download_all_total == g__ASW.m_download_all_total_shown &&
                   g__ASW.m_downloaded_q == g__ASW.m_downloaded_q_shown))
        return;
    g__ASW.m_download_all_total_shown = g__ASW.m_download_all_total;
    g__ASW.m_downloaded_q_shown = g__ASW.m_downloaded_q;
    // With 30 of 120 done the text gets 25 percent and 90 left. When nothing is left, the other
    // text is used. The zero test on the total guards the division.
    const int total = g__ASW.m_download_all_total, done = g__ASW.m_downloaded_q;
    const std::string text = done < total
                                 ? mLE.getText(260, true, std::to_string(total ? done * 100 / total : 0), std::to_string(total - done))
                                 : mLE.getText(261, false);
    f_replace_widget_text(kProgress, text, true);
}

void C_Map_file_select_delete__Panel::f_refresh_enabled_buttons()
{
    // Must come first, since the page buttons and the row indices below use the settled page.
    f_refresh_total_current_page();
    enable_widget(kUp, m_page > 1);
    enable_widget(kDown, m_page < m_pages);
    refresh_main_button();
    refresh_library_buttons();
    refresh_progress();
    const bool edit = g__LW.m_bl_edit_mode != 0;
    const int shown = std::min(k_row_widgets, int(m_x_buttons.size()));
    for (int i = 0; i <= m_rows_per_page && i < shown; ++i) {
        const int k = (m_page - 1) * m_rows_per_page + i;
        // The mark bits may be fewer than the rows of a page; a row without a bit gets no mark
        // button.
        const bool in_bits = k >= 0 && k < int(g__LW.m_mark_bits.size());
        const bool marked = in_bits && g__LW.m_mark_bits[std::size_t(k)];
        vx::Button& x = *m_x_buttons[std::size_t(i)];
        if (marked)
            x.load_textures("png/dialogs/btn/bmsu_red_x.png", "png/dialogs/btn/bmss_red_x.png");
        else
            x.load_textures("png/dialogs/btn/bmsu_cyan_x.png", "png/dialogs/btn/bmss_cyan_x.png");
        x.set_visible(edit && in_bits);
        // Local names fade when marked. In a library list the opacity shows the file state
        // instead, which the call after the loop sets.
        if (!g__LW.m_bl_server)
            m_name_labels[std::size_t(i)]->set_opacity(marked ? 50 : 255);
    }
    f_refresh_Server_maps_names_transparency();
    publish_rows();
}

void C_Map_file_select_delete__Panel::f_refresh_Server_maps_names_transparency()
{
    if (!g__LW.m_bl_server)
        return;
    C_library_reader reader;
    const int shown = std::min(k_row_widgets, int(m_name_labels.size()));
    for (int i = 0; i <= m_rows_per_page && i < shown; ++i) {
        // Any file state other than 1 dims the name, and so does a row without an entry.
        const C_Stat_S_e* e = library_entry((m_page - 1) * m_rows_per_page + i);
        m_name_labels[std::size_t(i)]->set_opacity(e && e->m_file_state == 1 ? 255 : 50);
    }
}

// ---- Reaction ----

void C_Map_file_select_delete__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(3356, true);
    g_last_widget_pressed = 0;
    if (!sender)
        return;
    // The map is keyed by shared pointers, so the raw sender is turned into one before the search.
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    // A widget without a registered id is ignored, and the last pressed id stays 0.
    if (it == m_text_nr_of_widget.end())
        return;
    f_react_to_press(it->second);
}

// Keeps two records of a mark in step: the bit by list position, which draws the row, and the
// name, which delete_marked_files uses.
void C_Map_file_select_delete__Panel::flip_mark(int row)
{
    const int k = (m_page - 1) * m_rows_per_page + row;
    if (k < 0 || k >= int(g__LW.m_mark_bits.size()))
        return;
    const bool set = !g__LW.m_mark_bits[std::size_t(k)];
    g__LW.m_mark_bits[std::size_t(k)] = set;
    // The bits and the names are separate lists, so a bit without a name changes only the drawing.
    if (k >= int(g__LW.m_shown_names.size()))
        return;
    if (set)
        g__LW.m_marked_names.insert(g__LW.m_shown_names[std::size_t(k)]);
    else
        g__LW.m_marked_names.erase(g__LW.m_shown_names[std::size_t(k)]);
}

// Goes to a page that the caller has already checked to exist.
void C_Map_file_select_delete__Panel::turn_page(int new_page)
{
    m_page = new_page;
    // Without this the next recount would take the page back to where the old selection was. The
    // negative value drops the visible selection and keeps the page.
    m_row_selected = -((new_page - 1) * m_rows_per_page + 1);
    // Drops a scroll still waiting to be read, so that the tick does not put back the page the
    // slider stands on.
    m_bl_user_scrolled = 0;
    m_bl_align_pending = 1;
    // A running relayout time would make the recount return early.
    m_relayout_ms = 0;
    f_on_ScreenSizeChanged__recount_screen_widget_sizes();
}

void C_Map_file_select_delete__Panel::f_react_to_press(int id)
{
    // Only ids from 1 to 550 are recorded; anything else leaves 0.
    g_last_widget_pressed = id >= 1 && id <= 550 ? id : 0;
    if (id >= k_first_x_button && id < k_first_x_button + k_row_widgets) {
        flip_mark(id - k_first_x_button);
    } else if (id == kClose || id == kCancel) {
        if (gf_main_layer())
            g_Scene_now = 2;
    } else if (id == kFilter) {
        g_Scene_now = 26;
    } else if (id == kNames) {
        // Cleared first, so that a press without a usable selection does not leave the key of an
        // earlier map behind.
        g__ATW.m_map_key.clear();
        const std::string key = m_row_selected >= 1 ? library_key(m_row_selected - 1) : std::string();
        if (!key.empty()) {
            g__ATW.m_map_key = key;
            g_Scene_now = 35;
        }
    } else if (id == kUp || id == kDown) {
        // Brings the page count up to date before the limits are tested.
        f_refresh_total_current_page();
        if (id == kUp && m_page >= 2)
            turn_page(m_page - 1);
        else if (id == kDown && m_page < m_pages)
            turn_page(m_page + 1);
    } else if (id == kBan_or_stat) {
        if (g__LW.m_bl_server && g__LW.m_bl_my_maps_stat) {
            g__ASW.m_stat_new = !g__ASW.m_stat_new;
            g__ASW.m_state = 16;
        } else if (g__LW.m_bl_server && m_row_selected >= 1) {
            // Covers both the check of the entry and the copying of its key, so the list cannot be
            // refilled between them.
            C_library_reader reader;
            if (C_Stat_S_e* e = library_entry(m_row_selected - 1);
                e && (e->m_my_vote_state == 0 || e->m_my_vote_state == 1) &&
                g__ASW.f_my_rating__allow_me_to_change_map_rating(std::string(), g__ASW.m_shown[std::size_t(m_row_selected - 1)])) {
                g__ASW.m_selected_key = g__ASW.m_shown[std::size_t(m_row_selected - 1)]->first;
                // Must be stored before g_Scene_now changes, or the way back would lead to the
                // same screen.
                g_ban_return_screen = g_Scene_now;
                g_Scene_now = 34;
            }
        }
    } else if (id == kAll_or_sort) {
        if (g__LW.m_bl_server && g__LW.m_bl_my_maps_stat) {
            g__ASW.m_stat_by_times = !g__ASW.m_stat_by_times;
            g__ASW.m_state = 16;
        } else if (g__LW.m_bl_server) {
            g__ASW.m_bl_download_all = 1;
        }
    } else if (id == kMain || id == 250 || id == 252 || id == 253 || id == 173) {
        // Marked files go first, even if a row is selected as well; loading is tried only without
        // marks.
        if (!g__LW.m_marked_names.empty()) {
            delete_marked_files();
        } else if (g__LW.m_bl_server && m_row_selected >= 1) {
            C_library_reader reader;
            const C_Stat_S_e* e = library_entry(m_row_selected - 1);
            if (!e || e->m_file_state != 1)
                return; // the file is not there yet: nothing to refresh
            load_selected_map();
        } else {
            load_selected_map();
        }
    }
    // Reached on all paths but the early return above, so the actions before it need no refresh of
    // their own.
    f_refresh_enabled_buttons();
}

// Starts the removal of all marked files and returns without waiting for them. It needs at least
// one mark, since with none no callback would run; the caller checks that.
void C_Map_file_select_delete__Panel::delete_marked_files()
{
    // The folder is listed again only once the last removal has finished, so that no removed
    // map comes back in the list.
    auto left = std::make_shared<std::size_t>(g__LW.m_marked_names.size());
    // The counter holds the full number before the first removal starts, so an early answer cannot
    // bring it to 0. Each callback shares ownership of it, because this function has returned by
    // then. A failed removal is counted too.
    for (const std::string& name : g__LW.m_marked_names)
        vx::remove_file_async(g_s_WritablePath + kLocal_folder + name + ".vlx", [left](bool) {
            if (--*left == 0)
                g_bl_need_to_call__listFilesAsync__local_files = 1;
        });
    // Cleared only after the loop, which builds the paths from these names.
    g__LW.m_marked_names.clear();
    if (gf_main_layer())
        g_Scene_now = 2;
}

void C_Map_file_select_delete__Panel::load_selected_map()
{
    const bool server = g__LW.m_bl_server;
    // Checks again what the button's enabled state implies, since the list may have changed since
    // it was drawn.
    if ((server && g__ASW.m_bl_rebuilding) || m_row_selected < 1 || m_row_selected > f_list_length())
        return;
    const std::size_t k = std::size_t(m_row_selected - 1);
    // Online state is cleared even if there is no main layer and the load stops just after.
    gf_reset_online_state();
    if (!gf_main_layer())
        return;
    g_GS_Changes.f_clean_selection(true, true, true);
    g_Scene_now = 7;
    g__SW.f_leave_the_game();
    if (g__LW.m_bl_campaign)
        gf_library_log_event("map_load_Serv_campaign");
    g__LS.m_bl_reuse_start = 0;
    if (server) {
        // Keeps the list in place while the key and the name are copied from it.
        C_library_reader reader;
        g__LS.m_s_file_name = g__ASW.m_shown[k]->first;
        g__LS.m_s_server_map_name = g__ASW.m_shown[k]->second.m_name;
        g__LS.m_bl_server_map = 1;
    } else {
        g__LS.m_s_file_name = g__LW.m_shown_names[k];
        // Cleared together with the flag below, so that a local map does not keep the name of a
        // library map loaded before.
        g__LS.m_s_server_map_name.clear();
        g__LS.m_bl_server_map = 0;
    }
}

void C_Map_file_select_delete__Panel::f_cancel_pressed()
{
    if (gf_main_layer())
        g_Scene_now = 2;
}

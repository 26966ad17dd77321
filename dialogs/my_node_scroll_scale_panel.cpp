// Building a dialog: its node tree, one widget per row by kind, arrow buttons, and the widget
// callbacks, enabling and cleaning.
#include "dialogs/my_node_scroll_scale_panel.h"

#include "common/screens.h"
#include "core/game_info.h"
#include "core/pending_input.h"
#include "view/panel_helpers.h"
#include "dialogs/row_caption.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "platform/engine/director.h"
#include "view/main_layer.h"

#include <algorithm>
#include <cmath>

namespace {

// Borrowed, not owned. make_row_control hands it to each edit box, so the object must stay alive
// until forget_controls has cleared it from those boxes.
vx::EditBoxDelegate* g_p_edit_box_delegate = nullptr;

constexpr int kZoom_node_z = 12;
constexpr int kBackground_z = 11;
constexpr int kFrame_z = 13;
constexpr int kScroll_view_z = 16;
constexpr int kContent_z = 17;
constexpr int kColour_tile_z = 10;
constexpr int kCaption_z = 17;
constexpr int kControl_z = 17;
constexpr int kEdit_box_z = 18;
constexpr int kButton_row_z = 7010;
constexpr int kScrolled_rows_z = 17;
const char* const kCaption_font = "Bold";
const char* const kArrow_up = "png/btn/triange_btn_up.png";
const char* const kArrow_down = "png/btn/triange_btn_down.png";
const char* const kRow_marker = "png/dialogs/red_2x2.png";

const C_colour_class kDialog_colour_classes[] = {
    {{157, 158, 159, 160, 175, 274, 280}, "png/dialogs/btn/bmsu_green.png", "png/dialogs/btn/bmss_green.png"},
    {{162, 163, 164, 165, 166, 168, 169, 176, 181, 182, 184, 186, 187}, "png/dialogs/btn/bmsu_purple.png",
     "png/dialogs/btn/bmss_purple.png"},
    {{170, 171, 172, 174, 249, 272, 273}, "png/dialogs/btn/bmsu_gold.png", "png/dialogs/btn/bmss_gold.png"},
    {{275, 258}, "png/dialogs/btn/bmsu_red.png", "png/dialogs/btn/bmss_red.png"},
    {{267}, "png/dialogs/btn/bmsu_cyan.png", "png/dialogs/btn/bmss_cyan.png"},
};

// Null makes make_row_widget fall back to the dialog's own button pictures. The mode is read while
// the row is built, so switching it later leaves an existing button as it is.
const C_colour_class* dialog_colour_class_of(int text_nr)
{
    if (text_nr == 258 && g_bl_my_maps_statistics_mode)
        return nullptr;
    return gf_colour_class_of(text_nr, kDialog_colour_classes);
}

bool is_player_row(int text_nr)
{
    return (text_nr >= 394 && text_nr <= 401) || (text_nr >= 418 && text_nr <= 425)
           || (text_nr >= 473 && text_nr <= 480);
}

bool is_colour_screen(int screen_nr) { return screen_nr == 20 || screen_nr == 21 || screen_nr == 30; }

// The ids of a row's up and down arrows (0, 0 when it has none); -1, -1 when the row itself is one.
std::pair<int, int> arrow_ids(int screen_nr, std::size_t row, int text_nr)
{
    // Ids are counted from the row index, not from text_nr, so inserting a row above the player
    // rows shifts them all. On screen 21 row 1 gives 481 and 489, row 8 gives 488 and 496: with
    // eight rows from 1 to 8 the up and down ranges meet without overlapping.
    const int i = static_cast<int>(row);
    if (is_player_row(text_nr)) {
        if (screen_nr == 21)
            return {i + 480, i + 488};
        if (screen_nr == 30)
            return {i + 401, i + 409};
        return {i + 425, i + 433};
    }
    if (screen_nr == 26 && text_nr >= 442 && text_nr <= 449)
        return {i + 448, i + 456};
    const bool page_button = (screen_nr == 25 && (text_nr == 499 || text_nr == 500))
                             || (screen_nr == 35 && (text_nr == 497 || text_nr == 498));
    if (page_button)
        return {-1, -1};
    return {0, 0};
}

// Row 0 can stand in for the real row: the -1 answer depends on screen and text_nr alone, and the
// counted ids start at 401, so they cannot be mistaken for it.
bool row_is_own_arrow(int screen_nr, int text_nr)
{
    return arrow_ids(screen_nr, 0, text_nr).first == -1;
}

bool arrow_points_up(int text_nr) { return text_nr == 499 || text_nr == 497; }

template <typename T>
std::shared_ptr<T> at_or_null(const std::vector<std::shared_ptr<T>>& list, std::size_t row)
{
    return row < list.size() ? list[row] : nullptr;
}

} // namespace

bool g_bl_my_maps_statistics_mode = false;

void gf_set_dialogs_edit_box_delegate(vx::EditBoxDelegate* delegate) { g_p_edit_box_delegate = delegate; }
vx::EditBoxDelegate* gf_dialogs_edit_box_delegate() { return g_p_edit_box_delegate; }

CmyNodeScrollScalePanel::CmyNodeScrollScalePanel() = default;

CmyNodeScrollScalePanel::~CmyNodeScrollScalePanel() { forget_controls(); }

std::shared_ptr<vx::Widget> CmyNodeScrollScalePanel::f_row_widget(std::size_t row) const
{
    return row < m_widget_ids.size() ? f_own_widget(m_widget_ids[row]) : nullptr;
}

std::pair<std::shared_ptr<vx::Button>, std::shared_ptr<vx::Button>>
CmyNodeScrollScalePanel::f_row_arrows(std::size_t row) const
{
    if (row >= m_widget_ids.size())
        return {};
    const auto [up, down] = arrow_ids(m_screen_nr, row, m_widget_ids[row]);
    if (up <= 0)
        return {};
    return {std::dynamic_pointer_cast<vx::Button>(f_own_widget(up)),
            std::dynamic_pointer_cast<vx::Button>(f_own_widget(down))};
}

void CmyNodeScrollScalePanel::f_init(int screen_nr)
{
    m_screen_nr = screen_nr;
    m_bubble_touch_radius_sq = 0;
    if (m_root_node) {
        m_build_state = 2;
        return;
    }

    const std::size_t rows = m_widget_ids.size();
    m_row_texts.resize(rows);
    // A kinds list of the wrong length is dropped whole, not padded: five ids with four kinds
    // become five buttons, the first turned into a label when there is a title row.
    if (m_row_kinds.size() != rows) {
        m_row_kinds.assign(rows, E_WIDGET_KIND::e_button);
        if (m_bl_title_row && rows > 0)
            m_row_kinds[0] = E_WIDGET_KIND::e_label;
    }
    m_edit_boxes.assign(rows, nullptr);
    m_check_boxes.assign(rows, nullptr);
    m_sliders.assign(rows, nullptr);
    m_edit_font_size.assign(rows, 0);
    m_edit_size_now.assign(rows, {});
    m_edit_size_new.assign(rows, {});
    m_edit_pos_now.assign(rows, {});
    m_edit_pos_new.assign(rows, {});
    // resize, unlike the assign calls around it, keeps lengths and input modes that were filled in
    // before f_init; only added rows start at 0.
    m_edit_max_length.resize(rows, 0);
    m_edit_input_mode.resize(rows, 0);
    m_row_frames.assign(rows, nullptr);
    m_row_anchors.assign(rows, {});

    if (gf_main_layer()) {
        m_row_of_text_nr.clear();
        for (std::size_t row = 0; row < rows; ++row)
            if (gf_is_widget_id(m_widget_ids[row]))
                m_row_of_text_nr[m_widget_ids[row]] = static_cast<int>(row);
        if (!m_image_background.empty() || !m_image_frame.empty() || rows > 0)
            build_node_tree();
        if (m_content_node) {
            if (is_colour_screen(screen_nr))
                make_colour_tiles();
            // An edit box, slider or check box row yields two widgets: the control, kept in its
            // own list under the row index, and a caption, registered under text_nr. Label and
            // button rows have no such control.
            for (std::size_t row = 0; row < rows; ++row) {
                make_row_control(row);
                make_row_widget(row);
                make_row_arrows(row);
            }
        }
    }
    if (m_scroll_view)
        m_scroll_view->set_swallow_touches(false);
    m_build_state = 2;
}

// The background hangs on the root while frame, scroll view and content hang on the zoom node, so
// scaling the zoom node leaves the background at its size. Ids of an earlier build are dropped
// first, because their widgets are the map's keys.
void CmyNodeScrollScalePanel::build_node_tree()
{
    m_text_nr_of_widget.clear();
    m_root_node = vx::Node::create();
    gf_main_layer()->f_add_screen_root(m_root_node, root_z_order());

    m_zoom_node = vx::Node::create();
    m_zoom_node->set_anchor({0.5f, 0.5f});
    m_root_node->add_child(m_zoom_node, kZoom_node_z);
    m_content_node = vx::Node::create();
    m_zoom_node->add_child(m_content_node, kContent_z);
    m_scrolled_node = vx::ClippingNode::create(k_no_cut);
    m_content_node->add_child(m_scrolled_node, kScrolled_rows_z);
    // f_clean does not reset the scroll view, so a rebuild meets the old one here and must detach
    // it from its former parent before adding it to the new zoom node.
    if (!m_scroll_view) {
        m_scroll_view = vx::ScrollView::create();
        m_scroll_view->set_direction(vx::ScrollDirection::vertical);
    }
    m_scroll_view->remove_from_parent();
    m_zoom_node->add_child(m_scroll_view, kScroll_view_z);

    if (!m_image_background.empty() && (m_background = vx::Sprite::create(m_image_background)))
        m_root_node->add_child(m_background, kBackground_z);
    if (!m_image_frame.empty() && (m_frame = vx::NineSliceSprite::create(m_image_frame))) {
        m_frame->set_anchor({0.5f, 0.5f});
        m_zoom_node->add_child(m_frame, kFrame_z);
    }
}

void CmyNodeScrollScalePanel::make_colour_tiles()
{
    for (std::size_t k = 0; k < m_colour_tiles.size(); ++k) {
        auto tile = vx::Sprite::create("png/tile/full/cb" + std::to_string(k) + ".png");
        // An empty sprite replaces a missing picture, so that after this loop all nine entries can
        // be used without a null test.
        if (!tile)
            tile = vx::Sprite::create_empty();
        tile->set_rotation(m_screen_nr == 30 ? 15.0f : 90.0f);
        tile->set_opacity(255);
        tile->set_visible(false);
        m_scrolled_node->add_child(tile, kColour_tile_z);
        m_colour_tiles[k] = tile;
    }
}

void CmyNodeScrollScalePanel::make_row_control(std::size_t row)
{
    const int kind = m_row_kinds[row];
    if (kind == E_WIDGET_KIND::e_edit_box) {
        auto box = vx::EditBox::create({100, 100}, "png/dialogs/white_2x2.png");
        box->set_font_name("bold");
        box->set_font_size(16);
        box->set_font_color({0, 0, 0});
        box->set_anchor({0, 0.5f});
        // The delegate is copied at build time; a box made before gf_set_dialogs_edit_box_delegate
        // was called does not pick up the later one.
        box->set_delegate(g_p_edit_box_delegate);
        row_parent(row).add_child(box, kEdit_box_z);
        m_edit_boxes[row] = box;
    } else if (kind == E_WIDGET_KIND::e_slider) {
        auto slider = vx::Slider::create();
        slider->set_max_percent(3);
        slider->set_percent(1);
        slider->set_touch_enabled(true);
        slider->load_bar_texture("png/widgets/sliderTrack.png");
        slider->load_ball_textures("png/widgets/sliderThumb.png", "png/widgets/sliderThumb.png",
                                   "png/widgets/sliderThumb_no.png");
        slider->load_progress_texture("png/widgets/sliderProgress.png");
        slider->set_event_callback([this](vx::Slider& s, vx::SliderEvent e) { f_sliderCallback(s, e); });
        slider->set_percent(0);
        row_parent(row).add_child(slider, kControl_z);
        m_sliders[row] = slider;
    } else if (kind == E_WIDGET_KIND::e_check_box) {
        auto box = vx::CheckBox::create("png/widgets/check_box_normal.png", "png/widgets/check_box_normal_press.png",
                                        "png/widgets/check_box_active.png", "png/widgets/check_box_normal_disable.png",
                                        "png/widgets/check_box_active_disable.png");
        box->set_anchor({0, 0.5f});
        box->set_event_callback([this](vx::CheckBox& b, vx::CheckBoxEvent e) { f_checkboxCallback(b, e); });
        row_parent(row).add_child(box, kControl_z);
        m_check_boxes[row] = box;
        const int text_nr = m_widget_ids[row];
        if (text_nr == 216 || text_nr == 218 || text_nr == 219 || text_nr == 254)
            m_text_nr_of_widget[box] = text_nr;
    }
}

std::string CmyNodeScrollScalePanel::row_text(std::size_t row) const
{
    if (row == 0 && m_bl_title_row)
        return m_title;
    // Screens 25 and 35 ignore the keep flag and look their texts up by id. The title row is
    // handled first, so no stored text replaces m_title.
    const bool keep = m_bl_keep_row_texts && m_screen_nr != 25 && m_screen_nr != 35;
    return keep ? m_row_texts[row] : gf_row_text(m_widget_ids[row]);
}

// Callers check gf_is_widget_id first, because text_nr indexes the global tables here. The button
// is entered both ways: widget to id for this dialog, id to widget in the shared table.
void CmyNodeScrollScalePanel::register_button(int text_nr, const std::shared_ptr<vx::Button>& button)
{
    take_over_id(text_nr);
    button->set_scale9_enabled(true);
    button->set_anchor({0, 0});
    button->set_touch_callback(&CmyNodePanel::menuButtonCallback);
    // The main scene hears the fingers on a dialog's buttons too: two of them still zoom it.
    button->set_swallow_touches(false);
    m_text_nr_of_widget[button] = text_nr;
    g_all_widgets_pointer__a[text_nr] = button;
    g_all_widgets_type__a[text_nr] = 2;
}

void CmyNodeScrollScalePanel::make_row_widget(std::size_t row)
{
    const int text_nr = m_widget_ids[row];
    if (!gf_is_widget_id(text_nr))
        return;
    const int kind = m_row_kinds[row];
    const bool keeps_type = kind == E_WIDGET_KIND::e_slider && m_screen_nr == 26;
    if (!keeps_type)
        g_all_widgets_type__a[text_nr] = kind == E_WIDGET_KIND::e_button ? 2 : 1;
    take_over_id(text_nr);

    std::string text = row_text(row);
    if (!(m_bl_keep_row_texts && m_screen_nr != 25 && m_screen_nr != 35))
        m_row_texts[row] = text;

    std::shared_ptr<vx::Widget> widget;
    if (kind == E_WIDGET_KIND::e_button) {
        // In a dialog with a title the last row becomes a button even without any picture,
        // provided it has text. With no picture names set, the other plain button rows end with no
        // widget at all.
        const bool titled_last = m_bl_title_row && row + 1 == m_widget_ids.size();
        const C_colour_class* colours = dialog_colour_class_of(text_nr);
        const bool own_arrow = row_is_own_arrow(m_screen_nr, text_nr);
        const bool has_picture = colours || own_arrow || !m_image_button.empty();
        if (!text.empty() && (has_picture || titled_last)) {
            std::shared_ptr<vx::Button> button;
            if (own_arrow)
                button = vx::Button::create(arrow_points_up(text_nr) ? kArrow_up : kArrow_down);
            else if (colours)
                button = vx::Button::create(colours->normal, colours->pressed);
            else
                button = vx::Button::create(m_image_button, m_image_button_selected);
            button->title_label().set_font_name(kCaption_font);
            button->set_title_text(text);
            auto frame = vx::NineSliceSprite::create(m_image_row_frame);
            if (frame) {
                frame->set_anchor({0, 0});
                row_parent(row).add_child(frame, kButton_row_z);
                m_row_frames[row] = frame;
            }
            row_parent(row).add_child(button, kButton_row_z);
            register_button(text_nr, button);
            widget = button;
        }
    } else if (!text.empty()) {
        auto caption = C_row_caption::create(text, kCaption_font, m_font_size);
        row_parent(row).add_child(caption, kCaption_z);
        widget = caption;
    }
    // A row that got no widget clears its slot, so the global tables do not go on pointing at one
    // that was registered earlier under the same id.
    if (!widget) {
        g_all_widgets_type__a[text_nr] = 0;
        g_all_widgets_pointer__a[text_nr].reset();
        return;
    }
    g_all_widgets_pointer__a[text_nr] = widget;
    m_text_nr_of_widget[widget] = text_nr;
}

// Except on screens 26 and 30, a row is fixed when it and all rows below it are buttons. Kinds
// label, button, slider, button, button make rows 3 and 4 fixed but not row 1, and a dialog of
// buttons alone is fixed throughout.
bool CmyNodeScrollScalePanel::f_row_is_fixed(std::size_t row) const
{
    const std::size_t rows = std::min(m_widget_ids.size(), m_row_kinds.size());
    if (row >= rows)
        return false;
    if (m_screen_nr == 26 || m_screen_nr == 30)
        return row + 1 == rows;
    for (std::size_t r = row; r < rows; ++r)
        if (m_row_kinds[r] != E_WIDGET_KIND::e_button)
            return false;
    return true;
}

// Valid only after build_node_tree, since the content node is dereferenced without a test. A row's
// control, caption, button and frame all get their parent here, so they scroll or stay together.
vx::Node& CmyNodeScrollScalePanel::row_parent(std::size_t row) const
{
    return f_row_is_fixed(row) || !m_scrolled_node ? *m_content_node : *m_scrolled_node;
}

// No list keeps the arrow. f_row_arrows and f_clean find it again through its id, which they work
// out with arrow_ids, so screen number and row order must not change in between.
std::shared_ptr<vx::Button> CmyNodeScrollScalePanel::make_arrow(int text_nr, bool up)
{
    auto arrow = vx::Button::create(up ? kArrow_up : kArrow_down);
    m_scrolled_node->add_child(arrow, kButton_row_z);
    register_button(text_nr, arrow);
    return arrow;
}

void CmyNodeScrollScalePanel::make_row_arrows(std::size_t row)
{
    const auto [up, down] = arrow_ids(m_screen_nr, row, m_widget_ids[row]);
    if (up == 0)
        return;
    if (up > 0 && gf_is_widget_id(up) && gf_is_widget_id(down)) {
        make_arrow(up, true);
        make_arrow(down, false);
    }
    // Page buttons, with -1, skip the arrows but still get a marker. Markers are appended, so
    // their index counts marked rows, not all rows: if the first such row is row 1, its marker is
    // number 0.
    auto marker = vx::Sprite::create(kRow_marker);
    if (!marker)
        marker = vx::Sprite::create_empty();
    marker->set_visible(false);
    m_scrolled_node->add_child(marker, kButton_row_z);
    m_row_markers.push_back(marker);
}

// Checking and unchecking take the same path. Screen 21 runs the check directly with its three
// flags off, and screen 25 only reacts. On screen 23 the reaction comes after f_dialog_data__GET
// has taken in the change.
void CmyNodeScrollScalePanel::f_checkboxCallback(vx::CheckBox& sender, vx::CheckBoxEvent /*event*/)
{
    if (m_screen_nr == 21) {
        f_dialog_data__get__check_limitations__and__set__wrapper(false, false, false);
    } else if (m_screen_nr == 25) {
        f_react_to_check_box(sender);
    } else {
        f_dialog_data__GET();
        if (m_screen_nr == 23)
            f_react_to_check_box(sender);
    }
}

void CmyNodeScrollScalePanel::f_sliderCallback(vx::Slider& /*sender*/, vx::SliderEvent event)
{
    if (event != vx::SliderEvent::percent_changed && event != vx::SliderEvent::ball_up)
        return;
    // Checking the data can push a corrected percent back to a slider, which may call this again;
    // the flag stops that inner call from starting a second check.
    if (m_bl_in_slider_callback)
        return;
    m_bl_in_slider_callback = 1;
    f_dialog_data__GET();
    m_bl_in_slider_callback = 0;
}

void CmyNodeScrollScalePanel::menuButtonCallback__react() { g_last_widget_pressed = 0; }

void CmyNodeScrollScalePanel::f_use_lilac_pictures()
{
    m_image_background = "png/dialogs/bg/bg_lilac.png";
    m_image_frame = "png/dialogs/panel/pa_cartoon.png";
    m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
    m_image_button = "png/dialogs/btn/bmsu_blue.png";
    m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
}

void CmyNodeScrollScalePanel::f_set_enable(bool enabled)
{
    // The wish is recorded even when the dialog is hidden or not yet built. m_bl_enabled then
    // keeps its old value, so a later call with the same argument is not cut off by the comparison
    // and can still take effect.
    m_bl_enabled_asked = enabled;
    if (m_bl_enabled == m_bl_enabled_asked || !m_root_node || !m_root_node->visible())
        return;
    const std::uint8_t opacity = enabled ? 255 : 100;
    const auto set_usable = [&](const std::shared_ptr<vx::Widget>& widget) {
        if (!widget)
            return;
        widget->set_opacity(opacity);
        widget->set_enabled(enabled);
        widget->set_bright(enabled);
    };
    const std::size_t rows = m_widget_ids.size();
    for (std::size_t row = 0; row < rows; ++row) {
        const int text_nr = m_widget_ids[row];
        const int kind = row < m_row_kinds.size() ? m_row_kinds[row] : 0;
        // The last row, the dialog's closing button, stays usable.
        if (kind == E_WIDGET_KIND::e_button && row + 1 < rows)
            set_usable(f_row_widget(row));
        for (const std::shared_ptr<vx::Widget>& control :
             {std::shared_ptr<vx::Widget>(at_or_null(m_check_boxes, row)),
              std::shared_ptr<vx::Widget>(at_or_null(m_sliders, row)),
              std::shared_ptr<vx::Widget>(at_or_null(m_edit_boxes, row))})
            if (control)
                control->set_opacity(opacity);
        const bool arrows_follow = (m_screen_nr == 20 && text_nr >= 418 && text_nr <= 425)
                                   || (m_screen_nr == 21 && text_nr >= 473 && text_nr <= 480);
        if (arrows_follow) {
            const auto [up, down] = f_row_arrows(row);
            set_usable(up);
            set_usable(down);
        }
        if (m_screen_nr == 30 && text_nr >= 394 && text_nr <= 401) {
            // With 3 players, buttons 394 to 396 show and 397 to 401 hide; without game info the
            // count is 0 and all eight hide.
            const int players = gpGI ? gpGI->m_players_Q : 0;
            if (const std::shared_ptr<vx::Widget> button = f_row_widget(row))
                button->set_visible(text_nr - 393 <= players);
        }
    }
    m_bl_enabled = m_bl_enabled_asked;
}

// Cuts the ways a control can call back from here. Widgets are shared, so one may survive the
// dialog, and its callback would then use a dead `this`. After f_clean the lists are empty, so the
// destructor's call finds nothing left to do.
void CmyNodeScrollScalePanel::forget_controls()
{
    for (const auto& slider : m_sliders)
        if (slider)
            slider->set_event_callback(nullptr);
    for (const auto& box : m_check_boxes)
        if (box)
            box->set_event_callback(nullptr);
    for (const auto& box : m_edit_boxes)
        if (box)
            box->set_delegate(nullptr);
}

void CmyNodeScrollScalePanel::f_clean()
{
    // This needs the control lists, and the loop needs the ids and the screen number, so both run
    // before the base clean and the clears below.
    forget_controls();
    for (std::size_t row = 0; row < m_widget_ids.size(); ++row) {
        // Arrow ids are not kept with the row ids; they have to be worked out again to release
        // their slots in the global table.
        const auto [up, down] = arrow_ids(m_screen_nr, row, m_widget_ids[row]);
        for (int id : {up, down})
            if (id > 0 && f_own_widget(id))
                g_all_widgets_pointer__a[id].reset();
    }
    CmyNodePanel::f_clean();
    m_zoom_node.reset();
    m_scrolled_node.reset();
    m_edit_boxes.clear();
    m_check_boxes.clear();
    m_sliders.clear();
    m_row_frames.clear();
    m_row_markers.clear();
    m_bubbles.clear();
    m_colour_tiles = {};
}

void CmyNodeScrollScalePanel::f_hide_touched_bubbles(vx::Vec2 touch)
{
    if (m_bubble_touch_radius_sq <= 0.01f || !m_content_node)
        return;
    const float H = vx::director().window_size().height;
    // Touches count y from the top, the conversion takes it from the bottom: in a window 800 high,
    // y 100 becomes 700.
    const vx::Vec2 at = m_content_node->convert_to_node({touch.x, H - touch.y});
    for (const auto& bubble : m_bubbles) {
        if (!bubble || !bubble->visible())
            continue;
        const vx::Vec2 centre = bubble->position();
        const float dx = centre.x - at.x;
        const float dy = centre.y - at.y;
        // Squares are compared to avoid a root: with a stored 400, that is radius 20, a bubble 12
        // across and 16 up is just hit. Returning at once hides one bubble per touch even where
        // several overlap.
        if (dx * dx + dy * dy <= m_bubble_touch_radius_sq) {
            bubble->set_visible(false);
            return;
        }
    }
}

void CmyNodeScrollScalePanel::f_zoom_out_max()
{
    m_zoom = 1;
    // The shown scale is the product, so 1 times a minimum of 0.5 gives 0.5. Without a zoom node
    // the values are kept but nothing is scaled.
    m_zoom_base = m_zoom_min;
    if (m_zoom_node)
        m_zoom_node->set_scale(m_zoom * m_zoom_base);
}

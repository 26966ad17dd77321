/*
 * Builds a panel's node tree, keeps its buttons in step with the program-wide widget registry and
 * passes presses on. f_init makes the nodes and one button per usable id, then runs the first
 * layout; later changes of text or id mostly just set m_relayout_countdown, and the layout pass
 * shows them. The registry arrays are shared by all panels, so a widget counts as this panel's
 * only when the registry and m_text_nr_of_widget agree. A press is stored in g_pSender_for_react
 * by the static touch callback and handled separately through menuButtonCallback__react.
 */
#include "view/my_node_panel.h"

#include "common/screens.h"
#include "core/pending_input.h"
#include "view/panel_helpers.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "core/shown_message.h"
#include "view/message_panel.h"
#include "view/main_layer.h"

#include <algorithm>

namespace {

constexpr int kDefault_root_z = 9;
constexpr int kMessage_panel_root_z = 9600;
// These three order the children within the panel's root: background 11, frame 13 over it, content
// 17 on top. The root values above order whole panels under the main layer.
constexpr int kBackground_z = 11;
constexpr int kFrame_z = 13;
constexpr int kContent_z = 17;
constexpr int kButton_z = 17;
constexpr int kShow_hint_nr = 76;
const char* const kTitle_row_image = "png/dialogs/empty_327.png";

// An id listed here gets its own image pair in place of the panel's: 24 gets the green pair, while
// an id in no list falls back to m_button_image.
const C_colour_class kColour_classes[] = {
    {{21, 53, 69, 97, 242, 243, 278}, "png/dialogs/btn/bmsu_gold.png", "png/dialogs/btn/bmss_gold.png"},
    {{23, 24, 29, 30, 32, 33, 67, 68, 86, 87}, "png/dialogs/btn/bmsu_green.png", "png/dialogs/btn/bmss_green.png"},
    {{40, 41, 241}, "png/dialogs/btn/bmsu_cyan.png", "png/dialogs/btn/bmss_cyan.png"},
    {{56, 82, 83, 85, 92, 276}, "png/dialogs/btn/bmsu_red.png", "png/dialogs/btn/bmss_red.png"},
    {{84, 161, 164, 177, 178, 179, 180, 183, 185, 187}, "png/dialogs/btn/bmsu_purple.png",
     "png/dialogs/btn/bmss_purple.png"},
};

} // namespace

void (*g_p_navigation_table)(CmyNodePanel& panel, vx::Widget* sender) = nullptr;

CmyNodePanel::CmyNodePanel() = default;

CmyNodePanel::~CmyNodePanel() = default;

bool CmyNodePanel::is_title_row(std::size_t row) const
{
    // Adding 1 to the row, not subtracting 1 from the size, keeps an empty list from wrapping
    // around. With three ids, row 2 is the title.
    return m_bl_title_row && row + 1 == m_widget_ids.size();
}

int CmyNodePanel::row_of(int text_nr) const
{
    const auto it = std::find(m_widget_ids.begin(), m_widget_ids.end(), text_nr);
    return it == m_widget_ids.end() ? -1 : static_cast<int>(it - m_widget_ids.begin());
}

std::shared_ptr<vx::Widget> CmyNodePanel::f_own_widget(int text_nr) const
{
    // Both sides must agree: after another panel takes over the id, the registry holds that
    // panel's widget, which is not in this map, so the result is null.
    std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
    if (!widget)
        return nullptr;
    const auto it = m_text_nr_of_widget.find(widget);
    return it != m_text_nr_of_widget.end() && it->second == text_nr ? widget : nullptr;
}

int CmyNodePanel::root_z_order() const
{
    if (this == &g_Message_panel)
        return kMessage_panel_root_z;
    // A screen number outside the table gets the default z-order instead of reading past its ends.
    const bool listed = m_screen_nr >= 0 && m_screen_nr < static_cast<int>(g_screens_z_order_v.size());
    return listed ? g_screens_z_order_v[m_screen_nr] : kDefault_root_z;
}

void CmyNodePanel::f_init(int screen_nr, std::vector<int> text_nrs, std::string background_image,
                          std::string frame_image, std::string button_image,
                          std::string button_image_selected, std::string title, bool bl_title_row,
                          int /*unused*/)
{
    if (!gf_main_layer())
        return;
    m_screen_nr = screen_nr;
    m_button_image = std::move(button_image);
    m_button_image_selected = std::move(button_image_selected);
    m_title = std::move(title);
    m_bl_title_row = bl_title_row;

    // With no images, no new ids and no old ones there is nothing to build or take down, so a
    // panel without nodes stays without them.
    const bool rebuild = !background_image.empty() || !frame_image.empty() || !text_nrs.empty()
                         || !m_widget_ids.empty();
    if (rebuild) {
        // Must run before m_widget_ids is replaced below, since taking down the old widgets walks
        // the old ids.
        rebuild_node_tree();
        if (!background_image.empty()) {
            m_background = vx::Sprite::create(background_image);
            if (m_background)
                m_root_node->add_child(m_background, kBackground_z);
        }
        if (!frame_image.empty()) {
            m_frame = vx::NineSliceSprite::create(frame_image);
            if (m_frame)
                m_root_node->add_child(m_frame, kFrame_z);
        }
    }

    m_widget_ids = std::move(text_nrs);
    if (m_content_node)
        for (std::size_t row = 0; row < m_widget_ids.size(); ++row)
            create_row_widget(row);

    if (std::shared_ptr<vx::Widget> hint = gf_registered_widget(kShow_hint_nr)) {
        hint->set_enabled(true);
        hint->set_bright(true);
    }
    m_build_state = 2;
    // This direct call already lowers m_relayout_countdown, on a new panel from 2 to 1, which
    // leaves one pass for the shell.
    f_on_ScreenSizeChanged();
}

void CmyNodePanel::take_down_own_widgets()
{
    for (int text_nr : m_widget_ids) {
        if (std::shared_ptr<vx::Widget> widget = f_own_widget(text_nr)) {
            // Without its callback, a button still held elsewhere can no longer report touches.
            widget->set_touch_callback(nullptr);
            widget->remove_from_parent();
            g_all_widgets_pointer__a[text_nr].reset();
        }
    }
}

void CmyNodePanel::rebuild_node_tree()
{
    // Only this panel's own widgets go: an id another panel took over stays with that panel.
    take_down_own_widgets();
    // Cleared only after the take-down, because f_own_widget looks widgets up in this map.
    m_text_nr_of_widget.clear();
    for (vx::NodePtr node : {vx::NodePtr(m_frame), vx::NodePtr(m_background), m_content_node, m_root_node})
        if (node)
            node->remove_from_parent();
    m_frame.reset();
    m_background.reset();

    m_root_node = vx::Node::create();
    gf_main_layer()->f_add_screen_root(m_root_node, root_z_order());
    m_content_node = vx::Node::create();
    // The anchor is the middle of the bottom edge, so rows stack upwards from y = 0, centred on x
    // = 0.
    m_content_node->set_anchor({0.5f, 0});
    m_root_node->add_child(m_content_node, kContent_z);
}

// An id listed twice in one panel therefore keeps only the later row's button. If the earlier
// widget belongs to another panel, the erase finds nothing here, and that panel's f_own_widget
// stops returning it once the registry changes.
void CmyNodePanel::take_over_id(int text_nr)
{
    std::shared_ptr<vx::Widget> earlier = gf_registered_widget(text_nr);
    if (!earlier)
        return;
    // The id moves to the widget built now; the earlier one is no longer shown.
    earlier->remove_from_parent();
    m_text_nr_of_widget.erase(earlier);
}

void CmyNodePanel::create_row_widget(std::size_t row)
{
    const int text_nr = m_widget_ids[row];
    if (!gf_is_widget_id(text_nr))
        return;
    take_over_id(text_nr);

    const bool title_row = is_title_row(row);
    std::shared_ptr<vx::Button> button;
    // An id with an empty text gets no button, even as the title row. A title row needs no
    // m_button_image because it has an image of its own.
    if (!mLE.getText(text_nr, false).empty() && (!m_button_image.empty() || title_row)) {
        if (title_row) {
            button = vx::Button::create(kTitle_row_image, kTitle_row_image);
        } else {
            const C_colour_class* colours = gf_colour_class_of(text_nr, kColour_classes);
            button = colours ? vx::Button::create(colours->normal, colours->pressed)
                             : vx::Button::create(m_button_image, m_button_image_selected);
        }
        button->set_scale9_enabled(true);
        // A title row ignores touches, except in the message panel, where touching the message has
        // to hide it.
        if (!title_row || this == &g_Message_panel)
            button->set_touch_callback(&CmyNodePanel::menuButtonCallback);
        m_content_node->add_child(button, kButton_z);
        m_text_nr_of_widget[button] = text_nr;
    }
    // Written even when no button was made, so the id does not keep pointing at the earlier
    // widget.
    g_all_widgets_pointer__a[text_nr] = button;
    g_all_widgets_type__a[text_nr] = button ? 2 : 0;
}

void CmyNodePanel::menuButtonCallback(vx::Widget& sender, vx::TouchEventType type)
{
    if (type == vx::TouchEventType::began) {
        if (gf_Msg_shown())
            gf_hide_and_clean_error_msg(1, true);
        return;
    }
    // The press is only noted here; a widget that is not bright, such as a disabled row, leaves no
    // pending press.
    if (type == vx::TouchEventType::ended && sender.bright())
        g_pSender_for_react = std::static_pointer_cast<vx::Widget>(sender.shared_from_this());
}

void CmyNodePanel::menuButtonCallback__react(vx::Widget* sender)
{
    if (g_p_navigation_table)
        g_p_navigation_table(*this, sender);
}

void CmyNodePanel::f_set_enable(bool enabled)
{
    // The wish is stored even when it can't be applied yet. While the root is missing or hidden
    // m_bl_enabled stays as it was, so a later call with the same value still reaches the widgets.
    m_bl_enabled_asked = enabled;
    if (m_bl_enabled == m_bl_enabled_asked || !m_root_node || !m_root_node->visible())
        return;
    for (int text_nr : m_widget_ids) {
        if (std::shared_ptr<vx::Widget> widget = f_own_widget(text_nr)) {
            widget->set_enabled(enabled);
            widget->set_bright(enabled);
        }
    }
    m_bl_enabled = m_bl_enabled_asked;
}

void CmyNodePanel::f_replace_widget(int old_text_nr, int new_text_nr)
{
    // A new id that is already listed is refused, which keeps row_of unambiguous.
    if (!gf_is_widget_id(old_text_nr) || !gf_is_widget_id(new_text_nr) || row_of(new_text_nr) >= 0)
        return;
    const int row = row_of(old_text_nr);
    if (row < 0)
        return;
    // The same button object moves to the new id, keeping its place, images and callback; only the
    // registry and the map change.
    if (std::shared_ptr<vx::Widget> widget = f_own_widget(old_text_nr)) {
        g_all_widgets_pointer__a[new_text_nr] = widget;
        g_all_widgets_pointer__a[old_text_nr].reset();
        m_text_nr_of_widget[widget] = new_text_nr;
    }
    m_widget_ids[row] = new_text_nr;
    const bool first_row_title = row == 0 && m_bl_title_row;
    std::string text = first_row_title ? m_title : mLE.getText(new_text_nr, false);
    // m_row_texts can be shorter than the id list, so a row without an entry is skipped.
    if (row < static_cast<int>(m_row_texts.size()))
        m_row_texts[row] = std::move(text);
    m_relayout_countdown = 2;
}

void CmyNodePanel::f_replace_widget_text(int text_nr, std::string text, bool relayout)
{
    if (!gf_is_widget_id(text_nr))
        return;
    const int row = row_of(text_nr);
    if (row < 0)
        return;
    // Copied, not moved, because the text is still needed for m_row_texts below.
    if (row == 0 && m_bl_title_row)
        m_title = text;
    if (row < static_cast<int>(m_row_texts.size()))
        m_row_texts[row] = std::move(text);
    if (relayout)
        m_relayout_countdown = 2;
}

std::string CmyNodePanel::f_get_widget_text(int text_nr)
{
    const int row = gf_is_widget_id(text_nr) ? row_of(text_nr) : -1;
    if (row < 0 || row >= static_cast<int>(m_row_texts.size()))
        return {};
    return m_row_texts[row];
}

void CmyNodePanel::f_update_Title(std::string title, int row)
{
    // A negative row means the last one: with three ids, -1 becomes 2, and 2 + 1 == 3 selects the
    // title. Any other row leaves m_title alone but still asks for a layout.
    if (row < 0) {
        if (m_widget_ids.empty())
            return;
        row = static_cast<int>(m_widget_ids.size()) - 1;
    }
    if (row + 1 == static_cast<int>(m_widget_ids.size()))
        m_title = std::move(title);
    m_relayout_countdown = 2;
}

void CmyNodePanel::f_clean()
{
    if (m_root_node) {
        m_root_node->remove_all_children();
        m_root_node->remove_from_parent();
    }
    // The map must still be filled here, so that entries taken over by other panels are left in
    // place. m_widget_ids itself is kept, which makes a later f_init rebuild the tree even when it
    // is given no ids or images.
    for (int text_nr : m_widget_ids)
        if (f_own_widget(text_nr))
            g_all_widgets_pointer__a[text_nr].reset();
    m_text_nr_of_widget.clear();
    m_root_node.reset();
    m_content_node.reset();
    m_background.reset();
    m_frame.reset();
}

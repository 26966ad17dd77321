/*
 * Builds the map editor's button bar and translates between its buttons, their numbers and unit
 * types. f_init2 does the building: it makes the parent nodes once, then fills them with icons,
 * buttons and labels, and fills them again when the play bar's theme has changed. The core calls
 * in through hooks set while globals are initialised. Button numbers are one more than the array
 * index, which leaves 0 free for none.
 */
#include "view/game_screen_edit.h"

#include "common/screens.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "view/game_screen_edit_table.h"
#include "view/game_screen_play.h"
#include "view/main_layer.h"

#include <algorithm>
#include <iterator>

CGameScreen_Edit g_G_Screen_Edit;

namespace {
// The core reaches the editor bar through its bar hooks.
const bool k_hooked_into_core = [] {
    // Runs as the initialiser of k_hooked_into_core, which is there for this side effect.
    // g_G_Screen_Edit is defined above it and so is constructed first.
    CBar_hooks& h = g_bar_hooks;
    h.m_refresh_create_button = [] { g_G_Screen_Edit.f_refresh_Create_button(); };
    h.m_reset_editor_bar = [] {
        g_G_Screen_Edit.m_bl_terrain_brushes_open = 0;
        g_G_Screen_Edit.m_bl_object_brushes_open = 0;
        g_G_Screen_Edit.m_relayout_countdown = 2;
    };
    return true;
}();
} // namespace

namespace {

constexpr int kMap_screen_nr = 4;
constexpr int kButtons_node_z = 1000;
constexpr int kIcon_z = 20;
constexpr int kButton_z = 10;
constexpr int kLabel_z = 1000;
constexpr int kSea_label = 10;
const vx::Color3 kGrey{50, 50, 50};
const vx::Color3 kLight_grey{200, 200, 200};

std::shared_ptr<vx::Label> make_label(vx::Node& parent, const char* text, bool visible)
{
    std::shared_ptr<vx::Label> label = vx::Label::create(text, "Arial", 0);
    label->set_visible(visible);
    parent.add_child(label, kLabel_z);
    return label;
}

} // namespace

void CGameScreen_Edit::f_init2()
{
    // Nothing is built before the main layer exists, and the theme is not recorded then, so a
    // later call still builds. Once built, calls return here until the theme changes.
    if (!gf_main_layer() || m_button_theme_built == g_G_Screen_Play.m_button_theme)
        return;
    m_button_theme_built = g_G_Screen_Play.m_button_theme;
    // The labels are made anew with empty text, so the remembered values go to -1, which no count
    // can equal.
    m_label_values.fill(-1);
    for (int i = 0; i < k_buttons_Q; ++i) {
        // The buttons node outlives a theme change, so the old icons and buttons must be taken off
        // it before their pointers are dropped; otherwise they would stay there beside the new
        // ones.
        for (vx::NodePtr node : {vx::NodePtr(m_icons[i]), vx::NodePtr(m_buttons[i])})
            if (node)
                node->remove_from_parent();
        m_icons[i].reset();
        m_buttons[i].reset();
    }
    if (!m_root_node) {
        const int z = kMap_screen_nr < int(g_screens_z_order_v.size()) ? g_screens_z_order_v[kMap_screen_nr] : 0;
        m_root_node = vx::Node::create();
        gf_main_layer()->f_add_screen_root(m_root_node, z + 1);
        m_content_node = vx::Node::create();
        m_root_node->add_child(m_content_node);
        m_bl_share_shown = 0;
    }
    if (!m_buttons_node) {
        m_buttons_node = vx::Node::create();
        m_content_node->add_child(m_buttons_node, kButtons_node_z);
    }
    f_make_icons_and_buttons();
    f_make_labels();
}

void CGameScreen_Edit::f_make_icons_and_buttons()
{
    for (int i = 0; i < k_buttons_Q; ++i) {
        const CEdit_button_row& row = gf_edit_button_row(i);
        m_icons[i] = vx::Sprite::create(row.m_icon);
        // A sprite that could not be created leaves its slot null, so code using m_icons has to
        // test it.
        if (m_icons[i])
            m_buttons_node->add_child(m_icons[i], kIcon_z);
        std::shared_ptr<vx::Button> button = vx::Button::create(row.m_images.m_normal, row.m_images.m_selected);
        button->set_scale9_enabled(i == e_share);
        button->set_touch_enabled(true);
        button->set_touch_callback(&CmyNodePanel::menuButtonCallback);
        // Object brushes, index 24 to 36, start hidden.
        button->set_visible(i < e_first_object);
        m_buttons_node->add_child(button, kButton_z);
        m_buttons[i] = std::move(button);
    }
}

void CGameScreen_Edit::f_make_labels()
{
    for (vx::NodePtr node : {vx::NodePtr(m_label_fit_main), vx::NodePtr(m_label_fit_buy), vx::NodePtr(m_label_income)})
        if (node)
            node->remove_from_parent();
    for (std::shared_ptr<vx::Label>& label : m_labels)
        if (label)
            label->remove_from_parent();
    m_label_fit_main = make_label(*m_content_node, "888", false);
    m_label_fit_buy = make_label(*m_content_node, "888", false);
    m_label_income = make_label(*m_content_node, " ", true);
    m_label_income->set_anchor({1.0f, 0.5f});
    for (int k = 0; k < k_labels_Q; ++k) {
        m_labels[k] = make_label(*m_content_node, "", true);
        if (k == 0)
            m_labels[k]->set_anchor({1.0f, 0.5f});
        else
            m_labels[k]->set_color(k == kSea_label ? kLight_grey : kGrey);
    }
}

int CGameScreen_Edit::f_get_unit_from_button(int button_nr) const
{
    // Button 26 is index 25, the first that is looked up; button 25, index 24, gives 0 like any
    // number outside the object brushes.
    const int index = button_nr - 1;
    return index > e_first_object && index <= e_last_object ? gf_edit_object_brush_unit(index) : 0;
}

int CGameScreen_Edit::f_get_button_id_from_unit(int unit_type) const
{
    // Only the types a purchase can make have a button number here (the capital has none).
    static constexpr int kPurchasable[] = {5, 6, 8, 9, 10, 11, 12};
    if (std::find(std::begin(kPurchasable), std::end(kPurchasable), unit_type) == std::end(kPurchasable))
        return 0;
    for (int index = e_first_object + 1; index <= e_last_object; ++index)
        if (gf_edit_object_brush_unit(index) == unit_type)
            return index + 1;
    return 0;
}

void CGameScreen_Edit::menuButtonCallback__react(vx::Widget* /*widget*/) { g_last_widget_pressed = 0; }

int CGameScreen_Edit::f_button_index_of(const vx::Widget* widget) const
{
    // Needed before the loop: an empty slot's pointer is null too and would match a null widget.
    if (!widget)
        return -1;
    for (int i = 0; i < k_buttons_Q; ++i)
        if (m_buttons[i].get() == widget)
            return i;
    return -1;
}

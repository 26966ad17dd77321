/*
 * Builds the play bar's nodes and rebuilds them when the theme changes. f_init2 drives the work:
 * it compares the wanted theme with the built one, removes the old buttons, then runs the root,
 * icon, button and label steps in that order. The order matters because the later steps hang their
 * nodes on those the root step made, and a button is made only where its icon exists. Root nodes
 * stay for good, and icons stay unless the plain theme is entered or left. The core reaches the
 * bar through hooks set during static initialisation.
 */
#include "view/game_screen_play.h"

#include "common/screens.h"
#include "core/bar_requests.h"
#include "core/unit_types.h"
#include "localisation/cle.h"
#include "view/game_screen_play_buttons.h"
#include "view/main_layer.h"
#include "view/play_bar_tile_info.h"

#include <cstdio>

CGameScreen_Play g_G_Screen_Play;

namespace {
// The core reaches the play bar through its bar hooks.
const bool k_hooked_into_core = [] {
    // This lambda runs during static initialisation. g_G_Screen_Play is defined above it, so it is
    // already constructed when the hooks that use it are set.
    CBar_hooks& h = g_bar_hooks;
    h.m_refresh_tile_info = gf_refresh_play_bar_tile_info;
    h.m_show_time_left = [](int seconds) { g_G_Screen_Play.f_show_time_left(seconds); };
    h.m_apply_unit_movement_speed = gf_aplay_Unit_movement_speed;
    return true;
}();
} // namespace

// Writes into the top label of pair 0. 125 seconds give "02:05"; from 100 minutes on the minutes
// simply take more digits, so 6000 gives "100:00".
void CGameScreen_Play::f_show_time_left(int seconds)
{
    const std::shared_ptr<vx::Label>& label = m_labels_top[0];
    // The label slots are empty until f_make_labels has run, so a time that arrives before the bar
    // is built is dropped.
    if (!label || !m_labels_bottom[0])
        return;
    if (seconds < 0) {
        label->set_text("");
        return;
    }
    // Even the largest 32-bit int needs 8 digits of minutes, a colon, 2 digits and the terminator,
    // 12 characters in all.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    label->set_text(text);
}

namespace {

constexpr int kMap_screen_nr = 4;
constexpr int kButtons_node_z = 1000;
constexpr int kIcon_z = 20;
constexpr int kButton_z = 10;
constexpr int kShare_icon_z = 9700;
constexpr int kLabel_z = 1000;
constexpr int kShare_caption_text_nr = 156;
constexpr std::uint8_t kCoin_icon_opacity = 175;
const vx::Color3 kOrange{255, 165, 0};
const vx::Color3 kWhite{255, 255, 255};
const vx::Color3 kLower_label_colour{198, 133, 79};
const vx::Vec2 kRight_middle{1.0f, 0.5f};

std::shared_ptr<vx::Label> make_label(vx::Node& parent, bool visible)
{
    std::shared_ptr<vx::Label> label = vx::Label::create("", "Arial", 0);
    label->set_visible(visible);
    parent.add_child(label, kLabel_z);
    return label;
}

// The caller's own pointer stays set, which is why f_init2 also resets each slot after the
// removal.
void remove_node(vx::NodePtr node)
{
    if (node)
        node->remove_from_parent();
}

} // namespace

// The pair for theme t sits at t for ordinary buttons and at 8 + t for thin ones, so gold, theme
// 3, is at 3 and 11. gf_play_button_images indexes by this order.
CGameScreen_Play::CGameScreen_Play()
    : m_button_images{{
          {"png/btn/empty.png", "png/btn/empty_s.png"},
          {"png/dialogs/btn/bmsu_brown.png", "png/dialogs/btn/bmss_brown.png"},
          {"png/dialogs/btn/bmsu_cyan.png", "png/dialogs/btn/bmss_cyan.png"},
          {"png/dialogs/btn/bmsu_gold.png", "png/dialogs/btn/bmss_gold.png"},
          {"png/dialogs/btn/bmsu_green.png", "png/dialogs/btn/bmss_green.png"},
          {"png/dialogs/btn/bmsu_purple.png", "png/dialogs/btn/bmss_purple.png"},
          {"png/dialogs/btn/bmsu_red.png", "png/dialogs/btn/bmss_red.png"},
          {"png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png"},
          {"png/btn/thin/thin_u_empty.png", "png/btn/thin/thin_s_empty.png"},
          {"png/btn/thin/thin_u_brown.png", "png/btn/thin/thin_s_brown.png"},
          {"png/btn/thin/thin_u_cyan.png", "png/btn/thin/thin_s_cyan.png"},
          {"png/btn/thin/thin_u_gold.png", "png/btn/thin/thin_s_gold.png"},
          {"png/btn/thin/thin_u_green.png", "png/btn/thin/thin_s_green.png"},
          {"png/btn/thin/thin_u_purple.png", "png/btn/thin/thin_s_purple.png"},
          {"png/btn/thin/thin_u_red.png", "png/btn/thin/thin_s_red.png"},
          {"png/btn/thin/thin_u_blue.png", "png/btn/thin/thin_s_blue.png"},
      }},
      m_auto_move_buttons_state(6, E_auto_move_units__type__Value::e_none)
{
}

CGameScreen_Play::~CGameScreen_Play() { m_auto_move_buttons_state.clear(); }

void CGameScreen_Play::f_init2()
{
    if (!gf_main_layer() || m_button_theme_built == m_button_theme)
        return;
    // Read before it is overwritten below, since the icon choice depends on the step between
    // themes: 3 to 4 keeps the icons, 7 to 0 replaces them.
    const int old_theme = m_button_theme_built;
    // The bounded value goes into both members, so a wanted theme of 9 becomes 7 in each and the
    // next call returns early.
    m_button_theme = gf_bounded_button_theme(m_button_theme);
    m_button_theme_built = m_button_theme;
    // The plain theme has icons of its own; a bar that has none yet gets them too.
    const bool rebuild_icons = (old_theme == 0) != (m_button_theme == 0) || !m_icons[e_menu];

    for (std::shared_ptr<vx::Button>& button : m_buttons) {
        remove_node(button);
        button.reset();
    }
    if (rebuild_icons)
        for (std::shared_ptr<vx::Sprite>& icon : m_icons) {
            remove_node(icon);
            icon.reset();
        }

    f_make_root_nodes();
    if (!m_root_node || !m_content_node)
        return;
    if (rebuild_icons)
        f_make_icons();
    f_make_buttons();
    f_make_labels();
}

// Later rebuilds find the nodes in place and reuse them. f_init2 has already checked that the main
// layer exists, so it is used here without a test.
void CGameScreen_Play::f_make_root_nodes()
{
    if (!m_root_node) {
        // A z-order table with fewer than five entries has no value for this screen, and 0 is used
        // instead.
        const int z = kMap_screen_nr < int(g_screens_z_order_v.size()) ? g_screens_z_order_v[kMap_screen_nr] : 0;
        m_root_node = vx::Node::create();
        gf_main_layer()->f_add_screen_root(m_root_node, z);
        m_content_node = vx::Node::create();
        m_root_node->add_child(m_content_node, z);
        m_bl_button_shown[m_share_button_nr] = 0;
    }
    if (!m_buttons_node) {
        m_buttons_node = vx::Node::create();
        m_content_node->add_child(m_buttons_node, kButtons_node_z);
    }
}

// Expects f_init2 to have removed the old icons, as the slots are overwritten here. A picture that
// yields no sprite leaves its slot empty, and f_make_buttons then skips that button.
void CGameScreen_Play::f_make_icons()
{
    for (int i = 0; i < k_buttons_Q; ++i) {
        const CPlay_button_row& row = gf_play_button_row(i);
        m_icons[i] = vx::Sprite::create(m_button_theme == 0 ? row.m_icon_plain : row.m_icon_coloured);
        if (m_icons[i] && i == e_coin)
            m_icons[i]->set_opacity(kCoin_icon_opacity);
        if (!m_icons[i])
            continue;
        if (i == e_share)
            m_root_node->add_child(m_icons[i], kShare_icon_z);
        else
            m_buttons_node->add_child(m_icons[i], kIcon_z);
    }
}

// Buttons get a lower z than the icons under the same parent, so an icon kept through a theme
// change still lies above its new button.
void CGameScreen_Play::f_make_buttons()
{
    for (int i = 0; i < k_buttons_Q; ++i) {
        if (!m_icons[i])
            continue;
        const CButton_image_pair pair = gf_play_button_images(*this, i, m_button_theme);
        std::shared_ptr<vx::Button> button = vx::Button::create(pair.m_normal, pair.m_selected);
        button->set_touch_enabled(true);
        button->set_touch_callback(&CmyNodePanel::menuButtonCallback);
        button->set_visible(!gf_play_button_row(i).m_bl_start_hidden);
        if (i == e_share) {
            button->set_scale9_enabled(true);
            m_root_node->add_child(button, kButton_z);
        } else {
            m_buttons_node->add_child(button, kButton_z);
        }
        m_buttons[i] = std::move(button);
    }
    // An icon is a sibling of its button and not its child, so hiding the button leaves the icon
    // visible. These five are hidden here to match their buttons.
    for (int i = e_auto_move_1; i <= e_auto_move_5; ++i)
        if (m_icons[i])
            m_icons[i]->set_visible(false);
}

// Labels are replaced on each rebuild, so the value labels come back empty and must be written
// again. They start with font size 0 and show properly only after the text layout has sized them.
void CGameScreen_Play::f_make_labels()
{
    for (auto* labels : {&m_labels_top, &m_labels_bottom})
        for (std::shared_ptr<vx::Label>& label : *labels)
            remove_node(label);
    for (vx::NodePtr node : {vx::NodePtr(m_label_fit_main), vx::NodePtr(m_label_fit_buy), vx::NodePtr(m_share_label)})
        remove_node(node);

    m_label_fit_main = make_label(*m_content_node, false);
    m_label_fit_buy = make_label(*m_content_node, false);
    m_share_label = make_label(*m_root_node, false);
    // The caption's text would otherwise come only with the controller's reset, and a caption
    // made anew by a theme change would be empty.
    m_share_label->set_text(mLE.getText(kShare_caption_text_nr, false));
    for (int k = 0; k < k_label_pairs_Q; ++k) {
        m_labels_top[k] = make_label(*m_content_node, true);
        m_labels_bottom[k] = make_label(*m_content_node, true);
        m_labels_bottom[k]->set_color(kLower_label_colour);
        m_labels_bottom[k]->set_anchor(kRight_middle);
        // Pair 0 is the odd one: its top label is orange and keeps the default anchor, while the
        // other top labels are white and anchored at the right middle like the lower ones.
        if (k == 0) {
            m_labels_top[k]->set_color(kOrange);
        } else {
            m_labels_top[k]->set_color(kWhite);
            m_labels_top[k]->set_anchor(kRight_middle);
        }
    }
}

int CGameScreen_Play::f_get_button_id_from_unit(int unit_type) const { return gf_purchase_button_of(unit_type); }

int CGameScreen_Play::f_get_unit_from_button(int button_nr) const { return gf_unit_of_purchase_button(button_nr); }

int CGameScreen_Play::f_button_nr_of(const vx::Widget* widget) const
{
    // Without this test a null widget would match the first empty button slot and be reported as a
    // real button.
    if (!widget)
        return 0;
    for (int i = 0; i < k_buttons_Q; ++i)
        if (m_buttons[i].get() == widget)
            return i + 1;
    return 0;
}

void CGameScreen_Play::f_switch_to_next_theme()
{
    // The bound comes before the step, so a stored 20 counts as 7 and wraps to 0. f_init2 then
    // sees a wanted theme that differs from the built one.
    m_button_theme = (gf_bounded_button_theme(m_button_theme) + 1) % k_themes_Q;
    f_init2();
}

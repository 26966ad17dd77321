/*
 * Holds the fixed table that gives each play bar button its icons, kind and starting visibility,
 * and picks pictures and scales from it. The bar's build steps read a row by index, then ask for
 * the picture pair, which depends on the row's kind and the bounded theme. The scaling helpers
 * keep no state and work on whatever node they are given.
 */
#include "view/game_screen_play_buttons.h"

#include <algorithm>

namespace {

using K = EPlay_button_kind;

// Row order must follow E_button: row 13 is the share button and rows 20 to 26 are the purchase
// buttons. Where both icon names are equal, the icon looks the same in every theme. The array size
// is fixed, so a row left out would shift the later ones and leave null names at the end.
const CPlay_button_row kButtons[CGameScreen_Play::k_buttons_Q] = {
    {"png/btn/menu.png", "png/btn/menu_b.png", K::ordinary, false},
    {"png/btn/end_turn.png", "png/btn/end_turn_b.png", K::ordinary, false},
    {"png/btn/eye_3.png", "png/btn/eye_3_b.png", K::ordinary, false},
    {"png/btn/twist.png", "png/btn/twist_b.png", K::ordinary, false},
    {"png/btn/create_y.png", "png/dialogs/btn/bmsu_dark.png", K::ordinary, false},
    {"png/btn/zoom_out_thin.png", "png/btn/zoom_out_thin_b.png", K::thin, false},
    {"png/btn/zoom_in__thin.png", "png/btn/zoom_in__thin_b.png", K::thin, false},
    {"png/btn/pre_unit_thin.png", "png/btn/pre_unit_thin_NT.png", K::thin_previous, false},
    {"png/btn/nxt_unit_thin.png", "png/btn/nxt_unit_thin_NT.png", K::thin_next, false},
    {"png/btn/pre_country_thin.png", "png/btn/pre_country_thin_NT.png", K::thin_previous, false},
    {"png/btn/nxt_country_thin.png", "png/btn/nxt_country_thin_NT.png", K::thin_next, false},
    {"png/btn/undo_thin.png", "png/btn/undo_thin_b.png", K::thin, true},
    {"png/btn/redo_thin.png", "png/btn/redo_thin_b.png", K::thin, true},
    {"png/b_fbp2_s.png", "png/b_fbp2_s.png", K::share, false},
    {"png/btn/units_auto_move_all_btn_u_1.png", "png/btn/units_auto_move_all_btn_u_1.png", K::ordinary, true},
    {"png/btn/units_auto_move_all_btn_u_2.png", "png/btn/units_auto_move_all_btn_u_2.png", K::ordinary, true},
    {"png/btn/units_auto_move_all_btn_u_3.png", "png/btn/units_auto_move_all_btn_u_3.png", K::ordinary, true},
    {"png/btn/units_auto_move_all_btn_u_4.png", "png/btn/units_auto_move_all_btn_u_4.png", K::ordinary, true},
    {"png/btn/units_auto_move_all_btn_u_5.png", "png/btn/units_auto_move_all_btn_u_5.png", K::ordinary, true},
    {"png/btn/unit_stop_current___btn.png", "png/btn/unit_stop_current___btn.png", K::ordinary, true},
    {"png/u/farm.png", "png/u/farm.png", K::ordinary, true},
    {"png/u/tower2.png", "png/u/tower2.png", K::ordinary, true},
    {"png/u/tower3.png", "png/u/tower3.png", K::ordinary, true},
    {"png/u/unit1.png", "png/u/unit1.png", K::ordinary, true},
    {"png/u/unit2.png", "png/u/unit2.png", K::ordinary, true},
    {"png/u/unit3.png", "png/u/unit3.png", K::ordinary, true},
    {"png/u/unit4.png", "png/u/unit4.png", K::ordinary, true},
};

constexpr float kFill = 0.9f;

} // namespace

// The index is not checked, so callers must keep it within 0 to 26. The reference stays valid for
// the whole run.
const CPlay_button_row& gf_play_button_row(int index) { return kButtons[index]; }

int gf_bounded_button_theme(int theme)
{
    return std::clamp(theme, 0, CGameScreen_Play::k_themes_Q - 1);
}

// The theme is bounded first, which keeps the table index within 0 to 15. The share button ignores
// the theme. Previous and next buttons have pictures of their own only under theme 0; otherwise
// they leave the switch and share the thin pairs, so theme 3 gives entry 8 + 3 = 11.
CButton_image_pair gf_play_button_images(const CGameScreen_Play& bar, int index, int theme)
{
    theme = gf_bounded_button_theme(theme);
    switch (kButtons[index].m_kind) {
    case K::share:
        return {"png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png"};
    case K::ordinary:
        return bar.m_button_images[theme];
    case K::thin_previous:
        if (theme == 0)
            return {"png/btn/thin/thin_u_empty_pre.png", "png/btn/thin/thin_s_empty_pre.png"};
        break;
    case K::thin_next:
        if (theme == 0)
            return {"png/btn/thin/thin_u_empty_nxt.png", "png/btn/thin/thin_s_empty_nxt.png"};
        break;
    case K::thin:
        break;
    }
    return bar.m_button_images[CGameScreen_Play::k_themes_Q + theme];
}

// The smaller ratio wins so that both sides fit. A 100 by 50 button in an 80 by 80 box has ratios
// 0.8 and 1.6, so k is 0.8 and the scale set is 0.72. The returned k leaves out the 0.9.
float gf_scale_button_into(vx::Button& button, float box_w, float box_h)
{
    const vx::Size size = button.content_size();
    // Guards the divisions below.
    if (size.width <= 0 || size.height <= 0)
        return 0;
    const float k = std::min(box_w / size.width, box_h / size.height);
    button.set_scale(kFill * k);
    return k;
}

void gf_scale_icon_into(vx::Sprite& icon, float box_w, float box_h, float width_share)
{
    const vx::Size size = icon.content_size();
    if (size.width <= 0 || size.height <= 0)
        return;
    // The share narrows the width limit only. With a share of 0.5, a 40 by 40 icon in an 80 by 80
    // box gets min(1, 2) = 1 and a scale of 0.9.
    icon.set_scale(kFill * std::min(width_share * box_w / size.width, box_h / size.height));
}

void gf_set_shown(const vx::NodePtr& node, bool shown)
{
    // Button and icon slots can be empty when a picture gave no sprite, so an empty pointer is
    // accepted and ignored.
    if (node)
        node->set_visible(shown);
}

// Where the play bar's buttons and labels stand, for a landscape or a portrait window.
#include "view/game_screen_play.h"
#include "view/game_screen_map.h"

#include "core/game_info.h"
#include "platform/engine/director.h"
#include "view/game_screen_play_buttons.h"
#include "view/game_screen_play_links.h"
#include "view/scr_engine.h"

#include <algorithm>
#include <cmath>

namespace {

// Size used when there is no label to measure.
constexpr float kDefault_font_size = 36;

bool is_thin(int index)
{
    // Relies on the enum keeping zoom out through redo in one run; f_scale_buttons gives these
    // buttons a box of half width.
    return index >= CGameScreen_Play::e_zoom_out && index <= CGameScreen_Play::e_redo;
}

bool is_purchase(int index)
{
    return index >= CGameScreen_Play::e_first_purchase && index <= CGameScreen_Play::e_last_purchase;
}

float fitted_size(const std::shared_ptr<vx::Label>& label, float box_w, float box_h)
{
    return label ? gf_get_systemFont_biggest_size_to_fit_into(label.get(), box_w, box_h) : kDefault_font_size;
}

float label_height(const std::shared_ptr<vx::Label>& label) { return label ? label->content_size().height : 0; }

} // namespace

// Halves the range 1 to 300 until the next trial size is at most 1 away, which takes eight
// measurements. The label is left at the last trial size, not at the returned one, so a caller
// that shows this label must set the result itself. A null label gives 0.
float gf_get_systemFont_biggest_size_to_fit_into(vx::Label* label, float max_width, float max_height)
{
    if (!label)
        return 0;
    float low = 1, high = 300, size = 150.5f;
    for (;;) {
        label->set_font_size(size);
        const vx::Size measured = label->content_size();
        // Both sides must be strictly inside the box. A measured zero counts as not fitting, so
        // text that measures nothing ends at about 1.6.
        const bool fits = measured.width > 0 && measured.width < max_width && measured.height > 0
                          && measured.height < max_height;
        (fits ? low : high) = size;
        const float next = (low + high) / 2;
        if (std::fabs(next - size) <= 1)
            return next;
        size = next;
    }
}

void CGameScreen_Play::f_place_buttons_landscape(float w, float h)
{
    const float s = std::min(w / 10, h / 5), t = h / 5, u = w / 10, e = 0.025f * s;
    // The purchase strip is seven squares of side c in the width that three button sides leave. As
    // s is at most w / 10, c is not below s and f is not positive, so bigger squares are lifted a
    // little. A 1700 by 500 window gives s = 100, c = 200, f = -6 and a first purchase centre of
    // (300, 406).
    const float c = (w - 3 * s) / 7, f = 0.06f * (s - c);
    const float top = h - s / 2, left = s / 4 + e, right = w - s / 4 - e;
    // Indexed by the button enum, so a moved enumerator needs the same change here and in the
    // portrait table. Purchase places are computed in the loop instead.
    const vx::Vec2 places[e_stop_unit + 1] = {
        {1.5f * s, top}, {s / 2, top}, {w - 1.5f * s, top}, {w - s / 2, top}, {w - s / 2, top},
        {left, h - 1.5f * t}, {right, h - 1.5f * t}, {left, h - 2.5f * t}, {right, h - 2.5f * t},
        {left, h - 3.5f * t}, {right, h - 3.5f * t}, {left, s / 2}, {right, s / 2}, {w / 2, h / 2},
        {1.5f * u, s / 2}, {2.5f * u, s / 2}, {3.5f * u, s / 2}, {4.5f * u, s / 2}, {5.5f * u, s / 2},
        {w - 1.5f * u, s / 2},
    };
    for (int i = 0; i < k_buttons_Q; ++i) {
        if (!m_buttons[i])
            continue;
        const int k = i - e_first_purchase;
        // Only the chosen side of the conditional is evaluated, so places is not read for a
        // purchase button, and k, negative for the others, goes unused.
        m_buttons[i]->set_position(is_purchase(i) ? vx::Vec2{2 * s + (k + 0.5f) * c, h - c / 2 - f} : places[i]);
    }
    m_button_size = {s, s};
    m_buy_button_size = {c, c};
    const int side = int(1.5f * s), band = int(c);
    gf_hand_window_margins_to_map(E_map_bar::e_play, band, band, side, side);
    // Scaling comes last because icons are placed from the button positions set above.
    f_scale_buttons(s, c);
}

void CGameScreen_Play::f_place_buttons_portrait(float w, float h)
{
    // The height limits W too: 900 by 1200 gives a = 225 but W = 200.
    const float a = w / 4, W = std::min(a, h / 6), e = 0.025f * W;
    const bool mirrored = EGGI::g_button_Twist_mode != 0;
    const float top = h - W / 2, left = W / 4 + e, right = w - W / 4 - e;
    // Columns of the top row, in units of a, for end turn, menu, eye and colour.
    const float row[4] = {mirrored ? 3.5f : 0.5f, mirrored ? 2.5f : 1.5f, mirrored ? 1.5f : 2.5f, mirrored ? 0.5f : 3.5f};
    const float auto_move_x = (mirrored ? 2.5f : 1.5f) * a, stop_x = (mirrored ? 1.5f : 2.5f) * a;
    // Three purchase squares go in the top row and four below it. They can overlap the menu, end
    // turn and eye buttons, which f_refresh_buttons_visibility hides in portrait while there is a
    // selection.
    const vx::Vec2 places[k_buttons_Q] = {
        {row[1] * a, top}, {row[0] * a, top}, {row[2] * a, top}, {row[3] * a, top}, {3.5f * a, top},
        {left, h - 2.5f * W}, {right, h - 2.5f * W}, {left, h - 3.5f * W}, {right, h - 3.5f * W},
        {left, h - 4.5f * W}, {right, h - 4.5f * W}, {left, W / 2}, {right, W / 2}, {w / 2, h / 2},
        {auto_move_x, W / 2}, {auto_move_x, W / 2}, {auto_move_x, W / 2}, {auto_move_x, W / 2}, {auto_move_x, W / 2},
        {stop_x, W / 2},
        {0.5f * W, top}, {1.5f * W, top}, {2.5f * W, top},
        {0.5f * W, h - 1.5f * W}, {1.5f * W, h - 1.5f * W}, {2.5f * W, h - 1.5f * W}, {3.5f * W, h - 1.5f * W},
    };
    for (int i = 0; i < k_buttons_Q; ++i)
        if (m_buttons[i])
            m_buttons[i]->set_position(places[i]);
    m_button_size = {W, W};
    m_buy_button_size = {W, W};
    const int margin = int(W);
    gf_hand_window_margins_to_map(E_map_bar::e_play, margin, margin, margin, margin);
    f_scale_buttons(W, W);
}

void CGameScreen_Play::f_scale_buttons(float side, float buy_side)
{
    for (int i = 0; i < k_buttons_Q; ++i) {
        // The share button gets its scale from f_place_share_caption, which fits it to its text.
        if (i == e_share || !m_buttons[i])
            continue;
        vx::Button& button = *m_buttons[i];
        const float box_w = is_thin(i) ? side / 2 : is_purchase(i) ? buy_side : side;
        const float box_h = is_purchase(i) ? buy_side : side;
        const float k = gf_scale_button_into(button, box_w, box_h);
        if (!m_icons[i])
            continue;
        vx::Sprite& icon = *m_icons[i];
        vx::Vec2 place = button.position();
        if (is_purchase(i)) {
            place.x += (box_w - button.content_size().width * k * 0.55f) / 2 - 0.05f * box_w;
            gf_scale_icon_into(icon, box_w, box_h, 0.55f);
        } else {
            gf_scale_icon_into(icon, box_w, box_h);
        }
        icon.set_position(place);
    }
}

// Without force, the places and sizes of the last forced call stay and only a visibility refresh
// is requested. A square window counts as landscape, as in current_bar_state.
void CGameScreen_Play::f_refresh_buttons_pos_size(bool force)
{
    if (force) {
        const vx::Size window = vx::director().window_size();
        if (window.height <= window.width)
            f_place_buttons_landscape(window.width, window.height);
        else
            f_place_buttons_portrait(window.width, window.height);
    }
    m_bl_refresh_buttons_visibility__asked = 1;
}

void CGameScreen_Play::f_place_share_caption(float w, float h)
{
    const std::shared_ptr<vx::Button>& button = m_buttons[e_share];
    const std::shared_ptr<vx::Sprite>& icon = m_icons[e_share];
    if (!m_share_label || !button || !icon)
        return;
    const bool landscape = h <= w;
    // The fit leaves the label at a trial size, so the result is set before the caption is
    // measured.
    m_share_label->set_font_size(
        gf_get_systemFont_biggest_size_to_fit_into(m_share_label.get(), (landscape ? 0.4f : 0.5f) * w, h));
    const float lw = m_share_label->content_size().width, lh = m_share_label->content_size().height;
    const vx::Vec2 at = button->position();
    const vx::Size icon_size = icon->content_size();
    if (icon_size.width > 0 && icon_size.height > 0)
        icon->set_scale(std::min(2 * lh / icon_size.width, 2 * lh / icon_size.height));
    icon->set_position(at.x - lw / 2 - lh / 2, at.y);
    m_share_label->set_position(at.x + lh, at.y);
    // With no texture or no caption height, the button keeps its size and scale, and the divisions
    // below are not reached.
    const float g = button->normal_texture() ? button->normal_texture()->pixel_size().width / 3 : 0;
    if (g <= 0 || lh <= 0)
        return;
    // The size is in texture units and the scale turns it into lw + 4 * lh by 3 * lh. With lw =
    // 200, lh = 40 and g = 30, content of 270 by 90 is drawn 360 by 120.
    button->set_content_size({(lw + 4 * lh) / lh * g, 3 * g});
    button->set_scale(lh / g);
}

void CGameScreen_Play::f_place_label_pairs(float f1, float f2)
{
    // Tallest label of each size group. The pairs are measured before any is placed, so that one
    // group shares one spacing.
    float d1 = 0, d2 = 0;
    for (int k = 0; k < k_label_pairs_Q; ++k) {
        if (!m_labels_top[k] || !m_labels_bottom[k])
            continue;
        const float size = k < 2 ? f1 : f2;
        m_labels_top[k]->set_font_size(size);
        m_labels_bottom[k]->set_font_size(size);
        float& d = k < 2 ? d1 : d2;
        d = std::max({d, label_height(m_labels_top[k]), label_height(m_labels_bottom[k])});
    }
    auto place_pair = [this](int k, vx::Vec2 top, vx::Vec2 bottom) {
        if (m_labels_top[k] && m_labels_bottom[k]) {
            m_labels_top[k]->set_position(top);
            m_labels_bottom[k]->set_position(bottom);
        }
    };
    if (m_buttons[e_end_turn]) {
        const vx::Vec2 p = m_buttons[e_end_turn]->position();
        const vx::Vec2 under{p.x, p.y - m_button_size.height / 2};
        place_pair(0, under, under);
    }
    if (m_buttons[e_coin]) {
        const vx::Vec2 p = m_buttons[e_coin]->position();
        const float x = p.x + 0.375f * m_button_size.width;
        place_pair(1, {x, p.y + 0.52f * d1}, {x, p.y - 0.52f * d1});
    }
    for (int k = 2; k < k_label_pairs_Q; ++k) {
        // Pair k belongs to button 18 + k, so pair 2 goes with button 20; renumbering the purchase
        // buttons breaks this link.
        if (!m_buttons[18 + k])
            continue;
        const vx::Vec2 p = m_buttons[18 + k]->position();
        place_pair(k, {p.x, p.y + 0.52f * d2}, {p.x, p.y - 0.52f * d2});
    }
}

void CGameScreen_Play::f_refresh_buttons_texts_pos_size(bool force)
{
    // Has to come first: the font boxes, share caption and label pairs read the button sizes and
    // positions it sets.
    f_refresh_buttons_pos_size(force);
    const float f1 = fitted_size(m_label_fit_main, 0.75f * m_button_size.width, 0.4f * m_button_size.height);
    const float f2 = fitted_size(m_label_fit_buy, 0.4f * m_buy_button_size.width, 0.4f * m_buy_button_size.height);
    const vx::Size window = vx::director().window_size();
    f_place_share_caption(window.width, window.height);
    f_place_label_pairs(f1, f2);
}

void gf_refit_map_view_to_window()
{
    g_G_Screen_Map.f_centre_waiting_overlay();
    if (!gpSE)
        return;
    const vx::Size window = vx::director().window_size();
    g_G_Screen_Map.m_bl_layout_changed = 1;
    if (gpGI)
        gpGI->f_may_change_map_shown_orientation();
    else
        gpSE->reset__m_viewRect(0, 0, 1, 1);
    // The zoom limit follows the shorter window side: 180 for 900 by 1200.
    gpSE->m_zoom_max = std::min(window.width, window.height) / 5;
    gpSE->m_show_state = 1;
    gpSE->fixViewport();
}

void CGameScreen_Play::f_on_ScreenSizeChanged()
{
    --m_relayout_countdown;
    gf_refit_map_view_to_window();
    // Forced, since the places derive from the window size.
    f_refresh_buttons_texts_pos_size(true);
    m_bl_refresh_auto_move_button__asked = 1;
}

// Where the editor bar's buttons and labels stand, for a landscape or a portrait window.
#include "view/game_screen_edit.h"

#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/director.h"
#include "view/game_screen_play.h"
#include "view/game_screen_play_buttons.h"
#include "view/game_screen_play_links.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Stands in for a fitted size while no label exists to measure with.
constexpr float kDefault_font_size = 36;
constexpr float kBrush_icon_shrink = 0.8f;

// Places buttons in a row: the first at x0, then one step further each.
void place_row(const std::array<std::shared_ptr<vx::Button>, CGameScreen_Edit::k_buttons_Q>& buttons,
               std::initializer_list<int> indices, float x0, float step, float y)
{
    // x advances even past a missing button, so the buttons after a gap keep their columns.
    float x = x0;
    for (int i : indices) {
        if (buttons[i])
            buttons[i]->set_position(x, y);
        x += step;
    }
}

float fitted_size(const std::shared_ptr<vx::Label>& label, float box_w, float box_h)
{
    return label ? gf_get_systemFont_biggest_size_to_fit_into(label.get(), box_w, box_h) : kDefault_font_size;
}

// Leaves the label alone when the size differs by 0.01 or less, so a layout pass that changes
// nothing does not set the font again.
void set_font_size_if_changed(const std::shared_ptr<vx::Label>& label, float size)
{
    if (label && std::fabs(label->font_size() - size) > 0.01f)
        label->set_font_size(size);
}

float height_of(const std::shared_ptr<vx::Label>& label) { return label ? label->content_size().height : 0; }

// The cells of a landscape layout: s for a button, c for a brush and for the bands above and below the map.
struct CLandscape_cells
{
    // The smaller of a tenth of the width and a fifth of the height, so ten buttons fit in one
    // row.
    float s;
    // A seventh of the width that remains beside three buttons; it is at least s, because w is at
    // least 10 * s.
    float c;
};
CLandscape_cells landscape_cells(float w, float h)
{
    // A window of 1000 x 600 gives s = min(100, 120) = 100 and c = 700 / 7 = 100. One of 1200 x
    // 500 also gives s = 100, but c = 900 / 7, about 128.6.
    const float s = std::min(w / 10, h / 5);
    return {s, (w - 3 * s) / 7};
}
// The cell of a portrait layout: a button, a brush and the margin around the map.
float portrait_cell(float w, float h) { return std::min(w / 5, h / 6); }
// How far below the window's top an open palette ends, in cells: its lowest row stands 1.5 cells
// down in landscape and 4 cells down in portrait.
constexpr float kLandscape_palette_end = 2;
// The lowest palette row is centred 4 cells down and reaches half a cell further. Moving the rows
// in f_place_portrait means changing this number too.
constexpr float kPortrait_palette_end = 4.5f;

} // namespace

// A square window counts as landscape, the same choice f_refresh_buttons_pos_size makes, so the
// map margins and the button places agree.
bool CGameScreen_Edit::f_is_landscape() const
{
    const vx::Size window = vx::director().window_size();
    return window.height <= window.width;
}

// Heights are measured from the window's bottom, so the top row lies at h - s / 2. The two
// palettes share their places, which works because opening one closes the other. The sizes are
// stored before the scaling at the end, and the icons then take their places from the buttons.
void CGameScreen_Edit::f_place_landscape(float w, float h)
{
    const auto [s, c] = landscape_cells(w, h);
    // The side buttons are s / 2 wide, so a centre at s / 4 + e leaves a gap of e to the window's
    // edge.
    const float t = h / 5, e = 0.025f * s;
    const float row1 = h - s / 2, row2 = h - 1.5f * s, left = s / 4 + e, right = w - s / 4 - e;
    place_row(m_buttons, {e_move, e_menu, e_terrain_group, e_object_group}, 0.5f * s, s, row1);
    place_row(m_buttons, {e_money}, 9.5f * s, s, row1);
    // The five brushes take columns 4.5 to 8.5, between the four buttons on the left (0.5 to 3.5)
    // and the money button at 9.5.
    place_row(m_buttons, {24, 29, 30, 31, 32}, 4.5f * s, s, row1);
    place_row(m_buttons, {26, 27, 28, 25, 33, 34, 35, 36}, 1.5f * s, s, row2);
    place_row(m_buttons, {12, 14, 15, 16, 17}, 4.5f * s, s, row1);
    place_row(m_buttons, {22, 23, 13, 18, 19, 20, 21}, 2.5f * s, s, row2);
    place_row(m_buttons, {e_zoom_out}, left, 0, h - 1.5f * t);
    place_row(m_buttons, {e_zoom_in}, right, 0, h - 1.5f * t);
    place_row(m_buttons, {e_pre_province}, left, 0, h - 3.5f * t);
    place_row(m_buttons, {e_nxt_province}, right, 0, h - 3.5f * t);
    place_row(m_buttons, {e_undo}, left, 0, s / 2);
    place_row(m_buttons, {e_redo}, right, 0, s / 2);
    place_row(m_buttons, {e_share}, w / 2, 0, h / 2);
    // The text layout reads these two sizes afterwards to fit its fonts.
    m_button_size = {s, s};
    m_buy_button_size = {c, c};
    f_hand_map_window();
    f_scale_buttons_and_icons(s, c);
}

// The top row spreads over the full width in steps of a, while palettes and side buttons use W,
// which a low window makes smaller. At 600 x 1000 both are 120; at 1000 x 1100 a is 200 and W
// about 183.
void CGameScreen_Edit::f_place_portrait(float w, float h)
{
    const float a = w / 5, W = portrait_cell(w, h), e = 0.025f * W;
    const float left = W / 4 + e, right = w - W / 4 - e;
    place_row(m_buttons, {e_move, e_menu, e_terrain_group, e_object_group, e_money}, 0.5f * a, a, h - W / 2);
    // The first palette row is centred two cells down, which leaves half a cell free below the top
    // row.
    place_row(m_buttons, {24, 29, 30, 31, 32}, 0.5f * W, W, h - 2 * W);
    place_row(m_buttons, {25, 33, 34, 35, 36}, 0.5f * W, W, h - 3 * W);
    place_row(m_buttons, {26, 27, 28}, 0.5f * W, W, h - 4 * W);
    place_row(m_buttons, {12, 14, 15, 16, 17}, 0.5f * W, W, h - 2 * W);
    place_row(m_buttons, {13, 18, 19, 20, 21}, 0.5f * W, W, h - 3 * W);
    place_row(m_buttons, {22, 23}, 0.5f * W, W, h - 4 * W);
    // These places overlap the left and right palette columns; f_refresh_buttons_visibility hides
    // the zoom buttons while a palette is open in portrait.
    place_row(m_buttons, {e_zoom_out}, left, 0, h - 2.5f * W);
    place_row(m_buttons, {e_zoom_in}, right, 0, h - 2.5f * W);
    place_row(m_buttons, {e_pre_province}, left, 0, h - 4.5f * W);
    place_row(m_buttons, {e_nxt_province}, right, 0, h - 4.5f * W);
    place_row(m_buttons, {e_undo}, left, 0, W / 2);
    place_row(m_buttons, {e_redo}, right, 0, W / 2);
    place_row(m_buttons, {e_share}, w / 2, 0, h / 2);
    m_button_size = {W, W};
    m_buy_button_size = {W, W};
    f_hand_map_window();
    f_scale_buttons_and_icons(W, W);
}

// An open palette's rows lie above the map's window, so that no tile lies under a brush.
void CGameScreen_Edit::f_hand_map_window()
{
    const vx::Size window = vx::director().window_size();
    const float w = window.width, h = window.height;
    // The flags are read here, so a press that changes them has to do so before it calls this
    // method.
    const bool palette_open = m_bl_terrain_brushes_open || m_bl_object_brushes_open;
    if (f_is_landscape()) {
        const auto [s, c] = landscape_cells(w, h);
        const int side = int(1.5f * s), band = int(c);
        // In a very wide window the band is higher than the two palette rows, hence the larger of
        // the two. At 1200 x 500 the band is 128 and an open palette needs 200; at 2000 x 500 the
        // band is 242 and wins.
        const int top = palette_open ? std::max(band, int(kLandscape_palette_end * s)) : band;
        gf_hand_window_margins_to_map(E_map_bar::e_edit, top, band, side, side);
        return;
    }
    const float W = portrait_cell(w, h);
    const int margin = int(W);
    // At 600 x 1000 the cell is 120: the top margin is 120 with the palettes closed and 540 with
    // one open.
    const int top = palette_open ? int(kPortrait_palette_end * W) : margin;
    gf_hand_window_margins_to_map(E_map_bar::e_edit, top, margin, margin, margin);
}

// Runs after the buttons have been placed, because the icons copy the buttons' positions.
void CGameScreen_Edit::f_scale_buttons_and_icons(float side, float buy_side)
{
    for (int i = 0; i < k_buttons_Q; ++i) {
        if (i == e_share || !m_buttons[i])
            continue;
        // The range test needs the numbers from e_zoom_out to e_redo to form one run; a button
        // inserted between them would become half as wide.
        const bool side_button = i >= e_zoom_out && i <= e_redo;
        const bool object = i >= e_first_object;
        const float box_w = side_button ? side / 2 : object ? buy_side : side;
        const float box_h = object ? buy_side : side;
        gf_scale_button_into(*m_buttons[i], box_w, box_h);
        if (!m_icons[i])
            continue;
        const vx::Vec2 at = m_buttons[i]->position();
        // Object brushes after the first carry a count at their upper edge, so their icons are
        // smaller and sit a tenth of the box lower. The first one shows no count and keeps a
        // centred, full icon.
        if (i > e_first_object) {
            m_icons[i]->set_position(at.x, at.y - 0.1f * box_h);
            gf_scale_icon_into(*m_icons[i], box_w, box_h, 0.55f);
        } else {
            m_icons[i]->set_position(at);
            gf_scale_icon_into(*m_icons[i], box_w, box_h);
        }
    }
    // Comes after the loop, because it multiplies the scales that the loop has just set.
    f_dress_group_and_terrain_icons();
}

// Shows the chosen brushes on the two group buttons and turns the terrain pictures to the map's
// orientation. It shrinks relative to the present scale, so a second run without a new scaling
// pass would give 0.8 * 0.8 = 0.64.
void CGameScreen_Edit::f_dress_group_and_terrain_icons()
{
    // The stored number is the button index plus one; 0 becomes -1 here and fails the range check
    // below.
    const int object_index = g__ME.m_brush_unit_button - 1;
    if (m_icons[e_object_group] && object_index >= e_first_object && object_index <= e_last_object
        && m_icons[object_index]) {
        m_icons[e_object_group]->set_texture(m_icons[object_index]->texture());
        m_icons[e_object_group]->set_texture_rect(m_icons[object_index]->texture_rect());
    }
    // An owner beyond the last terrain brush is shown as the last one, which keeps the index
    // inside the terrain range.
    const int terrain_index = e_first_terrain + std::min<int>(g__ME.m_brush_owner, e_last_terrain - e_first_terrain);
    if (m_icons[e_terrain_group] && m_icons[terrain_index])
        m_icons[e_terrain_group]->set_texture(m_icons[terrain_index]->texture());

    const bool vertical = CMap::m_bl_tiles_vertically_straight;
    const char* const keep_picture = vertical ? "png/tile/full/cb_h.png" : "png/tile/full/cb_v.png";
    for (int i = e_first_terrain - 1; i <= e_last_terrain; ++i) {
        // The loop starts one early and uses that extra round for the group button, so it gets the
        // same turn and shrink as the brushes.
        const int index = i < e_first_terrain ? int(e_terrain_group) : i;
        const std::shared_ptr<vx::Sprite>& icon = m_icons[index];
        if (!icon)
            continue;
        if (vertical)
            icon->set_scale(icon->scale_x() * kBrush_icon_shrink);
        icon->set_rotation(vertical ? 90 : 0);
        // Owner 0 is the first terrain brush. Its picture depends on the orientation, so it
        // replaces the texture that the group icon copied above.
        const bool keep_brush = index == e_first_terrain || (index == e_terrain_group && g__ME.m_brush_owner == 0);
        if (keep_brush)
            icon->set_texture(keep_picture);
    }
    if (m_icons[e_object_group])
        m_icons[e_object_group]->set_scale(m_icons[e_object_group]->scale_x() * kBrush_icon_shrink);
}

// Without force the buttons stay where they are and just a visibility pass is asked for.
void CGameScreen_Edit::f_refresh_buttons_pos_size(bool force)
{
    if (force) {
        const vx::Size window = vx::director().window_size();
        if (window.height <= window.width)
            f_place_landscape(window.width, window.height);
        else
            f_place_portrait(window.width, window.height);
    }
    m_bl_refresh_buttons_visibility__asked = 1;
}

void CGameScreen_Edit::f_refresh_buttons_texts_pos_size(bool force)
{
    // Placement comes first, because the fonts below are fitted to the button sizes it stores.
    f_refresh_buttons_pos_size(force);
    // The box is less than half a button high, so that the money and the income fit above each
    // other: a button of 100 gives 75 x 40.
    const float f1 = fitted_size(m_label_fit_main, 0.75f * m_button_size.width, 0.4f * m_button_size.height);
    const float f2 = fitted_size(m_label_fit_buy, 0.4f * m_buy_button_size.width, 0.4f * m_buy_button_size.height);
    set_font_size_if_changed(m_labels[0], f1);
    set_font_size_if_changed(m_label_income, f1);
    // The tallest count label sets the line height for the whole group, so the counts stand level.
    float d2 = 0;
    for (int k = 1; k < k_labels_Q; ++k) {
        set_font_size_if_changed(m_labels[k], f2);
        d2 = std::max(d2, height_of(m_labels[k]));
    }
    const float d1 = std::max(height_of(m_labels[0]), height_of(m_label_income));
    // The money label has no height before its first text: lay out again on a later tick.
    if (d1 == 0)
        m_relayout_countdown = 2;
    if (m_buttons[e_money]) {
        const vx::Vec2 p = m_buttons[e_money]->position();
        // This is the right edge of the centred text box used for the fit: half of 0.75 is 0.375.
        const float x = p.x + 0.375f * m_button_size.width;
        if (m_labels[0])
            m_labels[0]->set_position(x, p.y + 0.52f * d1);
        if (m_label_income)
            m_label_income->set_position(x, p.y - 0.52f * d1);
    }
    for (int k = 1; k < k_labels_Q; ++k) {
        // Labels 1 to 10 go with the terrain brushes after the first, labels from 11 on with the
        // object brushes: label 12 belongs to e_first_object + 1.
        const std::shared_ptr<vx::Button>& button = m_buttons[k <= 10 ? e_first_terrain + k : e_first_object + k - 11];
        if (!m_labels[k] || !button)
            continue;
        const vx::Vec2 p = button->position();
        // Terrain counts stand at the button's centre, object counts just below its top edge. With
        // a button of 100 and d2 = 20 that is 50 - 19.8 = 30.2 above the centre.
        m_labels[k]->set_position(k <= 10 ? p : vx::Vec2{p.x, p.y + m_buy_button_size.height / 2 - 0.99f * d2});
    }
}

void CGameScreen_Edit::f_on_ScreenSizeChanged()
{
    // Counted down before the layout, so that a new request for 2 made during this pass keeps its
    // full count.
    --m_relayout_countdown;
    gf_refit_map_view_to_window();
    f_refresh_buttons_texts_pos_size(true);
    g_G_Screen_Play.m_bl_refresh_auto_move_button__asked = 1;
}

/*
 * Mirrors the view settings, the icon and twist modes and the play bar's theme as rows whose
 * changes take effect at once. On every entry load_values turns the settings into row values;
 * f_dialog_data__update_text sends the rows back through apply_row, not just the changed one, and
 * then refreshes the play bar. Slider rows hold twice their setting, so load_values and apply_row
 * must stay each other's inverse. Changes live in the shared settings until Close has them saved.
 */
#include "dialogs/game_screen_view_panel.h"

#include "common/screens.h"
#include "core/pending_input.h"
#include "dialogs/row_caption.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "dialogs/hint_press_check.h"
#include "core/shown_message.h"
#include "view/game_screen_globals.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/view_settings.h"

namespace {

constexpr int kEye = 319, kSpeed = 330, kBounce = 322, kSea_changes = 323, kSea_0 = 324, kSea_1 = 472;
constexpr int kTwist = 325, kZoom_b = 326, kNext_unit_b = 327, kNext_province_b = 328, kAuto_move_b = 329;
constexpr int kTheme = 331;
// The icon slider's caption for value v is text kEye_captions - v/2.
constexpr int kEye_captions = 321;
constexpr unsigned char kDimmed = 50, kBright = 255;

struct CSlider_limit
{
    int text_nr;
    int max_percent;
};
// The limits are on the doubled scale: a maximum of 4 means a highest icon mode of 2, 12 a highest
// speed index of 6 and 14 a highest theme of 7. The sea's 512 would halve to 256, which sea_value
// holds down to 255.
constexpr CSlider_limit kSlider_limits[] = {{kEye, 4}, {kSpeed, 12}, {kSea_0, 512}, {kSea_1, 512}, {kTheme, 14}};

CVisual_settings& visual() { return g_G_Screen_Play.m_visual_settings; }

// The check-box rows that mirror one visual setting each.
int* switch_of(int text_nr)
{
    // load_values reads through the returned pointer and apply_row writes through it, so a further
    // check box that mirrors an int setting needs, besides its row in f_init, only a case here.
    switch (text_nr) {
    case kBounce:
        return &visual().m_bl_units_bounce;
    case kSea_changes:
        return &visual().m_bl_sea_changes;
    case kZoom_b:
        return &visual().m_bl_show_zoom_b;
    case kNext_unit_b:
        return &visual().m_bl_show_nxt_u_b;
    case kNext_province_b:
        return &visual().m_bl_show_nxt_p_b;
    case kAuto_move_b:
        return &visual().m_bl_show_auto_move_b;
    default:
        return nullptr;
    }
}

// A sea slider's value as a colour value: half the percent, 255 at the slider's end.
int sea_value(int value) { return value > 511 ? 255 : value / 2; }

} // namespace

void C_Game_screen_view__Panel::f_init(int screen_nr)
{
    m_screen_nr = screen_nr;
    if (m_root_node)
        return;
    m_image_background.clear();
    m_image_frame = "png/dialogs/panel/pa_cartoon.png";
    m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
    m_image_button = "png/dialogs/btn/bmsu_blue.png";
    m_image_button_selected = "png/dialogs/btn/bmss_blue.png";
    m_title.clear();
    m_bl_layout_labels = 1;
    using namespace E_WIDGET_KIND;
    // m_widget_ids and m_row_kinds pair up by index. The order counts too: kSea_changes must stand
    // before kSea_0 and kSea_1, because the rows are applied in this order and the sea rows read
    // the switch that was just stored.
    m_widget_ids = {318, kEye, kSpeed, kBounce, kSea_changes, kSea_0, kSea_1, 332,
                    kTwist, kZoom_b, kNext_unit_b, kNext_province_b, kAuto_move_b, kTheme, k_close_id};
    m_row_kinds = {e_label,     e_slider,    e_slider,    e_check_box, e_check_box, e_slider, e_slider, e_label,
                   e_check_box, e_check_box, e_check_box, e_check_box, e_check_box, e_slider, e_button};
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_Game_screen_view__Panel::f_on_ScreenSizeChanged()
{
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    show_eye_caption();
    f_dialog_data__update_bubbles(false, false);
    // The radius is stored squared: 4 * unit * unit is a reach of two units, so a unit of 10 gives
    // 400 for a reach of 20.
    m_bubble_touch_radius_sq = 4 * m_unit * m_unit;
}

// Doubles the settings for the sliders where apply_row halves them: a sea colour of 255 loads as
// 510, and sea_value gives 255 again. The twist box is ticked when its mode is 0. Labels and the
// button keep the value 0.
void C_Game_screen_view__Panel::load_values()
{
    m_value_need_a.assign(m_widget_ids.size(), 0);
    m_difference_bits.assign(m_widget_ids.size(), false);
    for (std::size_t row = 0; row < m_widget_ids.size(); ++row) {
        const int text_nr = m_widget_ids[row];
        int& value = m_value_need_a[row];
        if (int* setting = switch_of(text_nr))
            value = *setting;
        else if (text_nr == kEye)
            value = 2 * EGGI::g_button_icon_EYE_mode;
        else if (text_nr == kSpeed)
            value = 2 * visual().m_unit_movement_speed_idx;
        else if (text_nr == kSea_0)
            value = 2 * visual().m_sea_0;
        else if (text_nr == kSea_1)
            value = 2 * visual().m_sea_1;
        else if (text_nr == kTwist)
            value = EGGI::g_button_Twist_mode == 0;
        else if (text_nr == kTheme)
            value = 2 * g_G_Screen_Play.m_button_theme;
    }
}

void C_Game_screen_view__Panel::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    m_image_frame = "png/dialogs/panel/pa_cartoon.png";
    m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
    load_values();
    m_disabled_until_ms = 0;
    f_set_enable(true);
    f_dialog_data__get__check_limitations__and__set__wrapper(false, true, false);
    f_on_ScreenSizeChanged();
    f_dialog_data__update_bubbles(true, true);
}

void C_Game_screen_view__Panel::f_dialog_data__limits_and_game_data(bool /*authoritative*/)
{
    for (const CSlider_limit& limit : kSlider_limits) {
        const auto it = m_row_of_text_nr.find(limit.text_nr);
        if (it != m_row_of_text_nr.end() && std::size_t(it->second) < m_slider_max_new.size())
            m_slider_max_new[std::size_t(it->second)] = limit.max_percent;
    }
}

// The layout captions a row by its own text; the icon row shows the text of its mode instead.
void C_Game_screen_view__Panel::show_eye_caption()
{
    const int row = row_of(kEye);
    if (row < 0 || std::size_t(row) >= m_row_texts.size() || m_row_texts[std::size_t(row)].empty())
        return;
    if (auto caption = std::dynamic_pointer_cast<C_row_caption>(f_row_widget(std::size_t(row))))
        caption->set_text(m_row_texts[std::size_t(row)]);
}

void C_Game_screen_view__Panel::show_sea_row(std::size_t row, bool sea_changes)
{
    // Dimming leaves the row values untouched, so the same two sea colours are there when the
    // changing sea is switched off.
    const unsigned char opacity = sea_changes ? kDimmed : kBright;
    if (std::shared_ptr<vx::Widget> caption = f_row_widget(row))
        caption->set_opacity(opacity);
    if (row < m_sliders.size() && m_sliders[row]) {
        m_sliders[row]->set_opacity(opacity);
        m_sliders[row]->set_enabled(!sea_changes);
    }
}

void C_Game_screen_view__Panel::apply_row(std::size_t row)
{
    const int text_nr = m_widget_ids[row];
    const int value = m_value_need_a[row];
    if (int* setting = switch_of(text_nr)) {
        *setting = value;
    } else if (text_nr == kEye) {
        EGGI::g_button_icon_EYE_mode = value / 2;
        // The captions count down from 321: slider value 0 gives text 321, value 2 gives 320 and
        // value 4 gives 319. Integer halving lets an odd value share the mode below it, so 3 also
        // gives mode 1.
        f_replace_widget_text(kEye, mLE.getText(kEye_captions - value / 2, false), false);
        show_eye_caption();
        g_G_Screen_Play.m_bl_refresh_buttons_visibility__asked = 1;
    } else if (text_nr == kSea_0 || text_nr == kSea_1) {
        (text_nr == kSea_0 ? visual().m_sea_0 : visual().m_sea_1) = sea_value(value);
        show_sea_row(row, visual().m_bl_sea_changes != 0);
    } else if (text_nr == kTwist) {
        EGGI::g_button_Twist_mode = value == 0 ? 1 : 0;
    } else if (text_nr == kSpeed) {
        visual().m_unit_movement_speed_idx = value / 2;
        gf_aplay_Unit_movement_speed();
    } else if (text_nr == kTheme) {
        g_G_Screen_Play.m_button_theme = value / 2;
    }
}

void C_Game_screen_view__Panel::f_dialog_data__update_text()
{
    // Remembered before the rows are applied, since apply_row overwrites the setting; only a
    // change from on to off asks for the bounce restart below.
    const bool bounced = visual().m_bl_units_bounce != 0;
    const std::size_t rows = std::min(m_widget_ids.size(), m_value_need_a.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const int kind = row < m_row_kinds.size() ? m_row_kinds[row] : 0;
        const bool applies = kind == E_WIDGET_KIND::e_label || kind == E_WIDGET_KIND::e_check_box
                             || kind == E_WIDGET_KIND::e_slider;
        // Buttons drop out here; labels pass, but no branch of apply_row takes them.
        if (gf_is_widget_id(m_widget_ids[row]) && f_row_widget(row) && applies)
            apply_row(row);
    }
    f_dialog_data__update_bubbles(false, false);
    if (bounced && visual().m_bl_units_bounce == 0)
        g_G_Screen_Map.m_bl_restart_bounce_asked = 1;
    refresh_play_bar();
}

void C_Game_screen_view__Panel::refresh_play_bar()
{
    CGameScreen_Play& bar = g_G_Screen_Play;
    bar.m_bl_refresh_auto_move_button__asked = 1;
    bar.m_bl_refresh_buttons_visibility__asked = 1;
    bar.f_refresh_buttons_pos_size(true);
    // The buttons are built anew only when the wanted theme differs from the built one, and then
    // need their visibility and places set again.
    if (bar.m_button_theme != bar.m_button_theme_built) {
        bar.f_init2();
        bar.f_refresh_buttons_visibility(true);
        bar.f_refresh_buttons_pos_size(false);
    }
}

void C_Game_screen_view__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    if (gf_Msg_shown())
        gf_hide_and_clean_error_msg(6, true);
    // Cleared before the checks, so an ignored press leaves no earlier widget number behind.
    g_last_widget_pressed = 0;
    if (!sender || g_Scene_now != kView_screen)
        return;
    // A widget missing from the map becomes id 0, which the hint check treats as a press of no
    // known widget.
    const auto it = m_text_nr_of_widget.find(std::static_pointer_cast<vx::Widget>(sender->shared_from_this()));
    const int id = it == m_text_nr_of_widget.end() ? 0 : it->second;
    gf_hint_check_on_widget_press(id);
    if (id == k_close_id) {
        gf_save_view_settings();
        g_Scene_now = kMap_screen;
    }
}

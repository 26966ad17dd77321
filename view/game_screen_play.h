#pragma once
// The play screen's button bar: 27 buttons with their icons, the value labels beside some of them,
// the purchase buttons, the colour themes, and the view settings of the game screen. Presses are
// not handled here: the panel base stores the pressed button as the one pending press and the
// shell's navigation table acts on it.
#include "view/game_screen_globals.h"
#include "core/bar_requests.h"
#include "core/game_step_changes.h"
#include "view/my_node_panel.h"
#include "platform/engine/label.h"

#include <array>
#include <memory>
#include <vector>

// What an automatic-move kind has to do; the play bar's copy also knows the buttons switched off.
namespace E_auto_move_units__type__Value {
enum E_auto_move_units__type__Value : int {
    e_none = 0,         // not yet worked out
    e_out_of_time = 1,  // the last attempt ran out of time
    e_something = 2,    // the kind has something to do
    e_nothing = 3,      // the kind has nothing to do
    e_switched_off = 4, // the buttons are off in the visual settings
};
}

// A normal and a selected picture of a button.
struct CButton_image_pair
{
    const char* m_normal;
    const char* m_selected;
};

// The visual settings block of the game screen, in its stored order.
struct CVisual_settings
{
    int m_unit_movement_speed_idx = CGame_Step_Changes::k_first_unit_movement_speed; // into the speeds
    int m_bl_units_bounce = 1;
    int m_bl_sea_changes = 1; // the sea's colour pulses
    int m_sea_0 = 0;          // sea colour values 0 to 255, used while the sea does not pulse
    int m_sea_1 = 0;
    int m_bl_show_zoom_b = 1;
    int m_bl_show_nxt_u_b = 1;
    int m_bl_show_nxt_p_b = 1;
    int m_bl_show_auto_move_b = 1; // the stop-unit button
};

class CGameScreen_Play : public CmyNodePanel
{
public:
    static constexpr int k_buttons_Q = 27;
    static constexpr int k_label_pairs_Q = 9;
    static constexpr int k_themes_Q = 8;
    static constexpr int k_speeds_Q = CGame_Step_Changes::k_unit_movement_speeds_Q;
    // Indices of the buttons the code names.
    enum E_button : int {
        e_menu = 0, e_end_turn = 1, e_eye = 2, e_colour = 3, e_coin = 4,
        e_zoom_out = 5, e_zoom_in = 6, e_pre_unit = 7, e_nxt_unit = 8, e_pre_province = 9,
        e_nxt_province = 10, e_undo = 11, e_redo = 12, e_share = 13, e_auto_move_1 = 14,
        e_auto_move_5 = 18, e_stop_unit = 19, e_first_purchase = 20, e_last_purchase = 26
    };

    CGameScreen_Play();
    ~CGameScreen_Play() override;

    // Builds the buttons for the wanted theme (the icons too when the plain theme is entered or
    // left) and makes the labels anew. Does nothing without the main scene or while the wanted
    // theme is the built one.
    void f_init2();
    // With force, places and scales every button for the window and hands the map its part of
    // the window; forced or not, asks for a visibility refresh.
    void f_refresh_buttons_pos_size(bool force);
    // The layout, then the font sizes and positions of the labels and the share caption.
    void f_refresh_buttons_texts_pos_size(bool force);
    // Decides which buttons are shown and which purchase buttons are bright; with apply clear,
    // nothing is shown or hidden.
    void f_refresh_buttons_visibility(bool apply);
    void f_on_ScreenSizeChanged() override;

    // Button number of the purchase button of a unit type; 0 for a type that has none.
    int f_get_button_id_from_unit(int unit_type) const;
    // Unit type bought by button number `button_nr`; 0 for any other button.
    int f_get_unit_from_button(int button_nr) const;

    // The colour button's press: the next theme (7 wraps to 0) and a rebuild.
    void f_switch_to_next_theme();
    // The online turn's time left as minutes and seconds; a negative value empties it.
    void f_show_time_left(int seconds);
    // Button number (index + 1) of one of this bar's buttons; 0 for any other widget.
    int f_button_nr_of(const vx::Widget* widget) const;

    int m_share_button_nr = 14;
    int m_button_theme_built = 0;
    int m_button_theme = 1;
    // Ordinary button pairs of themes 0 to 7, then thin button pairs of themes 0 to 7.
    std::array<CButton_image_pair, 2 * k_themes_Q> m_button_images;
    vx::Size m_button_size;
    vx::Size m_buy_button_size;
    std::array<std::shared_ptr<vx::Sprite>, k_buttons_Q> m_icons;
    std::array<std::shared_ptr<vx::Button>, k_buttons_Q> m_buttons;
    vx::NodePtr m_buttons_node;
    // By button number (index + 1).
    unsigned char m_bl_button_shown[k_buttons_Q + 1] = {};
    unsigned char m_bl_button_bright[k_buttons_Q + 1] = {};
    std::array<std::shared_ptr<vx::Label>, k_label_pairs_Q> m_labels_top;
    std::array<std::shared_ptr<vx::Label>, k_label_pairs_Q> m_labels_bottom;
    std::shared_ptr<vx::Label> m_label_fit_buy;
    std::shared_ptr<vx::Label> m_label_fit_main;
    std::shared_ptr<vx::Label> m_share_label;
    CVisual_settings m_visual_settings;
    std::vector<E_auto_move_units__type__Value::E_auto_move_units__type__Value> m_auto_move_buttons_state;
    unsigned char m_bl_auto_move_landscape = 0;
    // Requests to the main tick; the two the core raises too live in the core.
    unsigned char m_bl_refresh_auto_move_button__asked = 0;
    unsigned char& m_bl_refresh_selected_tile_info__asked = g_bar_requests.m_bl_play_tile_info__asked;
    unsigned char& m_bl_refresh_buttons_visibility__asked = g_bar_requests.m_bl_play_buttons_visibility__asked;

private:
    void f_make_root_nodes();
    void f_make_icons();
    void f_make_buttons();
    void f_make_labels();
    void f_place_buttons_landscape(float w, float h);
    void f_place_buttons_portrait(float w, float h);
    void f_scale_buttons(float side, float buy_side);
    void f_place_share_caption(float w, float h);
    void f_place_label_pairs(float f1, float f2);
    void f_refresh_purchase_buttons(bool apply);
    void f_refresh_eye_icon();
    void f_apply_shown(int index, bool shown);
};

extern CGameScreen_Play g_G_Screen_Play;

// The largest system-font size at which the label's text fits strictly inside the box; 0
// without a label. Leaves the label at the last size tried.
float gf_get_systemFont_biggest_size_to_fit_into(vx::Label* label, float max_width, float max_height);

// Applies the unit movement speed setting to the controller's animation timing.
void gf_aplay_Unit_movement_speed();

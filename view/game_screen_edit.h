#pragma once
// The map editor's button bar: the editor menu, the switch between moving and painting the map,
// the province money button, the two brush groups with their twelve terrain and thirteen object
// brushes and count labels, zoom, previous and next province, and undo and redo of painting.
// Choosing a brush only records it in the editor state; presses reach the bar through the
// shell's navigation table.
#include "core/bar_requests.h"
#include "view/my_node_panel.h"
#include "platform/engine/label.h"

#include <array>
#include <memory>

class CGameScreen_Edit : public CmyNodePanel
{
public:
    static constexpr int k_buttons_Q = 37;
    static constexpr int k_labels_Q = 24;
    enum E_button : int {
        e_menu = 0, e_move = 1, e_money = 2, e_terrain_group = 3, e_object_group = 4, e_zoom_out = 5,
        e_zoom_in = 6, e_pre_province = 7, e_nxt_province = 8, e_undo = 9, e_redo = 10, e_share = 11,
        e_first_terrain = 12, e_last_terrain = 23, e_first_object = 24, e_last_object = 36
    };

    CGameScreen_Edit() = default;
    ~CGameScreen_Edit() override = default;

    // Builds the bar once the main scene exists, for the play bar's theme.
    void f_init2();
    void f_refresh_buttons_pos_size(bool force);
    void f_refresh_buttons_texts_pos_size(bool force);
    void f_refresh_buttons_visibility(bool apply);
    // Chooses the money button's look; while painting, also clears the selection.
    void f_refresh_Create_button();
    void f_on_ScreenSizeChanged() override;

    int f_get_button_id_from_unit(int unit_type) const;
    int f_get_unit_from_button(int button_nr) const;
    // Sets g_last_widget_pressed to 0 and does nothing else.
    void menuButtonCallback__react(vx::Widget* widget);

    // Presses that change the editor state (the navigation table calls them).
    void f_press_move();
    void f_press_terrain_group();
    void f_press_object_group();
    // Button index 12 to 23.
    void f_press_terrain_brush(int index);
    // Button index 24 to 36.
    void f_press_object_brush(int index);
    // Index of one of this bar's buttons; -1 for any other widget.
    int f_button_index_of(const vx::Widget* widget) const;

    int m_share_button_nr = 12;
    unsigned char m_bl_terrain_brushes_open = 0;
    unsigned char m_bl_object_brushes_open = 0;
    int m_button_theme_built = -1;
    vx::Size m_button_size;
    vx::Size m_buy_button_size;
    std::array<std::shared_ptr<vx::Sprite>, k_buttons_Q> m_icons;
    std::array<std::shared_ptr<vx::Button>, k_buttons_Q> m_buttons;
    vx::NodePtr m_buttons_node;
    unsigned char m_bl_share_shown = 0;
    std::array<std::shared_ptr<vx::Label>, k_labels_Q> m_labels;
    std::shared_ptr<vx::Label> m_label_income;
    std::shared_ptr<vx::Label> m_label_fit_buy;
    std::shared_ptr<vx::Label> m_label_fit_main;
    std::array<int, k_labels_Q> m_label_values{};
    unsigned char m_bl_refresh_selected_tile_info__asked = 0;
    // Raised by the core too: the flag lives in the core.
    unsigned char& m_bl_refresh_buttons_visibility__asked = g_bar_requests.m_bl_edit_buttons_visibility__asked;

private:
    void f_make_icons_and_buttons();
    void f_make_labels();
    void f_place_landscape(float w, float h);
    void f_place_portrait(float w, float h);
    void f_hand_map_window();
    void f_scale_buttons_and_icons(float side, float buy_side);
    void f_dress_group_and_terrain_icons();
    void f_refresh_count_labels();
    void f_close_groups_after_brush_press(bool keep_terrain_open, bool keep_object_open);
    bool f_is_landscape() const;
};

extern CGameScreen_Edit g_G_Screen_Edit;

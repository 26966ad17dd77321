#pragma once
// The paged map list (screen 25): local maps to play or edit and delete, the library's maps, its
// campaign, or the statistics of my uploaded maps, as the map selection record's modes choose.
// Fifty row widgets are made once and reused for every page; a narrow page slider at the left
// edge and two arrow buttons turn the pages; a tap selects a row.
#include "browser/paged_list_panel.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/label.h"

#include <cstdint>
#include <string>
#include <vector>

class C_Map_file_select_delete__Panel : public C_paged_list_panel
{
public:
    C_Map_file_select_delete__Panel() : C_paged_list_panel(1) {}
    static constexpr int k_screen = 25;
    static constexpr int k_row_widgets = 50;
    static constexpr int k_first_x_button = 501;

    void f_init(int screen_nr) override;
    void f_onTimer() override;
    void f_dialog_data__SET__first_show() override;
    void f_zoom_out_max() override;
    void f_dialog_data__GET() override {}
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool, bool, bool) override
    {
        m_bl_data_busy = 1;
        return false;
    }
    void f_dialog_data__update_bubbles(bool, bool) override {}
    void f_dialog_data__SET() override {}
    void f_dialog_data__update_text() override {}
    void menuButtonCallback__react(vx::Widget* sender) override;

    // The reaction to the press of widget `id`.
    void f_react_to_press(int id);
    // A tap on the list at `point`, window pixels with y from the bottom.
    void f_select_some_row(vx::Vec2 point);
    void f_refresh_rows_after_tap() override;
    void f_rezoom_scroll_view();
    void f_refresh_enabled_buttons();
    void f_refresh_Server_maps_names_transparency();
    void f_refresh_list();
    void f_refresh_total_current_page();
    void f_on_ScreenSizeChanged__recount_screen_widget_sizes() override;
    void f_cancel_pressed();
    void scrollEvent(vx::ScrollEvent event);

    // The number of entries the list shows now (0 for a library list being rebuilt).
    int f_list_length() const;
    // Whether the library list can be read: a server mode and no rebuild running.
    static bool f_server_list_available();
    // The list area in window pixels, y from the bottom.

    std::shared_ptr<vx::ClippingNode> m_clip_preview, m_clip_list;
    vx::NodePtr m_list_node;
    std::vector<std::shared_ptr<vx::Button>> m_x_buttons;
    std::vector<std::shared_ptr<vx::Label>> m_stat_labels, m_name_labels;
    std::vector<std::shared_ptr<vx::Sprite>> m_comment_icons;
    std::shared_ptr<vx::Sprite> m_list_bg, m_preview_bg, m_selection_sprite, m_preview_fake;
    int m_marked_q_shown = -1;
    float m_stat_col_w = 0;
    float m_name_x_stat = 0;
    int m_preview_mode = 0;
    // What buttons 258 and 259 last showed of the library's statistics toggles; 2 their
    // library-list captions, -1 nothing yet.
    int m_stat_new_shown = -1, m_stat_by_times_shown = -1;
    // The screen the ban screen returns to.

private:
    void make_row_widgets();
    void make_sprites();
    void publish_rows() const;
    void turn_page(int new_page);
    void flip_mark(int row);
    void delete_marked_files();
    void load_selected_map();
    void refresh_main_button();
    void refresh_library_buttons();
    void refresh_progress();
    void place_buttons(float W, float H);
    bool fit_names(float v);
    std::string row_caption_now(int id) const;
    void set_caption(int id, int text_nr);
    void show_widget(int id, bool shown);
    void enable_widget(int id, bool enabled, std::uint8_t disabled_opacity = 70);
    float list_zoom() const { return m_zoom * m_zoom_base; }
};

// The map list object of screen 25, when it exists.
C_Map_file_select_delete__Panel* gf_map_list_panel();

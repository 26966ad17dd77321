#pragma once
// The filter and order dialog of the map list (screen 26): the five sort keys with their arrows,
// the won and played filters, and the players and area ranges of the order record `g__LOW`.
// Slider moves reach the record only once the dialog's first text refresh has run; the settings
// are saved a few ticks after the last change.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <cstdint>
#include <string>

class C_Map_files_show_order__Panel : public CmyNodeScrollScalePanel
{
public:
    // Rows of m_widget_ids.
    static constexpr std::size_t k_first_key_row = 2, k_players_label_row = 9, k_players_bgn_row = 10,
                                 k_players_end_row = 11, k_area_label_row = 12, k_area_bgn_row = 13,
                                 k_area_end_row = 14;

    void f_init(int screen_nr) override;
    void f_on_ScreenSizeChanged() override;
    void f_onTimer() override;
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__GET() override;
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool apply, bool authoritative, bool mark) override;
    void f_dialog_data__update_bubbles(bool show, bool hide_all) override;
    void f_dialog_data__SET() override;
    void f_dialog_data__limits_and_game_data(bool authoritative) override;
    void f_dialog_data__update_text() override;
    void menuButtonCallback__react(vx::Widget* sender) override;
    // The back key: as Close.
    void f_cancel_pressed();

    // The text of sort key k's current option; empty for a key or option outside the tables.
    static std::string f_get_order_str(int k);
    // On the local list, a "for me" option on sort key 0 or 1 becomes option 0 of its group.
    // True when a key changed (a relayout is then asked).
    bool f_my_maps_fixer();

    int m_update_countdown = 0;
    std::int64_t m_first_show_ms = 0;
    unsigned char m_bl_values_live = 0;
    unsigned char m_bl_players_label_red = 0;
    unsigned char m_bl_area_label_red = 0;

private:
    void step_sort_key(int k);
    void swap_keys(int k, int other);
    void step_won_filter();
    void step_played_filter();
    void close_to_map_list();
    void place_key_arrows();
    void show_range_texts();
    void colour_range_labels();
    void colour_label(std::size_t row, bool red, unsigned char& red_now);
};

// The text of sort key k's widest option, so that its button keeps one width while stepping.
std::string gf_widest_order_option_text(int k);

#pragma once
// The new game dialog (screen 3, kept for the whole run): hardness, map size, players and bots,
// two start options and the first human's colour (online: a human's turn time limit). The game
// start, the later set-up dialogs and the online layer read its public fields.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <vector>

// The random source of the set-up dialogs (default hardness, colour shift); tests replace it.
extern int (*g_p_setup_rand)();

class C_Start_new_game__Panel : public CmyNodeScrollScalePanel
{
public:
    // Row indexes.
    enum E_row : std::size_t {
        e_title, e_hardness, e_map_size, e_players, e_bots, e_one_province, e_vorm, e_colour,
        e_start, e_ok, e_cancel, e_rows_Q
    };

    // The first dialog made gives the core the online turn's time limit.
    C_Start_new_game__Panel();
    void f_init(int screen_nr) override;
    void f_on_ScreenSizeChanged() override;
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__limits_and_game_data(bool authoritative) override;
    void f_dialog_data__update_text() override;
    void f_dialog_data__SET() override;
    // A received value stays within the maximum its limit gives; the bots' limit comes from the
    // received players value.
    int f_received_slider_max(std::size_t row) const override;
    bool f_received_row_is_sound(const std::vector<int>& values) const override;
    void menuButtonCallback__react(vx::Widget* sender) override;
    // The back key on screen 3.
    void f_cancel_pressed();

    // The default hardness value from the start and win counters of game types 2 to 4.
    static int f_default_hardness_value();

    int m_hardness_nr = 0;
    int m_map_w = 10, m_map_h = 10;
    int m_players_nr = 0;
    int m_bots_nr = 0;
    int m_bl_one_province = 0;
    int m_bl_vorm_rules = 0;
    int m_color_nr = 0;
    int m_time_limit_s = 0;
    std::vector<int> m_time_limit_choices = {10, 30, 60, 120, 180, 300, 600};
    int m_players_value_seen = -1;

private:
    int players_base() const;
    static int bots_max(int players_value) { return 2 * (players_value / 2) + 4; }
    int value_of(std::size_t row) const;
    void apply_limits();
    void refresh_row(std::size_t row);
    void show_row(std::size_t row, bool shown);
    void start_or_rules(int id);
};

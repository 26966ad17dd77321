#pragma once
// The allies dialog (screen 21): the players in the game grouped by alliance, a red line between
// alliances, arrows that move a player to the previous or next alliance, and the two ally rules.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <vector>

class C_Start_new_game__Panel__allies : public CmyNodeScrollScalePanel
{
public:
    void f_init(int screen_nr) override;
    void f_on_ScreenSizeChanged() override;
    void f_set_enable(bool enabled) override;
    void f_dialog_data__SET__first_show() override;
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool apply, bool authoritative,
                                                                  bool mark) override;
    void f_dialog_data__SET() override;
    void f_dialog_data__SET____m_value_need_a____from____game_data() override;
    void f_dialog_data__update_text() override;
    std::size_t f_value_count() const override { return std::size_t(m_n) + 3; }
    bool f_received_row_is_sound(const std::vector<int>& values) const override;
    int f_player_of_row(std::size_t row) const override;
    void menuButtonCallback__react(vx::Widget* sender) override;
    void f_cancel_pressed();

    // The player rows: players in the game by alliance 1..8, within one in players order.
    void f_update___m_allies_q();
    // Distinct alliance numbers 1..8 among the players in the game.
    static int f_get_allies_q();
    // The numbers of player b's allies as decimal digits in list order; 0 without allies.
    static int f_get_my_ally_ids_except_me(int b);
    // A row's arrows are offered while its player has an ally or more than two alliances exist.
    void f_refresh_arrow_buttons_enable();

    int f_players_count();

    std::vector<int> m_allies_rows;
    int m_allies_q = 0;
    int m_n = 0;

private:
    void write_values_to_game();
    void move_player(std::size_t row, int step);
    void show_separators_and_tiles();
    void enable_rule_boxes();
    bool alliances_as_the_dialog_gives(const std::vector<int>& values) const;
    bool is_player_row(std::size_t row) const { return row >= 1 && row <= std::size_t(m_n); }
};

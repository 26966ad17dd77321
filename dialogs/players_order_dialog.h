#pragma once
// The players order dialog (screen 20): one row per player in turn order with a difficulty
// slider and two arrows that move the player a place up or down. In the map editor it reorders
// the editor's players order instead of the player records.
#include "core/player_info.h"
#include "dialogs/my_node_scroll_scale_panel.h"

class C_Start_new_game__Panel__players_order : public CmyNodeScrollScalePanel
{
public:
    void f_init(int screen_nr) override;
    void f_on_ScreenSizeChanged() override;
    void f_dialog_data__SET__first_show() override;
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool apply, bool authoritative,
                                                                  bool mark) override;
    void f_dialog_data__SET() override;
    void f_dialog_data__update_text() override;
    std::size_t f_value_count() const override { return 2 * std::size_t(m_n); }
    bool f_values_follow_rows() const override { return false; }
    bool f_received_row_is_sound(const std::vector<int>& values) const override;
    int f_player_of_row(std::size_t row) const override;
    void menuButtonCallback__react(vx::Widget* sender) override;
    void f_cancel_pressed();

    // n: the new game dialog's players (2 without it); in the editor the players in the game,
    // written back into the new game dialog.
    int f_players_count();
    // The player index (0-based) of place k (1-based); -1 when the place has no player.
    int f_player_index_of_place(int k) const;

    // n as last taken.
    int m_n = 0;

private:
    void load_values_from_players();
    void rebuild_in_received_order(const std::vector<CPlayer_Info>& copy);
    void move_place(int k, int neighbour);
    void write_levels_or_push();
};

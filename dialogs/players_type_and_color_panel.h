#pragma once
// Screen 30, the map editor's players: one button per place of the editor's players order turns
// its player from bot into human or back, two arrows per place move colours between places.
#include "dialogs/my_node_scroll_scale_panel.h"

class C_Panel__Players_type_and_color : public CmyNodeScrollScalePanel
{
public:
    static constexpr int k_title_id = 94, k_first_place_id = 394, k_last_place_id = 401;
    static constexpr int k_first_up_arrow = 402, k_first_down_arrow = 410, k_last_arrow = 417;
    static constexpr int k_ok_id = 169;

    void f_init(int screen_nr) override;
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__GET() override;
    bool f_dialog_data__get__check_limitations__and__set__wrapper(bool apply, bool authoritative, bool mark) override;
    void f_dialog_data__SET() override;
    void f_dialog_data__update_bubbles(bool /*show*/, bool /*hide_all*/) override {}
    void f_dialog_data__update_text() override;
    int f_player_of_row(std::size_t row) const override;
    void menuButtonCallback__react(vx::Widget* sender) override;

    // The colour of place k's player goes past the places of players out of the game, one place
    // a step, until it meets a player in the game (up: step -1, down: +1, wrapping 1..8).
    // Nothing when no place holds a player in the game.
    static void f_walk_colour(int place, int step);
    // Player button of place k: its player turns human or bot, and the players are renamed.
    void f_toggle_human(int place);

private:
    int places_Q() const;
    void prepare_values();
    int pressed_id(vx::Widget* sender) const;
};

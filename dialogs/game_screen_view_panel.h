#pragma once
// The view of the game screen, over the map: icon mode, unit speed, bouncing, the sea's colour,
// the play bar's optional buttons, the end-turn side and the bar's colour theme. Every change
// applies at once; Close and the back key store the settings and return to the map.
#include "dialogs/my_node_scroll_scale_panel.h"

class C_Game_screen_view__Panel : public CmyNodeScrollScalePanel
{
public:
    static constexpr int k_close_id = 168;

    // Builds the dialog once.
    void f_init(int screen_nr) override;
    void f_on_ScreenSizeChanged() override;
    // Every entry: the values come from the view settings.
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__limits_and_game_data(bool authoritative) override;
    // Applies the values to the view settings and the play bar.
    void f_dialog_data__update_text() override;
    // Close stores the settings and returns to the map.
    void menuButtonCallback__react(vx::Widget* sender) override;

private:
    void load_values();
    void apply_row(std::size_t row);
    void show_eye_caption();
    void show_sea_row(std::size_t row, bool sea_changes);
    void refresh_play_bar();
};

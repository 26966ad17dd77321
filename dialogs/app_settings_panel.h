#pragma once
// The application settings: five check boxes for the application switches and Close. A tick
// changes only the dialog's values; closing writes the switches and stores them.
#include "dialogs/my_node_scroll_scale_panel.h"

class C_App_settings__Panel : public CmyNodeScrollScalePanel
{
public:
    // Rows 1 to 5 hold the five switches.
    static constexpr std::size_t k_first_switch_row = 1, k_switches_Q = 5;

    // Builds the dialog once; every call takes the server switch as it is now.
    void f_init(int screen_nr) override;
    void f_dialog_data__SET____m_value_need_a____from____game_data() override;
    // Shows the dialog's own values again without reading the switches, so a tick not yet
    // applied survives a layout (a resize or a turn of the window) until Close.
    void f_dialog_data__SET() override;
    void f_dialog_data__apply() override;
    // A tick of the check box the tutorial points at moves the tutorial on.
    void f_react_to_check_box(vx::CheckBox& sender) override;
};

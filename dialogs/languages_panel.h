#pragma once
// The languages menu: one button per language table, captioned with the language's own name,
// side by side as many as fit; the current language's button is green, the others blue.
#include "dialogs/my_node_scroll_scale_panel.h"

class C_Languages__Panel : public CmyNodeScrollScalePanel
{
public:
    // The widget id of the button of language index 0; the others follow in the tables' order.
    static constexpr int k_first_button_id = 333;

    // Builds the menu once, and on every call puts the own names and the colours in place.
    void f_init(int screen_nr) override;
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__GET() override {}
    void f_dialog_data__SET() override {}

private:
    void show_language_buttons();
};

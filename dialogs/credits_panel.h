#pragma once
// The credits: the translators' lines of every language, then Close.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <string>
#include <vector>

class C_Credits__Panel : public CmyNodeScrollScalePanel
{
public:
    // The widget id of the first line; the others follow.
    static constexpr int k_first_line_id = 363;

    void f_init(int screen_nr) override;
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__GET() override {}
    void f_dialog_data__SET() override {}

    // The shown lines: this language's own credit line, the English credit lines of every table
    // (empty ones left out) in byte order, then "Close".
    static std::vector<std::string> f_credit_lines();
};

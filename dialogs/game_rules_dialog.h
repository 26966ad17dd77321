#pragma once
// The game rules dialog (screen 31): the rule switches and the starting money of a province for
// the game being set up, or for the map open in the editor. Every change goes straight into the
// current rules.
#include "dialogs/my_node_scroll_scale_panel.h"

class C_Game_rules__Panel : public CmyNodeScrollScalePanel
{
public:
    static constexpr int k_money_id = 233;

    void f_init(int screen_nr) override;
    void f_on_ScreenSizeChanged() override;
    void f_dialog_data__SET__first_show() override;
    std::size_t f_value_count() const override { return 10; }
    void f_dialog_data__SET____m_value_need_a____from____game_data() override;
    void f_dialog_data__limits_and_game_data(bool authoritative) override;
    void f_dialog_data__update_text() override;
    void menuButtonCallback__react(vx::Widget* sender) override;
    // The back key during an online set-up.
    void f_cancel_pressed();

    // Shows the stored money in the money box (`box`, or the dialog's own when null) when the box
    // shows something else.
    void f_set_EditBox_text(vx::EditBox* box) override;
    // A text typed into the money box: an accepted number becomes the starting money.
    void f_user_changed_the_EditBox_text_so_get_it(int widget_id, vx::EditBox& box, const std::string& text) override;

private:
    int money_row() const;
    void give_capitals_the_money();
};


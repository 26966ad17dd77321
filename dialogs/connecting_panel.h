#pragma once
// The dialog of screen 22 while the online controller connects, waits for a partner and forms
// the room: what the device is doing, whether it is connected, the waiting time left, Cancel.
// When the controller falls back to idle the dialog ends the attempt and returns to the play menu.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <cstdint>
#include <string>

class NMPE2;

class C_Connecting__Panel : public CmyNodeScrollScalePanel
{
public:
    static constexpr int k_title_row = 211;
    static constexpr int k_status_row = 212;
    static constexpr int k_countdown_row = 213;
    static constexpr int k_cancel_row = 180;

    void f_init(int screen_nr) override;
    void f_dialog_data__SET__first_show() override;
    void f_dialog_data__GET() override {}
    void f_dialog_data__SET() override {}
    void f_onTimer() override;

    // "m:ss" of the time the controller has left in its state at `now_ms` (engine clock); states
    // 4 and 5, and a limit already passed, give "0:00".
    static std::string f_countdown_text(const NMPE2& controller, int64_t now_ms);

    std::string m_status_text_shown;
    std::string m_countdown_text_shown;

private:
    void show_if_changed(int text_nr, const std::string& text, std::string& shown);
};

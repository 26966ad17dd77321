// A set-up row arrives from another device during an online game's set-up: whatever its bytes,
// the dialog must either refuse it unchanged or show it, and never stay locked past its time.
#include "dialogs/my_node_scroll_scale_panel.h"
#include "online/online_game_players.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "shell/main_scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Rows 1 and 2 are the ones the target checks: byte 1 of a taken row must show in the check box,
// byte 2 in the slider.
class SetupDialog : public CmyNodeScrollScalePanel
{
public:
    void f_init(int screen_nr) override
    {
        m_image_button = "png/dialogs/btn/bmsu_purple.png";
        m_bl_title_row = 1;
        m_bl_layout_labels = 1;
        m_title = "Set-up";
        m_widget_ids = {1, 223, 200, 162};
        m_row_kinds = {1, 4, 5, 2};
        CmyNodeScrollScalePanel::f_init(screen_nr);
    }
    void f_dialog_data__limits_and_game_data(bool) override
    {
        if (m_slider_max_new.size() > 2)
            m_slider_max_new[2] = 10;
    }
    // Agrees with the maximum of 10 set above, so the check of received bytes and the slider share
    // one limit.
    int f_received_slider_max(std::size_t row) const override { return row == 2 ? 10 : 0; }
};

// Owns what the globals refer to: set_clock gets the clock's address and gp_this a raw pointer to
// the scene, so both must live as long as the dialog is used.
struct World {
    vx::FakeClock clock;
    std::shared_ptr<HelloWorld> scene = std::make_shared<HelloWorld>();
    SetupDialog dialog;

    World()
    {
        vx::set_clock(&clock);
        vx::director().set_window_size({1280, 720});
        gp_this = scene.get();
        g__md___online_game_players_Q = 2;
        dialog.f_init(31);
        dialog.f_dialog_data__SET__first_show();
        clock.advance(400);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once, so widget state and clock time carry over from one input to the next.
    static World world;
    SetupDialog& d = world.dialog;
    const std::vector<uint8_t> row(data, data + size);
    if (d.f_take_received_setup_row(row) != CmyNodeScrollScalePanel::E_received_row::taken)
        return 0;
    for (int i = 0; i < 3; ++i)
        d.f_onTimer();
    // The row may be indexed here only because it was taken; exactly 1 ticks the box.
    if (d.m_check_boxes[1]->selected() != (row[1] == 1) || d.m_sliders[2]->percent() != row[2])
        __builtin_trap();
    world.clock.advance(2001);
    d.f_onTimer();
    if (!d.m_bl_enabled_asked || d.m_disabled_until_ms != 0)
        __builtin_trap();
    world.clock.advance(400);
    return 0;
}

#pragma once
// The set-up dialogs over the real engine: entered as the screen switch enters them, presses
// handed to their reactions by the shell's same-screen tick, sliders dragged and boxes tapped.
#include "dialog_fixture.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/setup_dialog_common.h"
#include "online/nmpe2.h"
#include "platform/engine/input_dispatcher.h"
#include "online/story_wrapper.h"
#include "shell/game_start_steps.h"
#include "shell/screen_switch.h"
#include "common/app_globals.h"
#include "view/game_screen_map.h"

#include <cstdlib>
#include <memory>
#include <set>

class SetupDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        reset_set_up();
        g_e_create_load___Map_need_for_val = 2;
    }
    void TearDown() override
    {
        for (CmyNodePanel* dialog : owned_) {
            dialog->f_clean();
            delete dialog;
        }
        owned_.clear();
        for (CmyNodePanel*& screen : g_game_Screens)
            screen = nullptr;
        reset_set_up();
        DialogTest::TearDown();
    }

    static void reset_set_up()
    {
        delete gpGI;
        gpGI = nullptr;
        g_p_nmpe_2 = nullptr;
        g_new_game_asked_network = 0;
        g_e_create_load___Map_need_for_val = 0;
        g__ME = C_map_edit_wrapper();
        g_Game_Rules__current.f_data_reset();
        g_map_marks.m_colors_shift = 0;
        g_bl_call_new_window__first_show = 1;
        g_p_setup_rand = &std::rand;
    }

    // Makes and enters a screen's dialog as the screen switch does; the test owns it.
    template <typename Dialog>
    Dialog& open(int screen)
    {
        auto* dialog = new Dialog();
        owned_.insert(dialog);
        dialog->m_build_state = 1;
        enter(*dialog, screen);
        tick(*dialog, 2);
        return *dialog;
    }

    // A tap on a registered widget, then the shell's same-screen tick hands the press on.
    void press(int id)
    {
        const auto widget = gf_registered_widget(id);
        ASSERT_TRUE(widget) << "no widget " << id;
        tap_widget(*widget);
        gf_same_screen_dispatch();
    }

    // Scrolls the current dialog until a finger at `share_x` along `widget` reaches it, as a
    // player scrolls a row out from under the closing buttons.
    void bring_into_view(const vx::Widget& widget, float share_x = 0.5f)
    {
        auto* d = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
        // The bottom first, then down from the top: the last rows come out from under the fixed
        // rows in one tick.
        for (int step : {20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
            const vx::Vec2 p = window_point(widget, share_x);
            if (vx::widget_at(driver->scene(), {p.x, window_height() - p.y}).get() == &widget)
                return;
            if (!d || !d->m_scroll_view)
                return;
            d->m_scroll_view->jump_to_percent_vertical(float(step) * 5);
            tick(*d);
        }
    }

    // A finger on a slider where `percent` lies, lifted there.
    void drag(vx::Slider& slider, int percent)
    {
        const float max = float(std::max(slider.max_percent(), 1));
        const float share = std::clamp(float(percent) / max, 0.02f, 0.98f);
        bring_into_view(slider, share);
        const vx::Vec2 to = window_point(slider, share);
        driver->touch_down(1, to.x, to.y);
        driver->touch_up(1, to.x, to.y);
    }

    void tap_widget(const vx::Widget& widget)
    {
        bring_into_view(widget);
        tap_node(widget);
    }

    // Settles a dialog: its rechecks run out.
    void settle(CmyNodeScrollScalePanel& d) { tick(d, 4); }

    static std::string caption_of(const CmyNodeScrollScalePanel& d, int id)
    {
        const auto it = std::find(d.m_widget_ids.begin(), d.m_widget_ids.end(), id);
        return it == d.m_widget_ids.end() ? "" : d.m_row_texts[size_t(it - d.m_widget_ids.begin())];
    }

    // A game info of `players` players, the first `humans` of them human, each alone.
    static void make_players(int players, int humans, int level = 2)
    {
        delete gpGI;
        gpGI = new CGame_Info();
        gpGI->m_players_Q = players;
        for (int i = 0; i < players; ++i) {
            CPlayer_Info p;
            p.m_color = p.m_ally_nr = i + 1;
            p.m_bl_human = i < humans;
            p.m_bot_level = level;
            gpGI->m_players.push_back(p);
        }
        gpGI->f_refresh_all_players_name();
    }

    // An online controller whose room is ready with `participants` players.
    void ready_room(int participants)
    {
        m_controller.m_state = 5;
        m_controller.m_active_players_Q = participants;
        g_p_nmpe_2 = &m_controller;
    }

    NMPE2 m_controller;
    std::set<CmyNodePanel*> owned_;
};

#pragma once
// The hint arrow under the play bar's main scene: both bars built, an in-memory settings store,
// the arrow's pictures and the panel pictures in the texture cache, the arrow laid out.
#include "view/play_bar_fixture.h"

#include "core/hints.h"
#include "view/my_node_panel.h"
#include "view/widget_registry.h"
#include "platform/engine/settings_store.h"
#include "shell/bar_presses.h"
#include "shell/button_bars.h"
#include "shell/hint_arrow.h"
#include "shell/hint_guidance.h"
#include "dialogs/hint_press_check.h"
#include "shell/hint_presses.h"

#include <cmath>
#include <memory>

// Builds both bars, shows the play bar laid out for the window, and lays the hint arrow out.
inline void gf_show_play_bar_and_hint_arrow()
{
    gf_build_button_bars();
    CGameScreen_Play& bar = g_G_Screen_Play;
    for (const vx::NodePtr& node : {bar.m_root_node, bar.m_content_node})
        node->set_visible(true);
    bar.f_refresh_buttons_pos_size(true);
    bar.f_refresh_buttons_visibility(true);
    gf_hint_arrow_layout();
}

class Hint_arrow_test : public Play_bar_test
{
protected:
    void SetUp() override
    {
        Play_bar_test::SetUp();
        vx::settings_store_open_in_memory();
        add_arrow_and_panel_pictures();
        gf_clear_widget_registry();
        gf_show_play_bar_and_hint_arrow();
    }
    void TearDown() override
    {
        vx::settings_store_close();
        gf_clear_widget_registry();
        g_game_Screens[4] = nullptr;
        g_last_widget_pressed = 0;
        Play_bar_test::TearDown();
    }

    static void add_arrow_and_panel_pictures()
    {
        add_picture("png/touch0.png", 200, 100);
        add_picture("png/touch1.png", 100, 200);
        add_picture(kPanel_button, 90, 30);
        add_picture(kPanel_frame, 60, 60);
        for (const char* colour : {"gold", "green", "cyan", "red", "purple"}) {
            add_picture(std::string("png/dialogs/btn/bmsu_") + colour + ".png", 90, 30);
            add_picture(std::string("png/dialogs/btn/bmss_") + colour + ".png", 90, 30);
        }
    }
    // Builds a menu of these text numbers on the screen and makes it current.
    static void show_menu(CmyNodePanel& panel, int screen, std::vector<int> text_nrs)
    {
        panel.f_init(screen, std::move(text_nrs), "", kPanel_frame, kPanel_button, kPanel_button, "", false, 0);
        g_Scene_now = screen;
    }
    // The frame's work: the engine's step, then the guidance step as the main tick runs it.
    void frame()
    {
        driver->step(1, 16);
        gf_hint_guidance_step();
    }
    // The bars' press handling as the navigation table runs it: the press check, then the action.
    static void bar_press(int index)
    {
        gf_hint_check_on_widget_press(-(index + 1));
        gf_react_to_bar_press(g_G_Screen_Play.m_buttons[size_t(index)].get());
    }

    vx::Node& arrow() const { return *main_scene->m_p_hint_arrow; }
    static vx::Vec2 world_of(const vx::Node& node) { return node.parent()->convert_to_world(node.position()); }
    // The hinted widget's world position plus an offset in the widget's scaled size.
    static vx::Vec2 widget_plus(int text_nr, float fx, float fy)
    {
        const std::shared_ptr<vx::Widget> w = gf_registered_widget(text_nr);
        const vx::Vec2 p = world_of(*w);
        const float s = w->scale_x();
        return {p.x + fx * w->content_size().width * s, p.y + fy * w->content_size().height * s};
    }
    void expect_arrow_at(vx::Vec2 p, float rotation) const
    {
        EXPECT_TRUE(arrow().visible());
        EXPECT_NEAR(arrow().position().x, p.x, 0.01);
        EXPECT_NEAR(arrow().position().y, p.y, 0.01);
        EXPECT_FLOAT_EQ(arrow().rotation(), rotation);
    }

    static constexpr const char* kPanel_button = "png/test/hint_btn.png";
    static constexpr const char* kPanel_frame = "png/test/hint_frame.png";
};

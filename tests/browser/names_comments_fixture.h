#pragma once
// The names and comments dialog (screen 35) over the embedded store: texts seeded by another
// user are read as the library reads them, then the dialog is made and shown as the shell does.
#include "browser/names_comments_panel.h"
#include "common/screens.h"
#include "dialogs/edit_box_wrapper.h"
#include "view/widget_registry.h"
#include "library/library_fixture.h"
#include "library/map_selection_list.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/text_metrics.h"
#include "platform/engine/texture_cache.h"
#include "shell/main_scene.h"
#include "support/engine_driver.h"

#include <optional>
#include <vector>

class NamesComments : public LibraryDevice {
public:
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        gf_clear_widget_registry();
        driver.emplace(vx::Size{1200, 800});
        main_scene = std::make_shared<HelloWorld>();
        driver->scene().add_child(main_scene);
        gp_this = main_scene.get();
        vx::set_clock(&clock);
        for (const char* picture : {"png/dialogs/comment.png", "png/heart.png"})
            vx::texture_cache().add(picture, 20, 20);
        for (const char* picture : {"png/dialogs/list_sel_2x2_on_vio.png", "png/dialogs/list_bg_2x2.png", "png/dialogs/pages_slider_bg_2x2.png"})
            vx::texture_cache().add(picture, 2, 2);
        for (const char* picture : {"png/dialogs/panel/pa_dark_blue.png", "png/dialogs/panel/pa_light_blue.png",
                                    "png/dialogs/panel/pa_to_trasnparent_41.png", "png/dialogs/bg/bg__22.png"})
            vx::texture_cache().add(picture, 60, 60);
        for (const char* picture : {"png/dialogs/btn/bmsu_blue.png", "png/dialogs/btn/bmss_blue.png"})
            vx::texture_cache().add(picture, 90, 30);
        for (const char* picture : {"png/btn/triange_btn_up.png", "png/btn/triange_btn_down.png"})
            vx::texture_cache().add(picture, 40, 40);
        for (C_Stat__str_set& set : g__texts_comments___seen_set)
            set.m_bl_not_loaded = 0;
        g__ATW.m_liked.m_bl_not_loaded = 0;
        g__ATW.m_banned.m_bl_not_loaded = 0;
        g__ASW.m_table_in_use = 1;
        g__ASW.m_maps[1]["-Nmap1"].m_info = "q2 w10 h10 u00000000 f005Isles";
        g__ASW.m_state = 0;
        g_app_sets_bl_Show_inappropriate_texts = 1;
        g__LW.m_bl_campaign = 0;
    }
    void TearDown() override
    {
        panel.reset();
        gp_this = nullptr;
        main_scene.reset();
        driver.reset();
        gf_clear_widget_registry();
        g_app_sets_bl_Show_inappropriate_texts = 0;
        g__LW.m_bl_campaign = 0;
        vx::set_clock(nullptr);
        vx::set_text_metrics(nullptr);
        LibraryDevice::TearDown();
    }
    // Other users' texts read from the store, then screen 35 opened on map "-Nmap1" showing `kind`.
    void open(const std::string& json, int kind)
    {
        read_map_texts(json, kind);
        if (HasFatalFailure())
            return;
        g_Scene_now = 35;
        panel.reset(static_cast<C_Map_names_comment_list__Panel*>(gf_make_names_comments_dialog(35)));
        panel->f_dialog_data__SET__first_show();
    }
    // First show again, as the shell's next switch to screen 35 runs it.
    void enter_again()
    {
        panel->f_init(35);
        panel->f_dialog_data__SET__first_show();
    }
    void resize(vx::Size window)
    {
        vx::director().set_window_size(window);
        panel->f_on_ScreenSizeChanged();
    }
    void press(int id)
    {
        const std::shared_ptr<vx::Widget> button = panel->f_own_widget(id);
        ASSERT_TRUE(button) << id;
        panel->menuButtonCallback__react(button.get());
    }
    // A tap through the dialog's touch handlers at a window point (y from the bottom).
    void tap(vx::Vec2 point)
    {
        vx::Touch touch;
        touch.location = {point.x, vx::director().window_size().height - point.y};
        panel->f_touches_began({touch});
        panel->f_touch_ended(touch, 1);
    }
    // Two fingers about the list's centre, drawn from `from` to `to` pixels apart and lifted.
    void pinch(float from, float to)
    {
        const vx::Rect list = panel->f_list_rect();
        const vx::Vec2 centre{list.x + list.width / 2, vx::director().window_size().height - (list.y + list.height / 2)};
        const auto fingers = [&](float d) {
            vx::Touch a, b;
            a.id = 0;
            b.id = 1;
            a.location = {centre.x - d / 2, centre.y};
            b.location = {centre.x + d / 2, centre.y};
            return std::vector<vx::Touch>{a, b};
        };
        panel->f_touches_began(fingers(from));
        panel->f_touches_moved(fingers(from));
        panel->f_touches_moved(fingers(to));
        panel->f_touch_ended(fingers(to)[0], 2);
        panel->f_touch_ended(fingers(to)[1], 1);
    }
    // The window point (y from the bottom) in the middle of row `r` of the page.
    vx::Vec2 row_point(int r) const
    {
        const vx::Rect list = panel->f_list_rect();
        const float pitch = 1.2f * panel->m_row_font_h * panel->m_zoom;
        return {list.x + 10, list.y + list.height - pitch * (float(r) + 0.5f)};
    }
    bool enabled(int id) const
    {
        const std::shared_ptr<vx::Widget> button = panel->f_own_widget(id);
        return button && button->enabled() && button->opacity() == 255;
    }
    vx::FakeClock clock;
    const vx::DrawLimitedMetrics draw_limited{4000};
    std::optional<vxt::EngineDriver> driver;
    std::shared_ptr<HelloWorld> main_scene;
    std::unique_ptr<C_Map_names_comment_list__Panel> panel;
};


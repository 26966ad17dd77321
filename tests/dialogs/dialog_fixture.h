#pragma once
// A dialog of every row kind over small game data, the dialog pictures, and helpers that touch
// widgets through the engine and run the shell's same-screen tick.
#include "dialogs/my_node_scroll_scale_panel.h"
#include "online/online_game_players.h"
#include "panel_fixture.h"

#include <algorithm>

// The game data the test dialog edits.
struct TestGameData {
    int check = 0;
    int level = 0; // half the slider's percent
};

// Rows: title, check box, slider, edit box, label, an arrow row, then three closing buttons.
class TestDialog : public CmyNodeScrollScalePanel
{
public:
    static constexpr std::size_t kCheck_row = 1, kSlider_row = 2, kEdit_row = 3, kArrow_row = 5;
    static constexpr int kSlider_max = 10;

    explicit TestDialog(TestGameData& data) : data_(data) {}

    void f_init(int screen_nr) override
    {
        m_image_background = kBackground;
        m_image_frame = kFrame;
        m_image_row_frame = "png/test/row_frame.png";
        m_image_button = kButton;
        m_image_button_selected = kButton_pressed;
        m_title = "Test dialog";
        m_bl_title_row = 1;
        m_bl_button_columns = 1;
        m_bl_layout_labels = 1;
        m_widget_ids = {1, 223, 200, 232, 154, 418, 169, 176, 162};
        m_row_kinds = {1, 4, 5, 6, 1, 1, 2, 2, 2};
        m_edit_max_length.assign(m_widget_ids.size(), 0);
        m_edit_max_length[kEdit_row] = 60;
        CmyNodeScrollScalePanel::f_init(screen_nr);
    }

    void f_on_ScreenSizeChanged() override
    {
        ++layouts;
        CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
        m_bubble_touch_radius_sq = 4 * m_unit * m_unit;
    }

    void f_dialog_data__SET____m_value_need_a____from____game_data() override
    {
        m_value_need_a.resize(f_value_count(), 0);
        m_value_need_a[kCheck_row] = data_.check;
        m_value_need_a[kSlider_row] = 2 * data_.level;
    }

    // Like the set-up dialogs, writes the game data only from values that are not authoritative.
    void f_dialog_data__limits_and_game_data(bool authoritative) override
    {
        ++checks;
        if (kSlider_row < m_slider_max_new.size())
            m_slider_max_new[kSlider_row] = kSlider_max;
        if (m_value_need_a.size() <= kSlider_row)
            return;
        m_value_need_a[kSlider_row] = std::clamp(m_value_need_a[kSlider_row], 0, kSlider_max);
        if (authoritative)
            return;
        data_.check = m_value_need_a[kCheck_row];
        data_.level = m_value_need_a[kSlider_row] / 2;
        if (on_check)
            on_check();
    }

    int f_received_slider_max(std::size_t row) const override
    {
        return row == kSlider_row ? kSlider_max : CmyNodeScrollScalePanel::f_received_slider_max(row);
    }

    int layouts = 0;
    int checks = 0;
    std::function<void()> on_check;

private:
    TestGameData& data_;
};

class DialogTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        add_dialog_pictures();
        g__md___online_game_players_Q = 0;
    }
    void TearDown() override
    {
        g__md___online_game_players_Q = 0;
        gf_set_dialogs_edit_box_delegate(nullptr);
    }

    static void add_dialog_pictures()
    {
        vx::texture_cache().add("png/test/row_frame.png", 90, 90);
        vx::texture_cache().add("png/widgets/sliderTrack.png", 200, 20);
        vx::texture_cache().add("png/widgets/sliderProgress.png", 200, 20);
        vx::texture_cache().add("png/widgets/sliderThumb.png", 40, 40);
        vx::texture_cache().add("png/widgets/sliderThumb_no.png", 40, 40);
        for (const char* name : {"normal", "normal_press", "active", "normal_disable", "active_disable"})
            vx::texture_cache().add(std::string("png/widgets/check_box_") + name + ".png", 40, 40);
        vx::texture_cache().add("png/soap_bubble/soap_bubble_512.png", 512, 512);
        vx::texture_cache().add("png/dialogs/white_2x2.png", 2, 2);
        vx::texture_cache().add("png/dialogs/red_2x2.png", 2, 2);
        vx::texture_cache().add("png/btn/triange_btn_up.png", 60, 60);
        vx::texture_cache().add("png/btn/triange_btn_down.png", 60, 60);
        for (int k = 0; k <= 8; ++k)
            vx::texture_cache().add("png/tile/full/cb" + std::to_string(k) + ".png", 60, 60);
    }

    // Builds, makes current and shows the dialog as the shell does on entry.
    void enter(CmyNodeScrollScalePanel& d, int screen_nr)
    {
        d.f_init(screen_nr);
        g_Scene_now = screen_nr;
        g_game_Screens[screen_nr] = &d;
        d.f_dialog_data__SET__first_show();
    }

    // The shell's same-screen tick for the current dialog, then one frame.
    void tick(CmyNodeScrollScalePanel& d, int frames = 1, int ms = 16)
    {
        for (int i = 0; i < frames; ++i) {
            if (d.m_relayout_countdown >= 1)
                d.f_on_ScreenSizeChanged();
            d.f_onTimer();
            driver->step(1, ms);
        }
    }

    // The tick at engine time `ms` (not earlier than now).
    void tick_at(CmyNodeScrollScalePanel& d, std::int64_t ms)
    {
        driver->clock().advance(ms - vx::engine_ms());
        tick(d, 1, 0);
    }

    // Window point (from the top left) of a node's content-box point given as shares of its size.
    vx::Vec2 window_point(const vx::Node& node, float share_x = 0.5f, float share_y = 0.5f) const
    {
        const vx::Size size = node.content_size();
        const vx::Vec2 world = node.convert_to_world({size.width * share_x, size.height * share_y});
        return {world.x, window_height() - world.y};
    }

    void tap_node(const vx::Node& node)
    {
        const vx::Vec2 p = window_point(node);
        driver->tap(p.x, p.y);
    }

    // World-space bottom of a node's content box.
    static float world_bottom(const vx::Node& node) { return node.convert_to_world({0, 0}).y; }

    TestGameData data;
};

#pragma once
// The main scene: the one layer under which every screen hangs its root node. It owns the
// per-frame tick, the input handlers, the message and busy state and the overlay nodes above all
// screens.
#include "core/shown_message.h"
#include "dialogs/game_start_requests.h"
#include "platform/engine/button.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/geometry.h"
#include "platform/engine/label.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"
#include "view/main_layer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {
class Widget;
}
class Cmake_fb_photo;

class HelloWorld : public vx::Node,
                   public vx::EditBoxDelegate,
                   public CShown_message,
                   public CMain_layer,
                   public CGame_start_requests
{
public:
    // Hooks the main scene in as the message keeper, the main layer and the game start the lower
    // layers ask for (each hook answers gp_this), and the navigation table.
    HelloWorld();
    ~HelloWorld() override;

    // Creates the scene holding the main scene; the layer is left out when its set-up fails.
    static vx::NodePtr f_create_scene();

    // The set-up at creation: false only when the engine layer's own set-up fails.
    bool init();
    // The second half of the set-up: overlay, settings, message panel, busy indicator, back key,
    // the two button bars.
    bool init2();
    // Frame timing, once per controller tick.
    void onDraw(float);
    // The per-frame tick.
    void onTimer(float dt);
    // Ends the application: every callback, the frame loop, the children, the engine.
    void menuCloseCallback();

    // Touch and key input.
    void onTouchesBegan(const std::vector<vx::Touch>& touches);
    void onTouchesMoved(const std::vector<vx::Touch>& touches);
    void onTouchesEnded(const std::vector<vx::Touch>& touches);
    void onTouchesCancelled(const std::vector<vx::Touch>& touches);
    void onKeyReleased(vx::Key key);
    // The edit-box delegate of every dialog edit box: only the dialogs of screens 31 and 32 hear
    // of it, and nothing happens outside screens 1 to 36 or without the screen's object.
    void editBoxEditingDidBegin(vx::EditBox& box);
    void editBoxTextChanged(vx::EditBox& box, const std::string& text);
    void editBoxReturn(vx::EditBox&) {}
    void editing_did_begin(vx::EditBox& box) override { editBoxEditingDidBegin(box); }
    void text_changed(vx::EditBox& box, const std::string& text) override { editBoxTextChanged(box, text); }
    void editing_did_end(vx::EditBox& box) override;
    void editing_return(vx::EditBox& box) override { editBoxReturn(box); }
    // The stop button's touch events.
    void menuButtonCallback(vx::Widget& sender, vx::TouchEventType type);
    // A press still pending after the screen dispatch: no effect.
    void menuButtonCallback__react(vx::Widget*) {}

    // Busy indicator.
    void f_progress_bar__count_Ratio_from_Step__Start(bool show_by_itself, bool social_wait);
    void f_progress_bar__count_Ratio_from_Step();
    void f_progress_bar__count_Ratio_from_Step__End();
    void f_refresh_progress_bar();

    // Creates the missing overlay nodes and lays them and the message panel out for the window.
    void f_on_applicationScreenSizeChanged();

    // Game start.
    void gf_start_new_game_pressed(int row, bool straight_to_map_creation) override;
    void create_gpGI(bool keep) override;
    void f_NG_create_g_C_player_name_hardness_v() override;
    void f_start_new_random_game(float);
    bool create_load_map(int level_nr, bool keep_start);

    // Counts a game started (kind 0) or won (kind 1) of the game type 0..4 and stores the count;
    // any other kind or type changes nothing.
    void f_increase_and_set_start_win_statistics(int kind, int index);

    // Screenshot sharing: the sharer, made by the second set-up and registered with the social
    // plug-in; the busy indicator is kept hidden while the screen is captured for a share.
    void f_create_share_listener();
    void f_making_screenshot_for_share__just_before();
    void f_making_screenshot_for_share__just_after();
    std::shared_ptr<Cmake_fb_photo> m_p_fb_photo;
    unsigned char m_bl_hidden_for_capture = 0;

    unsigned char m_bl_onTimer_idle = 1;
    unsigned char m_bl_map_creation_idle = 1;
    // Engine ms at which the automatic moves of a human last started.
    int64_t m_auto_moves_start_ms = 0;

    // Frame timing: the last 60 frame durations in ms.
    int64_t m_last_onDraw_ms = 0;
    int m_onDraw_count = 0;
    std::array<int, 60> m_ticks_diff_buff{};
    int m_ticks_diff_buff_pos = 0;
    int m_ticks_diff_total = 0;

    // Busy indicator state: the ratio shown, the engine ms at which it reaches 1 (0: not
    // running), and whether it shows by itself.
    float m_progress_ratio = 0;
    int64_t m_progress_deadline_ms = 0;
    unsigned char m_bl_busy_wanted = 0;

    // Overlay nodes, made by the first layout.
    vx::NodePtr m_p_busy_node;
    std::array<std::shared_ptr<vx::Sprite>, 11> m_p_busy_wheel;
    std::shared_ptr<vx::Button> m_p_stop_button;
    std::shared_ptr<vx::Sprite> m_p_start_bg;
    // The hint arrow over all screens, hidden until a tutorial step or a map hint shows it, and
    // its two pulsing pictures ("png/touch0.png", "png/touch1.png"; null when missing).
    vx::NodePtr m_p_hint_arrow;
    std::array<std::shared_ptr<vx::Sprite>, 2> m_p_hint_arrow_touch;
    // The library's traffic and news over the menus: the upload and download clouds (z 9200),
    // their four pictures with the scale each should have and the width of one, and the four
    // "+n" badges (z 9199).
    std::array<vx::NodePtr, 2> m_p_exchange_nodes;
    std::array<std::shared_ptr<vx::Sprite>, 4> m_p_exchange_sprites;
    std::array<float, 4> m_exchange_sprite_scale{};
    float m_exchange_sprite_width = 0;
    std::array<std::shared_ptr<vx::Label>, 4> m_p_badges;

    // The tip labels beside the plain menus' buttons (shell/menu_tips.cpp): 22 sprites, null where
    // the picture is missing, and for each the widgets it may stand beside, in search order.
    static constexpr int kTips_Q = 22;
    std::array<std::shared_ptr<vx::Sprite>, kTips_Q> m_p_tips_sprites;
    std::array<std::vector<int>, kTips_Q> m_tips_widgets;
    void f_tips_sprites__init();
    void f_tips_sprites__hide_all();
    void f_tips_sprites__show() override;
    void f_add_screen_root(vx::NodePtr root, int z) override { add_child(std::move(root), z); }
    bool f_local_maps_listed() const override;

private:
    void f_run_tick_body(float dt);
    int m_touch_listener_id = 0;
    int m_key_listener_id = 0;
    int m_app_listener_id = 0;
};

// The main scene; null before it is set up.
extern HelloWorld* gp_this;

// The exit request: 0 none, 1 asked (the next tick ends the application), 2 ending.
extern int g_bl_exit;

/*
 * Takes a new pixel size from the window to the globals, the panels and the main scene's overlay
 * nodes. gf_on_window_size_changed drops empty and repeated sizes, records the rest, sets a
 * countdown on the panels and then calls the scene's handler. That handler creates whichever
 * overlay nodes are missing and places them all again, so the first layout and later ones share
 * one path.
 */
#include "shell/window_layout.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "view/my_node_panel.h"
#include "platform/engine/director.h"
#include "shell/exchange_indicators.h"
#include "shell/hint_arrow.h"
#include "shell/main_scene.h"
#include "view/message_panel.h"
#include "view/game_screen_map.h"

#include <algorithm>

namespace {

constexpr int kBusy_z = 9500;
constexpr int kWheel_z = 20;
constexpr int kStop_button_z = 21;

// The last size handled, in pixels; 0 until the first one, which therefore never counts as a
// repeat.
int g_frame_w = 0;
int g_frame_h = 0;

template <typename T>
void add_missing(vx::Node& parent, std::shared_ptr<T>& node, int z, const std::shared_ptr<T>& made)
{
    if (node)
        return;
    node = made;
    if (node)
        parent.add_child(node, z);
}

void lay_out_busy_indicator(HelloWorld& scene, vx::Size window)
{
    const float W = window.width, H = window.height;
    if (!scene.m_p_busy_node) {
        scene.m_p_busy_node = vx::Node::create();
        scene.m_p_busy_node->set_visible(false);
        scene.add_child(scene.m_p_busy_node, kBusy_z);
    }
    vx::Node& root = *scene.m_p_busy_node;
    if (!scene.m_p_stop_button) {
        scene.m_p_stop_button = vx::Button::create("png/btn/stop_u.png", "png/btn/stop_s.png");
        scene.m_p_stop_button->set_touch_callback(
            [&scene](vx::Widget& sender, vx::TouchEventType type) { scene.menuButtonCallback(sender, type); });
        root.add_child(scene.m_p_stop_button, kStop_button_z);
    }
    for (size_t j = 0; j < scene.m_p_busy_wheel.size(); ++j)
        add_missing(root, scene.m_p_busy_wheel[j], kWheel_z, vx::Sprite::create(j == 0 ? "png/center.png" : "png/pental.png"));
    // Picture 0 sets the scale for the whole wheel and the stop button; if it is missing or empty,
    // scales stay as they were and only positions and angles are set.
    const vx::Size reference = scene.m_p_busy_wheel[0] ? scene.m_p_busy_wheel[0]->content_size() : vx::Size{};
    const bool sized = W != 0 && H != 0 && reference.width != 0 && reference.height != 0;
    // The smaller ratio keeps the picture inside the window: 400x400 in 800x600 gives min(2, 1.5)
    // = 1.5.
    const float scale = sized ? std::min(W / reference.width, H / reference.height) : 1;
    for (size_t j = 0; j < scene.m_p_busy_wheel.size(); ++j) {
        vx::Sprite* petal = scene.m_p_busy_wheel[j].get();
        if (!petal)
            continue;
        if (sized)
            petal->set_scale(scale);
        petal->set_position(W / 2, H / 2);
        // Petals share one picture and centre and differ by angle alone: index 1 stands at 0
        // degrees, index 2 at 36, index 3 at 72.
        if (j >= 1)
            petal->set_rotation(float(j - 1) * 36);
    }
    if (sized)
        scene.m_p_stop_button->set_scale(std::min(0.7f * W / reference.width, 0.7f * H / reference.height));
    scene.m_p_stop_button->set_position(W / 2, H / 2);
}

// Drawn below every screen: the window's larger side as its scale covers the window with a
// small picture.
void lay_out_start_background(HelloWorld& scene, vx::Size window)
{
    add_missing<vx::Sprite>(scene, scene.m_p_start_bg, 0, vx::Sprite::create("png/start_bg.png"));
    if (!scene.m_p_start_bg)
        return;
    const vx::Size picture = scene.m_p_start_bg->content_size();
    if (window.width != 0 && window.height != 0 && picture.width != 0 && picture.height != 0)
        scene.m_p_start_bg->set_scale(std::max(window.width, window.height));
}

} // namespace

void HelloWorld::f_on_applicationScreenSizeChanged()
{
    // Read from the director, not passed in, so the director must hold the new size before this
    // runs.
    const vx::Size window = vx::director().window_size();
    lay_out_busy_indicator(*this, window);
    gf_hint_arrow_layout();
    gf_exchange_indicators_layout();
    lay_out_start_background(*this, window);
    g_Message_panel.f_on_ScreenSizeChanged();
}

void gf_on_window_size_changed(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // Done ahead of the repeat check, so a repeated size resets it too.
    g_G_Screen_Map.m_waiting_overlay.m_max_size = {0, 0};
    if (width == g_frame_w && height == g_frame_h)
        return;
    g_frame_w = width;
    g_frame_h = height;
    g_window_w_px = width;
    g_window_h_px = height;
    // A square window counts as landscape.
    g_G_Screen_Map.m_bl_portrait = width < height;
    for (CmyNodePanel* panel : g_game_Screens)
        if (panel)
            panel->m_relayout_countdown = 2;
    if (gp_this)
        gp_this->f_on_applicationScreenSizeChanged();
}

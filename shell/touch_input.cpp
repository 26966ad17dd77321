// Touches of the main scene: the current scrollable dialog's fingers and zoom, the view scroller
// and the pending tap on the map, and a tap outside a menu over the map that closes it. Button
// presses never come here: the widgets take them.
#include "common/screens.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "platform/engine/director.h"
#include "shell/busy_indicator.h"
#include "shell/main_scene.h"
#include "core/shown_message.h"
#include "shell/navigation_map_list.h"
#include "shell/touch_editor.h"
#include "view/game_screen_globals.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include <algorithm>
#include <cmath>

namespace {

bool message_shown() { return gp_this && gp_this->m_Msg_hide_at_ms != 0 && !gp_this->m_s_Msg.empty(); }

bool is_menu_over_the_map(int screen)
{
    return screen == 5 || screen == 6 || (screen >= 27 && screen <= 29);
}

// The current screen's scrollable dialog; null on menus, the map and screens without an object.
CmyNodeScrollScalePanel* current_scroll_dialog()
{
    return dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
}

void raise_gesture_fingers(size_t touches_Q)
{
    int& fingers = g_G_Screen_Map.m_gesture_touches_Q;
    fingers = std::max(fingers, int(touches_Q));
}

void queue_tap(int x, int y)
{
    g_tapped_new_x_get = x;
    g_tapped_new_y_get = y;
}

// Outside the editor, with the attack and defence icons shown for a while after each refresh:
// a tap on anything but an own-able unit ends the show, any other tap starts it again.
void restart_or_end_icon_show(int x, int y)
{
    if (g__ME.m_edit_mode >= 1 || EGGI::g_button_icon_EYE_mode != 1)
        return;
    CGame_Step_Changes& c = g_GS_Changes;
    CGameScreen_Map& map = g_G_Screen_Map;
    if (c.f_if_unit_is_a_creep__on_map(x, y) != 0)
        map.m_AD_icons_show_start_ms -= 2 * int64_t(map.m_AD_icons_fade_in_ms + map.m_AD_icons_hold_ms + map.m_AD_icons_fade_out_ms);
    else
        c.f_start_AD_icons_show();
}

// One lifted finger on the map: the scroller lets it go and, for a one-finger tap, the tapped
// cell becomes the pending tap. Without `may_tap` (a message was taken away) only the release.
void end_touch_on_map(const vx::Touch& touch, bool may_tap)
{
    const bool still_a_tap = gpSE->m_bl_tap_possible != 0;
    const bool one_finger = g_G_Screen_Map.m_gesture_touches_Q == 1;
    float wx = 0, wy = 0;
    if (!gpSE->multitouchReleaseEvent(touch.location.x, touch.location.y, touch.id, wx, wy, true) || !may_tap)
        return;
    const std::array<float, 2> cell = g_G_Screen_Map.f_cell_pos_from_screen_pos(wx, wy);
    g_GS_Changes.m_anim_base_ms_others /= 2;
    if (g__ME.m_edit_mode >= 1) {
        gf_editor_tap(cell, still_a_tap && one_finger);
        return;
    }
    if (!still_a_tap || !one_finger)
        return;
    const int x = int(cell[0]), y = int(cell[1]);
    queue_tap(x, y);
    restart_or_end_icon_show(x, y);
}

// A one-finger lift outside the frame of a menu over the map closes the menu.
void close_menu_on_outside_tap(const vx::Touch& touch)
{
    const CmyNodePanel* menu = gf_current_screen_panel();
    if (!menu)
        return;
    const vx::Size window = vx::director().window_size();
    const float dx = std::fabs(touch.location.x - window.width / 2);
    const float dy = std::fabs(touch.location.y - window.height / 2);
    if (dx > menu->m_half_size.width || dy > menu->m_half_size.height)
        g_Scene_now = kMap_screen;
}

} // namespace

void HelloWorld::onTouchesBegan(const std::vector<vx::Touch>& touches)
{
    if (CmyNodeScrollScalePanel* dialog = current_scroll_dialog()) {
        dialog->f_touches_began(touches);
        return;
    }
    if (g_Scene_now != kMap_screen || !gpSE)
        return;
    g_G_Screen_Map.m_gesture_touches_Q = int(touches.size());
    gf_editor_touch_began();
    for (const vx::Touch& t : touches)
        gpSE->multitouchPressEvent(t.location.x, t.location.y, t.id);
}

void HelloWorld::onTouchesMoved(const std::vector<vx::Touch>& touches)
{
    if (!gpSE)
        return;
    if (CmyNodeScrollScalePanel* dialog = current_scroll_dialog()) {
        dialog->f_touches_moved(touches);
        return;
    }
    if (g_Scene_now != kMap_screen)
        return;
    raise_gesture_fingers(touches.size());
    if (gf_editor_paint_drag(touches))
        return;
    const bool follow_at_once = g__ME.m_paint_switch == 0;
    for (const vx::Touch& t : touches)
        gpSE->multitouchMoveEvent(t.location.x, t.location.y, t.id, follow_at_once);
}

void HelloWorld::onTouchesEnded(const std::vector<vx::Touch>& touches)
{
    if (!gpSE)
        return;
    // A touch that takes a message away still lifts its fingers; it only taps, closes and
    // speeds up nothing.
    const bool may_act = !message_shown();
    if (!may_act)
        gf_hide_and_clean_error_msg(3, true);
    if (CmyNodeScrollScalePanel* dialog = current_scroll_dialog()) {
        if (may_act && !touches.empty()) {
            const int fingers_Q = std::max(dialog->m_touch_fingers_Q, int(touches.size()));
            dialog->f_touch_ended(touches.front(), touches.size());
            gf_map_list_touch_ended(touches.front(), fingers_Q);
        }
        return;
    }
    if (may_act && touches.size() == 1 && is_menu_over_the_map(g_Scene_now))
        close_menu_on_outside_tap(touches.front());
    if (g_Scene_now != kMap_screen)
        return;
    raise_gesture_fingers(touches.size());
    if (touches.size() == 1)
        end_touch_on_map(touches.front(), may_act);
}

void HelloWorld::onTouchesCancelled(const std::vector<vx::Touch>& touches)
{
    if (CmyNodeScrollScalePanel* dialog = current_scroll_dialog()) {
        dialog->f_touches_cancelled();
        return;
    }
    if (g_Scene_now != kMap_screen || !gpSE)
        return;
    g_G_Screen_Map.m_gesture_touches_Q = 0;
    for (const vx::Touch& t : touches) {
        float wx = 0, wy = 0;
        gpSE->multitouchReleaseEvent(t.location.x, t.location.y, t.id, wx, wy, true);
    }
}

void HelloWorld::menuButtonCallback(vx::Widget& sender, vx::TouchEventType type)
{
    if (type == vx::TouchEventType::began && message_shown())
        gf_hide_and_clean_error_msg(4, true);
    if (type != vx::TouchEventType::ended || &sender != m_p_stop_button.get())
        return;
    // A share's wait ends as the back key ends it; only a stop is asked of the automatic moves.
    if (g_bl_waiting_for_Facebook_response)
        f_progress_bar__count_Ratio_from_Step__End();
    g_GS_Changes.m_auto_move_kind_asked = 6;
}

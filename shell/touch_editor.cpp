#include "shell/touch_editor.h"

#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/pending_input.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

#include <cstdlib>

namespace {

// Set while the gesture on the map paints by dragging; its lift then paints nothing.
bool s_bl_painted_by_drag = false;

bool editor_paints() { return g__ME.m_paint_switch == 1 && g__ME.m_edit_mode >= 1; }

void queue_tap(int x, int y)
{
    g_tapped_new_x_get = x;
    g_tapped_new_y_get = y;
}

// The finger's last offset from its press point stayed within the scroller's drag threshold.
bool within_drag_threshold()
{
    return std::abs(gpSE->m_drag_delta[0]) + std::abs(gpSE->m_drag_delta[1]) <= gpSE->m_drag_threshold_px;
}

} // namespace

void gf_editor_touch_began() { s_bl_painted_by_drag = false; }

bool gf_editor_paint_drag(const std::vector<vx::Touch>& touches)
{
    if (!editor_paints() || g_G_Screen_Map.m_gesture_touches_Q != 1 || touches.size() != 1)
        return false;
    // The plain screen-to-world conversion: the finger stays pressed in the scroller until it
    // lifts, so the view neither scrolls nor eases back on every move.
    float wx = 0, wy = 0;
    gpSE->f_world_from_screen(touches.front().location.x, touches.front().location.y, wx, wy);
    const std::array<float, 2> cell = g_G_Screen_Map.f_cell_pos_from_screen_pos(wx, wy);
    const int x = int(cell[0]), y = int(cell[1]);
    s_bl_painted_by_drag = true;
    const bool entered_a_new_cell = x != g_tapped_new_x_get || y != g_tapped_new_y_get;
    queue_tap(x, y);
    if (entered_a_new_cell)
        g_GS_Changes.f_paint_map_cell();
    return true;
}

void gf_editor_tap(const std::array<float, 2>& cell, bool one_finger_tap)
{
    const int x = int(cell[0]), y = int(cell[1]);
    if (g__ME.m_paint_switch == 0) {
        if (one_finger_tap && within_drag_threshold())
            queue_tap(x, y);
        return;
    }
    if (!one_finger_tap || s_bl_painted_by_drag)
        return;
    queue_tap(x, y);
    g_GS_Changes.f_paint_map_cell();
    queue_tap(0, 0);
}

// A scrollable dialog under the fingers: the engine's dispatch drives its scroll view, so these
// only count the fingers, run the two-finger zoom within the dialog's limits and hide the
// markers a finger touches.
#include "dialogs/my_node_scroll_scale_panel.h"

#include <algorithm>
#include <cmath>

namespace {

// Finger distance changes of this many pixels or less leave the zoom alone.
constexpr float kPinch_dead_zone_px = 0.5f;

float distance(vx::Vec2 a, vx::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

void CmyNodeScrollScalePanel::f_touches_began(const std::vector<vx::Touch>& touches)
{
    // A ratio not yet folded (the dialog zoomed out by itself) is kept, not dropped.
    m_zoom *= m_zoom_base;
    m_zoom_base = 1;
    m_pinch_start_dist = 0;
    if (m_scroll_view && m_scroll_view->inner_container_size().height > 0.001f)
        m_scroll_ratio_to_restore =
            -m_scroll_view->inner_container_position().y / m_scroll_view->inner_container_size().height;
    m_touch_fingers_Q = int(touches.size());
    if (touches.size() == 1 && m_content_node) {
        f_hide_touched_bubbles(touches.front().location);
        m_touch_start = touches.front().location;
    }
}

void CmyNodeScrollScalePanel::f_touches_moved(const std::vector<vx::Touch>& touches)
{
    if (m_zoom <= 0.001f)
        return;
    m_touch_fingers_Q = std::max(m_touch_fingers_Q, int(touches.size()));
    if (!m_content_node)
        return;
    if (touches.size() == 1) {
        f_hide_touched_bubbles(touches.front().location);
        return;
    }
    if (touches.size() != 2)
        return;
    const float d = distance(touches[0].location, touches[1].location);
    if (m_pinch_start_dist < 0.01f)
        m_pinch_start_dist = d;
    if (std::fabs(d - m_pinch_last_dist) <= kPinch_dead_zone_px)
        return;
    m_pinch_last_dist = d;
    float ratio = m_pinch_start_dist > 0.01f ? d / m_pinch_start_dist : 1.0f;
    if (ratio < m_zoom_min / m_zoom)
        ratio = m_zoom_min / m_zoom;
    else if (ratio > m_zoom_max / m_zoom)
        ratio = m_zoom_max / m_zoom;
    m_zoom_base = ratio;
    f_apply_pinch_zoom();
    m_last_scroll_y = 99999;
}

void CmyNodeScrollScalePanel::f_apply_pinch_zoom()
{
    if (m_zoom_node)
        m_zoom_node->set_scale(m_zoom * m_zoom_base);
    f_resize_scroll_view();
}

void CmyNodeScrollScalePanel::f_touch_ended(const vx::Touch& touch, std::size_t touches_Q)
{
    m_touch_fingers_Q = std::max(m_touch_fingers_Q, int(touches_Q));
    m_zoom *= m_zoom_base;
    m_zoom_base = 1;
    if (m_touch_fingers_Q >= 2)
        f_restore_edit_box_fonts();
    if (m_content_node && touches_Q == 1)
        f_hide_touched_bubbles(touch.location);
}

void CmyNodeScrollScalePanel::f_touches_cancelled()
{
    m_pinch_start_dist = 0;
    m_zoom_base = 1;
    m_touch_fingers_Q = 0;
}

void CmyNodeScrollScalePanel::f_restore_edit_box_fonts()
{
    for (std::size_t row = 0; row < m_edit_boxes.size() && row < m_edit_font_size.size(); ++row)
        if (m_edit_boxes[row] && m_edit_font_size[row] > 0)
            m_edit_boxes[row]->set_font_size(std::floor(m_edit_font_size[row]));
}

// Fingers on the map: drag, pinch zoom about the first finger, taps, and the clamp into the limits.
#include "view/scr_engine.h"

#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Only x carries the lifted mark, so y keeps its last value, and the exact comparison works
// because the constant is stored unchanged.
bool gf_is_down(const CScrEngine::CTouchPos& pos)
{
    return pos.x != CScrEngine::k_lifted_x;
}

float gf_distance(const CScrEngine::CTouchPos& a, const CScrEngine::CTouchPos& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void CScrEngine::multitouchPressEvent(float px, float py, int id)
{
    // f_drag and f_pinch compute from these press values instead of adding up step by step, so
    // pixel truncation does not build up over a gesture.
    m_zoom_at_press = m_zoom;
    m_offset_at_press = m_offset;
    m_touch_start[id] = {px, py};
    m_touch_now[id] = {px, py};
    m_drag_delta = {0, 0};
    if (m_show_nr != 0 && m_show_nr < static_cast<int>(ma_ViewToShow_array.size())) {
        // A press during a show steps the show on and is not a finger of a gesture.
        const int next_mode = ma_ViewToShow_array[m_show_nr].m_next_mode;
        if (next_mode == 2) {
            // f_finish_show_entry adds 1 afterwards. With 4 entries, a press during entry 1 gives
            // max(1, 2) = 2 and then 3, the last one. During entry 3 it gives 4, which
            // f_plan_transition turns into the base view.
            const int second_last = static_cast<int>(ma_ViewToShow_array.size()) - 2;
            m_show_nr = std::max(m_show_nr, second_last);
        }
        if (next_mode == 1 || next_mode == 2)
            f_finish_show_entry();
        return;
    }
    m_fingers_down_Q += 1;
    if (m_fingers_down_Q >= 2) {
        m_bl_tap_possible = 0;
        // The pinch must measure its start distance from now, to match the zoom stored above.
        reset_touches_start_end();
    }
}

// Makes the current positions the new starts. The lowest id still down becomes the pinch anchor,
// the same finger f_pinch picks first, since both walk the map in id order.
void CScrEngine::reset_touches_start_end()
{
    bool found = false;
    for (auto& [id, start] : m_touch_start) {
        const auto now = m_touch_now.find(id);
        if (now == m_touch_now.end())
            continue;
        start = now->second;
        if (found || !gf_is_down(now->second))
            continue;
        found = true;
        if (m_zoom != 0) {
            // Inverts the drawing formula. With screen height 800, offset y 100, finger y 300 and
            // zoom 2, world y is (700 - 300) * 0.5 = 200.
            m_pinch_world_pt = {(now->second.x - static_cast<float>(m_offset[0])) * m_zoom_inv,
                                (static_cast<float>(m_screen_h - m_offset[1]) - now->second.y) * m_zoom_inv};
        }
    }
    if (!found)
        m_fingers_down_Q = 0;
}

void CScrEngine::multitouchMoveEvent(float px, float py, int id, bool follow)
{
    m_touch_now[id] = {px, py};
    // During a show the position is still recorded, but the view is left to the transition.
    if (!m_p_view || m_show_nr != 0)
        return;
    if (m_fingers_down_Q == 1) {
        const auto start = m_touch_start.find(id);
        if (start != m_touch_start.end() && gf_is_down(start->second) && px != k_lifted_x)
            f_drag(start->second, m_touch_now[id], follow);
    } else if (m_fingers_down_Q >= 2) {
        f_pinch();
    }
}

void CScrEngine::f_drag(const CTouchPos& start, const CTouchPos& now, bool follow)
{
    // Screen y grows downward and the offset upward, hence the sign: a finger going from (100,
    // 300) to (110, 280) gives {10, 20}.
    m_drag_delta = {gf_trunc_px(now.x - start.x), gf_trunc_px(-(now.y - start.y))};
    // The sum of both axes must exceed the threshold: at 8, a move of 5 and 3 is not yet a scroll,
    // 5 and 4 is. The flag then holds until the last finger lifts.
    if (m_bl_scrolling == 0 && m_drag_threshold_px < std::abs(m_drag_delta[0]) + std::abs(m_drag_delta[1]))
        m_bl_scrolling = 1;
    if (m_bl_scrolling == 0 && !follow)
        return;
    m_offset = {m_offset_at_press[0] + m_drag_delta[0], m_offset_at_press[1] + m_drag_delta[1]};
    // Before the threshold the map follows the finger freely; the tap stays possible.
    if (m_bl_scrolling) {
        m_bl_tap_possible = 0;
        f_clamp_offset();
    }
}

// The zoom follows the ratio of the fingers' distances; the world point that was under the first
// finger when the pinch began stays under it.
void CScrEngine::f_pinch()
{
    std::vector<int> active;
    for (const auto& [id, start] : m_touch_start) {
        const auto now = m_touch_now.find(id);
        if (now != m_touch_now.end() && gf_is_down(start) && gf_is_down(now->second))
            active.push_back(id);
        if (active.size() == 2)
            break;
    }
    if (active.size() < 2)
        return;
    const float start_distance = gf_distance(m_touch_start[active[0]], m_touch_start[active[1]]);
    const float now_distance = gf_distance(m_touch_now[active[0]], m_touch_now[active[1]]);
    // A zero start distance would divide by zero, and a zero current distance would collapse the
    // zoom.
    if (start_distance == 0 || now_distance == 0)
        return;
    // Fingers going from 100 to 200 pixels apart double the zoom at press. The upper bound is
    // applied last, so it wins if the bounds cross.
    m_zoom = std::min(std::max(m_zoom_at_press * now_distance / start_distance, m_zoom_min_limits), m_zoom_max);
    f_refresh_zoom_inv();
    const CTouchPos first = m_touch_now[active[0]];
    // With world x 50, zoom 3 and the finger at 400, the offset is 400 - 150 = 250, which draws
    // the point under the finger again.
    m_offset[0] = gf_trunc_px(first.x - static_cast<float>(gf_trunc_px(m_pinch_world_pt[0] * m_zoom)));
    m_offset[1] = gf_trunc_px((static_cast<float>(m_screen_h) - first.y) -
                              static_cast<float>(gf_trunc_px(m_pinch_world_pt[1] * m_zoom)));
    f_clamp_offset();
}

bool CScrEngine::multitouchReleaseEvent(float px, float py, int id, float& wx, float& wy, bool strict)
{
    // Read before reset_touches_start_end, which zeroes the count when the last finger lifts; the
    // tap test needs the old value.
    const int fingers = m_fingers_down_Q;
    if (fingers >= 2) {
        // The remaining fingers go on from the view as it is now.
        m_zoom_at_press = m_zoom;
        m_offset_at_press = m_offset;
    }
    m_touch_start.try_emplace(id, CTouchPos{}).first->second.x = k_lifted_x;
    m_touch_now.try_emplace(id, CTouchPos{}).first->second.x = k_lifted_x;
    // Runs after the lifted marks are set, so the finger that left cannot become the anchor.
    reset_touches_start_end();
    bool tap = false;
    if (m_show_nr == 0 && m_bl_tap_possible != 0 && ((m_bl_scrolling == 0 && fingers == 1) || !strict)) {
        f_world_from_screen(px, py, wx, wy);
        tap = true;
    }
    m_fingers_down_Q = std::max(0, m_fingers_down_Q - 1);
    // fixViewport plans nothing while a finger is down, so the return is requested only at zero.
    if (m_fingers_down_Q == 0 && m_show_nr == 0) {
        // The next frame eases the base view back into its allowed area.
        m_bl_scrolling = 0;
        m_bl_tap_possible = 1;
        m_show_start_ms = vx::engine_ms();
        m_show_state = 1;
    }
    return tap;
}

void CScrEngine::multitouchRelease_all_fingers_after_viewRect_change()
{
    // The ids are collected first because each release rewrites both maps.
    std::vector<int> active;
    for (const auto& [id, start] : m_touch_start) {
        const auto now = m_touch_now.find(id);
        if (now != m_touch_now.end() && gf_is_down(start) && gf_is_down(now->second))
            active.push_back(id);
    }
    for (int id : active) {
        const CTouchPos start = m_touch_start[id];
        float wx = 0, wy = 0;
        multitouchReleaseEvent(start.x, start.y, id, wx, wy, true);
    }
}

// A view smaller than the window is centred; a larger one is pushed to close its larger gap,
// the gaps measured against the rectangle widened by its limits.
void CScrEngine::f_clamp_offset_x()
{
    if (!m_p_view)
        return;
    const CViewToShow& view = *m_p_view;
    const float x0 = view.m_viewRect[0], w = view.m_viewRect[2];
    const int L = m_viewRectWnd[0];
    const int W = m_wnd_w;
    const float Z = m_zoom;
    int& ox = m_offset[0];
    if (Z <= m_fit_x) {
        ox = L + gf_trunc_px((W - Z * (w - x0)) / 2);
        return;
    }
    // Half the overhang caps a negative limit, so insets from both sides cannot cross. For x0 = 0,
    // a drawn width of 1000 in an 800 window gives 100, and a limit of -150 becomes -100.
    const float e = std::max(0.0f, (Z * (w - x0) - W) / 2);
    const float l = std::max(view.m_limit[0], -e);
    const float r = std::max(view.m_limit[2], -e);
    // Negative limits are pixels and are added as they are; positive ones are world units and are
    // scaled by the zoom.
    const int a = ox + gf_trunc_px(std::min(l, 0.0f)) + gf_trunc_px(Z * (x0 - std::max(l, 0.0f)));
    const int b = (W - ox) + gf_trunc_px(std::min(r, 0.0f)) - gf_trunc_px(Z * (x0 + w + std::max(r, 0.0f)));
    if (a + b >= 1) {
        ox = gf_trunc_px(std::fabs(l)) + gf_trunc_px(std::floor((a + b) / 2.0));
        return;
    }
    const int gap_left = a - L;
    const int gap_right = b + L;
    // The gaps sum to at most 0 here, so closing one cannot open the other: 30 and -50 become 0
    // and -20.
    if (gap_left > 0 || gap_right >= 1)
        ox = gap_left >= gap_right ? ox - gap_left : ox + gap_right;
}

void CScrEngine::f_clamp_offset_y()
{
    if (!m_p_view)
        return;
    const CViewToShow& view = *m_p_view;
    const float y0 = view.m_viewRect[1], h = view.m_viewRect[3];
    const int T = m_viewRectWnd[1], B = m_viewRectWnd[3];
    const int H = m_wnd_h;
    const int SH = m_screen_h;
    const float Z = m_zoom;
    int& oy = m_offset[1];
    if (Z <= m_fit_y) {
        // SH - B lifts the result from the screen's bottom edge to the window's.
        oy = gf_trunc_px((H - Z * (h - y0)) / 2 + (SH - B));
        return;
    }
    const float e = std::max(0.0f, (Z * (h - y0) - H) / 2);
    const float bottom = std::max(view.m_limit[1], -e);
    const float top = std::max(view.m_limit[3], -e);
    int gap_bottom = gf_trunc_px(oy - SH - Z * (std::max(bottom, 0.0f) - y0) + B);
    if (bottom < 0)
        gap_bottom = gf_trunc_px(bottom + gap_bottom);
    int gap_top = gf_trunc_px(SH - Z * (y0 + h + std::max(top, 0.0f)) - oy - T);
    if (top < 0)
        gap_top = gf_trunc_px(top + gap_top);
    if (gap_bottom + gap_top >= 0)
        oy += (gap_top - gap_bottom) / 2;
    else if (gap_top > 0 || gap_bottom >= 1)
        oy = gap_top > gap_bottom ? oy + gap_top : oy - gap_bottom;
}

// The per-frame step: the intro, planning and playing eased transitions, and the zoom changes.
#include "view/scr_engine.h"

#include "platform/engine/clock.h"
#include "platform/engine/director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void CScrEngine::fixViewport()
{
    // The intro shrinks the map to a point, then lets it grow into its planned place.
    if (m_intro_countdown > 0) {
        if (m_intro_countdown == 2) {
            m_zoom = 1e-8f;
            m_show_state = 1;
        } else if (m_intro_countdown == 1) {
            m_offset = m_offset_to;
            m_show_state = 1;
        }
        --m_intro_countdown;
    }
    const int64_t now = vx::engine_ms();
    m_last_fix_interval_ms = now - m_last_fix_ms;
    m_last_fix_ms = now;
    if (m_fingers_down_Q != 0)
        return;
    if (m_show_state == 1 && !f_plan_transition())
        return;
    if (m_show_state == 2)
        f_play_transition();
}

bool CScrEngine::f_plan_transition()
{
    const bool show_was_running = m_show_nr != 0;
    int k = m_show_nr;
    m_show_state = 2;
    if (k > static_cast<int>(ma_ViewToShow_array.size()) - 1) {
        k = 0;
        m_show_nr = 0;
    }
    if (ma_ViewToShow_array.empty()) {
        m_p_view = nullptr;
        return false;
    }
    m_p_view = &ma_ViewToShow_array[k];
    m_show_start_ms = vx::engine_ms();
    m_offset_from = m_offset;
    const std::array<float, 4> rect = m_p_view->m_viewRect;
    if (show_was_running) {
        reset__m_viewRect(rect[0], rect[1], rect[2], rect[3]);
    } else if (m_bl_fit_inside != m_bl_fit_inside_default) {
        m_bl_fit_inside = m_bl_fit_inside_default;
        reset__m_viewRect(rect[0], rect[1], rect[2], rect[3]);
    }
    const float Z = m_zoom;
    m_zoom_from = Z;
    // The base view only zooms out when it is below its smallest zoom.
    m_zoom_to = k != 0 ? m_zoom_min_view : std::max(Z, m_zoom_min_view);
    m_offset_to = {f_target_x(), f_target_y()};
    float duration_s = m_p_view->m_duration_s;
    if (k == 0 && !m_p_view->m_bl_fixed_duration) {
        // A short return into the limits is quick.
        const float reach = std::max(m_p_view->m_limit_max * Z, static_cast<float>(-m_p_view->m_limit_min));
        if (reach > 0) {
            const int travel = std::max(std::abs(m_offset_to[0] - m_offset[0]), std::abs(m_offset_to[1] - m_offset[1]));
            duration_s *= std::min(static_cast<float>(travel) / reach, 1.0f);
        }
    }
    const int duration_ms = gf_trunc_px(duration_s * 1000.0);
    m_show_end_ms = m_show_start_ms + duration_ms;
    m_zoom_delta = m_zoom_to - Z;
    const int power = m_p_view->m_ease_power;
    if (duration_ms != 0 && power >= 2) {
        m_dur_pow = std::pow(static_cast<float>(duration_ms), static_cast<float>(power));
        for (int i = 0; i < 2; ++i)
            m_ease_coef[i] = static_cast<float>(m_offset_to[i] - m_offset_from[i]) / m_dur_pow;
    }
    return true;
}

// Targets ignore the limits: a view narrower than the window is centred at the target zoom,
// a wider one closes its larger gap.
int CScrEngine::f_target_x() const
{
    const float x0 = m_p_view->m_viewRect[0], w = m_p_view->m_viewRect[2];
    const int L = m_viewRectWnd[0], R = m_viewRectWnd[2];
    const float Z = m_zoom;
    const int ox = m_offset[0];
    if (m_fit_x >= Z)
        return L + gf_trunc_px((m_wnd_w - m_zoom_to * (w - x0)) / 2);
    const int gap_left = gf_trunc_px(x0 * Z + ox - L);
    const int gap_right = R - ox - gf_trunc_px((w - x0) * Z);
    if (gap_left + gap_right >= 1)
        return ox + (gap_right - gap_left) / 2;
    if (gap_left > 0 || gap_right >= 1)
        return gap_right > gap_left ? ox + gap_right : ox - gap_left;
    return ox;
}

int CScrEngine::f_target_y() const
{
    const float y0 = m_p_view->m_viewRect[1], h = m_p_view->m_viewRect[3];
    const int T = m_viewRectWnd[1], B = m_viewRectWnd[3];
    const int SH = m_screen_h;
    const float Z = m_zoom;
    const int oy = m_offset[1];
    if (m_fit_y >= Z)
        return gf_trunc_px((m_wnd_h - m_zoom_to * (h - y0)) / 2 + (SH - B));
    const int gap_bottom = gf_trunc_px(y0 * Z - SH + oy + B);
    const int gap_top = gf_trunc_px(SH - (y0 + h) * Z - oy - T);
    if (gap_bottom + gap_top >= 0)
        return oy + (gap_top - gap_bottom) / 2;
    if (gap_bottom > 0 || gap_top >= 1)
        return gap_top > gap_bottom ? oy + gap_top : oy - gap_bottom;
    return oy;
}

void CScrEngine::f_play_transition()
{
    const int64_t now = vx::engine_ms();
    const int64_t t0 = m_show_start_ms, t1 = m_show_end_ms;
    const int power = m_p_view->m_ease_power;
    if (now < t1 && power <= 1) {
        const float f = static_cast<float>(now - t0) / static_cast<float>(t1 - t0);
        m_zoom = m_zoom_from + f * m_zoom_delta;
        for (int i = 0; i < 2; ++i)
            m_offset[i] = m_offset_from[i] + gf_trunc_px((m_offset_to[i] - m_offset_from[i]) * f);
    } else if (now < t1 && m_p_view->m_bl_ease_out) {
        const float r = std::pow(static_cast<float>(t1 - now), static_cast<float>(power));
        for (int i = 0; i < 2; ++i)
            m_offset[i] = gf_trunc_px(m_offset_to[i] - m_ease_coef[i] * r);
        m_zoom = m_zoom_to - r * m_zoom_delta / m_dur_pow;
    } else if (now < t1) {
        const float e = std::pow(static_cast<float>(now - t0), static_cast<float>(power));
        for (int i = 0; i < 2; ++i)
            m_offset[i] = gf_trunc_px(m_offset_from[i] + m_ease_coef[i] * e);
        m_zoom = m_zoom_from + e * m_zoom_delta / m_dur_pow;
    } else {
        m_zoom = m_zoom_to;
        m_offset = m_offset_to;
        if (m_show_nr != 0) {
            // Past the last entry the base view is planned and the show ends.
            m_show_nr += 1;
            m_show_state = 1;
        } else {
            m_show_state = 0;
            m_show_start_ms = 0;
        }
    }
    // Eased zooms close to 1 become exactly 1, so pictures land on whole pixels.
    if (m_zoom > 0.99f && m_zoom < 1.01f)
        m_zoom = 1;
    f_refresh_zoom_inv();
}

void CScrEngine::f_refresh_zoom_inv()
{
    m_zoom_inv = m_zoom != 0 ? 1 / m_zoom : 1;
}

// The world point at screen point (w/2 − L, h/2 − T) stays in place. The inverse follows at
// once, so a tap or pinch before the next frame converts with the new zoom.
void CScrEngine::fix__viewPointOffset_after_zoom_change(float new_zoom)
{
    m_show_state = 1;
    const vx::Size screen = vx::director().window_size();
    const int cx = gf_trunc_px(screen.width / 2);
    const int cy = gf_trunc_px(screen.height / 2);
    const int L = m_viewRectWnd[0], T = m_viewRectWnd[1];
    const float Z = m_zoom;
    const float a = (cx - m_offset[0] - L) * m_zoom_inv;
    const float b = (cy - m_screen_h + m_offset[1] - T) * m_zoom_inv;
    m_offset[0] = gf_trunc_px(a * Z + m_offset[0] - a * new_zoom);
    m_offset[1] = gf_trunc_px(m_offset[1] - Z * b + b * new_zoom);
    m_zoom = new_zoom;
    f_refresh_zoom_inv();
}

// Not called by the frame loop: zooms in when the mean of the last four frame times is above
// the limit.
void CScrEngine::f_possible_zoom_IN_on_low_fps(int previous_frame_ms)
{
    const int dt = static_cast<int>(vx::engine_ms() - previous_frame_ms);
    int& slot = m_frame_ms_ring[m_frame_ms_ring_index];
    if (m_frame_ms_ring_count >= 4)
        m_frame_ms_ring_sum -= slot;
    slot = dt;
    m_frame_ms_ring_sum += dt;
    if (m_frame_ms_ring_count < 5)
        ++m_frame_ms_ring_count;
    if (m_frame_ms_ring_count >= 5 && m_low_fps_limit_ms < m_frame_ms_ring_sum / 4) {
        m_frame_ms_ring_sum -= slot;
        slot = 0;
        m_zoom *= m_low_fps_zoom_factor;
        m_show_state = 1;
    }
    m_frame_ms_ring_index = (m_frame_ms_ring_index + 1) % 4;
}

/*
 * Converts between world and screen coordinates and derives the zoom limits of a scrollable view
 * from its window, its rectangle and its margins. A change of window or rectangle goes through
 * reset__m_viewRect, which computes the fit scales and then has the limits turned into pixels and
 * the minimum zooms updated. Zoom, offset and the current view are shared by all methods. World y
 * grows upwards and screen y downwards, so the vertical conversions flip.
 */
#include "view/scr_engine.h"

#include "core/map_view.h"
#include "platform/engine/director.h"

#include <algorithm>
#include <climits>
#include <cmath>

CScrEngine* gpSE = nullptr;

namespace {
// The core reaches the viewport, while a scroll engine exists, through its map view hooks.
const bool k_hooked_into_core = [] {
    // The hooks are installed during static initialisation, before an engine need exist, so each
    // one tests gpSE when it is called.
    CMap_view& v = g_map_view;
    v.m_show_map_area = [](float x0, float y0, float w, float h) {
        if (!gpSE)
            return;
        gpSE->reset__m_viewRect(x0, y0, w, h);
        // Comes after the rectangle, whose reset keeps the old limits; this sets 30 percent of the
        // window on every side.
        gpSE->reset__m_viewRectIronLimitOffset(0.3f, 0.3f, 0.3f, 0.3f, 0, 0);
        gpSE->m_show_state = 1;
    };
    v.m_reset_zoom = [] {
        if (gpSE)
            gpSE->m_zoom = 1;
    };
    v.m_finger_down = [] { return gpSE != nullptr && gpSE->m_fingers_down_Q != 0; };
    return true;
}();
} // namespace

namespace {

struct CScreenSize
{
    int w;
    int h;
};

CScreenSize gf_screen_size()
{
    const vx::Size size = vx::director().window_size();
    return {gf_trunc_px(size.width), gf_trunc_px(size.height)};
}

} // namespace

int gf_trunc_px(double v)
{
    // Converting NaN or a value out of range to int is undefined behaviour, so NaN becomes 0 and
    // the rest is held at the int limits.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

CScrEngine::CScrEngine()
{
    ma_ViewToShow_array.resize(1);
    // Points into the vector, so a later resize that moves its elements must set this again.
    m_p_view = &ma_ViewToShow_array[0];
    const CScreenSize screen = gf_screen_size();
    // The window has to be known before reset__m_viewRect below, which divides its size by the
    // view's.
    m_viewRectWnd = {0, 0, screen.w, screen.h};
    m_wnd_w = screen.w;
    m_wnd_h = screen.h;
    m_screen_h = screen.h;
    f_reload__ma_ViewToShow_array__i("0, 0, -1, -1, 1, 0, 3, 1, 0");
    reset__m_viewRect(m_p_view->m_viewRect[0], m_p_view->m_viewRect[1], m_p_view->m_viewRect[2],
                      m_p_view->m_viewRect[3]);
    m_bl_zoom_not_below_fit = 1;
    m_bl_fit_inside = 1;
    m_show_state = 1;
}

int CScrEngine::scr_from_real_x2(float x) const
{
    return m_offset[0] + gf_trunc_px(m_zoom * x);
}

int CScrEngine::scr_from_real_y2(float y) const
{
    // The map root stands at the offset: world y 0 is oy pixels above the bottom, whatever the view's y0.
    return m_screen_h - m_offset[1] - gf_trunc_px(m_zoom * y);
}

int CScrEngine::scr_from_real_x(float x) const
{
    return scr_from_real_x2(x) + m_viewRectWnd[0];
}

int CScrEngine::scr_from_real_y(float y) const
{
    return scr_from_real_y2(y) + m_viewRectWnd[1];
}

// The inverse of scr_from_real_x2 and scr_from_real_y2, up to pixel truncation. With screen height
// 800, offset 100, zoom 2 and no window shift, world y 50 stands at 800 - 100 - 100 = 600, and 600
// gives (800 - 600 - 100) * 0.5 = 50. It needs m_zoom_inv to match m_zoom.
void CScrEngine::f_world_from_screen(float px, float py, float& wx, float& wy) const
{
    const int L = m_viewRectWnd[0];
    const int T = m_viewRectWnd[1];
    wx = static_cast<float>(gf_trunc_px(px + L) - L - m_offset[0]) * m_zoom_inv;
    wy = static_cast<float>(m_screen_h + T - gf_trunc_px(py + T) - m_offset[1]) * m_zoom_inv;
}

void CScrEngine::reset__m_viewRectWnd(int left, int top, int right, int bottom)
{
    const CScreenSize screen = gf_screen_size();
    // A negative right or bottom edge stands for the screen's own size.
    if (right < 0)
        right = screen.w;
    if (bottom < 0)
        bottom = screen.h;
    m_viewRectWnd = {left, top, right, bottom};
    m_wnd_w = right;
    m_wnd_h = bottom;
    m_screen_h = screen.h;
    if (m_show_state == 0)
        m_show_state = 1;
}

void CScrEngine::refresh__m_viewRectWnd()
{
    if (!m_p_view)
        return;
    // Must be asked before the reset, which replaces the fit scales the answer depends on.
    const bool whole = f_shows_whole_view();
    const std::array<float, 4> rect = m_p_view->m_viewRect;
    reset__m_viewRect(rect[0], rect[1], rect[2], rect[3]);
    // A view shown whole stays whole in the new window, as large as the window lets it be: the
    // bars hand their margins over after the map's first view, and a palette or a turned window
    // changes them again.
    if (whole)
        f_fit_whole_view();
}

bool CScrEngine::f_shows_whole_view() const
{
    if (!m_bl_fit_inside || m_show_nr != 0 || m_intro_countdown != 0 || m_zoom <= 0)
        return false;
    // Allows for float rounding, so a zoom set exactly to the fit is still recognised as whole.
    constexpr float kRounding = 1.0001f;
    return m_zoom <= std::min(m_fit_x, m_fit_y) * kRounding;
}

void CScrEngine::f_fit_whole_view()
{
    m_zoom = std::clamp(std::min(m_fit_x, m_fit_y), m_zoom_min, m_zoom_max);
    // The screen to world conversion multiplies by the inverse, so it has to follow every change
    // of the zoom.
    f_refresh_zoom_inv();
    f_clamp_offset();
    m_show_state = 1;
}

void CScrEngine::reset__m_viewRect(float x0, float y0, float w, float h)
{
    if (!m_p_view)
        return;
    m_wnd_h = m_viewRectWnd[3] - m_viewRectWnd[1];
    m_wnd_w = m_viewRectWnd[2] - m_viewRectWnd[0];
    // A negative size stands for the window's own size in pixels (fit scale 1).
    if (w < 0)
        w = static_cast<float>(m_wnd_w);
    if (h < 0)
        h = static_cast<float>(m_wnd_h);
    m_p_view->m_viewRect = {x0, y0, w, h};
    m_zoom_min_view = m_zoom_min;
    // A rectangle without width or height leaves the fit scales as they were and avoids a division
    // by zero.
    if (w != 0 && h != 0) {
        m_fit_y = m_wnd_h / h;
        m_fit_x = m_wnd_w / w;
        // A 1600 x 600 view in an 800 x 600 window has scales 0.5 and 1: the smaller shows all of
        // it, the larger fills the window.
        const float fit = m_bl_fit_inside ? std::min(m_fit_x, m_fit_y) : std::max(m_fit_x, m_fit_y);
        if (m_bl_zoom_not_below_fit)
            m_zoom_min_view = std::max(fit, m_zoom_min);
    }
    // Keeps the margins as given but converts them again, because fractions depend on the window
    // size.
    reset__m_viewRectIronLimitOffset(k_keep_limit, k_keep_limit, k_keep_limit, k_keep_limit, k_keep_flag, k_keep_flag);
    multitouchRelease_all_fingers_after_viewRect_change();
    if (m_show_state == 0)
        m_show_state = 1;
}

void CScrEngine::reset__m_viewRectIronLimitOffset(float left, float bottom, float right, float top, char equalise,
                                                  char to_min)
{
    if (!m_p_view)
        return;
    CViewToShow& view = *m_p_view;
    const float given[4] = {left, bottom, right, top};
    // k_keep_limit leaves a side untouched, so callers can change one margin alone.
    for (int i = 0; i < 4; ++i)
        if (given[i] != k_keep_limit)
            view.m_viewRectIronLimitOffset[i] = given[i];
    if (equalise != k_keep_flag)
        view.m_bl_equalise = equalise != 0;
    if (to_min != k_keep_flag)
        view.m_bl_equalise_to_min = to_min != 0;
    // The order matters: the minimum zoom is computed from the pixel limits written by the
    // conversion.
    f_convert_limits();
    f_update_zoom_min_limits();
}

// Limits between 0 and 1 are fractions of the window and become pixel insets; the rest are copied.
void CScrEngine::f_convert_limits()
{
    CViewToShow& view = *m_p_view;
    for (int i = 0; i < 4; ++i) {
        const float v = view.m_viewRectIronLimitOffset[i];
        const bool horizontal = i == 0 || i == 2;
        const int extent = horizontal ? m_wnd_w : m_wnd_h;
        // 0.3 of an 800 pixel wide window becomes -240, an inset; 0, 1 and larger or negative
        // values pass unchanged.
        view.m_limit[i] = (v > 0 && v < 1) ? -v * static_cast<float>(extent) : v;
    }
    const auto [lo, hi] = std::minmax_element(view.m_limit.begin(), view.m_limit.end());
    float smallest = *lo;
    float largest = *hi;
    // Equalises only when all four limits lie strictly on the same side of 0. Insets of -240 and
    // -180 all become -180 towards the minimum, or -240 otherwise.
    if (view.m_bl_equalise && (largest < 0 || smallest > 0)) {
        float m = std::fabs(view.m_limit[0]);
        for (float v : view.m_limit)
            m = view.m_bl_equalise_to_min ? std::min(m, std::fabs(v)) : std::max(m, std::fabs(v));
        const float sign = view.m_limit[3] < 0 ? -1.0f : 1.0f;
        view.m_limit.fill(sign * static_cast<float>(gf_trunc_px(m)));
        smallest = largest = view.m_limit[0];
    }
    view.m_limit_min = std::min(0, gf_trunc_px(smallest));
    view.m_limit_max = static_cast<float>(std::max(0, gf_trunc_px(largest)));
}

// The zoom at which the rectangle widened by its margins just covers the window shrunk by its insets.
void CScrEngine::f_update_zoom_min_limits()
{
    const CViewToShow& view = *m_p_view;
    m_zoom_min_limits = m_zoom_min;
    const float w = view.m_viewRect[2];
    const float h = view.m_viewRect[3];
    if (w == 0 || h == 0)
        return;
    const float left = view.m_limit[0], bottom = view.m_limit[1], right = view.m_limit[2], top = view.m_limit[3];
    // Insets shrink the window and positive limits widen the rectangle. For 800 x 600 with insets
    // of 240 at the sides and 180 above and below, a 1600 x 600 view gives zx = 320 / 1600 = 0.2
    // and zy = 240 / 600 = 0.4.
    const float zy = (m_wnd_h + std::min(bottom, 0.0f) + std::min(top, 0.0f)) /
                     (h + std::max(bottom, 0.0f) + std::max(top, 0.0f));
    const float zx = (m_wnd_w + std::min(left, 0.0f) + std::min(right, 0.0f)) /
                     (w + std::max(left, 0.0f) + std::max(right, 0.0f));
    const float z = m_bl_fit_inside ? std::min(zy, zx) : std::max(zy, zx);
    m_zoom_min_limits = std::max(z, m_zoom_min);
}

void CScrEngine::resetBorderScrollback(float duration_s, char power, bool ease_out, bool fixed_duration, bool,
                                       bool fit_inside, bool not_below_fit)
{
    if (!m_p_view)
        return;
    m_p_view->m_duration_s = duration_s;
    m_p_view->m_ease_power = static_cast<int8_t>(power);
    m_p_view->m_bl_ease_out = ease_out;
    m_p_view->m_bl_fixed_duration = fixed_duration;
    // The minimum zooms are not recomputed here; they follow the two flags from the next
    // reset__m_viewRect on.
    m_bl_fit_inside = fit_inside;
    m_bl_zoom_not_below_fit = not_below_fit;
}

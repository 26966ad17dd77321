#pragma once
// The view scroller: maps world units to screen pixels and lets the player drag and pinch the map.
// It owns the zoom (pixels per world unit), the whole-pixel offset of the world origin, the map
// window, a list of views to move to, and the touch state of the current gesture. It creates no
// nodes: the map renderer reads the zoom and offset and applies them to the map's root node.
//
// Three coordinate systems meet here: world units (y up), engine pixels (origin bottom-left, y
// up; world point (wx, wy) is drawn at (ox + Z·wx, oy + Z·wy)) and screen pixels of touches and
// of the map window (origin top-left, y down; screen y is SH minus engine y).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CScrEngine
{
public:
    // One entry of the view list: a world rectangle, its border limits and how to move there.
    struct CViewToShow
    {
        std::array<float, 4> m_viewRect{0, 0, 1, 1}; // x0, y0 (lower-left corner), w, h
        // Converted limits left, bottom, right, top: negative = pixel inset, positive = world margin.
        std::array<float, 4> m_limit{0, 0, 0, 0};
        float m_duration_s = 1.5f;
        int8_t m_ease_power = 3; // 1 or less is linear
        uint8_t m_bl_ease_out = 1;
        uint8_t m_bl_fixed_duration = 0;
        std::array<float, 4> m_viewRectIronLimitOffset{0, 0, 0, 0}; // limits as the caller gave them
        float m_limit_max = 0;
        int m_limit_min = 0;
        int m_next_mode = 0; // a press during this entry: 0 nothing, 1 finish it, 2 jump to the last
        uint8_t m_bl_equalise = 0;
        uint8_t m_bl_equalise_to_min = 0;
    };

    // A finger position in screen pixels; x is k_lifted_x once the finger is up.
    struct CTouchPos
    {
        float x = 0;
        float y = 0;
    };
    static constexpr float k_lifted_x = -9999;
    // Passed to reset__m_viewRectIronLimitOffset: keep the stored value.
    static constexpr float k_keep_limit = 9999;
    static constexpr char k_keep_flag = 99;

    // Reads the screen size; the base view fills the screen at zoom 1.
    CScrEngine();
    // m_p_view points into the object's own view list.
    CScrEngine(const CScrEngine&) = delete;
    CScrEngine& operator=(const CScrEngine&) = delete;

    // World to screen pixels (without and with the map window's left and top edges).
    int scr_from_real_x2(float x) const;
    int scr_from_real_y2(float y) const;
    int scr_from_real_x(float x) const;
    int scr_from_real_y(float y) const;
    // The world point under a screen point cut to whole pixels (the paint drag converts with it).
    void f_world_from_screen(float px, float py, float& wx, float& wy) const;

    void f_reload__ma_ViewToShow_array__i(const std::string& text);
    void reset__m_viewRectWnd(int left, int top, int right, int bottom);
    // Takes the map window into the view's fit; a view shown whole is fitted to the new window.
    void refresh__m_viewRectWnd();
    void reset__m_viewRect(float x0, float y0, float w, float h);
    void reset__m_viewRectIronLimitOffset(float left, float bottom, float right, float top, char equalise, char to_min);
    void resetBorderScrollback(float duration_s, char power, bool ease_out, bool fixed_duration, bool unused,
                               bool fit_inside, bool not_below_fit);

    void multitouchPressEvent(float px, float py, int id);
    void multitouchMoveEvent(float px, float py, int id, bool follow);
    // True, with the world point written, when the gesture counts as a tap; otherwise nothing is
    // written. With `strict` false a still-possible tap counts after a drag or with more fingers.
    bool multitouchReleaseEvent(float px, float py, int id, float& wx, float& wy, bool strict);
    void multitouchRelease_all_fingers_after_viewRect_change();
    void reset_touches_start_end();

    void fixViewport();
    void fix__viewPointOffset_after_zoom_change(float new_zoom);
    void f_zoom_to_all(float seconds, bool fit_inside);
    void f_start__ma_ViewToShow_array__show();
    void f_show_next__ma_ViewToShow_array();
    void f_possible_zoom_IN_on_low_fps(int previous_frame_ms);
    void showWorldBorder() {}

    int64_t m_show_start_ms = 0;
    float m_zoom_from = 1;
    std::array<int, 2> m_offset_from{0, 0};
    int64_t m_show_end_ms = 0;
    float m_zoom_to = 1;
    std::array<int, 2> m_offset_to{0, 0};
    CViewToShow* m_p_view = nullptr;
    std::vector<CViewToShow> ma_ViewToShow_array;
    std::array<int, 4> m_viewRectWnd{0, 0, 0, 0}; // left, top, right, bottom in screen pixels
    int m_intro_countdown = 0;
    int m_show_nr = 0;
    uint8_t m_show_state = 1; // 0 idle, 1 plan at the next fixViewport, 2 playing
    uint8_t m_bl_fit_inside = 1;
    uint8_t m_bl_fit_inside_default = 1;
    uint8_t m_bl_zoom_not_below_fit = 1;
    int m_wnd_h = 0;
    int m_wnd_w = 0;
    int m_screen_h = 0;
    std::array<int, 4> m_frame_ms_ring{0, 0, 0, 0};
    int m_frame_ms_ring_index = 0;
    int m_frame_ms_ring_count = 0;
    int m_frame_ms_ring_sum = 0;
    int m_low_fps_limit_ms = 1000;
    float m_low_fps_zoom_factor = 1.5f;
    float m_low_fps_pause_s = 1.5f;
    float m_zoom_max = 1000;
    float m_zoom_min = 0.1f;
    float m_zoom_min_view = 0.1f;
    float m_zoom_min_limits = 0;
    float m_fit_y = 1;
    float m_fit_x = 1;
    std::array<float, 2> m_ease_coef{0, 0};
    float m_dur_pow = 0;
    float m_zoom_delta = 0;
    int m_drag_threshold_px = 8;
    int m_fingers_down_Q = 0; // the bots shorten their slices while it is not 0
    int m_bl_scrolling = 0;
    int m_bl_tap_possible = 1;
    float m_zoom = 1;
    float m_zoom_at_press = 1;
    float m_zoom_inv = 1;
    float m_zoom_shown = 0;
    std::array<int, 2> m_offset{0, 0};
    std::array<int, 2> m_offset_shown{-1, -1};
    std::array<int, 2> m_offset_at_press{0, 0};
    std::array<int, 2> m_drag_delta{0, 0}; // x right, y up
    std::array<float, 2> m_pinch_world_pt{0, 0};
    std::map<int, CTouchPos> m_touch_start;
    std::map<int, CTouchPos> m_touch_now;
    // The engine time of the previous fixViewport and the time between the two.
    int64_t m_last_fix_ms = 0;
    int64_t m_last_fix_interval_ms = 0;

private:
    void f_apply_token(const std::string& token, size_t entry, int field);
    // The whole view lies in the map window at the current zoom (no show or intro running).
    bool f_shows_whole_view() const;
    // Zooms to the view's fit in the map window and centres it there.
    void f_fit_whole_view();
    void f_convert_limits();
    void f_update_zoom_min_limits();
    void f_clamp_offset_x();
    void f_clamp_offset_y();
    void f_clamp_offset() { f_clamp_offset_x(); f_clamp_offset_y(); }
    void f_drag(const CTouchPos& start, const CTouchPos& now, bool follow);
    void f_pinch();
    void f_finish_show_entry();
    bool f_plan_transition();
    int f_target_x() const;
    int f_target_y() const;
    void f_play_transition();
    void f_refresh_zoom_inv();
};

// The one view scroller, created with the main scene; null until then, and every user checks.
extern CScrEngine* gpSE;

// Whole-pixel truncation toward zero that saturates instead of overflowing; NaN gives 0.
int gf_trunc_px(double v);

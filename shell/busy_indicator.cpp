/*
 * Runs the busy wheel from a deadline. Starting sets the deadline 15 s ahead, each count turns the
 * time left into a ratio, and ending clears the deadline and puts the ratio past 1. Visibility and
 * segment opacities are worked out in f_refresh_progress_bar, so each of the three calls it after
 * changing the state.
 */
#include "shell/busy_indicator.h"

#include "core/game_step_changes.h"
#include "platform/engine/clock.h"
#include "shell/main_scene.h"

#include <algorithm>

unsigned char g_bl_waiting_for_Facebook_response = 0;

namespace {

constexpr int64_t kFill_ms = 15'000;
// After the deadline the ratio drops back to 1 - 1500 / 15000 = 0.9 and climbs again, so the last
// segment keeps fading until the work ends.
constexpr int64_t kRepeat_ms = 1500;
// This stays below the 0.99 at which the refresh hides the wheel, while the ended ratio lies above
// it.
constexpr float kMost_ratio = 0.98f;
constexpr float kEnded_ratio = 1.1f;
constexpr int kSegment_opacity = 180;

// An automatic move needs a running deadline to be stoppable; a social wait is enough by itself.
bool stop_wanted(const HelloWorld& scene)
{
    const int asked = g_GS_Changes.m_auto_move_kind_asked;
    return (gf_is_auto_move_kind(asked) && scene.m_progress_deadline_ms != 0) || g_bl_waiting_for_Facebook_response;
}

} // namespace

std::array<std::uint8_t, 10> gf_busy_segment_opacities(float ratio)
{
    const float d = std::clamp(ratio, 0.0f, 1.0f);
    // At ratio 0.25, e is 2: segments 0 and 1 are empty, segment 2 is half faded at about 90 and
    // the rest stay at 180. At ratio 1, e is 10, which matches no segment, so all are 0.
    const int e = int(d * 10);
    const int fade = int((1 - (d - float(e) / 10) * 10) * kSegment_opacity);
    std::array<std::uint8_t, 10> opacities{};
    for (int k = 0; k < 10; ++k)
        opacities[size_t(k)] = std::uint8_t(k < e ? 0 : k == e ? std::clamp(fade, 0, 255) : kSegment_opacity);
    return opacities;
}

void HelloWorld::f_progress_bar__count_Ratio_from_Step__Start(bool show_by_itself, bool social_wait)
{
    g_bl_waiting_for_Facebook_response = social_wait;
    m_progress_deadline_ms = vx::engine_ms() + kFill_ms;
    m_bl_busy_wanted = show_by_itself;
    f_refresh_progress_bar();
    // The refresh above still uses the previous ratio, which after an end is 1.1 and hides the
    // node, so it is shown again here.
    if (m_p_busy_node)
        m_p_busy_node->set_visible(true);
    if (m_p_stop_button)
        m_p_stop_button->set_visible(g_bl_waiting_for_Facebook_response
                                     || gf_is_auto_move_kind(g_GS_Changes.m_auto_move_kind_running));
}

void HelloWorld::f_progress_bar__count_Ratio_from_Step()
{
    const int64_t now = vx::engine_ms();
    if (now >= m_progress_deadline_ms)
        m_progress_deadline_ms = now + kRepeat_ms;
    m_progress_ratio = std::min(kMost_ratio, 1 - float(m_progress_deadline_ms - now) / float(kFill_ms));
    f_refresh_progress_bar();
}

void HelloWorld::f_progress_bar__count_Ratio_from_Step__End()
{
    g_bl_waiting_for_Facebook_response = 0;
    m_bl_busy_wanted = 0;
    m_progress_deadline_ms = 0;
    m_progress_ratio = kEnded_ratio;
    f_refresh_progress_bar();
}

void HelloWorld::f_refresh_progress_bar()
{
    const bool stop = stop_wanted(*this);
    if (m_p_busy_node)
        m_p_busy_node->set_visible((stop || m_bl_busy_wanted) && !m_bl_hidden_for_capture);
    if (m_p_stop_button)
        m_p_stop_button->set_visible(stop);
    const std::array<std::uint8_t, 10> opacities = gf_busy_segment_opacities(m_progress_ratio);
    // Segment k is wheel sprite 10 - k.
    for (int k = 0; k < 10; ++k)
        if (const auto& petal = m_p_busy_wheel[size_t(10 - k)])
            petal->set_opacity(opacities[size_t(k)]);
    if (m_p_busy_wheel[0]) {
        // This stands after the visibility set above and overrides it, so an ended wheel is hidden
        // even if a stop is wanted.
        if (std::clamp(m_progress_ratio, 0.0f, 1.0f) > 0.99f && m_p_busy_node)
            m_p_busy_node->set_visible(false);
        else
            m_p_busy_wheel[0]->set_opacity(kSegment_opacity);
    }
}

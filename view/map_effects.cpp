// The effect formulas and the selection display: the pulse of the selected target tile and the
// reach rings around the selected tile.
#include "view/map_effects.h"
#include "view/game_screen_play.h"

#include "common/sine_table.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/clock.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Half of the 2000 ms pulse: the phase climbs for this long, then falls for as long again.
constexpr int64_t k_pulse_half_ms = 1000;
constexpr int64_t k_ring_turn_ms = 24321;
constexpr int64_t k_ring_turn_back_ms = 12160;
constexpr uint8_t k_move_ring_opacity = 70;
constexpr uint8_t k_protect_ring_opacity = 140;
constexpr int k_tap_state_target = 3;

// Slots of g_map_marks.m_selected_ranges: a range and the value last applied to its ring.
constexpr int k_move_range = 0;
// Slots go in pairs: 0 and 1 serve the move ring, 2 and 3 the protect ring, the second of each
// being the applied value.
constexpr int k_protect_range = 2;

// Index of the sine table for phase q of the quarter wave [0, 1].
float quarter_sine(float q)
{
    // A quarter wave spans 1024 steps, so q = 0.5 reads entry 512; the clamp holds any q outside 0
    // to 1 at the ends of that quarter.
    return g_f_a_sin[std::clamp(static_cast<int>(q * 1024), 0, 1024)];
}

} // namespace

int64_t gf_effect_phase(int64_t now_ms, int64_t start_ms, int64_t period_ms)
{
    if (period_ms <= 0)
        return 0;
    // The remainder takes the sign of the dividend, so a time before the start comes out negative
    // and needs one period added: now 100, start 300, period 1000 gives -200, then 800.
    const int64_t e = (now_ms - start_ms) % period_ms;
    return e < 0 ? e + period_ms : e;
}

uint8_t gf_target_pulse_opacity(int64_t now_ms)
{
    const int64_t t = gf_effect_phase(now_ms, 0, 2 * k_pulse_half_ms);
    // Folds the phase into a triangle: t = 1500 gives q = 500, the same brightness as on the way
    // up.
    const int64_t q = t <= k_pulse_half_ms ? t : 2 * k_pulse_half_ms - t;
    const float s = quarter_sine(static_cast<float>(q) / k_pulse_half_ms);
    // s = 0 gives 0.75 * 255, cut to 191, and s = 1 gives 255; halfway up, s is about 0.707 and
    // the opacity 236, so the tile stays near full brightness longer than near its dimmest.
    const int opacity = static_cast<int>(((s / 2 + 0.5f) / 2 + 0.5f) * 255);
    return static_cast<uint8_t>(std::min(opacity, 255));
}

float gf_move_ring_angle(int64_t now_ms, int r)
{
    const int64_t period = r < 0 ? k_ring_turn_back_ms : k_ring_turn_ms;
    const float a = static_cast<float>(gf_effect_phase(now_ms, 0, period)) * 360 / period;
    return r < 0 ? -a : a;
}

float gf_bounce_sine(int64_t e)
{
    // Maps 800 ms to half of a 4096-step wave: e = 200 gives 512, e = 400 gives 1024, the crest,
    // and e = 800 gives 2048, zero again. The phase isn't wrapped here, so the caller must have
    // reduced it.
    const int index = static_cast<int>(e * 4096 / 800) / 2;
    return g_f_a_sin[std::clamp(index, 0, k_sine_table_size - 1)];
}

float gf_wobble(int64_t now_ms, int64_t start_ms, int64_t period_ms)
{
    // Tests the half and not the period, because a period of 1 ms also halves to 0 and would
    // divide by zero below.
    const int64_t half = period_ms / 2;
    if (half <= 0)
        return 0;
    const int64_t u = gf_effect_phase(now_ms, start_ms, period_ms);
    const int64_t q = u <= half ? u : period_ms - u;
    return (static_cast<float>(q) / half - 0.5f) * 0.25f;
}

int gf_icon_value(bool own, int protection, int threat, int reach)
{
    const int danger = own ? threat : reach;
    // The caps keep the three parts apart: own is 0 or 1, protection adds up to 8 and danger
    // starts at 16. An own tile with protection 3 and threat 6 gives 1 + 6 + 64 = 71.
    return (own ? 1 : 0) + 2 * std::min(protection, 4) + 16 * std::min(danger, 4);
}

CIcon_show_step gf_icon_show_step(int64_t now_ms, int64_t start_ms, int fade_in_ms, int hold_ms, int fade_out_ms)
{
    const int64_t t = now_ms - start_ms;
    const auto opacity = [](int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); };
    // Phases are tested from the last to the first. With 300 in, 2000 hold and 500 out, t = 2800
    // is still the fade-out, at opacity 0, and t = 2801 has ended.
    if (t > int64_t(fade_in_ms) + hold_ms + fade_out_ms)
        return {CIcon_show_step::e_ended, 0};
    // Getting here means t lies past the hold but not past the end, so fade_out_ms is above 0 and
    // can divide.
    if (t > int64_t(fade_in_ms) + hold_ms)
        return {CIcon_show_step::e_fade_out, opacity(255 - (t - fade_in_ms - hold_ms) * 255 / fade_out_ms)};
    if (t > fade_in_ms)
        return {CIcon_show_step::e_hold, 255};
    // A time before the start gives a negative value, which the clamp turns into 0.
    return {CIcon_show_step::e_fade_in, opacity(fade_in_ms > 0 ? t * 255 / fade_in_ms : 255)};
}

void CGameScreen_Map::onDraw__selection_effects()
{
    const int64_t now_ms = vx::engine_ms();
    f_pulse_target_tile(now_ms);
    const int r = g_map_marks.m_selected_ranges[k_move_range];
    // Skipped when both the range and its applied value are 0. A range just reset to 0 still
    // passes once, so that the ring gets hidden.
    if (!(r == 0 && g_map_marks.m_selected_ranges[k_move_range + 1] == 0) && m_p_move_range_node && m_p_move_rings[0]) {
        f_show_range_ring(k_move_range, m_p_move_range_node.get(), m_p_move_rings[0].get(), k_move_ring_opacity,
                          f_move_ring_visible_rule());
        f_turn_move_rings(now_ms);
    }
    const bool protect_visible = g__ME.m_bl_in_editor && g__ME.m_paint_switch == 0;
    if (!(g_map_marks.m_selected_ranges[k_protect_range] == 0 && g_map_marks.m_selected_ranges[k_protect_range + 1] == 0) &&
        m_p_protect_range_node && m_p_protect_ring)
        f_show_range_ring(k_protect_range, m_p_protect_range_node.get(), m_p_protect_ring.get(),
                          k_protect_ring_opacity, protect_visible);
}

void CGameScreen_Map::f_pulse_target_tile(int64_t now_ms)
{
    const int x = g_map_marks.m_selected_cell[0];
    const int y = g_map_marks.m_selected_cell[1];
    // A 0 in either coordinate counts as no selected cell.
    if (x == 0 || y == 0 || g_map_marks.m_selected_TO_unit != 0)
        return;
    if (vx::Sprite* target = f_cached_sprite(e_layer_target, x, y))
        target->set_opacity(gf_target_pulse_opacity(now_ms));
}

// Steps 1, 2 and 4 of a ring: the rotation of the move rings comes after, in f_turn_move_rings.
void CGameScreen_Map::f_show_range_ring(int range_slot, vx::Node* node, const vx::Sprite* ring, uint8_t opacity,
                                        bool visible_rule)
{
    const int range = g_map_marks.m_selected_ranges[range_slot];
    int& applied = g_map_marks.m_selected_ranges[range_slot + 1];
    const int width = ring->texture() ? ring->texture()->width() : 0;
    // The ring spans 2 * |range| + 1 map units whatever its picture's width: range 2 on a 500
    // pixel picture gives 5 / 500 = 0.01. This must come before the applied value is updated
    // below.
    if (applied != range && range != 0 && width != 0)
        node->set_scale(static_cast<float>(2 * std::abs(range) + 1) / width);
    const std::array<float, 2> centre = f_cell_centre(g_map_marks.m_selected_cell[0], g_map_marks.m_selected_cell[1]);
    node->set_position(centre[0], centre[1]);
    if (range != 0)
        node->set_opacity(opacity);
    // Visibility is settled when the range changes, not at each draw; the position above follows
    // the selected cell every time.
    if (applied != range) {
        node->set_visible(g_map_marks.m_selected_cell[0] != 0 && g_map_marks.m_selected_cell[1] != 0 && range != 0 && visible_rule);
        applied = range;
    }
}

// Whether the move ring is shown: while editing with painting off; otherwise on the current
// player's own tile, or while a target is being chosen.
bool CGameScreen_Map::f_move_ring_visible_rule() const
{
    if (g__ME.m_bl_in_editor && g__ME.m_paint_switch == 0)
        return true;
    const bool choosing_target = g_GS_Changes.m_tap_state == k_tap_state_target;
    // Without this exit, a tile with owner 0 would equal player 0 in the test below and count as
    // the player's own.
    if (g_current_Player_nr == 0)
        return choosing_target;
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    const int x = g_map_marks.m_selected_cell[0];
    const int y = g_map_marks.m_selected_cell[1];
    if (step && f_in_caches(x, y) && step->m_step.m_map_color.f_at(x, y) == g_current_Player_nr)
        return true;
    return choosing_target;
}

void CGameScreen_Map::f_turn_move_rings(int64_t now_ms)
{
    const int r = g_map_marks.m_selected_ranges[k_move_range];
    if (g__ME.m_bl_in_editor || r == 0)
        return;
    // A unit that can't move keeps its rings at their last angle, unless a target is being chosen.
    if (g_GS_Changes.m_tap_state != k_tap_state_target && !g_GS_Changes.f_bl_if_selected_unit_can_move())
        return;
    const float a = gf_move_ring_angle(now_ms, r);
    m_p_move_rings[0]->set_rotation(a);
    if (m_p_move_rings[1])
        m_p_move_rings[1]->set_rotation(-a);
}

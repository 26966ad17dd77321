#pragma once
// The formulas of the map effects, computed from the clock: each takes the time (or the phase)
// in milliseconds and gives what the draw applies to its sprites.
#include <cstdint>

// Opacity of the selected target tile: 191 .. 255 and back every 2 s.
uint8_t gf_target_pulse_opacity(int64_t now_ms);
// Rotation in degrees of the first move ring for move distance r (the second turns the other way):
// one turn in 24321 ms, or in 12160 ms backwards when r < 0.
float gf_move_ring_angle(int64_t now_ms, int r);
// Bounce phase in [0, period) since the start; 0 for a period that is not positive.
int64_t gf_effect_phase(int64_t now_ms, int64_t start_ms, int64_t period_ms);
// sin(pi * e / 800): rises from 0 to 1 and falls back during each 800 ms bounce.
float gf_bounce_sine(int64_t e);
// Sideways wobble of the selected unit, -0.125 .. 0.125 on a triangle of the given period.
float gf_wobble(int64_t now_ms, int64_t start_ms, int64_t period_ms);
// Value of the attack and defence icon on a tile: own + 2 * min(protection, 4) + 16 * min(danger, 4),
// danger being the threat on own tiles and the reach elsewhere.
int gf_icon_value(bool own, int protection, int threat, int reach);
// The timed icon show at `now_ms` of a show started at `start_ms`: its phase and opacity.
struct CIcon_show_step
{
    enum E_phase : int { e_fade_in, e_hold, e_fade_out, e_ended };
    E_phase m_phase;
    uint8_t m_opacity;
};
CIcon_show_step gf_icon_show_step(int64_t now_ms, int64_t start_ms, int fade_in_ms, int hold_ms, int fade_out_ms);

struct CSea_opacities
{
    uint8_t m_first;
    uint8_t m_second;
};
// The two sea sprites' opacities: pulsing on the game's view periods, or fixed from the two colour values.
CSea_opacities gf_sea_opacities(int64_t now_ms, bool pulsing, int period_ms, int phase_ms, int second_period_ms,
                                int sea_0, int sea_1);

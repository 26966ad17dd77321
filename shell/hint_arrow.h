#pragma once
// The hint arrow: one node over all screens holding two pictures that pulse while it is shown.
// The guidance step decides where it points; this file makes, scales, shows and hides it.
#include "platform/engine/geometry.h"

#include <cstdint>

// Scales and opacities of the two pictures at one moment of the 2000 ms pulse.
struct CHint_arrow_pulse
{
    float m_scale_0;
    std::uint8_t m_opacity_0;
    float m_scale_1;
    std::uint8_t m_opacity_1;
};

CHint_arrow_pulse gf_hint_arrow_pulse(std::int64_t engine_ms);

// The arrow's part of the window-size re-layout: makes the arrow (hidden, z 9100 under the main
// scene) and its pictures (z 20) when missing, and scales the arrow to a quarter of the window's
// smaller ratio to a picture's size. Nothing without the main scene.
void gf_hint_arrow_layout();

// Places the arrow at `world` turned by `rotation` degrees, shows it and pulses its pictures;
// false, with the arrow hidden, when the arrow or its first picture is missing.
bool gf_hint_arrow_show_at(vx::Vec2 world, float rotation);
void gf_hint_arrow_hide();

// The bounce of the units that can still act, with their shadows, the wobble of the selected
// unit, the breathing of the capitals that can buy, and the sea pulse.
#include "core/game_info.h"
#include "view/game_screen_play.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/clock.h"
#include "common/sine_table.h"
#include "view/game_screen_map.h"
#include "view/map_effects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float k_row_step = 0.857f;
constexpr float k_unit_scale = 1.0f / 224;

// A point of cell (x, y) moved by `along` in the row direction and by `up` rows.
vx::Vec2 cell_point(int x, int y, float along, float up)
{
    // Each row is shifted half a cell against the one before: with no x shift, cell (5, 2) lies at
    // 5 + 1 = 6 along its row.
    const float in_row = static_cast<float>(x - CMap::m_x_shift) + 0.5f * static_cast<float>(y);
    // Vertically straight tiles swap the two screen axes, and `along` and `up` swap with them.
    if (CMap::m_bl_tiles_vertically_straight)
        return {k_row_step * (static_cast<float>(y) + along), in_row + up};
    return {in_row + along, k_row_step * (static_cast<float>(y) + up)};
}

// The sine table's entry at `fraction` of a full period.
float period_sine(float fraction)
{
    // The clamp covers a fraction that rounds to the table's end or falls outside 0 to 1.
    return g_f_a_sin[std::clamp(static_cast<int>(fraction * k_sine_table_filled), 0, k_sine_table_size - 1)];
}

float period_fraction(int64_t now_ms, int period_ms)
{
    return period_ms > 0 ? static_cast<float>(gf_effect_phase(now_ms, 0, period_ms)) / period_ms : 0;
}

} // namespace

void CGameScreen_Map::onDraw__bounce()
{
    const int64_t now_ms = vx::engine_ms();
    const bool bouncing = g_G_Screen_Play.m_visual_settings.m_bl_units_bounce && g_GS_Changes.m_animation_mode == 0 &&
                          g_GS_Changes.m_wave_end_ms == 0;
    // A restart gets through even when the bounce is off: its draw at phase 0 has a sine of 0,
    // which sets the units back to no hop.
    if (!bouncing && !m_bl_restart_bounce_asked)
        return;
    int64_t e = 0;
    if (m_bl_restart_bounce_asked) {
        // The request is used up here, before the checks below, so it is gone even if they end the
        // draw without moving a unit.
        m_bl_restart_bounce_asked = 0;
        m_bounce_start_ms = now_ms;
    } else {
        e = gf_effect_phase(now_ms, m_bounce_start_ms, m_bounce_period_ms);
    }
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (g__ME.m_edit_mode != 0 || !gf_current_player_is_local_human() || !step)
        return;
    const float sine = gf_bounce_sine(e);
    const float wobble = gf_wobble(now_ms, m_bounce_start_ms, m_wobble_period_ms);
    for (const auto& [tile, pts] : step->m_units_able_to_act) {
        const bool selected = tile.x == g_map_marks.m_selected_unit_cell.x && tile.y == g_map_marks.m_selected_unit_cell.y;
        if (f_in_caches(tile.x, tile.y))
            f_bounce_unit(tile.x, tile.y, step->m_step.m_map_units.f_at(tile.x, tile.y), pts.m_attacks_left != 0, sine,
                          selected ? wobble : 0);
    }
    // Capitals change in width alone: 1.1 times the unit scale at sine 0, the plain scale at the
    // crest.
    for (const CBPT& capital : step->m_capitals_able_to_buy)
        if (vx::Sprite* sprite = f_cached_sprite(e_layer_units, capital.x, capital.y))
            sprite->set_scale_x((1 + 0.1f * (1 - sine)) * k_unit_scale);
}

void CGameScreen_Map::f_bounce_unit(int x, int y, uint8_t type, bool attacks_left, float sine, float wobble)
{
    vx::Sprite* unit = f_cached_sprite(e_layer_units_able, x, y);
    // The cached sprite may be missing or show another unit type than the snapshot; either way a
    // sprite of the right type is made before it is moved.
    if (!unit || f_cached_value(e_layer_units_able, x, y) != type)
        unit = f_create_any_sprite(x, y, e_layer_units_able, type, true, false, true, true, nullptr);
    // At the crest a unit with attacks left rises a quarter of a row, and one without a sixteenth.
    const float hop = attacks_left ? sine / 4 : sine / 16;
    // A missing shadow is skipped, not made here.
    if (vx::Sprite* shadow = x >= 1 && y >= 1 ? f_cached_sprite(e_layer_shadows, x, y) : nullptr) {
        // At the crest the shadow is 1.25 times its size at opacity 127, and it has risen a
        // quarter as far as the unit; it shares the unit's wobble so that the two stay together.
        shadow->set_scale((1 + sine / 4) * m_shadow_scale);
        shadow->set_opacity(static_cast<uint8_t>((1 - sine / 2) * 255));
        shadow->set_position(cell_point(x, y, wobble, sine * hop / 4));
    }
    if (unit)
        unit->set_position(cell_point(x, y, wobble, hop));
}

void CGameScreen_Map::onDraw__sea_pulse()
{
    if (!gpGI)
        return;
    const CVisual_settings& s = g_G_Screen_Play.m_visual_settings;
    // The settings give either pulsing opacities or fixed ones; the sprites are set at each call,
    // with no test for a change.
    const CSea_opacities o = gf_sea_opacities(vx::engine_ms(), s.m_bl_sea_changes, gpGI->m_view_period_ms,
                                              gpGI->m_view_phase_ms, gpGI->m_view_second_period_ms, s.m_sea_0, s.m_sea_1);
    if (m_p_sea_sprite[0])
        m_p_sea_sprite[0]->set_opacity(o.m_first);
    if (m_p_sea_sprite[1])
        m_p_sea_sprite[1]->set_opacity(o.m_second);
}

CSea_opacities gf_sea_opacities(int64_t now_ms, bool pulsing, int period_ms, int phase_ms, int second_period_ms,
                                int sea_0, int sea_1)
{
    int c = 0;
    int e = 0;
    if (pulsing) {
        // c swings between 0 and 128, and e takes a share of c, so the second sprite dims with the
        // first. With both sines at 0, c is 64 and e is 32, giving opacities 127 and 32.
        c = static_cast<int>((period_sine(period_fraction(now_ms, second_period_ms)) + 1) * 0.5f * 128);
        e = static_cast<int>((period_sine(period_fraction(now_ms + phase_ms, period_ms)) + 1) * 0.5f * c);
    } else {
        // Fixed colours: sea_0 = 400 gives c = 200, and with sea_1 = 100 e is 20000 / 255 = 78;
        // the first opacity, 263, is then cut to 255.
        c = sea_0 > 511 ? 255 : sea_0 / 2;
        e = std::min(c * sea_1 / 255, 255);
    }
    // Kept within a byte: c + 63 passes 255 once the first colour value passes 384.
    return {static_cast<uint8_t>(std::clamp(c + 63, 0, 255)), static_cast<uint8_t>(std::clamp(e, 0, 255))};
}

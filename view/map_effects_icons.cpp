// The attack and defence icons: which tiles show one, and their timed show in eye mode 1.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/scan_band.h"
#include "platform/engine/clock.h"
#include "view/game_screen_map.h"
#include "view/map_effects.h"

namespace {

// Tiles whose owner code is above this are passed over, so an icon already there keeps its state.
constexpr int k_highest_land_code = 124;

} // namespace

void CGameScreen_Map::onDraw__icons()
{
    // A start time of 0 means that no timed show is running.
    if (EGGI::g_button_icon_EYE_mode == 1 && m_AD_icons_show_start_ms != 0)
        f_refresh_attack_defence_icons_opacity();
    if (EGGI::g_button_icon_EYE_mode__old != EGGI::g_button_icon_EYE_mode) {
        f_ask_for__refresh_attack_defence_icons_visibility();
        // Makes the two flags differ on purpose, so the refresh below runs even when the wanted
        // state stays the same, as when the mode goes from 1 to 2.
        m_bl_AD_icons_shown = !m_bl_AD_icons_wanted;
        EGGI::g_button_icon_EYE_mode__old = EGGI::g_button_icon_EYE_mode;
    }
    // The draw has refreshed stale influence maps just before.
    if (m_bl_AD_icons_shown != m_bl_AD_icons_wanted && g_map_marks.m_bl_influence_fresh) {
        // While the influence maps are stale the flags stay different, and a later draw tries
        // again.
        f_refresh_attack_defence_icons_visibility();
        m_bl_AD_icons_shown = m_bl_AD_icons_wanted;
    }
}

void CGameScreen_Map::f_ask_for__refresh_attack_defence_icons_visibility()
{
    m_bl_AD_icons_wanted = gf_current_player_is_local_human() && EGGI::g_button_icon_EYE_mode != 0 &&
                           g_GS_Changes.m_wave_end_ms == 0 && g__ME.m_edit_mode <= 0;
}

void CGameScreen_Map::f_refresh_attack_defence_icons_visibility()
{
    vx::Node* node = m_p_layer_node[e_layer_icons].get();
    if (!node)
        return;
    if (!m_bl_AD_icons_wanted) {
        node->set_visible(false);
        return;
    }
    if (const CGame_Step_Full* step = g_GS_Changes.f_current_step()) {
        const CInfluence_maps& maps = g_GS_Changes.m_influence_maps;
        gf_for_each_scan_band_tile([&](int x, int y) {
            const int owner = step->m_step.m_map_color.f_at(x, y);
            if (owner > k_highest_land_code)
                return;
            // A tile of the current player with an id of 256 or less isn't counted as own, so its
            // danger comes from the reach and not the threat.
            const bool own = owner == g_current_Player_nr && step->m_countries_id_map.f_id(x, y) > 256;
            const int i = CInfluence_maps::f_index(x, y);
            const int v = gf_icon_value(own, maps.m_protection[i], maps.m_threat[i], maps.m_reach[i]);
            // Values 0 and 1 carry neither protection nor danger; an icon left from before is
            // hidden there, not removed.
            if (v > 1)
                f_create_any_sprite(x, y, e_layer_icons, static_cast<uint8_t>(v), true, false, true, true, nullptr);
            else if (vx::Sprite* icon = f_cached_sprite(e_layer_icons, x, y))
                icon->set_visible(false);
        });
    }
    // The timed show of mode 1 may have left the layer half faded, so mode 2 restores full
    // opacity.
    if (EGGI::g_button_icon_EYE_mode == 2)
        node->set_opacity(255);
    node->set_visible(true);
}

void CGameScreen_Map::f_refresh_attack_defence_icons_opacity()
{
    const CIcon_show_step step = gf_icon_show_step(vx::engine_ms(), m_AD_icons_show_start_ms, m_AD_icons_fade_in_ms,
                                                   m_AD_icons_hold_ms, m_AD_icons_fade_out_ms);
    // Stops further calls from onDraw__icons; this last pass goes on to apply opacity 0.
    if (step.m_phase == CIcon_show_step::e_ended)
        m_AD_icons_show_start_ms = 0;
    if (step.m_phase == CIcon_show_step::e_hold) {
        if (m_bl_AD_icons_hold_reached)
            return;
        // The opacity is constant during the hold, so the node is set on its first draw and left
        // alone for the rest.
        m_bl_AD_icons_hold_reached = 1;
    }
    if (vx::Node* node = m_p_layer_node[e_layer_icons].get()) {
        node->set_opacity(step.m_opacity);
        node->set_visible(true);
    }
}

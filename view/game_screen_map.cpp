/*
 * Connects the core to the single map renderer and draws the marks on the land tiles. During
 * static initialisation a lambda fills the hooks of g_map_view, through which the core asks for
 * draws, wave steps, icon refreshes and the waiting overlay. The hooks hold no state of their own
 * and work on g_G_Screen_Map. The constructor sizes the sprite and value caches, and f_draw_marks
 * turns the core's selection and highlights into background sprites.
 */
#include "view/game_screen_map.h"

#include "core/game_step_changes.h"
#include "core/map_view.h"
#include "platform/engine/clock.h"
#include "core/scan_band.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CGameScreen_Map g_G_Screen_Map;

namespace {
// The core reaches the renderer through its map view hooks.
const bool k_hooked_into_core = [] {
    CMap_view& v = g_map_view;
    v.m_draw = [](int refresh_mode) { g_G_Screen_Map.f_GS_onDraw(refresh_mode); };
    v.m_restart_bounce = [] { g_G_Screen_Map.m_bl_restart_bounce_asked = 1; };
    v.m_start_current_wave = [] { g_G_Screen_Map.onDraw__start_Current_Wave(); };
    v.m_end_previous_wave = [] { g_G_Screen_Map.onDraw__end_Previous__Wave(); };
    v.m_fly_coins = [] { g_G_Screen_Map.onDraw__coins_fly_Animation(); };
    v.m_refresh_attack_defence_icons = [] { g_G_Screen_Map.f_ask_for__refresh_attack_defence_icons_visibility(); };
    // Making the shown flag the opposite of the wanted one forces a difference, so the icons count
    // as not yet applied.
    v.m_apply_attack_defence_icons_again = [] {
        g_G_Screen_Map.m_bl_AD_icons_shown = !g_G_Screen_Map.m_bl_AD_icons_wanted;
    };
    v.m_restart_attack_defence_icons_show = [] {
        // Just mode 1 shows the icons for a limited time, so the other modes have no timer to
        // restart.
        if (EGGI::g_button_icon_EYE_mode != 1)
            return;
        g_G_Screen_Map.m_bl_AD_icons_hold_reached = 0;
        g_G_Screen_Map.m_AD_icons_show_start_ms = vx::engine_ms();
    };
    v.m_make_hidden_coin = [](CBPT tile) {
        if (vx::Sprite* coin = g_G_Screen_Map.f_create_any_sprite(tile.x, tile.y, CGameScreen_Map::e_layer_coins, 1,
                                                                  true, true, true, false, nullptr))
            coin->set_visible(false);
    };
    // The cell (0, 0) stands for no jump cell; the result tells whether there was one to forget.
    v.m_forget_jump_cell = [] {
        CBPT& cell = g_G_Screen_Map.m_jump_cell;
        if (cell.x == 0 && cell.y == 0)
            return false;
        cell = CBPT(0, 0);
        return true;
    };
    v.m_set_waiting_text = [](const std::string& text) { return g_G_Screen_Map.f_set_waiting_text(text); };
    v.m_waiting_overlay_shown = [] { return g_G_Screen_Map.m_waiting_overlay.m_bl_shown != 0; };
    v.m_show_waiting_overlay = [] { g_G_Screen_Map.f_show_waiting_overlay(); };
    v.m_hide_waiting_overlay = [](bool forget_start) { g_G_Screen_Map.f_hide_waiting_overlay(forget_start); };
    v.m_note_waiting_start = [](int64_t now_ms) { g_G_Screen_Map.m_waiting_overlay.m_shown_since_ms = now_ms; };
    return true;
}();
} // namespace

int64_t g_ticks_sum_for_map_simple_show = 0;

// The caches get one entry per layer and cell, 14 * 225 * 150 = 472500, while the change marks
// need one per cell, 33750.
CGameScreen_Map::CGameScreen_Map()
    : m_sprite_cache(static_cast<size_t>(k_layers) * k_cells, nullptr),
      m_value_cache(static_cast<size_t>(k_layers) * k_cells, 0),
      m_cache_listed(static_cast<size_t>(k_layers) * k_cells, 0),
      m_cell_changed(static_cast<size_t>(k_cells), 0)
{
}

void CGameScreen_Map::f_draw_marks(bool all_marked)
{
    // Without the map's nodes no tile can be drawn.
    if (!m_p_map_layer || !m_p_map_root)
        return;
    const CMap_marks& marks = g_map_marks;
    // The snapshot number is used unchecked, so it must lie inside the history.
    const CGame_Step_Full& drawn = g_GS_Changes.m_steps_history[marks.f_highlight_snapshot()];
    for (int y = 1; y < k_rows && y < CMap::m_h; ++y) {
        if (y < CMap::m_border_h__in__screen || y >= CMap::m_max_1h - CMap::m_border_h__in__screen)
            continue;
        const int first = gf_scan_band_first(y);
        // The columns are cut to the row's own band, the border and the map. With first = 4, a
        // border of 2, a usable width of 20 and a map 60 wide, x runs from 6 to 23.
        const int from = std::max({first, first + CMap::m_border_w__in__screen, 0});
        const int to = std::min({first + CMap::m_usable_w, first + CMap::m_border_w__in__screen + CMap::m_usable_w - 1, CMap::m_w});
        for (int x = from; x < to; ++x) {
            const int owner = drawn.m_step.m_map_color.f_at(x, y);
            if (owner > 124)
                continue;
            int style = e_layer_land;
            // The selected cell is tested first, so it keeps the target look even when it is also
            // marked.
            if (x == marks.m_selected_cell[0] && y == marks.m_selected_cell[1])
                style = e_layer_target;
            else if (marks.m_highlight_marks[f_index(x, y)] != 0 || all_marked)
                style = e_layer_highlighted;
            f_create_background_sprite(x, y, style, owner, true, true);
        }
    }
}

#include "view/game_screen_map.h"

#include "core/game_step_changes.h"
#include "core/scan_band.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CGameScreen_Map g_G_Screen_Map;

int64_t g_ticks_sum_for_map_simple_show = 0;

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
    const CGame_Step_Full& drawn = g_GS_Changes.m_steps_history[marks.f_highlight_snapshot()];
    for (int y = 1; y < k_rows && y < CMap::m_h; ++y) {
        if (y < CMap::m_border_h__in__screen || y >= CMap::m_max_1h - CMap::m_border_h__in__screen)
            continue;
        const int first = gf_scan_band_first(y);
        const int from = std::max({first, first + CMap::m_border_w__in__screen, 0});
        const int to = std::min({first + CMap::m_usable_w, first + CMap::m_border_w__in__screen + CMap::m_usable_w - 1, CMap::m_w});
        for (int x = from; x < to; ++x) {
            const int owner = drawn.m_step.m_map_color.f_at(x, y);
            if (owner > 124)
                continue;
            int style = e_layer_land;
            if (x == marks.m_selected_cell[0] && y == marks.m_selected_cell[1])
                style = e_layer_target;
            else if (marks.m_highlight_marks[f_index(x, y)] != 0 || all_marked)
                style = e_layer_highlighted;
            f_create_background_sprite(x, y, style, owner, true, true);
        }
    }
}

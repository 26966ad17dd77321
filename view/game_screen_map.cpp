#include "view/game_screen_map.h"

#include <algorithm>
#include <cstring>
#include <iterator>

int CGameScreen_Map::m_map__big_redraw_mode__asked = 3;

CGameScreen_Map g_G_Screen_Map;

int g_map__small_refresh_mode__asked = 0;
int g_map__small_refresh_mode___done = 0;
int64_t g_ticks_sum_for_map_simple_show = 0;

CGameScreen_Map::CGameScreen_Map()
    : m_sprite_cache(static_cast<size_t>(k_layers) * k_cells, nullptr),
      m_value_cache(static_cast<size_t>(k_layers) * k_cells, 0),
      m_cache_listed(static_cast<size_t>(k_layers) * k_cells, 0),
      m_cell_changed(static_cast<size_t>(k_cells), 0)
{
}

void CGameScreen_Map::f_clean_highlighted_cells_on_screen()
{
    if (!m_bl_highlights_shown)
        return;
    m_bl_highlights_shown = 0;
    m_bl_highlights_shown_drawn = 1;
}

void gf_ask_big_redraw(int mode)
{
    if (CGameScreen_Map::m_map__big_redraw_mode__asked < mode)
        CGameScreen_Map::m_map__big_redraw_mode__asked = mode;
}

void CGameScreen_Map::f_reset_selected_ranges()
{
    const int reset[4] = {0, 1, 0, 1};
    std::copy(std::begin(reset), std::end(reset), m_selected_ranges);
}

void CGameScreen_Map::f_reset_selection_and_highlights()
{
    m_selected_unit_cell = CSelected_unit_cell();
    m_selected_cell[0] = m_selected_cell[1] = 0;
    f_reset_selected_ranges();
    m_selected_province = CSelected_province();
    m_selected_TO_unit = 0;
    std::memset(m_highlight_marks, 0, sizeof m_highlight_marks);
    m_highlight_targets.clear();
    std::memset(m_wave_jump_map, 0, sizeof m_wave_jump_map);
    m_movable_units_in_radius.clear();
    m_foreign_targets_tested = 0;
    m_bl_highlights_shown = 0;
    m_bl_highlights_shown_drawn = 0;
    m_bl_influence_fresh = 0;
}

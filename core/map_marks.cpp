/*
 * Resets the shared selection and highlight state and collects redraw requests. Nothing is drawn
 * here: the changed flags, ranges and request level wait for a later draw to read them.
 */
#include "core/map_marks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

int CMap_marks::m_map__big_redraw_mode__asked = 3;

CMap_marks g_map_marks;

int g_map__small_refresh_mode__asked = 0;
int g_map__small_refresh_mode___done = 0;

void (*g_p_draw_map_marks)(bool all_marked) = nullptr;

void gf_ask_big_redraw(int mode)
{
    // With 3 pending, asking for 2 changes nothing.
    if (CMap_marks::m_map__big_redraw_mode__asked < mode)
        CMap_marks::m_map__big_redraw_mode__asked = mode;
}

void CMap_marks::f_clean_highlighted_cells_on_screen()
{
    if (!m_bl_highlights_shown)
        return;
    // Reached only while highlights are shown, so a repeated call leaves both flags as they are.
    m_bl_highlights_shown = 0;
    m_bl_highlights_shown_drawn = 1;
}

void CMap_marks::f_reset_selected_ranges()
{
    const int reset[4] = {0, 1, 0, 1};
    std::copy(std::begin(reset), std::end(reset), m_selected_ranges);
}

void CMap_marks::f_reset_selection_and_highlights()
{
    m_selected_unit_cell = CSelected_unit_cell();
    m_selected_cell[0] = m_selected_cell[1] = 0;
    f_reset_selected_ranges();
    m_selected_province = CSelected_province();
    m_selected_TO_unit = 0;
    std::memset(m_highlight_marks, 0, sizeof m_highlight_marks);
    // This area bounds the set marks, so it may become empty only when they are all zero.
    m_marked_area = CCell_area::f_none();
    m_highlight_targets.clear();
    std::memset(m_wave_jump_map, 0, sizeof m_wave_jump_map);
    m_wave_jump_area = CCell_area::f_none();
    m_movable_units_in_radius.clear();
    m_foreign_targets_tested = 0;
    m_bl_highlights_shown = 0;
    m_bl_highlights_shown_drawn = 0;
    m_bl_influence_fresh = 0;
}

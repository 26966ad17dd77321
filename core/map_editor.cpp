// The map editor's counts of the edited map.
#include "common/call_trace.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/unit_types.h"
#include "dialogs/map_edit_wrapper.h"

#include <algorithm>

namespace {
constexpr int k_tile_counts_Q = 11;
constexpr int k_unit_counts_Q = 35;

// Rows 0 .. m_max_1h - 1 and, in row y, the columns from max(0, s) to s + m_usable_w plus both
// inner borders, s = m_x_shift + floor(y / 2) - y: this covers the playable area.
template <class Visit> void for_each_editor_scan_tile(Visit visit)
{
    const int rows = std::min(CMap::m_max_1h, CMap::k_rows);
    for (int y = 0; y < rows; ++y) {
        const int s = CMap::m_x_shift + (y >> 1) - y;
        const int last = std::min(s + CMap::m_usable_w + 2 * CMap::m_border_w__in__screen, CMap::k_columns - 1);
        for (int x = std::max(0, s); x <= last; ++x)
            visit(x, y);
    }
}
} // namespace

int gf_get_map_color_show_from_internal(int owner)
{
    if (owner == E_map_color::e_sea)
        return 10;
    if (owner == E_map_color::e_no_owner)
        return 1;
    return owner + 1;
}

void CGame_Step_Changes::f_update_edited_map_colors_units_Q()
{
    gf_trace_entry(9043, "f_update_edited_map_colors_units_Q");
    const CGame_Step_Full* current = f_current_step();
    const bool archive_entry = gpGI && g_current_archive_nr >= 0 &&
                               g_current_archive_nr < int(gpGI->m_p_GSA_archive.size()) &&
                               gpGI->m_p_GSA_archive[g_current_archive_nr];
    if (!archive_entry || !current)
        return;
    g__ME.m_tiles_by_owner.assign(k_tile_counts_Q, 0);
    g__ME.m_tiles_by_unit.assign(k_unit_counts_Q, 0);
    const CGame_Step_Short& s = current->m_step;
    for_each_editor_scan_tile([&](int x, int y) {
        const int owner = s.m_map_color.f_at(x, y);
        const int unit = s.m_map_units.f_at(x, y);
        if (owner >= 1 && owner <= 8)
            ++g__ME.m_tiles_by_owner[owner + 1];
        else if (owner == E_map_color::e_no_owner)
            ++g__ME.m_tiles_by_owner[1];
        else if (owner == E_map_color::e_sea && CMap::f_is_playable(x, y))
            ++g__ME.m_tiles_by_owner[10];
        if (unit < k_unit_counts_Q && !(unit == EM::e_empty && owner > E_map_color::e_no_owner))
            ++g__ME.m_tiles_by_unit[unit];
    });
}

// The highlighted target tiles of a selected unit, province or purchase, and their marks.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/scan_band.h"

#include <algorithm>

namespace {
bool attack_ally_on() { return g_Game_Rules__current.m_switches[e_rule_attack_ally] != 0; }

// Whether the tile's owner is another player of the given alliance.
bool is_foreign_ally(int owner, int alliance)
{
    return owner != g_current_Player_nr && g_GS_Changes.f_get_ally_nr1__from_color1(owner) == alliance;
}
} // namespace

void CMap_marks::f_copy_stored_set(uint16_t province_id, bool with_border, bool with_province, bool keep_allied)
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (!step)
        return;
    const auto found = step->m_countries_list.find(province_id);
    if (found == step->m_countries_list.end())
        return;
    const CCountries_List_E& province = found->second;
    if (with_border && with_province)
        m_highlight_targets = province.m_tiles_and_border;
    else if (with_province) {
        m_highlight_targets = province.m_tiles;
        return; // a province's own tiles are never filtered
    } else if (with_border)
        m_highlight_targets = province.m_border;
    const int alliance = g_GS_Changes.f_get_ally_nr1__from_color1(g_current_Player_nr);
    if (keep_allied || alliance == 0 || (gpGI && attack_ally_on()))
        return;
    m_highlight_targets.f_erase_if([&](const CBPT& t) { return is_foreign_ally(step->m_step.m_map_color.f_at(t.x, t.y), alliance); });
}

bool CMap_marks::f_is_highlight_candidate(uint16_t province_id, bool with_border, bool with_province, int x, int y) const
{
    const CGame_Step_Full* step = g_GS_Changes.f_current_step();
    if (step->m_countries_id_map.f_id(x, y) == province_id)
        return with_province;
    // Land only: the scan band's tiles outside the playable area hold 126, and are no targets either.
    return with_border && step->m_step.m_map_color.f_at(x, y) <= 124 && f_check_if_tile_close_to_Country(province_id, x, y);
}

bool CMap_marks::f_is_foreign_ally_dropped(int x, int y, int alliance, bool keep_allied) const
{
    if (keep_allied || alliance == 0 || !gpGI || attack_ally_on())
        return false;
    return is_foreign_ally(g_GS_Changes.f_current_step()->m_step.m_map_color.f_at(x, y), alliance);
}

void CMap_marks::f_update_Country_hightlited_tile(uint16_t province_id, bool with_border, bool rescan,
                                                       bool with_province, bool keep_allied)
{
    m_highlight_targets.clear();
    m_foreign_targets_tested = 0;
    CGame_Step_Changes& gsc = g_GS_Changes;
    if (!gsc.f_current_step())
        return;
    const CSelected_unit_cell sel = m_selected_unit_cell;
    const bool unit_mode = !g__ME.m_bl_in_editor && (gf_is_soldier_type(sel.m_type) || sel.m_type >= EM::k_types_Q);
    const bool selected_tile = sel.x != 0 && sel.y != 0;
    int move_distance = 0;
    if (unit_mode && selected_tile) {
        move_distance = gsc.f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, sel.x, sel.y);
        f_wave_jump(province_id, move_distance);
    }
    if (!unit_mode && !rescan) {
        f_copy_stored_set(province_id, with_border, with_province, keep_allied);
        return;
    }
    const int alliance = gsc.f_get_ally_nr1__from_color1(g_current_Player_nr);
    const CBPT from(sel.x, sel.y);
    // Every step onto another tile uses a move, and the command entry refuses one without it: a
    // unit without moves left is offered no other tile.
    const bool can_leave = selected_tile && gsc.f_unit_moves_left(sel.x, sel.y) > 0;
    const CReach_source source = f_reach_source(EM::unit_types(sel.m_type), from);
    const auto look_at = [&](int x, int y) {
        bool target = false;
        if (!unit_mode || (selected_tile && m_wave_jump_map[f_index(x, y)] >= 1)) {
            target = f_is_highlight_candidate(province_id, with_border, with_province, x, y);
            if (target && unit_mode && !(from == CBPT(x, y)))
                target = can_leave && f_if_unit_can_go_to_cell(source, CBPT(x, y)) > 1;
            if (target && f_is_foreign_ally_dropped(x, y, alliance, keep_allied))
                target = false;
        }
        m_highlight_marks[f_index(x, y)] = target;
        if (target)
            m_highlight_targets.f_append(CBPT(x, y));
    };
    if (unit_mode) {
        // A unit's wave reaches no farther than its move distance, one column and row a step.
        f_clear_marks();
        if (selected_tile) {
            f_take_marked_square(sel.x, sel.y, move_distance);
            // Room for the square's tiles at once, as the targets may have shared a province's set.
            m_highlight_targets.reserve(size_t(2 * move_distance + 1) * size_t(2 * move_distance + 1));
            gf_for_each_scan_band_tile_in_square(sel.x, sel.y, move_distance, look_at);
        }
    } else {
        m_marked_area = CCell_area();
        gf_for_each_scan_band_tile(look_at);
    }
    // Found row by row: put in tile order.
    m_highlight_targets.f_sort();
    if (rescan)
        f_update_hightlites(false);
}

void CMap_marks::f_update_hightlites(bool all_marked)
{
    const CPlayer_Info* player = gpGI ? gpGI->f_player(g_current_Player_nr) : nullptr;
    if (!player || (!g__ME.m_bl_in_editor && !(player->m_bl_human && player->m_bl_local)) || !g_GS_Changes.f_current_step())
        return;
    const bool selection = m_selected_province.m_id > 256 || m_selected_unit_cell.m_type != 0 || m_selected_TO_unit != 0;
    const bool shown = m_selected_cell[0] != 0 && m_selected_cell[1] != 0 && selection;
    m_bl_highlights_shown = shown && !all_marked;
    if (g_p_draw_map_marks)
        g_p_draw_map_marks(all_marked);
}

// The snapshot on screen while an animation runs: undo shows the state it comes from, redo the
// state before it, and a turn replay its start.
int CMap_marks::f_highlight_snapshot() const
{
    const int current = g_change_nr_current_A;
    const int n = int(g_GS_Changes.m_steps_history.size());
    switch (g_GS_Changes.m_animation_mode) {
    case 1: return current + 1 < n ? current + 1 : current;
    case 2: return current >= 1 ? current - 1 : current;
    case 4: return 0;
    default: return current;
    }
}

bool CMap_marks::f_is_tile_TO__is_hightlited(int x, int y) const
{
    if (y < 1 || y > CMap::m_h - 2 || !gf_in_scan_band(x, y) || x < 0 || !gf_in_grid_in_use(x, y))
        return false;
    return m_highlight_marks[f_index(x, y)] != 0;
}

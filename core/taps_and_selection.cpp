// The tap state machine: selecting a tile, a province or a unit, highlighting its targets, and
// turning a tap on a target into a command.
#include "core/bar_requests.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/unit_record.h"
#include "core/unit_types.h"
#include "common/hooks.h"

namespace {
bool in_editor() { return g__ME.m_bl_in_editor != 0; }

// In the editor the create button follows the selection as well, so it is refreshed together with
// the tile info.
void ask_info_refresh()
{
    g_bar_requests.m_bl_play_tile_info__asked = 1;
    if (in_editor())
        gf_if_hooked(g_bar_hooks.m_refresh_create_button);
}

bool is_selected_cell(int x, int y) { return g_map_marks.m_selected_cell[0] == x && g_map_marks.m_selected_cell[1] == y; }
} // namespace

void CGame_Step_Changes::f_refresh_selected_tile_info(bool) { gf_if_hooked(g_bar_hooks.m_refresh_tile_info); }

// The selected province is dropped whatever the flags say; the tap state, unit and cell go only
// with reset_state. That reset also zeroes the tapped tile, so a caller that still needs the tile
// must save it first, as onTap does.
void CGame_Step_Changes::f_clean_selection(bool refresh, bool clear_highlights, bool reset_state)
{
    CMap_marks& map = g_map_marks;
    if (reset_state) {
        m_tap_state = 0;
        map.m_selected_TO_unit = 0;
        map.m_selected_unit_cell = CSelected_unit_cell();
        map.m_selected_cell[0] = map.m_selected_cell[1] = 0;
        map.f_reset_selected_ranges();
        g_tapped_new_x = g_tapped_new_y = 0;
    }
    map.m_selected_province = CSelected_province();
    if (clear_highlights)
        map.f_update_hightlited_tile(0, 0);
    if (refresh) {
        g_bar_requests.m_bl_play_tile_info__asked = 1;
        f_refresh_selected_tile_info(false);
    }
}

bool CGame_Step_Changes::f_if_there_arround_current_player_empty_cell(int x, int y)
{
    CGame_Step_Full* step = f_current_step();
    if (!step)
        return false;
    // The grid's axes are slanted: the neighbours of (5, 5) are (4, 5), (4, 6), (5, 4), (5, 6),
    // (6, 4) and (6, 5), while (4, 4) and (6, 6) do not touch it.
    const int neighbours[6][2] = {{x - 1, y}, {x - 1, y + 1}, {x, y - 1}, {x, y + 1}, {x + 1, y - 1}, {x + 1, y}};
    for (const auto& n : neighbours) {
        const int nx = n[0], ny = n[1];
        // The outermost rows and columns never count as neighbours.
        if (nx < 1 || nx > CMap::m_w - 2 || ny < 1 || ny > CMap::m_h - 2)
            continue;
        if (step->m_countries_id_map.f_id(nx, ny) > 256 && step->m_step.m_map_color.f_at(nx, ny) == g_current_Player_nr
            && step->m_step.m_map_units.f_at(nx, ny) == EM::e_empty)
            return true;
    }
    return false;
}

bool CGame_Step_Changes::f_tap_in_row_range(int x, int y) const
{
    if (y < 1 || y > CMap::m_h - 1)
        return false;
    // The first column of a row slips left by one at every odd row: rows 4, 5 and 6 begin at
    // m_x_shift less 2, 3 and 3.
    const int first = CMap::m_x_shift + y / 2 - y;
    // The grid is stored in fixed columns: a row's shifted range may not leave them.
    return x >= first && x <= first + CMap::m_usable_w - 1 && x >= 0 && x < CMap::k_columns && y < CMap::k_rows;
}

// Slots 1 and 3 flag a zero range in slots 0 and 2. They go stale when a range is written, so
// onTap calls this on each way out once no wave is running.
void CGame_Step_Changes::f_finish_tap_ranges()
{
    int* r = g_map_marks.m_selected_ranges;
    r[1] = r[0] == 0;
    r[3] = r[2] == 0;
}

// A second tap on the selected tile: true when the tap has ended.
bool CGame_Step_Changes::f_tap_on_selected_tile(int x, int y)
{
    CMap_marks& map = g_map_marks;
    // Repeated taps on one tile walk through the states: 1 or 2 becomes 3, and a further tap in 3
    // deselects everything. From state 0 the tap may raise the state to 3 but does not end, and
    // onTap goes on to select.
    if (m_tap_state == 3) {
        f_clean_selection(true, true, true);
        return true;
    }
    if (m_tap_state == 1 || m_tap_state == 2) {
        m_tap_state = 3;
        map.f_update_hightlited_tile_TO(false, true);
        g_bar_requests.m_bl_play_tile_info__asked = 1;
        return true;
    }
    const CSelected_unit_cell sel = map.m_selected_unit_cell;
    if (map.m_selected_TO_unit != 0)
        m_tap_state = 3;
    else if (sel.m_type >= 2) {
        m_tap_state = 3;
        // A unit with no moves left gives 0, which keeps f_select_after_tap out of its branch for
        // a unit type to be moved.
        map.m_selected_TO_unit = f_unit_moves_left(x, y) != 0 ? sel.m_type : 0;
    }
    return false;
}

// In state 3 a tap on a highlighted unit moves it to the selected tile; anything else deselects.
bool CGame_Step_Changes::f_tap_in_destination_state(int x, int y)
{
    CMap_marks& map = g_map_marks;
    if (map.f_is_tile_TO__is_hightlited(x, y)) {
        const uint8_t type = uint8_t(f_get_unit_type__on_map(x, y));
        // The roles are turned round here: the selected cell is the destination, and the tapped
        // tile holds the unit that moves.
        const int to_x = map.m_selected_cell[0], to_y = map.m_selected_cell[1];
        map.m_selected_unit_cell = CSelected_unit_cell{type, int8_t(to_x), int8_t(to_y)};
        // The destination comes before the origin in the arguments. When the command returns
        // false, the tap still ends, with everything deselected.
        if (f_user_command(type, uint8_t(to_x), uint8_t(to_y), uint8_t(x), uint8_t(y)))
            return true;
    }
    f_clean_selection(true, true, true);
    return true;
}

// Judges by the tile's owner. An own tile passes when it is empty or holds a soldier, even with a
// reach of 0; other units on it need a reach. An ownerless tile, with its rule switched on, passes
// when empty or adjacent. What is left falls to the reach or strength test at the end.
bool CGame_Step_Changes::f_is_move_target(int x, int y, int v)
{
    const CSelected_unit_cell sel = g_map_marks.m_selected_unit_cell;
    if (is_selected_cell(x, y))
        return false;
    const int reach = g_map_marks.f_if_unit_can_go_to_cell(EM::unit_types(sel.m_type), CBPT(sel.x, sel.y), CBPT(x, y));
    const int owner = f_get_color__on_map(x, y);
    if (owner == g_current_Player_nr)
        return v == EM::e_empty || gf_is_soldier_type(v) || reach != 0;
    if (owner == E_map_color::e_no_owner && g_Game_Rules__current.m_switches[e_rule_capture_ownerless]
        && (v == EM::e_empty || gf_distance_simple(sel.x, sel.y, x, y) == 1))
        return true;
    const int protection = m_influence_maps.m_protection[CInfluence_maps::f_index(x, y)];
    // An attack of 2 passes against a protection of 1 without any reach; against a protection of 2
    // the reach must be non-zero.
    return reach != 0 || protection < f_get_unit_attack_value(sel.m_type);
}

// With a soldier selected, a tap on another tile it may go to issues the move: true when issued.
bool CGame_Step_Changes::f_tap_moves_selected_soldier(int x, int y, int v)
{
    const CSelected_unit_cell sel = g_map_marks.m_selected_unit_cell;
    if (!f_is_move_target(x, y, v) || f_unit_moves_left(sel.x, sel.y) == 0)
        return false;
    f_user_command(sel.m_type, uint8_t(x), uint8_t(y), uint8_t(sel.x), uint8_t(sel.y));
    return true;
}

// The selection a tap leaves: o is the unit type kept (1 for an empty or foreign tile), c the province.
void CGame_Step_Changes::f_select_after_tap(int v, int o, uint16_t c)
{
    // The order of the branches decides: a unit already selected first, then a unit type waiting
    // to be moved, then a province, then a lone unit in the editor. Reads the tapped tile from the
    // globals, and a reset in a branch zeroes them for the code at the end.
    CMap_marks& map = g_map_marks;
    const int x = g_tapped_new_x, y = g_tapped_new_y;
    if (c != 0)
        map.m_bl_capital_tapped = v == EM::e_capital && f_get_color__on_map(x, y) == g_current_Player_nr;
    else
        map.m_selected_province = CSelected_province();
    // A first value only: the branches below may replace it, and a reset clears it.
    map.m_selected_ranges[0] = v != EM::e_empty ? f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, x, y) : 0;
    map.m_selected_ranges[2] = 0;

    // Not taken in the editor, because onTap has set the type to 1 there.
    if (map.m_selected_unit_cell.m_type >= 2) {
        // A tap that is not a move deselects the unit.
        f_clean_selection(true, true, true);
    } else if (map.m_selected_TO_unit != 0) {
        map.f_update_hightlited_tile(x, y);
        // Here x is 0 and a unit type takes the place of y, unlike the other calls, which name a
        // tile.
        map.m_selected_ranges[0] = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, 0, map.m_selected_TO_unit);
    } else if (map.m_selected_province.m_id != 0) {
        // State 1 means a province without a unit on the tapped tile, 2 one with a unit. The
        // editor overrides this with 1 below.
        m_tap_state = o < 2 ? 1 : 2;
        if (o >= 2) {
            map.m_selected_unit_cell = CSelected_unit_cell{uint8_t(o), int8_t(x), int8_t(y)};
            map.m_selected_ranges[0] = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_move_distance, x, y);
            map.m_selected_ranges[2] = f_get_unit_ibb_modifier_val__on_map__or_def(UMT::e_protect_radius, x, y);
        }
        map.m_selected_cell[0] = x;
        map.m_selected_cell[1] = y;
        if (in_editor()) {
            m_tap_state = 1;
            map.f_update_Country_hightlited_tile(map.m_selected_province.m_id, false, true, true, false);
        } else {
            map.f_update_Country_hightlited_tile(map.m_selected_province.m_id, true, true, true, true);
        }
    } else if (o >= 2 && in_editor()) {
        // The editor can select a unit that stands outside any province; there is no province to
        // highlight, so the old highlights are cleared.
        m_tap_state = 1;
        map.m_selected_province = CSelected_province();
        map.m_selected_cell[0] = x;
        map.m_selected_cell[1] = y;
        map.f_update_hightlited_tile(0, 0);
        map.m_highlight_targets.clear();
        map.f_update_hightlites(true);
    } else {
        f_clean_selection(false, true, true);
    }
    // After a reset the tapped tile is (0, 0), and nothing is kept.
    const int kx = g_tapped_new_x, ky = g_tapped_new_y;
    map.m_selected_unit_cell = CSelected_unit_cell{uint8_t(o), int8_t(kx), int8_t(ky)};
    // In play only a soldier stays selected as a unit. A tapped capital sets the ranges, but the
    // next tap does not treat it as a piece to move.
    if (!in_editor() && !gf_is_soldier_type(o))
        map.m_selected_unit_cell = CSelected_unit_cell();
    if (kx == 0 || ky == 0)
        f_clean_selection(true, true, true);
    ask_info_refresh();
}

// Expects the tile in g_tapped_new_x and g_tapped_new_y. For example, a tap on an own soldier at
// (12, 5) with nothing selected ends in f_select_after_tap with state 2 and the soldier kept. A
// tap on a highlighted (12, 6) then reaches f_tap_moves_selected_soldier, whereas a second tap on
// (12, 5) leads to state 3.
void CGame_Step_Changes::onTap()
{
    // A tap during a wave does nothing but end the animation, and while bot progress is above zero
    // it does not even do that.
    if (m_wave_end_ms != 0) {
        if (!(m_bot_progress_total > 0))
            f_Animation_end_now();
        return;
    }
    CGame_Step_Full* step = f_current_step();
    if (!step || (!in_editor() && !gf_is_local_human(g_current_Player_nr))) {
        f_finish_tap_ranges();
        return;
    }
    CMap_marks& map = g_map_marks;
    const int x = g_tapped_new_x, y = g_tapped_new_y;
    const bool in_rows = f_tap_in_row_range(x, y);
    const bool cell_selected = map.m_selected_cell[0] != 0 || map.m_selected_cell[1] != 0;
    if (in_editor()) {
        map.m_selected_cell[0] = map.m_selected_cell[1] = 0;
    } else if (cell_selected && x != 0 && y != 0 && !is_selected_cell(x, y)
               && (!in_rows || !map.f_is_tile_TO__is_hightlited(x, y))) {
        // A tap on another tile that is not highlighted starts over. The reset zeroes the tapped
        // tile, so it is put back for the steps below. While a cell is selected, a soldier's move
        // further down is therefore reached only for highlighted tiles.
        f_clean_selection(true, true, true);
        g_tapped_new_x = x;
        g_tapped_new_y = y;
    }
    // Outside the map, on the sea or outside the playable area: everything deselected.
    if (!in_rows || f_get_color__on_map(x, y) >= E_map_color::e_sea) {
        f_clean_selection(true, true, true);
        ask_info_refresh();
        f_finish_tap_ranges();
        return;
    }
    const int v = f_get_unit_type__on_map(x, y);
    uint16_t c = step->m_countries_id_map.f_id(x, y);
    if (in_editor()) {
        m_tap_state = 0;
        map.m_selected_unit_cell.m_type = 1;
    } else {
        // A tile of another player counts as having no province, which also makes o empty below.
        if (f_get_color__on_map(x, y) != g_current_Player_nr)
            c = 0;
        const bool ended = is_selected_cell(x, y) ? f_tap_on_selected_tile(x, y)
                           : m_tap_state == 3   ? f_tap_in_destination_state(x, y)
                                                : false;
        if (ended) {
            f_finish_tap_ranges();
            return;
        }
    }
    const int o = (c != 0 || in_editor()) ? v : EM::e_empty;
    // Runs after o is fixed: a tile without a province of its own may still select a nearby one,
    // but its unit is not kept. Ids below 256 are treated as no province.
    if (c < 256 && !in_editor()) {
        c = map.f_return_richest_close_Country(x, y);
        if (c < 256)
            c = 0;
    }
    const CSelected_unit_cell sel = map.m_selected_unit_cell;
    const bool soldier_selected = gf_is_soldier_type(sel.m_type);
    if (soldier_selected && sel.x != 0 && sel.y != 0 && !(sel.x == x && sel.y == y)
        && f_tap_moves_selected_soldier(x, y, v)) {
        f_finish_tap_ranges();
        return;
    }
    if (!soldier_selected && c != 0) {
        const auto found = step->m_countries_list.find(c);
        // An id missing from the list counts as foreign too, so a stale id is never selected in
        // play.
        const bool foreign = found == step->m_countries_list.end() || found->second.m_color != g_current_Player_nr;
        if (!in_editor() && foreign) {
            c = 0;
            map.m_selected_province.m_id = 0;
            map.m_selected_cell[0] = x;
            map.m_selected_cell[1] = y;
        } else if (c != map.m_selected_province.m_id) {
            // f_select_after_tap branches on this id, so it must be stored before that call.
            map.m_selected_province.m_id = c;
        } else {
            map.m_selected_cell[0] = x;
            map.m_selected_cell[1] = y;
        }
    }
    f_select_after_tap(v, o, c);
    f_finish_tap_ranges();
}

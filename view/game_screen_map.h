#pragma once
// The map renderer: draws the running game's map from the controller's snapshots. Besides its
// layers it holds the state other parts compute for it (selection, highlights, reach).
// Built up member by member as the drawing arrives; for now the requests the game core raises and
// the selection and highlight state of the reach rules.
#include "core/bpt.h"
#include "core/countries.h"
#include "core/unit_types.h"

#include <cstdint>
#include <set>

// The selected unit (or the unit type about to be placed) and its tile; (0, 0) when no tile.
struct CSelected_unit_cell
{
    uint8_t m_type = 0;
    int8_t x = 0;
    int8_t y = 0;
};

// The selected province id (above 256 is a province) and its companion value.
struct CSelected_province
{
    uint16_t m_id = 0;
    uint16_t m_companion = 99;
};

class CGameScreen_Map
{
public:
    static constexpr int k_columns = CCountries_id_map::k_columns;
    static constexpr int k_rows = CCountries_id_map::k_rows;
    static constexpr int k_cells = k_columns * k_rows;
    static constexpr int f_index(int x, int y) { return x * k_rows + y; }

    CGameScreen_Map() = default;

    // Selection, highlights and reach map back to their start values.
    void f_reset_selection_and_highlights();

    // Reach code of a unit of `type` on `from` against `to`: 0 not allowed, 1 blocked, 2 move,
    // 3 attack, 4 capture on neutral land, 5 merge, 6 downgrade, 7 enter an ally's tile.
    // `from` equal to `to` tests placing a bought unit there.
    int f_if_unit_can_go_to_cell(EM::unit_types type, CBPT from, CBPT to);
    // Fills m_wave_jump_map for the unit on the selected tile.
    void f_wave_jump(uint16_t province_id, int move_distance);
    // Fills m_highlight_targets (and, when scanning, m_highlight_marks).
    void f_update_Country_hightlited_tile(uint16_t province_id, bool with_border, bool rescan, bool with_province,
                                          bool keep_allied);
    // Applies the marks to the highlight layer; here only the shown state, until the layers exist.
    void f_update_hightlites(bool all_marked);
    bool f_is_tile_TO__is_hightlited(int x, int y) const;
    // Reverse highlight of the tapped tile: the own units that can reach it this turn.
    void f_update_hightlited_tile_TO(bool with_targets, bool redraw);
    // Own soldiers near the tapped tile that could reach it as `type`, moves left or not.
    void f_update_hightlited_tile_TO__also_units_without_move(int radius, EM::unit_types type);
    // Own soldiers weaker than `type` (and above type 1) within radius of (x, y).
    void f_get_curr_province__all_movable_units_set_in_radius(const int& x, const int& y, int radius, EM::unit_types type);
    // Marks the land within four steps of a tapped land tile and redraws; (0, 0) clears the marks.
    void f_update_hightlited_tile(int x, int y);
    void f_flood_hightlited_tile(int x, int y, uint8_t value);
    bool f_check_if_tile_close_to_Country(uint16_t province_id, int x, int y) const;
    uint16_t f_return_richest_close_Country(int x, int y) const;

    // Big redraw request: 0 none, 2 rebuild the game layers, 3 rebuild everything.
    // Writers only raise it (gf_ask_big_redraw); the draw clears it.
    static int m_map__big_redraw_mode__asked;

    CSelected_unit_cell m_selected_unit_cell;
    int m_selected_cell[2] = {0, 0};
    int m_selected_ranges[4] = {0, 0, 0, 1};
    CSelected_province m_selected_province;
    uint8_t m_selected_TO_unit = 0;
    uint8_t m_highlight_marks[k_cells] = {};
    std::set<CBPT> m_highlight_targets;
    int m_wave_jump_map[k_cells] = {};
    std::set<CBPT> m_movable_units_in_radius;
    int m_foreign_targets_tested = 0;
    uint8_t m_bl_highlights_shown = 0;
    uint8_t m_bl_highlights_shown_drawn = 0;
    // Set by the influence refresh; the map draw shows the attack and defence icons only while set.
    uint8_t m_bl_influence_fresh = 0;

private:
    bool f_is_highlight_candidate(uint16_t province_id, bool with_border, bool with_province, int x, int y) const;
    bool f_is_foreign_ally_dropped(int x, int y, int alliance, bool keep_allied) const;
    void f_copy_stored_set(uint16_t province_id, bool with_border, bool with_province, bool keep_allied);
    void f_clear_marks();
    // Whether a tapped tile can be a destination of the reverse searches.
    bool f_is_usable_destination(int x, int y) const;
    // An own soldier on (x, y) within `radius` of the destination, by hex and by path distance.
    bool f_is_own_soldier_within(int x, int y, int tx, int ty, int radius) const;
};

extern CGameScreen_Map g_G_Screen_Map;

// Small refresh request: the snapshot mode the next draw uses.
extern int g_map__small_refresh_mode__asked;
// The last mode passed to the draw other than 5.
extern int g_map__small_refresh_mode___done;

// Raises the big redraw request to at least `mode`, never lowering a pending one.
void gf_ask_big_redraw(int mode);

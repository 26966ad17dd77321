#pragma once
// What the game marks on the map for the renderer to show: the selected unit, tile and province,
// the highlighted targets and their marks, a unit's reach, the borders a replay changes, the
// colour rotation, and the redraw requests. The core computes and writes it; the view draws it.
#include "core/bpt.h"
#include "core/cell_area.h"
#include "core/countries.h"
#include "core/map.h"
#include "core/tile_set.h"
#include "core/unit_types.h"

#include <cstdint>
#include <map>
#include <set>

// The argument of the per-frame draw.
namespace E_REFRESH_MODE {
enum e_refresh_mode : int {
    e_none = 0,
    e_previous_snapshot = 1, // an animation wave starts: draw the state before the change
    e_after_setup = 4,       // a game set-up or a local human's turn start
    e_pending = 5,           // the per-frame call: use g_map__small_refresh_mode__asked
};
}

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

class CMap_marks
{
public:
    static constexpr int k_columns = 225;
    static constexpr int k_rows = 150;
    static constexpr int k_cells = k_columns * k_rows;
    static constexpr int f_index(int x, int y) { return x * k_rows + y; }

    // Selection, highlights and reach map back to their start values.
    void f_reset_selection_and_highlights();
    // No distance, no radius, and both rings' last applied values set apart from them, so that the
    // next draw applies (hides) the rings.
    void f_reset_selected_ranges();
    // The highlights are no longer shown.
    void f_clean_highlighted_cells_on_screen();

    // Reach code of a unit of `type` on `from` against `to`: 0 not allowed, 1 blocked, 2 move,
    // 3 attack, 4 capture on neutral land, 5 merge, 6 downgrade, 7 enter an ally's tile.
    // `from` equal to `to` tests placing a bought unit there.
    int f_if_unit_can_go_to_cell(EM::unit_types type, CBPT from, CBPT to);
    // What the reach code reads of the unit on a tile (or of the unit about to be placed there),
    // the same for every target: a search over many targets reads it once.
    struct CReach_source
    {
        EM::unit_types m_type;
        CBPT m_from;
        bool m_attacks; // an attack left
        bool m_moves;   // a move left
        int m_attack;
    };
    static CReach_source f_reach_source(EM::unit_types type, CBPT from);
    int f_if_unit_can_go_to_cell(const CReach_source& source, CBPT to);
    // Fills m_wave_jump_map for the unit on the selected tile.
    void f_wave_jump(uint16_t province_id, int move_distance);
    // Fills m_highlight_targets (and, when scanning, m_highlight_marks).
    void f_update_Country_hightlited_tile(uint16_t province_id, bool with_border, bool rescan, bool with_province,
                                          bool keep_allied);
    // Whether the highlights are shown (a local human's or the editor's selection on a tile), then
    // the map renderer draws the marks: the selected cell on layer 7, marked tiles (all with
    // all_marked) on layer 6, the others on the land layer.
    void f_update_hightlites(bool all_marked);
    // The history entry the map shows for the running animation mode.
    int f_highlight_snapshot() const;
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
    // The last tap selected an own capital.
    uint8_t m_bl_capital_tapped = 0;
    uint8_t m_highlight_marks[k_cells] = {};
    // A rectangle that holds every mark set since the marks were last cleared, so a clear goes over
    // it alone.
    CCell_area m_marked_area = CCell_area::f_none();
    CTile_set m_highlight_targets;
    int m_wave_jump_map[k_cells] = {};
    // A rectangle that holds every cell of m_wave_jump_map set since it was last cleared.
    CCell_area m_wave_jump_area;
    CTile_set m_movable_units_in_radius;
    int m_foreign_targets_tested = 0;
    uint8_t m_bl_highlights_shown = 0;
    uint8_t m_bl_highlights_shown_drawn = 0;
    // Set by the influence refresh; the map draw shows the attack and defence icons only while set.
    uint8_t m_bl_influence_fresh = 0;
    // The colour rotation the players' colours start from (C_map_edit_wrapper::f_Player_colors_reset);
    // kept in game files and online map stories.
    int m_colors_shift = 0;

    // The borders a turn replay changes, with the highest opacity applied so far.
    struct CBorder_change
    {
        uint8_t m_before = 0;
        uint8_t m_after = 0;
        uint8_t m_opacity = 0; // the highest opacity applied so far
    };
    std::map<CBPT, CBorder_change> m_changing_borders;
    // Owner layers of a replay: on screen before the current wave, and after it.
    CMap m_replay_owners_lagging;
    CMap m_replay_owners_leading;

private:
    bool f_is_highlight_candidate(uint16_t province_id, bool with_border, bool with_province, int x, int y) const;
    bool f_is_foreign_ally_dropped(int x, int y, int alliance, bool keep_allied) const;
    void f_copy_stored_set(uint16_t province_id, bool with_border, bool with_province, bool keep_allied);
    void f_clear_marks();
    // The marks within `half` columns and rows of (cx, cy) may be set.
    void f_take_marked_square(int cx, int cy, int half);
    // Whether a tapped tile can be a destination of the reverse searches.
    bool f_is_usable_destination(int x, int y) const;
};

extern CMap_marks g_map_marks;

// Small refresh request: the snapshot mode the next draw uses.
extern int g_map__small_refresh_mode__asked;
// The last mode passed to the draw other than 5.
extern int g_map__small_refresh_mode___done;

// Raises the big redraw request to at least `mode`, never lowering a pending one.
void gf_ask_big_redraw(int mode);

// The map renderer's drawing of the marks onto the tiles' backgrounds (every land tile marked with
// `all_marked`); the shell sets it at start-up. Null draws nothing.
extern void (*g_p_draw_map_marks)(bool all_marked);

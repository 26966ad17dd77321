#pragma once
// The game controller: the history of the running game, its records, animation, requests and hints.
#include "core/bpt.h"
#include "core/cell_area.h"
#include "core/cell_changes.h"
#include "core/countries.h"
#include "core/game_step.h"
#include "core/influence_inputs.h"
#include "core/tile_ints.h"
#include "core/tile_queue.h"
#include "core/tile_stamps.h"
#include "core/tile_steps.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

// A coin of the flying-coins animation: a 32-bit cell word and a scale.
struct CCoin_fly
{
    uint32_t m_cell = 0;
    float m_scale = 1.0f;
};

// The accumulator of the two floods a command runs.
struct CFlood_province
{
    uint16_t m_id = 0;
    uint8_t m_color = 0;
    int m_tiles_Q = 0;
    int m_towers_Q = 0;
    int m_farms_Q = 0;
    int m_net_income = 0;
    CBPT m_capital;
    CProvince_box m_box;
    std::vector<uint16_t> m_part_tiles; // x*256 + y, ascending
    CTile_set m_province_tiles;
    CTile_set m_tiles_with_border;
};

// The land tiles next to a province's tiles that its border holds, in tile order: not of its owner
// `colour`, and not of an alliance its owner leaves out (the owner read on the capital's tile).
// `tiles_and_border` becomes the union of both. With `own_land_outside_counts`, also whether land of
// the owner next to the tiles lies outside them.
bool gf_flood_border_tiles(const CMap& owners, const CTile_set& tiles, uint8_t colour, CBPT capital, CTile_set& border,
                           CTile_set& tiles_and_border, bool own_land_outside_counts);

// Per-tile maps of protection, threat and reach.
struct CInfluence_maps
{
    static constexpr int k_cells = CCountries_id_map::k_columns * CCountries_id_map::k_rows;
    static constexpr int f_index(int x, int y) { return x * CCountries_id_map::k_rows + y; }
    int m_protection_by_objects[k_cells];
    int m_protection[k_cells];
    int m_threat[k_cells];
    int m_reach[k_cells];
};

// The texts of the waiting overlay over the map and the jitter of its percentage.
struct CWaiting_overlay_text
{
    int64_t m_start_ms = 0; // 0 while not running
    std::string m_shown;
    std::string m_pending;
    float m_jitter = 0;
    int64_t m_jitter_ms = 0;
};

// The steps a bot's search found from one front through one province, kept while the province's
// tiles and the front stay as they were.
struct C_ai2_steps_kept
{
    // A copy of the province record's tiles: the record still sharing its vector means the same tiles.
    CTile_set m_tiles;
    std::vector<CBPT> m_front;
    // The tiles the search gave steps, in the order it reached them, buildings among them.
    std::vector<std::pair<CBPT, uint16_t>> m_found;
    // The search went to its end, not stopping once the given units were reached.
    bool m_whole = false;
};

// One candidate tower place.
struct C_ai2___int_BYTE_int_int_set
{
    int m_score = 0;
    uint8_t m_tower_type = 0;
    int m_price = 0;
    int m_money_change = 0;
    CBPT m_tile;
    CTile_set m_tiles;
    // In tile order.
    std::vector<CBPT> m_covered_tiles;
};

class CGame_Step_Changes
{
public:
    static constexpr int k_flood_cells = CCountries_id_map::k_columns * CCountries_id_map::k_rows;

    // Sets this object's initial values and a history of one snapshot; the start-up initialisation
    // applies the animation factor cap and calls reset.
    CGame_Step_Changes();
    CGame_Step_Changes(const CGame_Step_Changes&) = delete;
    CGame_Step_Changes& operator=(const CGame_Step_Changes&) = delete;

    void f_set_initial_values();
    // m_anim_factor := the setting capped at 0.25 in an online game and at 1 otherwise.
    void f_apply_anim_factor_cap();
    // The unit movement speeds a player chooses from, in milliseconds per wave; the first setting.
    static constexpr int k_unit_movement_speeds_Q = 7;
    static constexpr float k_unit_movement_speeds_ms[k_unit_movement_speeds_Q] = {0, 60, 125, 250, 500, 1000, 2000};
    static constexpr int k_first_unit_movement_speed = 1;
    // The animation timing of unit movement speed `speed` (clamped): the slowest is factor 1.
    void f_apply_unit_movement_speed(int speed);
    void reset();
    void clean();

    // The current history entry, or null when g_change_nr_current_A lies outside the history.
    CGame_Step_Full* f_current_step();
    // Chance of a local bot of that level; 0 for a level outside 0..5.
    int f_bot_chance(int bot_level) const;

    // Flood working state.
    void f_influence_map__visited_tiles_a_counter_check();
    void EFUFM_flood_update_divided_Final_Map(uint8_t x, uint8_t y);
    void EFUFM_flood_update_Final_Map(uint8_t x, uint8_t y);

    // Type tests of fixed sets; no game state read.
    int f_if_unit_is_a_creep(uint8_t type) const;
    int f_if_unit_is_a_farm(uint8_t type) const;
    int f_if_unit_is_a_tower(uint8_t type) const;
    int f_if_unit_is_a_bubble(uint8_t type) const;
    int f_get_unit_selectable(uint8_t type) const;
    int f_get_unit_captureable(uint8_t type) const;
    uint8_t f_get_unit_downgrade_value(uint8_t type) const;
    // Reward of destroying a creep; 0 for every type while the game info's rule flag 3 is off.
    int f_get_destroyed_unit_reward(uint8_t type) const;

    // Rules values of a type in the current player's row; 0 above type 34.
    int f_get_unit_attack_value(uint8_t type) const;
    int f_get_unit_defenc_value(uint8_t type) const;
    int f_get_unit__move_times___NOT_left_but_default(uint8_t type) const;
    int f_get_unit__Attack_times___NOT_left_but_default(uint8_t type) const;
    int f_get_creep_appearance_possibility(uint8_t type) const;
    int f_get_vision_range_unit(uint8_t type);
    int f_get_vision_range_player(int player);
    int f_can_current_player_build_it(uint8_t type);
    // The soldier two soldiers merge into; 1 when none, or when the current player may not have it.
    int f_get_merge_result(uint8_t a, uint8_t b);

    // Prices and money: (a, b) is the tile (a, b) when a is not 0, else b is a unit type.
    int f_get_unit_price___on_map(uint8_t a, uint8_t b);
    int f_get_unit_support_on_map(uint8_t a, uint8_t b);
    int f_get_unit_money_change_on_tile(uint8_t a, uint8_t b);
    int f_get_farm_price_for_province(uint8_t type, uint16_t province_id);

    // Tile facts of the current snapshot.
    int f_get_color__on_map(int x, int y);
    int f_get_unit_type__on_map(int x, int y);
    int f_if_unit_is_empty__on_map(int x, int y);
    int f_if_unit_is_a_creep__on_map(int x, int y);
    int f_if_unit_is_movable__on_map(int x, int y);
    int f_if_unit_is_a_bubble__on_map(int x, int y);

    // Alliance numbers; 0 means none.
    int f_get_ally_nr1__from_color1(int player);
    int f_get_ally_nr__on_map(int x, int y);
    int f_get_ally_nr__on_map(uint16_t province_id);

    // What the unit on a tile may still do this turn.
    int f_unit_attacks_left(int x, int y);
    int f_unit_moves_left(int x, int y);
    int f_bl_if_selected_unit_can_move();
    int f_bl_if_selected_unit_can_attack();

    // The current player's own-values map in the current snapshot; null without one.
    const CTile_map<C_unit>* f_current_own_values();
    // Attributes of the unit on (x, y), or of type y when x is 0.
    int f_get_unit_ibb_modifier_val__on_map__or_def(int kind, int x, int y);
    C_unit f_get_unit_ibb_modifier_arr__on_map__or_def(int x, int y);
    void f_set_unit_ibb_modifier_val__on_map__or_def(int kind, int value, C_unit* target) const;

    // Steps from (x1, y1) to (x2, y2) in history entry `entry` through tiles of the start tile's
    // owner; the last step may enter any land. 999999 when there is no such path.
    int f_distance_path_may_be_color_change_at_end(int x1, int y1, int x2, int y2, int entry);
    // The same steps when they are at most `limit`; beyond it the search stops and finds no path.
    int f_distance_path_within(int x1, int y1, int x2, int y2, int entry, int limit);

    // World updates of the current snapshot.
    // Refreshes the maps if anything they depend on changed since the last refresh: in full, or
    // only around the changed tiles when they are few.
    void CInfluence_on_cells_map__f_refresh();
    // Works out again the cells marked in `cells` (all when null, marks by kind of map), within the
    // rectangle that holds the marks, from the units of `units_area`; `changed`, the changed tiles
    // the marks lie around, lets the units that cannot reach a marked cell be left out.
    void f_influence_refresh_cells(const uint8_t* cells, const std::vector<CInfluence_inputs::Changed_tile>* changed,
                                   const CCell_area& cells_area = {}, const CCell_area& units_area = {});
    // Counts the times the maps were cleared outside a refresh, so the next refresh is a full one.
    unsigned m_influence_maps_cleared_Q = 0;
    void f_spawn_trees_for_new_Turn();
    // The archive entry's game turn number and the current snapshot's grow by one; false without them.
    bool f_advance_game_turn_nr();
    void f_update_map_PQ__alive_provinces__and__actual_map_size(bool, bool);
    void f_cells_View_changes_Micro_arr___wave_current_____clean();

    uint8_t m_bl_game_start_pending;
    int m_tap_state;
    std::string m_s_winners_text;
    int64_t m_game_start_ms;
    uint8_t m_bl_won_by_local_human;
    int m_auto_move_kind_asked;
    int m_auto_move_kind_running;
    uint8_t m_bl_pass_after_animation;
    uint8_t m_bl_pass_asked;
    int m_wave_nr;
    std::list<CCell_changes_Move_Wave> m_moves_list;
    std::list<CCell_changes_Move_Wave_Extended> m_wave_cells;
    int64_t m_wave_end_ms;
    float m_anim_base_ms_others;
    float m_anim_base_ms_human;
    float m_anim_factor;
    float m_anim_factor_setting;
    CInfluence_maps m_influence_maps;
    std::vector<CGame_Step_Full> m_steps_history;
    std::vector<CCell_changes_Move_Wave> m_cell_changes;
    int m_replay_from_change;
    uint8_t m_bl_bot_slice_idle;
    std::list<CCoin_fly> m_coins_from;
    std::list<CCoin_fly> m_coins_to;
    int64_t m_coins_phase[2]; // current and starting phase
    uint8_t m_bl_GSC_Timer_idle;
    uint8_t m_bl_coin_sound_asked;
    int m_animation_mode;
    int m_bot_chance[6];
    float m_bot_progress_total;
    float m_bot_progress_done;
    uint8_t m_bl_bot_thinking;
    int m_hint_countdown;
    int m_hint_state;
    CBPT m_hint_found_unit;
    CBPT m_hint_found_target;
    int m_hint_found_widget;
    CBPT m_hint_cell;
    int m_hint_widget;
    int m_hint_resume_step;
    uint8_t m_bl_first_offer_hint;
    int m_indicators[4]; // two pairs: value now, value last applied
    uint8_t m_bl_game_running;
    uint8_t m_bl_game_running_stat;

    // Working fields of the province floods.
    CCountries_List_E* m_p_province_being_built;
    int m_visited_stamp_map[k_flood_cells];
    int m_visit_generation;
    uint16_t m_flood_queue[k_flood_cells];
    CFlood_province m_flood_province;
    uint64_t m_provinces_refresh_Q; // full province rebuilds since the last clean

    // Command entry and move resolution (command_entry.cpp, move_resolution.cpp).
    // Applies one command of the current player; false when refused, and then nothing has changed.
    bool f_user_command(uint8_t type, uint8_t to_x, uint8_t to_y, uint8_t from_x, uint8_t from_y);
    // Observer of applied commands, given the record index from before the command; null unless a
    // test harness watches the game.
    void (*m_on_command_applied)(int records_before) = nullptr;
    // 0 when applied to the current snapshot, 1 when refused (before anything was changed).
    int f_update_Final_Map_and_Countries_List(uint8_t player, uint8_t type, CBPT from, CBPT to, uint16_t source_province_id);
    // Packed entry tile (y*256 + x) of a bought soldier for the target; 0 when there is none.
    uint16_t f_find_jump_or_grab_position(uint8_t player, uint8_t type, CBPT target, uint16_t province_id);

    // History and animation waves (step_history.cpp).
    void f_Animation_start_next_wave(int mode);
    void f_Animation_ended_all(bool end_of_waves);
    void f_Animation_end_now();
    void f_pass_the_turn();
    // The play bar's undo and redo: false when there is nothing to undo or redo.
    bool f_undo_last_command();
    bool f_redo_next_command();
    // The players' in-game flags when the current turn started. During a turn a player only
    // leaves the game, when its last capital goes; undo and redo put these flags back and the
    // losers check at the end of their animation takes out whoever has no capital then.
    std::vector<uint8_t> m_in_game_at_turn_start;
    void f_restore_in_game_flags_of_turn_start();

    // Moves of a turn for its replay and for the other devices (online_moves.cpp).
    void f_prepare_user_moves_for_sending(int player, int from_change);
    void f_got_a_moves(bool start_replay);
    void f_send_current_ended_turn_moves_to_others_participants(int player);
    // Whether a record received from another device names only valid tiles, types, kind and owner.
    bool f_is_valid_received_move(const CCell_changes_Move_Wave& move) const;
    // Takes a received turn's moves as the moves list; false (nothing taken) when one is invalid.
    bool f_take_received_moves(const std::vector<CCell_changes_Move_Wave>& moves);
    // The play bar's time left of an online turn as minutes and seconds; a negative value empties it.
    void f_time_left_update(int seconds);

    // Turn cycle (turn_cycle.cpp).
    void f_game_data_and_map__setup(bool);
    void f_current_Player_Turn__pass(bool);
    void f_current_Player_Turn__start__for_locals_only(bool game_turn_start_allowed);
    void f_current_Player_Turn__end__for_locals_only(int player);
    void f_current_Player_Turn__end();
    void f_start_AD_icons_show();
    // The next map draw applies the attack and defence icons anew, and eye mode 1's show restarts.
    void f_ask_for_icons_again();
    void f_load_current_map_from_archive();
    void f_set__start_money();
    // The start of a game turn: turn number, graves into plants, spreading, and the provinces rebuilt.
    void f_game_turn_start();
    // A local bot's turn works on entry 1 of a two-entry history whose entry 0 keeps the turn's start.
    void f_collapse_history_to_bot_turn_start();

    // Losers and winners (winners.cpp).
    void f_check_for_loosers(bool show_result);

    // Taps and selection (taps_and_selection.cpp).
    // The tap state machine on g_tapped_new_x, g_tapped_new_y.
    void onTap();
    // With reset_state the whole selection reset; the selected province always goes; with
    // clear_highlights the highlight marks go; with refresh the province info is asked anew.
    void f_clean_selection(bool refresh, bool clear_highlights, bool reset_state);
    // True when one of the six neighbours of (x, y) is an empty tile of a province of the current player.
    bool f_if_there_arround_current_player_empty_cell(int x, int y);

    // Controller tick (controller_tick.cpp): the per-frame step; dt is the engine's frame time.
    void on_GSC_Timer(float dt);
    CWaiting_overlay_text m_waiting_text;

    // Bot bookkeeping the command entry keeps.
    std::set<CBPT> m_ai2_refused_buy_tiles;
    uint8_t m_bl_ai2_command_done = 0;
    int m_ai2_progress_count = 0;
    std::set<uint16_t> m_ai2___provinces_execute_left_set;

    // Map editor: counts and the brush (map_editor.cpp, editor_brush.cpp).
    // Recounts the editor's tile and unit counts from the current snapshot.
    void f_update_edited_map_colors_units_Q();
    // Living provinces by owner code, the changed rules count and the land's actual size.
    void f_update_edited_map_new_size_and_pq(bool, bool);
    // Applies the players order of the set-up dialogs: records, colours and the tiles' owner codes.
    void f_change_players_order_in_edit_mode();
    // Gives every alliance the colour of one of its members as its number; a lone player its own.
    void f_fix_players_allies_nr__in_edit_mode();
    // Rebuilds the load/save record's province money map from the current snapshot's provinces.
    void f_reset__g__LS_m_trans_provinces_money();
    // Enters the editor (modes 1 and 2) or leaves it to play the edited map (mode -2).
    void f_enter_exit_edit_mode();
    void f_enter_edit_mode();
    void f_leave_edit_mode_to_play();
    // Whether the game info, its current archive entry and the current history entry exist.
    bool f_edited_map_exists();
    // Paints the pending tap's tile (g_tapped_new_x_get, g_tapped_new_y_get) with the chosen brushes.
    void f_paint_map_cell();
    // Steps back (undo) or forward in the painting history.
    void f_paint_map_cell__undo_redo(bool undo);

    // ---- Bots: driver, level-1 bot and automatic moves (bots/) ----
    void f_make_bot_move_Start();
    void f_ai2__step___01__setup_only_once();
    void f_ai2__step___01__setup__for_all();
    void f_ai2__step___01__setup();
    // One slice of the step machine of levels 2 to 5.
    void f_make_bot_move__Continue___AI__NOT_Easy();
    // One slice of the level-1 bot (or of a human's hint search).
    void f_make_bot_move__Continue___AI__Easy();
    void f_make_bot_move_Stop_fake();
    void f_fill__m_ai2___provinces_execute_left_set(uint16_t province_id);
    void f_move_current_human_units_automatically_like_at_bot_turn____Start____Continue(bool start);
    // Whether the running slice, begun at start_ms, has used up its budget.
    bool f_ai2_slice_time_is_up(int64_t start_ms) const;
    // A run over the province set made progress through at least one successful command.
    bool f_ai2_progress_since_fill() const;
    // Fills the province set when the last run made progress; false when the run is over.
    bool f_ai2_refill_after_progress(uint16_t province_id);

    // Steps 2 to 7 of the step machine.
    void f_ai2__step___02__move_units_to_creep__setup();
    void f_ai2__step___02__move_units_to_creep();
    void f_ai2__step___03__move_units_to_problem_tiles__setup();
    void f_ai2__step___03__move_units_to_problem_tiles();
    void f_ai2__step___04__grab_territory__setup();
    void f_ai2__step___04__grab_territory();
    void f_ai2__step___05__solve_problem_tiles__setup();
    void f_ai2__step___05__solve_problem_tiles();
    void f_ai2__step___06__build_a_tower__setup();
    void f_ai2__step___06__build_a_tower();
    void f_ai2__step___07__build_farms__may_be_moving_unit();

    std::set<CBPT> m_easy_candidates;
    std::vector<CBPT> m_easy_placements;
    CBPT m_easy_capital;
    uint8_t m_easy_edge_purchase = 0;
    // A hint search's own handled units and capitals able to buy, copied from the human's snapshot
    // at its start, so that the search leaves that snapshot as it found it.
    std::set<CBPT> m_easy_hint_handled_units;
    std::set<CBPT> m_easy_hint_capitals;
    float m_bot_progress_units = 0;
    float m_bot_progress_phases = 0;
    int m_ai2_step = 0;
    uint8_t m_bl_ai2_province_active = 0;
    int64_t m_ai2_slice_start_ms = 0;
    // Set once a step found the slice's time up, so the slice ends without reading the clock again.
    uint8_t m_bl_ai2_slice_time_up = 0;
    int m_ai2_progress_count_at_cycle = 0;
    int m_ai2_progress_count_at_fill = 0;
    // The record index when the province set was last filled: the set is refilled only after a
    // successful command, so a step whose commands are all refused cannot repeat for ever.
    int m_ai2_change_nr_at_fill = 0;
    uint16_t m_ai2_auto_move_province = 0;
    uint16_t m_ai2_current_province = 0;
    std::multimap<int, uint16_t> m_ai2_tiles_by_key;
    CTile_set m_ai2_target_tiles;
    CTile_steps m_ai2_steps_map;
    // By province id, twice over: from the creep and from the border.
    std::map<uint32_t, C_ai2_steps_kept> m_ai2_steps_kept;
    CTile_set m_ai2_units_set;
    std::multimap<uint16_t, CBPT> m_ai2_units_by_steps;
    uint16_t m_ai2_steps_limit = 0;
    int m_ai2_uncovered_threat_max = 0;
    std::set<CBPT> m_ai2_uncovered_tiles;
    int m_ai2_uncovered_mode = 0;
    uint8_t m_bl_ai2_second_pass = 0;
    uint8_t m_bl_ai2_occupied_targets_only = 0;
    int m_ai2_cycle = 0;
    int m_ai2_cycles_max = 0;
    CTile_ints m_ai2_tiles_distance;
    int m_ai2_grab_distance_max = 200;
    // Steps 6 and 7: tower needs and candidate places, tiles still to rate, and the farm step's switch.
    CTile_ordered_ints m_ai2_tower_needs;
    CTile_map<C_ai2___int_BYTE_int_int_set> m_ai2_tower_index;
    CTile_queue m_ai2_tiles_to_evaluate;
    uint8_t m_bl_ai2_tower_built = 0;
    uint8_t m_bl_ai2_farm_may_move_unit = 1;

private:
    struct Command_rollback;
    void f_command_rollback(Command_rollback& saved);
    void f_reset_turn_data(CGame_Step_Full& step);
    void f_clear_selection();
    int f_wave_duration_ms() const;
    const C_unit_mods_record* f_rules_entry(int type) const;
    const CAM_pts* f_units_able_to_act_entry(int x, int y);
    int f_unit_type_of(uint8_t a, uint8_t b, bool* valid);
    // taps_and_selection.cpp
    bool f_tap_in_row_range(int x, int y) const;
    bool f_tap_on_selected_tile(int x, int y);
    bool f_tap_in_destination_state(int x, int y);
    bool f_tap_moves_selected_soldier(int x, int y, int v);
    bool f_is_move_target(int x, int y, int v);
    void f_select_after_tap(int v, int o, uint16_t c);
    void f_finish_tap_ranges();
    // controller_tick.cpp
    void f_tick_input();
    void f_tick_hint_after_tap(int x, int y);
    void f_tick_waiting_overlay();
    void f_tick_bot_step();
    void f_tick_draw(float dt);

    void f_copy_player_values_from_first_archive_step();

public:
    // hints.cpp: the tutorial's steps and the map hints.
    void f_hint_clear(bool hide, bool reset);
    void f_hint___turning_on___take_next();
    void f_turn_off_first_offer_to_hint();
    // The play bar's province info and buy buttons, written by the bar (g_bar_hooks).
    void f_refresh_selected_tile_info(bool);
};

extern CGame_Step_Changes g_GS_Changes;

// Whether an automatic-move kind names moves to run (1 to 5), not none (0) or the stop (6).
constexpr bool gf_is_auto_move_kind(int kind) { return kind >= 1 && kind <= 5; }

// Index of an owner code in the editor's tile counts: sea 10, land without owner 1, player c gives c + 1.
int gf_get_map_color_show_from_internal(int owner);
// The coin of a tile on the map's coin layer, hidden until its flight shows it.
void gf_create_hidden_coin_sprite(CBPT tile);
extern int g_change_nr_current_A; // the current snapshot in m_steps_history
extern int g_change_nr_current_O; // the current record in m_cell_changes
extern int g_change_nr_previou;   // the snapshot an animation starts from
extern int g_tapped_new_x;        // the tile the tap state machine is working on
extern int g_tapped_new_y;

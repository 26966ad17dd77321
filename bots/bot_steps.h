#pragma once
// Working state and operations of the bots' steps 2 to 7 (creep, border, grabbing land, problem
// tiles, towers, farms). They act on g_GS_Changes and change the game only through f_user_command,
// like a player's taps.
#include "core/bpt.h"

#include <cstdint>
#include <map>
#include <set>

class CCountries_List_E;

// One candidate tower place.
struct C_ai2___int_BYTE_int_int_set
{
    int m_score = 0;
    uint8_t m_tower_type = 0;
    int m_price = 0;
    int m_money_change = 0;
    CBPT m_tile;
    std::set<CBPT> m_tiles;
    std::set<CBPT> m_covered_tiles;
};

struct CAi2_step_state
{
    uint16_t m_ai2_current_province = 0;
    uint8_t m_bl_ai2_province_active = 0;
    int64_t m_ai2_slice_start_ms = 0;
    std::multimap<int, uint16_t> m_ai2_tiles_by_key;
    std::map<CBPT, uint16_t> m_ai2_steps_map;
    std::set<CBPT> m_ai2_units_set;
    std::multimap<uint16_t, CBPT> m_ai2_units_by_steps;
    uint16_t m_ai2_steps_limit = 0;
    std::set<CBPT> m_ai2_target_tiles;
    std::map<CBPT, int> m_ai2_tiles_distance;
    int m_ai2_grab_distance_max = 200;
    uint8_t m_bl_ai2_second_pass = 0;
    uint8_t m_bl_ai2_occupied_targets_only = 0;
    int m_ai2_uncovered_threat_max = 0;
    std::set<CBPT> m_ai2_uncovered_tiles;
    int m_ai2_uncovered_mode = 0;
    std::map<CBPT, int> m_ai2_tower_needs;
    std::map<CBPT, C_ai2___int_BYTE_int_int_set> m_ai2_tower_index;
    std::set<CBPT> m_ai2_tiles_to_evaluate;
    uint8_t m_bl_ai2_tower_built = 0;
    uint8_t m_bl_ai2_farm_may_move_unit = 1;
};

extern CAi2_step_state g_ai2;

// Step 2: units towards and onto the creep of the current province.
void f_ai2__step___02__move_units_to_creep__setup();
void f_ai2__step___02__move_units_to_creep();
// Step 3: units that cannot reach foreign land towards the province's outer border.
void f_ai2__step___03__move_units_to_problem_tiles__setup();
void f_ai2__step___03__move_units_to_problem_tiles();
void f_ai2__step__fill__current_province_steps_to_problem_tiles__map();
// Step 4: units onto land outside the province, or (second pass) soldiers bought onto its border.
void f_ai2__step___04__grab_territory__setup();
void f_ai2__step___04__grab_territory();
// The cheapest soldier type the current player may have with at least this attack; 0 when none.
int f_get_movable_unit__with__min_price__with_attack_from_given(int attack);
// Keeps only the uncovered tiles still under a threat above their protection and sets the mode.
void f_ai2__test_ant_switch__under_uncovered_attack__mode(bool hold);
// Step 5: the province's creep and occupied border tiles, strongest first; (second pass) by purchase.
void f_ai2__step___05__solve_problem_tiles__setup();
void f_ai2__step___05__solve_problem_tiles();
// Step 6: tower needs of the province's tiles, tower places rated into an index, the best bought.
void f_ai2__step___06__build_a_tower__setup();
void f_ai2__step___06__build_a_tower();
void f_ai2__current_province_tile_tower_protect_needs__pt__update(CBPT tile);
void f_ai2__current_province_tile_tower__needs_index__update(CBPT tile);
// Tiles of the place's owner within radius steps whose protection by objects is below their threat;
// the second set keeps those a tower of that defence would not raise.
void f_count_undefended_T_Q(const CBPT& place, const int& radius, const int& defence, std::set<CBPT>& undefended,
                            std::set<CBPT>& still_undefended);
// Step 7: farms next to the province's farms and capital, in one call.
void f_ai2__step___07__build_farms__may_be_moving_unit();
// Whether the province has a soldier that can still both move and attack.
bool f_bl_province_has_movable_units_with___move_AND_attack__points(uint16_t province_id);

// Helpers the steps share.
// Whether the slice's budget (200 ms, 50 ms while a finger is down) has run out.
bool gf_ai2_time_is_up();
// The current province's record in the current snapshot; null when it is gone.
const CCountries_List_E* gf_ai2_current_province_record();
// Tiles of the current province's units in the map of units able to act that may still act.
std::set<CBPT> gf_ai2_units_of_current_province();
// Whether the province can pay the price and last the soldier look-ahead turns with the money change.
bool gf_ai2_can_afford(const CCountries_List_E& province, int price, int money_change);
// A tile's distance from the bot's territory, worked out from its neighbours and kept; 1000 unknown.
int gf_ai2_territory_distance(CBPT tile);
// Whether the tile lies farther from the territory than the level's grab distance allows.
bool gf_ai2_beyond_grab_distance(CBPT tile);
// Whether the tile holds nothing or a creep.
bool gf_ai2_is_free_target(int x, int y);
// Selects the unit on the tile and fills the highlighted targets as a tap would.
void gf_ai2_select_and_highlight(uint8_t type, CBPT tile, bool with_province);
// Fills m_ai2_steps_map breadth-first from the front through tiles of the current province; front
// tiles outside the province count only when outside_front is set. Buildings are left out.
void gf_ai2_fill_steps_map(const std::set<CBPT>& front, bool outside_front);
// Highlighted free targets in the current province with the fewest steps, fewer than the unit's own.
std::set<CBPT> gf_ai2_nearer_free_targets(CBPT unit);
// The province's own soldier on the tile, or 0.
uint8_t gf_ai2_own_soldier_on(CBPT tile);

#pragma once
// Working state and operations of the bots' steps 2 to 7 (creep, border, grabbing land, problem
// tiles, towers, farms). They act on g_GS_Changes and change the game only through f_user_command,
// like a player's taps.
#include "core/bpt.h"
#include "core/game_step_changes.h"

#include <cstdint>
#include <map>
#include <set>

class CCountries_List_E;



// Step 2: units towards and onto the creep of the current province.
// Step 3: units that cannot reach foreign land towards the province's outer border.
// Steps from the current province's border; with units given, as far as gf_ai2_fill_steps_map goes.
void f_ai2__step__fill__current_province_steps_to_problem_tiles__map(const CTile_set* units = nullptr);
// Step 4: units onto land outside the province, or (second pass) soldiers bought onto its border.
// The cheapest soldier type the current player may have with at least this attack; 0 when none.
int f_get_movable_unit__with__min_price__with_attack_from_given(int attack);
// Keeps only the uncovered tiles still under a threat above their protection and sets the mode.
void f_ai2__test_ant_switch__under_uncovered_attack__mode(bool hold);
// Step 5: the province's creep and occupied border tiles, strongest first; (second pass) by purchase.
// Step 6: tower needs of the province's tiles, tower places rated into an index, the best bought.
void f_ai2__current_province_tile_tower_protect_needs__pt__update(CBPT tile);
void f_ai2__current_province_tile_tower__needs_index__update(CBPT tile);
// Tiles of the place's owner within radius steps whose protection by objects is below their threat;
// the second set keeps those a tower of that defence would not raise.
void f_count_undefended_T_Q(const CBPT& place, const int& radius, const int& defence, std::set<CBPT>& undefended,
                            std::set<CBPT>& still_undefended);
// Step 7: farms next to the province's farms and capital, in one call.
// Whether the province has a soldier that can still both move and attack.
bool f_bl_province_has_movable_units_with___move_AND_attack__points(uint16_t province_id);

// Helpers the steps share.
// Whether the slice's budget (200 ms, 50 ms while a finger is down) has run out.
bool gf_ai2_time_is_up();
// The current province's record in the current snapshot; null when it is gone.
const CCountries_List_E* gf_ai2_current_province_record();
// Tiles of the current province's units in the map of units able to act that may still act.
CTile_set gf_ai2_units_of_current_province();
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
// Fills the emptied m_ai2_steps_map breadth-first from the front through tiles of the current
// province; front tiles outside the province count only when outside_front is set. Buildings are
// left out. With units given, tiles farther than the farthest of them may be left without steps. The
// steps found for a province are kept and taken again while its tiles and the front are the same.
void gf_ai2_fill_steps_map(const CTile_set& front, bool outside_front, const CTile_set* units = nullptr);
// Highlighted free targets in the current province with the fewest steps, fewer than the unit's own.
CTile_set gf_ai2_nearer_free_targets(CBPT unit);
// The province's own soldier on the tile, or 0.
uint8_t gf_ai2_own_soldier_on(CBPT tile);

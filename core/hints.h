#pragma once
// The hints' shared pieces: the settings keys, who counts as the local human to move, and the
// restart of the map hints' search that the turn start and the end of animations share.
class CGame_Step_Changes;

inline const char* const kTutorial_shown_key = "tutorial_shown";
inline const char* const kExchange_asked_key = "exchange_data_with_Server_asked_1";
inline const char* const kExchange_allowed_key = "exchange_data_with_Server_allowed";

// A game runs, and its current player is a human playing on this device.
bool gf_hint_local_human_to_move(const CGame_Step_Changes& c);

// While map hints are on and no tutorial runs: clears and hides the pointer and asks for a new
// search (state 1).
void gf_hint_ask_new_search(CGame_Step_Changes& c);

// Bar button code (-1 to -27) the pointer shows for a search result's widget field: purchases
// come as -19 - t for unit type t and go to that type's purchase button, 0 when the bar has none.
int gf_hint_widget_of_search_result(int found_widget);

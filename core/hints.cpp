#include "core/game_step_changes.h"

void CGame_Step_Changes::f_hint_clear(bool, bool) {}

void CGame_Step_Changes::f_hint___turning_on___take_next() {}

void CGame_Step_Changes::f_turn_off_first_offer_to_hint() {}

#pragma once
// The online turn countdown of the main tick: the seconds left of this device's human turn on
// the game bar, and the automatic turn end at the deadline. A local player who is out of the
// game has the turn passed for them.
void gf_tick_online_turn_countdown();

#pragma once
// The online turn countdown of the main tick: the seconds left of this device's human turn on
// the game bar (none shown outside it), and the automatic turn end at the deadline. A local
// player who is out of the game has the turn passed for them. A remote turn that has not come
// by its deadline and the offline limit has its seat treated as gone.
void gf_tick_online_turn_countdown();

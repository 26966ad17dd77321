#pragma once
// The play statistics' timed game as the game sees it. The statistics hook the leaving in when
// they start timing a game, before which leaving one books nothing; the deciding is hooked in
// beside the statistics' definition, and books nothing while no game is timed.

extern void (*g_p_timed_game_left)();
// The game was left undecided: its play time is booked and the timing stops.
void gf_timed_game_left();

extern void (*g_p_timed_game_decided)(bool won);
// The game was decided (won: by a local human): it is booked and the timing stops.
void gf_timed_game_decided(bool won);

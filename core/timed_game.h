#pragma once
// The play statistics' timed game as the game sees it. The statistics hook themselves in when
// they start timing a game; before that no game is timed and leaving one books nothing.

extern void (*g_p_timed_game_left)();
// The game was left undecided: its play time is booked and the timing stops.
void gf_timed_game_left();

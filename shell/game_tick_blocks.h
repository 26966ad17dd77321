#pragma once
// Blocks of the main tick that drive a running game.

// A human's automatic moves: starts the asked kind, runs its time slices, carries out a stop
// request and replays the finished moves as one animation wave.
void gf_tick_human_automatic_moves();

// The controller's tick, then the turn pass asked for by the end-turn button; the pass waits while
// automatic moves run.
void gf_tick_controller_and_turn_pass(float dt);

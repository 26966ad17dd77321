#pragma once
// The start-up loading of the statistics files, seen from the main tick: while it runs no screen
// is switched to; its end takes the start background, the "Starting..." message and the busy
// indicator away.

bool gf_startup_loading_runs();
// The loading's last step. Until the statistics files are loaded by the tick, the first tick
// runs it.
void gf_startup_loading_end();

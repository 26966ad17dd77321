#pragma once
// The shell's part in the life of the two button bars: building them at start-up and serving the
// refresh requests they and others leave for the main tick.

// Makes the play bar the map screen's panel and builds both bars, hidden.
void gf_build_button_bars();
// The main tick's service of the bars' requests, once per frame after the automatic moves.
void gf_serve_button_bar_requests();

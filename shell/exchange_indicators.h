#pragma once
// The clouds that stand beside the library buttons while maps or texts go up or down, and the
// "+n" news badges at the buttons' corners.

// The window-size re-layout's part: makes the two cloud nodes with their pictures and the four
// badges when missing (all hidden), and sets the pictures' wanted scales and width for the
// window. Nothing without the main scene.
void gf_exchange_indicators_layout();

// The per-frame block, after the hint arrow: where the clouds and badges stand on the current
// screen, whether an upload or a download runs, the badge numbers, and the bob of the arrows.
// Every engine call is made only when its value changed.
void gf_exchange_indicators_tick();

// The four flags of the block: upload wanted, upload shown, download wanted, download shown.
extern int g_exchange_indicators[4];
// The wanted scale of badge k (a third of a menu row high once a row pitch was measured).
float gf_exchange_badge_scale(int k);

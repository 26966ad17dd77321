#pragma once
// The clouds that stand beside the library buttons while maps or texts go up or down, and the
// "+n" news badges at the buttons' corners.

// The window-size re-layout's part: makes the two cloud nodes with their pictures and the four
// badges when missing (all hidden), and sets the pictures' wanted scales and width for the
// window. Nothing without the main scene.
void gf_exchange_indicators_layout();

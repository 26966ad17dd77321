#pragma once
// Window size changes: every screen is laid out again and the main scene's overlay fits the new
// size. The overlay layout itself is HelloWorld::f_on_applicationScreenSizeChanged.

// The application's handler of a new window size in pixels. A size with a side of 0 or less,
// or the size already handled, lays nothing out.
void gf_on_window_size_changed(int width, int height);

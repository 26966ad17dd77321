#pragma once
// The colours of the stand-in pictures: the eight player display colours, land without
// owner, the sea, and the button themes.
#include "tools/canvas.h"

#include <string_view>

namespace tools {

// Display colour 0 (land without owner) or 1..8 (red, cyan, yellow, blue, olive, purple,
// green, magenta, the order of the colour names in the set-up dialog).
Rgba display_colour(int colour);
constexpr int k_display_colours = 9;

Rgba sea_colour();
Rgba ink_dark();  // icons on light buttons
Rgba ink_light(); // icons on coloured buttons
Rgba gold();

// The colour of a button theme by its name in the picture names ("brown", "cyan", "gold",
// "green", "purple", "red", "blue", "dark"; "empty" and any other name give a light grey).
Rgba theme_colour(std::string_view theme);

} // namespace tools

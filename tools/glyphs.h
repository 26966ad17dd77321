#pragma once
// Block letters and digits from a 5 by 7 grid, for levels, grades and short captions.
#include "tools/canvas.h"

#include <string_view>

namespace tools {

// Draws `text` centred on (cx, cy) with letters `height` pixels tall; characters without a
// glyph (lower case is drawn as upper case) leave a blank. An outline of `outline_width`
// pixels in `outline_colour` goes behind the letters when the width is above 0.
void draw_text(Canvas& canvas, std::string_view text, float cx, float cy, float height, Rgba colour,
               float outline_width = 0, Rgba outline_colour = {0, 0, 0, 1});

// The width that draw_text gives `text` at `height`.
float text_width(std::string_view text, float height);

} // namespace tools

#pragma once
// A sheet of sample pictures for a person to look over: a small map of tiles, borders and
// units laid out as the game lays them out, and a grid of other pictures.
#include "tools/canvas.h"

#include <string>
#include <vector>

namespace tools {

// Composites `source` scaled by `scale` (a box filter) with its centre at (cx, cy).
void draw_scaled(Canvas& target, const Canvas& source, float cx, float cy, float scale);

// The sheet: the sample map, then the named pictures (names missing from the list are
// passed over) in cells of `cell` pixels, `columns` to a row.
Canvas contact_sheet(const std::vector<std::string>& names, int cell, int columns);

} // namespace tools

/*
 * Keeps the colours that the drawing code shares, so that a tile, a brush and a button of one
 * colour agree. The functions return copies of fixed values, and the two look-ups answer unknown
 * input with some colour instead of failing.
 */
#include "tools/palette.h"

#include <array>
#include <utility>

namespace tools {

Rgba display_colour(int colour)
{
    static const std::array<Rgba, k_display_colours> colours = {
        rgb(196, 186, 152), // land without owner
        rgb(222, 48, 44),   // red
        rgb(38, 204, 222),  // cyan
        rgb(246, 214, 40),  // yellow
        rgb(44, 84, 222),   // blue
        rgb(128, 130, 28),  // olive
        rgb(128, 52, 184),  // purple
        rgb(52, 172, 60),   // green
        rgb(236, 64, 190),  // magenta
    };
    // The remainder keeps the index inside the table: 9 gives colour 0 again. A negative number
    // also lands on a valid entry, but not on one counted back from the end.
    return colours[static_cast<std::size_t>(colour) % colours.size()];
}

Rgba sea_colour() { return rgb(34, 92, 156); }
Rgba ink_dark() { return rgb(40, 40, 48); }
Rgba ink_light() { return rgb(255, 255, 255); }
Rgba gold() { return rgb(246, 190, 30); }

Rgba theme_colour(std::string_view theme)
{
    static const std::pair<std::string_view, Rgba> themes[] = {
        {"brown", rgb(122, 76, 40)},  {"cyan", rgb(14, 104, 120)},   {"gold", rgb(136, 94, 6)},
        {"green", rgb(32, 106, 40)},  {"purple", rgb(108, 52, 156)}, {"red", rgb(172, 38, 34)},
        {"blue", rgb(34, 76, 166)},   {"dark", rgb(36, 36, 44)},
    };
    for (const auto& [name, colour] : themes)
        if (name == theme)
            return colour;
    return rgb(226, 226, 230);
}

} // namespace tools

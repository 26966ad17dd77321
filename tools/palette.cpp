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
    return colours[static_cast<std::size_t>(colour) % colours.size()];
}

Rgba sea_colour() { return rgb(34, 92, 156); }
Rgba ink_dark() { return rgb(40, 40, 48); }
Rgba ink_light() { return rgb(255, 255, 255); }
Rgba gold() { return rgb(246, 190, 30); }

Rgba theme_colour(std::string_view theme)
{
    static const std::pair<std::string_view, Rgba> themes[] = {
        {"brown", rgb(140, 88, 48)},  {"cyan", rgb(30, 168, 190)},   {"gold", rgb(214, 160, 24)},
        {"green", rgb(56, 150, 60)},  {"purple", rgb(120, 60, 170)}, {"red", rgb(200, 48, 44)},
        {"blue", rgb(40, 96, 200)},   {"dark", rgb(36, 36, 44)},
    };
    for (const auto& [name, colour] : themes)
        if (name == theme)
            return colour;
    return rgb(226, 226, 230);
}

} // namespace tools

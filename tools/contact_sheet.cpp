/*
 * Builds one picture for looking over the art: a small hexagonal map at the top and a grid of
 * named pictures below. contact_sheet() sizes and fills the sheet, then draws the map and the grid
 * through one PictureCache, so a picture wanted in both is rendered once. draw_scaled() puts each
 * cached canvas on the sheet. Nothing is cleared between layers, so draw order decides what lies
 * on top.
 */
#include "tools/contact_sheet.h"

#include "tools/palette.h"
#include "tools/picture_list.h"
#include "tools/resource_writer.h"
#include "tools/shapes.h"

#include <cmath>
#include <map>

namespace tools {
namespace {

const PictureEntry* find_picture(const std::string& name)
{
    for (const PictureEntry& entry : picture_list())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Renders each picture once.
class PictureCache {
public:
    // Returns nullptr for a name that is not in the list, and the callers skip it. Otherwise the
    // pointer stays good while the cache lives, since std::map does not move its elements when
    // others are added.
    const Canvas* get(const std::string& name)
    {
        auto found = canvases_.find(name);
        if (found == canvases_.end()) {
            const PictureEntry* entry = find_picture(name);
            if (entry == nullptr)
                return nullptr;
            found = canvases_.emplace(name, render_picture(*entry)).first;
        }
        return &found->second;
    }

private:
    std::map<std::string, Canvas> canvases_;
};

// A 7 by 4 map: owner colour per cell (0 no owner, -1 sea) and a unit picture name.
struct SampleCell {
    int owner;
    const char* unit;
};
constexpr int k_map_w = 7;
constexpr int k_map_h = 4;
const SampleCell k_map[k_map_h][k_map_w] = {
    {{-1, ""}, {1, "unit1_N"}, {1, "farm"}, {1, "capital"}, {2, "tower2"}, {2, "unit3"}, {-1, ""}},
    {{1, "unit2"}, {1, ""}, {0, "tree"}, {2, "unit4_N"}, {2, "capital"}, {3, "zombi2"}, {3, ""}},
    {{4, "tower3"}, {4, "unit4"}, {0, "palm"}, {5, "grave"}, {6, "tower1"}, {7, "unit3_N"}, {8, "unit2_N"}},
    {{4, "capital"}, {4, ""}, {5, "unit1"}, {5, ""}, {6, "capital"}, {7, "farm"}, {8, "b/bub_1_0"}},
};

int owner_at(int x, int y)
{
    // Outside the sample counts as sea, as the game counts the map's edge.
    if (x < 0 || y < 0 || x >= k_map_w || y >= k_map_h)
        return -1;
    return k_map[y][x].owner;
}

// Sets one bit for each of three neighbours with a different owner: 1 upper right, 2 right, 4
// lower right. The other three edges are left to the cells across them, so no edge is tested
// twice. Cell (3, 0) of owner 1 has owner 2 at its upper right and right and sea at its lower
// right, which gives 7.
int border_code(int x, int y)
{
    const auto code = [](int owner) { return owner < 0 ? 16 : owner; };
    const int a = code(owner_at(x, y));
    return (a != code(owner_at(x, y + 1)) ? 1 : 0) | (a != code(owner_at(x + 1, y)) ? 2 : 0) | (a != code(owner_at(x + 1, y - 1)) ? 4 : 0);
}

void draw_sample_map(Canvas& sheet, PictureCache& cache, float left, float bottom, float cell)
{
    // Row 0 lies at the bottom and each row above it is shifted half a cell to the right, so the
    // first line of k_map is the lowest one drawn. Cell (1, 2) lands 2 cells right of `left` and
    // 1.714 cells above `bottom`.
    const auto centre = [&](int x, int y) { return Point{left + (x + 0.5f * y) * cell, bottom - 0.857f * y * cell}; };
    // Layers as the game stacks them: sea, land, borders, units.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < k_map_h; ++y)
            for (int x = 0; x < k_map_w; ++x) {
                const int owner = owner_at(x, y);
                // Pass 0 takes only sea and pass 1 only land, so land lies over any sea picture
                // that reaches into it.
                if ((owner < 0) != (pass == 0))
                    continue;
                const std::string tile = owner < 0 ? "png/tile/t_h_0_w.png" : "png/tile/t_h_0_" + std::to_string(owner) + ".png";
                if (const Canvas* c = cache.get(tile))
                    draw_scaled(sheet, *c, centre(x, y).x, centre(x, y).y, owner < 0 ? cell / 28 : cell / 112);
            }
    // Borders wait until all land is down, or a neighbour's tile could cover them. Code 0, which
    // sea cells get too, draws nothing.
    for (int y = 0; y < k_map_h; ++y)
        for (int x = 0; x < k_map_w; ++x)
            if (const int code = owner_at(x, y) < 0 ? 0 : border_code(x, y))
                if (const Canvas* c = cache.get("png/tile/b_" + std::to_string(code) + "_h.png"))
                    draw_scaled(sheet, *c, centre(x, y).x, centre(x, y).y, cell / 112);
    for (int y = 0; y < k_map_h; ++y)
        for (int x = 0; x < k_map_w; ++x) {
            const std::string unit = k_map[y][x].unit;
            if (unit.empty())
                continue;
            // The shadow goes first so that the unit covers it. The suffix stays part of the
            // unit's own picture name.
            if (unit.ends_with("_N"))
                if (const Canvas* shadow = cache.get("png/shadow.png"))
                    draw_scaled(sheet, *shadow, centre(x, y).x, centre(x, y).y, cell / 224);
            if (const Canvas* c = cache.get("png/u/" + unit + ".png"))
                draw_scaled(sheet, *c, centre(x, y).x, centre(x, y).y, cell / 224);
        }
}

} // namespace

void draw_scaled(Canvas& target, const Canvas& source, float cx, float cy, float scale)
{
    const float left = cx - source.width() * scale / 2;
    const float top = cy - source.height() * scale / 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(target.width(), static_cast<int>(std::ceil(left + source.width() * scale)));
    const int y1 = std::min(target.height(), static_cast<int>(std::ceil(top + source.height() * scale)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The source pixels under this target pixel, averaged with their alpha.
            const int sx0 = std::max(0, static_cast<int>(std::floor((x - left) / scale)));
            const int sy0 = std::max(0, static_cast<int>(std::floor((y - top) / scale)));
            // Takes at least one source pixel even when enlarging: with `left` 0 and scale 2,
            // target pixel 3 gives sx0 1 and sx1 2. At scale 0.25, target pixel 2 averages source
            // pixels 8 to 11.
            const int sx1 = std::min(source.width(), std::max(sx0 + 1, static_cast<int>(std::floor((x + 1 - left) / scale))));
            const int sy1 = std::min(source.height(), std::max(sy0 + 1, static_cast<int>(std::floor((y + 1 - top) / scale))));
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++count) {
                    const Rgba p = source.pixel(sx, sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            // Dividing by `a` weights the colour by alpha, so clear pixels do not darken it;
            // dividing by `count` still lets them lower the opacity. One opaque red pixel among
            // four comes out as pure red at 0.25.
            if (count > 0 && a > 0)
                target.blend(x, y, {r / a, g / a, b / a, 1}, a / count);
        }
    }
}

Canvas contact_sheet(const std::vector<std::string>& names, int cell, int columns)
{
    PictureCache cache;
    const float map_cell = cell * 0.75f;
    const int map_height = static_cast<int>(map_cell * (0.857f * (k_map_h + 1) + 0.6f));
    // Rounds up: 10 names in 4 columns need 3 rows. `columns` must be at least 1.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    Canvas sheet(cell * columns, map_height + rows * cell);
    sheet.fill(RoundedBox{{sheet.width() / 2.0f, sheet.height() / 2.0f}, sheet.width() / 2.0f + 1, sheet.height() / 2.0f + 1},
               rgb(96, 104, 118));
    // The sea outside the sample map.
    sheet.fill(RoundedBox{{sheet.width() / 2.0f, map_height / 2.0f}, sheet.width() / 2.0f + 1, map_height / 2.0f}, sea_colour());
    draw_sample_map(sheet, cache, map_cell * 1.3f, map_height - map_cell * 1.1f, map_cell);
    int index = 0;
    for (const std::string& name : names) {
        const Canvas* picture = cache.get(name);
        if (picture == nullptr)
            continue;
        const float x = (index % columns + 0.5f) * cell;
        const float y = map_height + (index / columns + 0.5f) * cell;
        const float scale = std::min(1.0f, 0.9f * cell / std::max(picture->width(), picture->height()));
        draw_scaled(sheet, *picture, x, y, scale);
        // Counts only pictures that were drawn, so a missing name leaves no hole and the spare
        // cells collect at the end.
        ++index;
    }
    return sheet;
}

} // namespace tools

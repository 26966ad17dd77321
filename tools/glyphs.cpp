/*
 * Draws text without a font: letters are looked up in a table of 5 by 7 patterns, and each filled
 * cell becomes a small rounded box. draw_text() runs over the line once for the outline, if there
 * is one, and once for the letters. Both runs share the same layout code, which centres the line
 * by means of text_width(), so the advance there and the width formula must change together.
 */
#include "tools/glyphs.h"

#include "tools/shapes.h"

#include <array>
#include <cctype>

namespace tools {
namespace {

// One character and its pattern, with the rows from top to bottom. Each row needs at least five
// characters, since draw_glyph() reads columns 0 to 4 without looking at the length.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// '#' marks a filled cell.
constexpr Glyph k_glyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {" ### ", "#   #", "    #", "  ## ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'$', {" ### ", "# # #", "# #  ", " ### ", "  # #", "# # #", " ### "}},
};

// Searches the table from the start and returns a pointer into it, which stays valid for the whole
// run, or null when the character has no pattern, as with a space.
const Glyph* find_glyph(char c)
{
    // The cast to unsigned char is required: std::toupper is undefined for negative values other
    // than EOF, and a plain char can be negative for bytes above 127.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : k_glyphs)
        if (g.c == upper)
            return &g;
    return nullptr;
}

// Cells of one row of a glyph are drawn as boxes slightly larger than the grid step, so that
// neighbouring cells join into solid strokes.
void draw_glyph(Canvas& canvas, const Glyph& glyph, float left, float top, float cell, float grow, Rgba colour)
{
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (glyph.rows[row][col] != '#')
                continue;
            // The centre of the cell, hence the half step in both directions.
            const Point c{left + (col + 0.5f) * cell, top + (row + 0.5f) * cell};
            // Half the side is 0.56 of a cell where 0.5 would just touch, so neighbours overlap by
            // 0.12 of a cell: about 1 pixel at height 56, where a cell is 8. `grow` widens the box
            // on every side and rounds the corners by the same amount, so the outline keeps an
            // even thickness.
            canvas.fill(RoundedBox{c, cell * 0.56f + grow, cell * 0.56f + grow, cell * 0.2f + grow}, colour);
        }
    }
}

void draw_line_of_glyphs(Canvas& canvas, std::string_view text, float cx, float cy, float height, float grow, Rgba colour)
{
    const float cell = height / 7;
    // Half the width to the left of cx; from here on `left` is the left edge of the current
    // character.
    float left = cx - text_width(text, height) / 2;
    const float top = cy - height / 2;
    for (char c : text) {
        if (const Glyph* g = find_glyph(c))
            draw_glyph(canvas, *g, left, top, cell, grow, colour);
        // Five columns and one empty one. The step is taken for characters without a pattern too,
        // which leaves their blank and keeps the line as wide as text_width() says.
        left += cell * 6;
    }
}

} // namespace

float text_width(std::string_view text, float height)
{
    // Without this the formula below would give minus one cell for an empty text.
    if (text.empty())
        return 0;
    const float cell = height / 7;
    // Six cells per character, less the gap after the last one. Three letters at height 70 have
    // cells of 10 and take 10 * (18 - 1) = 170. Bytes are counted, as in the drawing loop.
    return cell * (6 * static_cast<float>(text.size()) - 1);
}

void draw_text(Canvas& canvas, std::string_view text, float cx, float cy, float height, Rgba colour,
               float outline_width, Rgba outline_colour)
{
    // The whole line gets its outline before the first letter is filled. Letter by letter, a wide
    // outline could run over the letter before it. Both runs use the same height, so they lie
    // exactly on top of each other.
    if (outline_width > 0)
        draw_line_of_glyphs(canvas, text, cx, cy, height, outline_width, outline_colour);
    draw_line_of_glyphs(canvas, text, cx, cy, height, 0, colour);
}

} // namespace tools

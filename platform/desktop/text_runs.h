#pragma once
// Splitting a line of text into runs that one font draws in one direction, in display order.
// Right-to-left scripts (Arabic, Persian, Hebrew) are ordered with the Unicode bidirectional
// algorithm; each run keeps its characters in logical order for the shaper.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct TextRun {
    std::u32string text;
    int face = 0;          // index of the font that draws it
    bool right_to_left = false;
    const char* script = "Latn"; // ISO 15924 tag for the shaper
};

struct TextLine {
    std::vector<TextRun> runs; // left to right as shown
    bool right_to_left = false; // the line's base direction (from its first strong character)
};

// The font for `ch`: `preferred` (the previous character's) when it has the glyph, else another.
using FaceChooser = std::function<int(char32_t ch, int preferred)>;

// Malformed bytes become U+FFFD.
std::u32string utf8_to_utf32(std::string_view text);
std::string utf32_to_utf8(std::u32string_view text);
// The lines of `text`, split at "\n".
std::vector<std::u32string> split_lines(std::string_view text);
// The script tag of a character; "Zyyy" for characters common to scripts (spaces, digits).
const char* script_of(char32_t ch);

TextLine lay_out_line(const std::u32string& line, const FaceChooser& face_of);

} // namespace vx

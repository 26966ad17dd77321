/*
 * Turns UTF-8 into code points and lines, and cuts one line into runs that share a font, a bidi
 * level and a script. A line gets its levels from FriBidi as a whole, is cut into runs in logical
 * order, and last has its runs put in display order. A list of levels travels beside the runs
 * until that step and must match them index for index. The functions keep no state between calls.
 */
#include "platform/desktop/text_runs.h"

#include <fribidi.h>

#include <algorithm>
#include <cstring>

namespace vx {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct ScriptRange {
    char32_t first;
    char32_t last;
    const char* tag;
};

// The ranges do not overlap, so their order does not matter; a character in none of them, such as
// a digit, counts as common.
constexpr ScriptRange kScripts[] = {
    {0x0041, 0x005A, "Latn"}, {0x0061, 0x007A, "Latn"}, {0x00C0, 0x024F, "Latn"},
    {0x0370, 0x03FF, "Grek"}, {0x0400, 0x052F, "Cyrl"}, {0x0590, 0x05FF, "Hebr"},
    {0x0600, 0x06FF, "Arab"}, {0x0750, 0x077F, "Arab"}, {0x08A0, 0x08FF, "Arab"},
    {0x0900, 0x097F, "Deva"},
    {0x0E00, 0x0E7F, "Thai"}, {0x1100, 0x11FF, "Hang"}, {0x1E00, 0x1EFF, "Latn"},
    {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"}, {0x3400, 0x4DBF, "Hani"},
    {0x4E00, 0x9FFF, "Hani"}, {0xAC00, 0xD7AF, "Hang"}, {0xFB1D, 0xFB4F, "Hebr"},
    {0xFB50, 0xFDFF, "Arab"}, {0xFE70, 0xFEFF, "Arab"},
};

bool is_common(const char* script) { return std::strcmp(script, "Zyyy") == 0; }

// Common characters (spaces, digits, punctuation) go with any script.
bool scripts_agree(const char* a, const char* b) { return is_common(a) || is_common(b) || std::strcmp(a, b) == 0; }

// Length of the UTF-8 sequence led by `lead`, 0 for a byte that cannot lead one.
int sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and bytes above 0xF4 would pass
    // U+10FFFF, so neither may lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Rejects overlong forms, surrogates and values past U+10FFFF. `length` is 1 to 4 and indexes the
// smallest value that needs that many bytes: E0 80 80 decodes to 0, below 0x800, and fails.
bool is_valid_code_point(char32_t ch, int length)
{
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return ch >= kSmallest[length] && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

void append_utf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // U+05D0 gives 0xC0 | 0x17 = 0xD7, then 0x80 | 0x10 = 0x90.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::vector<FriBidiLevel> embedding_levels(const std::u32string& line, bool& right_to_left)
{
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), 0);
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // A result of 0 means failure; the whole line then counts as level 0, left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), 0);
    right_to_left = FRIBIDI_IS_RTL(direction);
    return levels;
}

// Display order: from the highest level down to the lowest odd one, every stretch of runs at
// that level or above is reversed.
void order_for_display(std::vector<TextRun>& runs, std::vector<FriBidiLevel>& levels)
{
    if (runs.empty())
        return;
    const FriBidiLevel highest = *std::max_element(levels.begin(), levels.end());
    // One above the highest stands for "no odd level", so the loop below does nothing for purely
    // left-to-right text.
    FriBidiLevel lowest_odd = highest + 1;
    for (FriBidiLevel level : levels)
        if (level % 2 == 1)
            lowest_odd = std::min(lowest_odd, level);
    // With levels {0, 1, 2, 1} for runs A B C D, the pass for 2 reverses C alone and the pass for
    // 1 reverses B C D, giving A D C B.
    for (int level = highest; level >= lowest_odd; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && levels[end] >= level)
                ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(end));
            // The levels turn with their runs, or the next lower pass would test the wrong ones.
            std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

} // namespace

std::u32string utf8_to_utf32(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequence_length(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t ch = length == 1 ? lead : (lead & (0x7F >> length));
        bool well_formed = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            well_formed = well_formed && (next & 0xC0) == 0x80;
            ch = (ch << 6) | (next & 0x3F);
        }
        if (!well_formed || !is_valid_code_point(ch, length)) {
            // Only the lead is skipped, so a good byte after it is still read: C3 41 gives U+FFFD
            // and then 'A'.
            out += kReplacement;
            ++i;
            continue;
        }
        out += ch;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string utf32_to_utf8(std::u32string_view text)
{
    std::string out;
    for (char32_t ch : text)
        append_utf8(out, ch);
    return out;
}

std::vector<std::u32string> split_lines(std::string_view text)
{
    // Starting with one line makes empty text one empty line, and text that ends in a line break
    // ends with an empty line.
    std::vector<std::u32string> lines(1);
    for (char32_t ch : utf8_to_utf32(text)) {
        if (ch == U'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

const char* script_of(char32_t ch)
{
    for (const auto& range : kScripts)
        if (ch >= range.first && ch <= range.last)
            return range.tag;
    return "Zyyy";
}

TextLine lay_out_line(const std::u32string& line, const FaceChooser& face_of)
{
    TextLine result;
    std::vector<FriBidiLevel> levels = embedding_levels(line, result.right_to_left);
    std::vector<FriBidiLevel> run_levels;
    int previous_face = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t ch = line[i];
        const int face = face_of(ch, previous_face);
        const char* script = script_of(ch);
        const bool rtl = levels[i] % 2 == 1;
        TextRun* run = result.runs.empty() ? nullptr : &result.runs.back();
        // Levels are compared, not directions: 0 and 2 both read left to right but are reordered
        // differently.
        if (run && run->face == face && run_levels.back() == levels[i] && scripts_agree(run->script, script)) {
            // A run begun by common characters takes the first real script that joins it, and
            // later characters are held to that one: "12ab" in one font and level is a single Latn
            // run.
            if (is_common(run->script))
                run->script = script;
            run->text += ch;
        } else {
            result.runs.push_back({std::u32string(1, ch), face, rtl, script});
            run_levels.push_back(levels[i]);
        }
        previous_face = face;
    }
    for (auto& run : result.runs)
        if (is_common(run.script))
            run.script = "Latn";
    order_for_display(result.runs, run_levels);
    return result;
}

} // namespace vx

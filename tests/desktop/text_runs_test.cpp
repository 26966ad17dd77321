#include "platform/desktop/text_runs.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

bool is_hebrew(char32_t ch) { return ch >= 0x0590 && ch <= 0x05FF; }

// Hebrew letters in face 1; spaces stay in the face before them; the rest in face 0.
int choose_face(char32_t ch, int preferred) { return is_hebrew(ch) ? 1 : (ch == U' ' ? preferred : 0); }

std::string shown(const TextLine& line)
{
    std::string out;
    for (const auto& run : line.runs)
        out += "[" + utf32_to_utf8(run.text) + (run.right_to_left ? "<" : ">") + std::to_string(run.face) + "]";
    return out;
}

TEST(TextRunsTest, RunsAreSplitByFontAndDirectionAndOrderedForDisplay)
{
    struct Case {
        const char* text;
        bool right_to_left;
        const char* runs; // display order, left to right: [text, direction, face]
    };
    const Case cases[] = {
        {"abc def", false, "[abc def>0]"},
        {"abc אבג def", false, "[abc >0][אבג<1][ >1][def>0]"},
        // A Hebrew line: its Latin word stays readable in the middle, the Hebrew words swap ends.
        {"אבג abc דהו", true, "[דהו<1][ <0][abc>0][אבג <1]"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const TextLine line = lay_out_line(utf8_to_utf32(c.text), choose_face);
        EXPECT_EQ(line.right_to_left, c.right_to_left) << c.text;
        EXPECT_EQ(shown(line), c.runs) << c.text;
    }
}

TEST(TextRunsTest, RunsCarryTheirScript)
{
    const TextLine line = lay_out_line(utf8_to_utf32("1 سلام ok"), [](char32_t ch, int) { return ch >= 0x0600 ? 1 : 0; });
    ASSERT_FALSE(line.runs.empty());
    for (const auto& run : line.runs) // runs of common characters only ("1", " ") count as Latin
        EXPECT_STREQ(run.script, run.face == 1 ? "Arab" : "Latn") << utf32_to_utf8(run.text);
    EXPECT_STREQ(script_of(U'中'), "Hani");
    EXPECT_STREQ(script_of(U'ก'), "Thai");
    EXPECT_STREQ(script_of(U'7'), "Zyyy");
}

TEST(TextRunsTest, Utf8DecodesAndMalformedBytesBecomeReplacements)
{
    EXPECT_EQ(utf8_to_utf32("aé中😀"), U"aé中😀");
    EXPECT_EQ(utf32_to_utf8(U"aé中😀"), "aé中😀");
    EXPECT_EQ(utf8_to_utf32("a\xC3"), U"a\uFFFD");           // cut short
    EXPECT_EQ(utf8_to_utf32("\xC0\xAF"), U"\uFFFD\uFFFD");   // overlong
    EXPECT_EQ(utf8_to_utf32("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // a surrogate
    EXPECT_EQ(utf8_to_utf32("\xE4\xB8z"), U"\uFFFD\uFFFDz");
}

TEST(TextRunsTest, LinesSplitAtNewlines)
{
    EXPECT_EQ(split_lines("a\nbc\n"), (std::vector<std::u32string>{U"a", U"bc", U""}));
    EXPECT_EQ(split_lines(""), (std::vector<std::u32string>{U""}));
}

} // namespace
} // namespace vx

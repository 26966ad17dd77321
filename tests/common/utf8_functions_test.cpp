/*
 * Tests UTF-8 helpers that count characters, measure the bytes of the first n, cut text at a line
 * break and decode one character at a time. The samples at the top cover sequences of two, three
 * and four bytes. Broken and truncated input gets as much attention as valid text, because a
 * caller that steps through a text relies on the length it gets back.
 */
#include "common/utf8_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const std::string e_acute = "\xC3\xA9";      // U+00E9, two bytes
const std::string yu = "\xE8\xAF\xAD";       // U+8BED, three bytes
const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600, four bytes

} // namespace

TEST(StrlenUtf8, CountsCharactersAndTheirBytes)
{
    EXPECT_EQ(strlen_utf8(""), 0);
    EXPECT_EQ(strlen_utf8("ab" + e_acute), 3);
    EXPECT_EQ(strlen_utf8(yu + emoji + "x"), 3);

    struct Case {
        std::string text;
        int n;
        int bytes;
    };
    // A negative n, or one beyond the number of characters, gives the whole size in bytes. Two
    // characters of yu + emoji + "x" take 3 + 4 = 7.
    const Case cases[] = {
        {e_acute + "ab", 2, 3},
        {e_acute + "ab", 0, 0},
        {e_acute + "ab", 1, 2},
        {e_acute + "ab", 3, 4},
        {e_acute + "ab", 10, 4},
        {e_acute + "ab", -1, 4},
        {"", 0, 0},
        {"", 5, 0},
        {yu + emoji + "x", 2, 7},
        {"\x80\x80" "a", 0, 2}, // leading continuation bytes belong to no character
    };
    for (const Case& c : cases)
        EXPECT_EQ(strlen_utf8(c.text, c.n), c.bytes) << c.n;
}

TEST(StrUtf8CutBeforeN, CutsBeforeTheNthLineBreak)
{
    struct Case {
        const char* text;
        int n;
        const char* cut;
    };
    // The break that ends the cut is left out, n below 1 acts as 1, and too few breaks leave the
    // text whole.
    const Case cases[] = {
        {"a\nb\nc", 1, "a"}, {"a\nb\nc", 2, "a\nb"}, {"a\nb\nc", 3, "a\nb\nc"},
        {"a\nb\nc", 0, "a"}, {"a\nb\nc", -4, "a"},   {"abc", 1, "abc"},
        {"\nabc", 1, ""},    {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str_utf8_cut_before_n(c.text, c.n), c.cut) << c.text << " " << c.n;
}

TEST(NextCharDecoder, DecodesOneCharacterAndNeverReadsPastTheEnd)
{
    struct Case {
        std::string bytes;
        int length;
        char32_t code_point; // 0xDEAD: left as it was
    };
    const Case cases[] = {
        {"A", 1, U'A'},
        {e_acute, 2, 0xE9},
        {yu, 3, 0x8BED},
        {emoji, 4, 0x1F600},
        {"\x80", 1, 0xDEAD},            // a continuation byte cannot start a character
        {"\xF8\x80\x80\x80\x80", 1, 0xDEAD}, // nor can 11111xxx
        {"\xE8\xAF", 1, 0xDEAD},        // three-byte sequence cut short by the end
        {"\xF0\x9F\x98", 1, 0xDEAD},
        {"", 0, 0xDEAD},
    };
    for (const Case& c : cases) {
        // An exact-size heap copy, so reading one byte too far is a sanitizer error.
        std::unique_ptr<char[]> exact(new char[c.bytes.size()]);
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        // Neither start value is a valid answer: 0xDEAD lies in the surrogate range, which valid
        // UTF-8 does not encode. The length must be written even on failure, while the code point
        // must stay untouched.
        int length = -1;
        char32_t code_point = 0xDEAD;
        getNextCharByteLengthAndCodePoint(exact.get(), c.bytes.size(), length, code_point);
        EXPECT_EQ(length, c.length) << c.bytes.size();
        EXPECT_EQ(code_point, c.code_point) << c.bytes.size();
    }
}

TEST(NextCharDecoder, SteppingByTheLengthWalksATruncatedTextToItsEnd)
{
    // The bytes are 1 + 2 + 3 + 2. The cut-off last sequence is stepped over one byte at a time,
    // so the walk takes 3 + 2 = 5 steps.
    const std::string text = "a" + e_acute + yu + "\xF0\x9F";
    std::size_t at = 0;
    int characters = 0;
    while (at < text.size()) {
        int length = 0;
        char32_t code_point = 0;
        getNextCharByteLengthAndCodePoint(text.data() + at, text.size() - at, length, code_point);
        // A length of zero would keep the loop here for good, so the test stops at once.
        ASSERT_GE(length, 1);
        at += static_cast<std::size_t>(length);
        ++characters;
    }
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(characters, 5);
}

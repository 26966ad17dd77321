/*
 * Pins the string helpers on short texts: formatting with a size limit, replacing one or all
 * matches, turning soft breaks into line breaks, and dropping bytes outside ASCII. The replace
 * helpers change their first argument in place, so the tests read the result from that string.
 */
#include "common/text_functions.h"

#include <gtest/gtest.h>

TEST(Printf, FormatsLikePrintfAndCutsAtTheBufferSize)
{
    EXPECT_EQ(__printf("%08x|%6d  VLX|+%llu|%s", 0xBEEFu, 42, 7ull, "ab"), "0000beef|    42  VLX|+7|ab");
    EXPECT_EQ(__printf("%s", ""), "");

    const std::string long_text(30000, 'x');
    const std::string cut = __printf("%s", long_text.c_str());
    EXPECT_EQ(cut.size(), 25599u);
    EXPECT_EQ(cut, long_text.substr(0, 25599));
}

TEST(Replace, ReplacesTheFirstOccurrenceOnly)
{
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        int result;
        const char* after;
    };
    // An empty search text matches at position 0, so the new text lands in front and the call
    // still returns 1.
    const Case cases[] = {
        {"a-b-c", "-", "+", 1, "a+b-c"},
        {"abc", "x", "y", 0, "abc"},
        {"abc", "", ">", 1, ">abc"},
        {"abc", "abc", "", 1, ""},
        {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(gf_replace(text, c.what, c.with), c.result) << c.text << " / " << c.what;
        EXPECT_EQ(text, c.after) << c.text << " / " << c.what;
    }
}

TEST(ReplaceAll, NeverSearchesInsertedText)
{
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* after;
    };
    // Of four line breaks the first three become two and the fourth is kept, which gives three.
    // Searching the result again would shrink it further. An empty search text changes nothing
    // here, unlike in gf_replace.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a-b-c", "-", "", "abc"},
        {"abc", "", "x", "abc"},
        {"\n\n\n\n", "\n\n\n", "\n\n", "\n\n\n"},
        {"\n\n\n\n\n\n", "\n\n\n", "\n\n", "\n\n\n\n"},
        {"xyx", "x", "yx", "yxyyx"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        gf_replaceAll(text, c.what, c.with);
        EXPECT_EQ(text, c.after) << c.text;
    }
}

TEST(ReplaceN, SoftBreakBecomesALineBreakOrNothing)
{
    std::string portrait = "Play\\ Campaign \\x";
    gf_replace_n(true, portrait);
    EXPECT_EQ(portrait, "Play\n Campaign \nx");

    std::string landscape = "Play\\ Campaign \\x";
    gf_replace_n(false, landscape);
    EXPECT_EQ(landscape, "Play Campaign x");
}

TEST(ClearNotEnglishChars, KeepsOnlyBytesOneTo127)
{
    // The literal is split before b because a hex escape takes every hex digit that follows. The
    // zero byte is added as a char, since a C string would end there.
    const std::string text = std::string("A\xC3\xA9" "b") + '\0' + "\x7F\x80z\xE8\xAF\xAD";
    EXPECT_EQ(gf_str_utf8_clear_not_English_chars(text), "Ab\x7Fz");
}

/*
 * Fixes the exact text of numbers grouped by threes with dots, for plain integers, for a form that
 * shows a question mark instead of values below one, and for a delay turned into a rate.
 */
#include "common/dotted_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

TEST(DottedNumbers, GroupsDigitsByThreeFromTheRight)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1.000"},
        {-1234, "-1.234"},  {1234567, "1.234.567"}, {-999, "-999"},
        {INT_MAX, "2.147.483.647"}, {INT_MIN, "-2.147.483.648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_dotted_by_3_number_str(c.number), c.text) << c.number;
}

TEST(DottedNumbers, NonPositiveGivesAQuestionMarkInTheSecondForm)
{
    EXPECT_EQ(get_dotted_by_3_number_str2(0), "?");
    EXPECT_EQ(get_dotted_by_3_number_str2(-5), "?");
    EXPECT_EQ(get_dotted_by_3_number_str2(12345), "12.345");
}

TEST(DottedNumbers, DelayIsShownAsItsRate)
{
    struct Case {
        float delay;
        const char* text;
    };
    // The rate is 1024000 / delay with its fraction cut: a delay of 3 gives 341333, and 2.0e6
    // gives 0.512, shown as 0.
    const Case cases[] = {
        {1000.0f, "1.024"}, {0.0f, "?"},     {-3.0f, "?"},     {0.001f, "?"},
        {1024000.0f, "1"},  {3.0f, "341.333"}, {1.0e12f, "?"}, // the rate is below 0.001
        {2.0e6f, "0"},      // a rate above 0.001 but below one
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_dotted_by_3_delay__str_(c.delay), c.text) << c.delay;
}

TEST(DottedNumbers, ImbueLeavesTheDecimalPointAlone)
{
    // Group separator and decimal point are the same character, so 1234.5 has two dots.
    std::ostringstream stream;
    dotted::imbue(stream);
    stream << 1234.5;
    EXPECT_EQ(stream.str(), "1.234.5");
}

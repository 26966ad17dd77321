/*
 * Runs the two colour helpers over tables of known inputs and results, so a change in truncation,
 * clamping or channel order shows up. A failing row prints its own inputs.
 */
#include "common/colour_functions.h"

#include <gtest/gtest.h>

TEST(HSLtoRGB, KnownAnswersShowTheTruncation)
{
    struct Case {
        int h, s, l;
        unsigned r, g, b;
    };
    const Case cases[] = {
        {0, 0, 50, 127, 127, 127},   {0, 0, 100, 255, 255, 255}, {0, 100, 50, 255, 0, 0},
        {120, 100, 50, 0, 255, 0},   {240, 100, 25, 0, 0, 127},  {200, 50, 40, 48, 117, 153},
        {60, 100, 50, 255, 255, 0},  {0, 100, 100, 255, 255, 255}, {30, 60, 20, 81, 51, 17},
    };
    for (const Case& c : cases) {
        // No expected channel is 1, so a channel the call forgets to write fails the test.
        unsigned r = 1, g = 1, b = 1;
        HSLtoRGB(r, g, b, c.h, c.s, c.l);
        EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(g, c.g) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(b, c.b) << c.h << "," << c.s << "," << c.l;
    }
}

TEST(RGBtoRGBByRatio, BlendsEachChannelWithAClampedRatio)
{
    struct Case {
        unsigned c1, c2;
        float t;
        unsigned blend;
    };
    // At 0.25 red is 255 * 0.75 = 191.25, cut to 0xBF, and blue is 63.75, cut to 0x3F. Ratios of
    // -2 and 7 act as 0 and 1.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0.5f, 0x7F7F7F}, {0x102030, 0xF0E0D0, 0.0f, 0x102030},
        {0x102030, 0xF0E0D0, 1.0f, 0xF0E0D0}, {0x102030, 0xF0E0D0, -2.0f, 0x102030},
        {0x102030, 0xF0E0D0, 7.0f, 0xF0E0D0}, {0xFF0000, 0x0000FF, 0.25f, 0xBF003F},
        {0xAA123456, 0xBB000000, 0.0f, 0x123456}, // bits above 24 never reach the result
    };
    for (const Case& c : cases)
        EXPECT_EQ(RGBtoRGB_by_ratio(c.c1, c.c2, c.t), c.blend) << std::hex << c.c1 << " " << c.c2 << " " << c.t;
}

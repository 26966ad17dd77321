/*
 * Checks that numbers are written lowest byte first and that the reader takes them back without
 * running past its buffer. One test appends values with gf_le_append and reads them with
 * C_le_reader from an offset; the other asks for more bytes than remain and checks that the
 * position stays put.
 */
#include "library/le_bytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(LeBytes, NumbersGoOutLowestByteFirstAndComeBackWhole)
{
    struct Case {
        uint64_t value;
        std::size_t size;
        std::string bytes;
    };
    const Case cases[] = {
        {0x01, 1, std::string("\x01", 1)},
        {0xBEEF, 2, "\xEF\xBE"},
        {0x12345678, 4, "\x78\x56\x34\x12"},
        {0xFFFFFFFFFFFFFFFEull, 8, "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
        // Only the low bytes go out.
        {0x1234, 1, "\x34"},
    };
    for (const Case& c : cases) {
        // The leading "x" shows that appending keeps what the string held; the reader starts at 1
        // to step over it.
        std::string out = "x";
        gf_le_append(out, c.value, c.size);
        EXPECT_EQ(out, "x" + c.bytes) << c.value;
        C_le_reader reader(out, 1);
        uint64_t back = 0;
        ASSERT_TRUE(reader.f_read(back, c.size)) << c.value;
        // Shifting by 64 bits is undefined, so size 8 skips the mask. For 0x1234 in one byte the
        // mask is 0xFF, leaving 0x34.
        EXPECT_EQ(back, c.size == 8 ? c.value : c.value & ((1ull << (8 * c.size)) - 1)) << c.value;
        EXPECT_EQ(reader.f_remaining(), 0u);
    }
}

TEST(LeBytes, AReadPastTheEndFailsAndMovesNothing)
{
    // Lengths of 5 with four bytes behind them: a 2-byte length, then a length byte.
    const std::string counted("\x05\x00" "abcd", 6);
    // The literal is split because a hex escape takes every hex digit after it, and "abcd" are all
    // hex digits.
    const std::string short_counted("\x05" "abcd", 5);
    C_le_reader reader(counted, 0);
    C_le_reader short_reader(short_counted, 0);
    std::string text = "kept";
    EXPECT_FALSE(reader.f_read_string(text));
    EXPECT_FALSE(short_reader.f_read_short_string(text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(reader.f_pos(), 0u);
    EXPECT_EQ(short_reader.f_pos(), 0u);

    const std::string three("\x01\x02\x03", 3);
    C_le_reader numbers(three, 1);
    uint32_t u32 = 7;
    uint64_t u64 = 7;
    EXPECT_FALSE(numbers.f_read_u32(u32));
    EXPECT_FALSE(numbers.f_read_u64(u64));
    EXPECT_FALSE(numbers.f_skip(3));
    EXPECT_EQ(numbers.f_pos(), 1u);
    std::size_t u16 = 0;
    // Bytes 02 03 are still unread, which gives 0x02 + 0x03 * 256 = 0x0302.
    ASSERT_TRUE(numbers.f_read_u16(u16));
    EXPECT_EQ(u16, 0x0302u);
    // A reader placed past the end has nothing left.
    EXPECT_EQ(C_le_reader(three, 9).f_remaining(), 0u);
}

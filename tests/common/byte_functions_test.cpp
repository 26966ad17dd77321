/*
 * Compares the bit count of all 256 byte values with the standard library's and checks that
 * strings and byte vectors convert both ways without loss.
 */
#include "common/byte_functions.h"

#include <gtest/gtest.h>

#include <bit>

TEST(CountBitsSum, CountsTheSetBitsOfEveryByte)
{
    for (int value = 0; value < 256; ++value)
        EXPECT_EQ(count_bits_sum(static_cast<unsigned char>(value)), std::popcount(static_cast<unsigned>(value)))
            << value;
}

TEST(ByteVectors, KeepEveryByteIncludingZeroAndHighBytes)
{
    // The explicit length keeps the text from ending at its embedded zero.
    const std::string text("a\0\xFF\x80z", 5);
    const std::vector<unsigned char> bytes = str_to_vector(text);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{'a', 0, 0xFF, 0x80, 'z'}));
    EXPECT_EQ(vec_to_string(bytes), text);
    EXPECT_TRUE(str_to_vector("").empty());
}

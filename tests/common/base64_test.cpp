/*
 * Checks Base64 in both directions against known texts and by round trips. The encoder puts one
 * space before its output, while the decoder stops at the first character outside the alphabet,
 * that space included. A round trip therefore has to drop the first character before decoding.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string encode(const std::string& bytes)
{
    return base64_encode__starts_with_extra_space(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()));
}

// The length is passed explicitly, so a zero byte inside the text reaches the decoder like any
// other character.
std::string decode(const std::string& text)
{
    const std::vector<unsigned char> bytes = base64_decode(text.data(), static_cast<int>(text.size()));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(Base64, EncodesTheStandardVectorsAfterOneSpace)
{
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", " "},         {"f", " Zg=="},       {"fo", " Zm8="},         {"foo", " Zm9v"},
        {"foob", " Zm9vYg=="}, {"fooba", " Zm9vYmE="}, {"foobar", " Zm9vYmFy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encode(c.bytes), c.text) << c.bytes;

    // High bytes must not be taken as negative: 01 F4 FF splits into the six-bit values 0, 31, 19,
    // 63, which is "AfT/", and the lone FE gives "/g==".
    const unsigned char speeds[] = {0x01, 0xF4, 0xFF, 0xFE};
    EXPECT_EQ(base64_encode__starts_with_extra_space(speeds, 4), " AfT//g==");
}

TEST(Base64, DecodesUpToThePaddingOrTheFirstCharacterOutsideTheAlphabet)
{
    struct Case {
        // A std::string rather than a char pointer, because one case has a zero byte in the
        // middle.
        std::string text;
        std::string bytes;
    };
    // Six characters "Zm9vYg" carry 36 bits, enough for 4 bytes; in "Zm9vY" the last character
    // adds only 6 bits, too few for another byte.
    const Case cases[] = {
        {"Zg==", "f"},
        {" Zg==", ""}, // the leading space stops decoding at once
        {"Zm9vYmFy", "foobar"},
        {"Zm9vYg", "foob"},       // padding is not needed
        {"Zm9vY", "foo"},         // a lone last character gives no byte
        {"Zm9v Zm9v", "foo"},
        {"Zm9v=Zm9v", "foo"},
        {"Zm9v-Zm9v", "foo"},
        {std::string("Zm9v\0Zm9v", 9), "foo"},
        {"AfT//g==", "\x01\xF4\xFF\xFE"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.text), c.bytes) << c.text;
}

TEST(Base64, ReadsNoMoreThanTheGivenLength)
{
    const char text[] = "Zm9vYmFy";
    EXPECT_EQ(base64_decode(text, 4), (std::vector<unsigned char>{'f', 'o', 'o'}));
    // Six characters hold 36 bits: four whole bytes, and the 4 bits left over are dropped.
    EXPECT_EQ(base64_decode(text, 6), (std::vector<unsigned char>{'f', 'o', 'o', 'b'}));
    EXPECT_TRUE(base64_decode(text, 0).empty());
    EXPECT_TRUE(base64_decode(text, -8).empty());
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip)
{
    std::string all;
    for (int value = 0; value < 256; ++value)
        all.push_back(static_cast<char>(value));
    // Steps of 37 leave remainders 0, 1 and 2 by turns when divided by 3, so every padding length
    // occurs.
    for (std::size_t size = 0; size <= all.size(); size += 37) {
        const std::string bytes = all.substr(all.size() - size);
        const std::string text = encode(bytes);
        // One space plus four characters for each started group of three: 37 bytes give 1 + 13 * 4
        // = 53.
        ASSERT_EQ(text.size(), 1 + (size + 2) / 3 * 4);
        EXPECT_EQ(decode(text.substr(1)), bytes) << size;
    }
}

/*
 * Turns bytes into base64 text and back, three bytes to four characters at a time, with no state
 * kept between calls. The encoder puts a space before its text, and the decoder stops at the first
 * character outside the alphabet, so encoder output must be passed to it from the second character
 * on.
 */
#include "common/base64.h"

const char base64_chars[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {

// The alphabet position of c, or -1 when c is not in the alphabet.
int base64_position(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Appends the characters of one group of up to three bytes; a short group is completed with
// zero bytes and padded with "=".
void encode_group(const unsigned char* group, unsigned count, std::string& out)
{
    const unsigned b0 = group[0];
    const unsigned b1 = count > 1 ? group[1] : 0;
    const unsigned b2 = count > 2 ? group[2] : 0;
    const unsigned char sextets[4] = {
        static_cast<unsigned char>(b0 >> 2),
        static_cast<unsigned char>(((b0 & 3) << 4) | (b1 >> 4)),
        static_cast<unsigned char>(((b1 & 15) << 2) | (b2 >> 6)),
        static_cast<unsigned char>(b2 & 63),
    };
    // A group of n bytes fills n + 1 characters: the single byte 77 gives positions 19 and 16,
    // written "TQ==".
    for (unsigned i = 0; i < 4; ++i)
        out.push_back(i <= count ? base64_chars[sextets[i]] : '=');
}

// Appends the count - 1 bytes that count (2 to 4) alphabet positions carry.
void decode_group(const int* positions, int count, std::vector<unsigned char>& out)
{
    const int w = positions[0];
    const int x = count > 1 ? positions[1] : 0;
    const int y = count > 2 ? positions[2] : 0;
    const int z = count > 3 ? positions[3] : 0;
    // The casts keep the low 8 bits, which drops the bits of x and y already used in the byte
    // before.
    const unsigned char bytes[3] = {
        static_cast<unsigned char>((w << 2) | ((x >> 4) & 3)),
        static_cast<unsigned char>((x << 4) | ((y >> 2) & 15)),
        static_cast<unsigned char>((y << 6) + z),
    };
    // Positions 19 and 16 alone give one byte, 19 * 4 + 1 = 77.
    for (int i = 0; i + 1 < count; ++i)
        out.push_back(bytes[i]);
}

} // namespace

std::string base64_encode__starts_with_extra_space(const unsigned char* bytes, unsigned length)
{
    std::string out(" ");
    // The space plus four characters for each started group: 4 bytes need 1 + 8 = 9.
    out.reserve(1 + (static_cast<std::size_t>(length) + 2) / 3 * 4);
    for (unsigned at = 0; at < length; at += 3) {
        const unsigned left = length - at;
        encode_group(bytes + at, left < 3 ? left : 3, out);
    }
    return out;
}

std::vector<unsigned char> base64_decode(const char* text, int length)
{
    std::vector<unsigned char> out;
    if (text == nullptr || length <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(length) / 4 * 3 + 2);
    int group[4];
    int in_group = 0;
    for (int i = 0; i < length; ++i) {
        const int position = base64_position(text[i]);
        // Padding ends the data here too, as do spaces and line breaks; whatever follows is
        // ignored, and the bytes decoded so far are returned.
        if (position < 0)
            break;
        group[in_group++] = position;
        if (in_group == 4) {
            decode_group(group, 4, out);
            in_group = 0;
        }
    }
    // A single leftover character carries only 6 bits, less than a byte, and is dropped.
    if (in_group > 1)
        decode_group(group, in_group, out);
    return out;
}

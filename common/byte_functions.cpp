/*
 * Copies bytes by range, embedded zero bytes included, and counts set bits by table.
 */
#include "common/byte_functions.h"

std::vector<unsigned char> str_to_vector(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string vec_to_string(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

int count_bits_sum(unsigned char byte)
{
    // Entry i holds the set bits of i: 0xB7 gives 3 + 3 = 6.
    static constexpr unsigned char bits_in_nibble[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    return bits_in_nibble[byte & 0x0F] + bits_in_nibble[byte >> 4];
}

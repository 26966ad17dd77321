#pragma once
// Conversions between byte strings and byte vectors, and bit counting.
#include <string>
#include <vector>

std::vector<unsigned char> str_to_vector(const std::string& text);
std::string vec_to_string(const std::vector<unsigned char>& bytes);

// The number of set bits of a byte, 0 to 8.
int count_bits_sum(unsigned char byte);

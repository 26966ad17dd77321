#pragma once
// UTF-8 character counting and cutting on byte strings. A lead byte is any byte that is not a
// continuation byte (10xxxxxx); each lead byte starts one character.
#include <cstddef>
#include <string>

// The number of characters: the number of lead bytes.
int strlen_utf8(const std::string& text);

// The byte length of the first n characters (the index of the (n+1)-th lead byte); the whole
// byte length when the text has n characters or fewer or n is negative.
int strlen_utf8(const std::string& text, int n);

// A copy cut just before the n-th "\n" (n of 1 or less: the first); whole when there are fewer.
std::string str_utf8_cut_before_n(const std::string& text, int n);

// Decodes the character at text, reading no more than text_length bytes: the lead byte decides
// the length (1 to 4) and the following bytes give their low six bits each, unchecked. A byte
// that cannot start a character, or a sequence longer than the bytes left, gives length 1 and
// leaves code_point as it was, so a caller stepping by byte_length never passes the end.
// An empty text gives length 0.
void getNextCharByteLengthAndCodePoint(const char* text, std::size_t text_length, int& byte_length,
                                       char32_t& code_point);

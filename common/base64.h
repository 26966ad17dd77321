#pragma once
// Base64 (RFC 4648 alphabet, "=" padding) for game data in online messages and the map library.
#include <string>
#include <vector>

// The 64 characters in their standard order: capitals, small letters, digits, "+", "/".
extern const char base64_chars[65];

// " " followed by the base64 of the bytes; the space is the place a message's version character
// takes later. Zero bytes give just " ".
std::string base64_encode__starts_with_extra_space(const unsigned char* bytes, unsigned length);

// The bytes of at most length characters of base64 text. Decoding stops at the first "=" and at
// the first character outside the alphabet (a space included); a last group of one, two or three
// characters gives zero, one or two bytes. A negative length gives nothing.
std::vector<unsigned char> base64_decode(const char* text, int length);

#pragma once
// UTF-8 by whole characters: a character begins at every byte outside 0x80..0xBF.
#include <string>

namespace vx {

inline bool starts_utf8_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// `text` cut after its first `characters` characters; a count of 0 or below cuts nothing.
std::string utf8_first_characters(std::string text, int characters);
// `text` without its last character.
std::string utf8_without_last_character(std::string text);

} // namespace vx

/*
 * Shortens UTF-8 text at character boundaries, recognising them by first bytes without validating
 * the text.
 */
#include "platform/engine/utf8.h"

namespace vx {

std::string utf8_first_characters(std::string text, int characters)
{
    if (characters <= 0)
        return text;
    int seen = 0;
    // Cuts where the first surplus character begins: "aéb" limited to 2 is cut at byte 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (starts_utf8_character(text[i]) && ++seen > characters) {
            text.resize(i);
            break;
        }
    return text;
}

std::string utf8_without_last_character(std::string text)
{
    // Stops just past the last character's first byte: 2 for "aé", which leaves 1 byte.
    std::size_t end = text.size();
    while (end > 0 && !starts_utf8_character(text[end - 1]))
        --end;
    text.resize(end > 0 ? end - 1 : 0);
    return text;
}

} // namespace vx

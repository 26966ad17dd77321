/*
 * Counts, cuts and decodes UTF-8 without validating it. Counting looks only at whether a byte is a
 * continuation byte, while decoding trusts the length its lead byte announces. On malformed text
 * the two can disagree: a stray 0x80 counts as no character but decodes as a step of one byte.
 */
#include "common/utf8_functions.h"

namespace {

bool is_continuation_byte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length a lead byte announces and the mask of its payload bits; length 0 for a byte that
// cannot start a character.
void sequence_of_lead_byte(unsigned char lead, int& length, unsigned char& mask)
{
    if (lead < 0x80) {
        length = 1;
        mask = 0x7F;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        mask = 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        mask = 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        mask = 0x07;
    } else {
        // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
        length = 0;
        mask = 0;
    }
}

} // namespace

int strlen_utf8(const std::string& text)
{
    int characters = 0;
    for (const char c : text)
        if (!is_continuation_byte(c))
            ++characters;
    return characters;
}

int strlen_utf8(const std::string& text, int n)
{
    if (n >= 0) {
        int leads_seen = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (is_continuation_byte(text[i]))
                continue;
            // Tested before counting, so i is the start of the character after the first n: "aéb"
            // with n = 2 gives 3.
            if (leads_seen == n)
                return static_cast<int>(i);
            ++leads_seen;
        }
    }
    return static_cast<int>(text.size());
}

std::string str_utf8_cut_before_n(const std::string& text, int n)
{
    const int wanted = n < 1 ? 1 : n;
    int newlines_seen = 0;
    // A plain byte search suffices, since the bytes of a multi-byte character are 0x80 or above
    // and cannot equal "\n".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && ++newlines_seen == wanted)
            return text.substr(0, i);
    return text;
}

void getNextCharByteLengthAndCodePoint(const char* text, std::size_t text_length, int& byte_length,
                                       char32_t& code_point)
{
    if (text_length == 0) {
        byte_length = 0;
        return;
    }
    int length = 0;
    unsigned char mask = 0;
    sequence_of_lead_byte(static_cast<unsigned char>(text[0]), length, mask);
    byte_length = 1;
    if (length == 0 || static_cast<std::size_t>(length) > text_length)
        return;
    // The mask strips the length bits; each further byte appends six bits: E2 82 AC gives 2, then
    // 130, then 8364 (U+20AC).
    char32_t decoded = static_cast<unsigned char>(text[0]) & mask;
    // The following bytes are not checked to be continuation bytes; only their count is bounded.
    for (int i = 1; i < length; ++i)
        decoded = decoded * 64 + (static_cast<unsigned char>(text[i]) & 0x3F);
    byte_length = length;
    code_point = decoded;
}

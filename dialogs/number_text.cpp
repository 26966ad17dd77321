/*
 * Reads a signed whole number by hand, one digit at a time, and gives no value when it is refused.
 */
#include "dialogs/number_text.h"

#include <cctype>

namespace {
constexpr int kLimit = 9999;
}

std::optional<int> gf_parse_dialog_number(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit)
            return std::nullopt;
    }
    // This looks at the raw text, so "0" gives 0, while "-0", " 0" and "abc" are refused.
    if (value == 0)
        return text.rfind('0', 0) == 0 ? std::optional<int>(0) : std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

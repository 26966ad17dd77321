/*
 * Formats, replaces and filters byte strings. The replacing functions change the caller's string
 * in place, while formatting and filtering return a new one.
 */
#include "common/text_functions.h"

#include <cstdarg>
#include <cstdio>

std::string __printf(const char* format, ...)
{
    char buffer[25600];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0)
        return std::string();
    // vsnprintf reports the uncut length, which can exceed the buffer; the last byte is its
    // terminating zero.
    const std::size_t kept = static_cast<std::size_t>(written) < sizeof buffer ? written : sizeof buffer - 1;
    return std::string(buffer, kept);
}

int gf_replace(std::string& text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at == std::string::npos)
        return 0;
    text.replace(at, what.size(), with);
    return 1;
}

void gf_replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // An empty text is found at every position, so the loop below would not end.
    if (what.empty())
        return;
    std::size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        // Steps over the inserted text: "a" to "aa" turns "aba" into "aabaa", where searching it
        // again would match without end.
        at += with.size();
    }
}

void gf_replace_n(bool as_line_break, std::string& text)
{
    gf_replaceAll(text, "\\", as_line_break ? "\n" : "");
}

std::string gf_str_utf8_clear_not_English_chars(const std::string& text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 1 && byte <= 127)
            ascii.push_back(c);
    }
    return ascii;
}

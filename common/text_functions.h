#pragma once
// Byte-string helpers shared by every subsystem: formatting, replacing, filtering.
#include <string>

// printf-style formatting into a new string, at most 25,599 bytes (longer output is cut).
std::string __printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the first occurrence of what by with; 1 when replaced, 0 (text unchanged) when absent.
// An empty what inserts with at the start.
int gf_replace(std::string& text, const std::string& what, const std::string& with);

// Replaces every occurrence of what, left to right; inserted text is never searched again.
// An empty what changes nothing.
void gf_replaceAll(std::string& text, const std::string& what, const std::string& with);

// The soft line break of menu texts: each backslash becomes "\n" (portrait) or is removed.
void gf_replace_n(bool as_line_break, std::string& text);

// A copy keeping only the bytes 1 to 127, so every multi-byte UTF-8 character goes whole.
std::string gf_str_utf8_clear_not_English_chars(const std::string& text);

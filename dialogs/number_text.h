#pragma once
// The whole number a player types into a dialog's number box.
#include <optional>
#include <string>

// Leading white space, an optional sign, then the digits up to the first other character (none
// read as 0). Accepted when the number lies in -9999..9999 and is not 0, or is 0 and the text
// begins with "0"; a longer run of digits is refused, never wrapped.
std::optional<int> gf_parse_dialog_number(const std::string& text);

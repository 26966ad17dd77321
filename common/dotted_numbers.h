#pragma once
// Whole numbers written with a "." between groups of three digits, counted from the right.
#include <locale>
#include <ostream>
#include <string>

// The number format with "." as thousands separator and groups of three; the decimal point
// stays the default.
class dotted : public std::numpunct<char> {
public:
    // Installs a new dotted format in the stream's locale.
    static void imbue(std::ostream& stream);

protected:
    char do_thousands_sep() const override;
    std::string do_grouping() const override;
};

// -1234 gives "-1.234", 999 gives "999".
std::string get_dotted_by_3_number_str(int number);

// "?" for a number of 0 or less, else as get_dotted_by_3_number_str.
std::string get_dotted_by_3_number_str2(int number);

// "?" unless d > 0.001 and 1024000 / d > 0.001; else the dotted whole part of 1024000 / d.
std::string get_dotted_by_3_delay__str_(float d);

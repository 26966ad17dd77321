#include "common/dotted_numbers.h"

#include <sstream>

void dotted::imbue(std::ostream& stream)
{
    // The locale owns the facet and deletes it when the last copy of that locale goes.
    stream.imbue(std::locale(stream.getloc(), new dotted));
}

char dotted::do_thousands_sep() const
{
    return '.';
}

std::string dotted::do_grouping() const
{
    return "\003";
}

std::string get_dotted_by_3_number_str(int number)
{
    std::ostringstream stream;
    dotted::imbue(stream);
    stream << number;
    return stream.str();
}

std::string get_dotted_by_3_number_str2(int number)
{
    if (number <= 0)
        return "?";
    return get_dotted_by_3_number_str(number);
}

std::string get_dotted_by_3_delay__str_(float d)
{
    if (!(d > 0.001f))
        return "?";
    const float per_delay = 1024000.0f / d;
    if (!(per_delay > 0.001f))
        return "?";
    // d above 0.001 keeps the quotient below 1.024e9, inside an int.
    return get_dotted_by_3_number_str(static_cast<int>(per_delay));
}

/*
 * Parses the info string of a library map into a C_map_info and holds the rules for its keys,
 * names and area buckets. The parser reads each part on its own, so a missing or malformed part
 * leaves its field at zero or empty without spoiling the others. The content key is stricter: it
 * is kept only if it has the exact shape and repeats the players and size already read. The source
 * number also supplies a label for maps without a file name.
 */
#include "library/map_info.h"

#include "common/text_functions.h"

#include <limits>

namespace {

// Must stay in ascending order, since gf_area_bucket takes the first bound that is not below the
// area.
constexpr uint32_t k_area_bounds[9] = {35, 70, 150, 300, 600, 1200, 2400, 4800, 6400};

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The two decimal digits after the first occurrence of `marker`; 0 when they are not both there.
uint8_t two_digits_after(std::string_view info, std::string_view marker)
{
    const std::size_t at = info.find(marker);
    if (at == std::string_view::npos || info.size() - at < marker.size() + 2)
        return 0;
    const char tens = info[at + marker.size()];
    const char ones = info[at + marker.size() + 1];
    if (!is_digit(tens) || !is_digit(ones))
        return 0;
    return static_cast<uint8_t>((tens - '0') * 10 + (ones - '0'));
}

std::string file_name_of(std::string_view info)
{
    // The three digits give the name's length in bytes, so the name itself may contain spaces: "
    // f003Abc" yields "Abc". A length of 0, or one that runs past the end, yields an empty name.
    const std::size_t p = info.find(" f");
    if (p == std::string_view::npos || p + 4 >= info.size())
        return {};
    const std::string_view digits = info.substr(p + 2, 3);
    if (!is_digit(digits[0]) || !is_digit(digits[1]) || !is_digit(digits[2]))
        return {};
    const std::size_t n = std::size_t(digits[0] - '0') * 100 + std::size_t(digits[1] - '0') * 10 + std::size_t(digits[2] - '0');
    if (n == 0 || p + 5 + n > info.size())
        return {};
    return std::string(info.substr(p + 5, n));
}

int64_t source_nr_of(std::string_view info)
{
    // A " #" anywhere wins over an earlier "_#".
    std::size_t at = info.find(" #");
    if (at == std::string_view::npos)
        at = info.find("_#");
    if (at == std::string_view::npos)
        return 0;
    const std::string_view rest = info.substr(at + 2);
    // The number ends at the first space; an underscore ends it only when no space follows. So
    // "12_a" gives 12, but "12_a b" is cut to "12_a", which is no number and gives 0.
    std::size_t end = rest.find(' ');
    if (end == std::string_view::npos)
        end = rest.find('_');
    int64_t value = 0;
    return gf_parse_saturating_i64(rest.substr(0, end), value) ? value : 0;
}

bool is_key_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == '_' || c == '-';
}

} // namespace

bool gf_parse_saturating_i64(std::string_view text, int64_t& out)
{
    bool negative = false;
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return false;
    // Accumulated as a negative number, which holds INT64_MIN.
    int64_t value = 0;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i]))
            return false;
        const int digit = text[i] - '0';
        // Tests whether value * 10 - digit would fall below the minimum, before computing it. With
        // value -922337203685477580 a digit of 8 still fits exactly, while 9 saturates.
        if (!saturated && value < (std::numeric_limits<int64_t>::min() + digit) / 10)
            saturated = true;
        // The loop goes on after saturation, because a later character that is no digit must still
        // make the call fail.
        if (!saturated)
            value = value * 10 - digit;
    }
    if (saturated)
        out = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    else if (negative)
        out = value;
    else
        out = value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -value;
    return true;
}

bool gf_is_library_key(std::string_view key)
{
    if (key.size() < g_library_key_min || key.size() > g_library_key_max)
        return false;
    for (char c : key)
        if (!is_key_char(c))
            return false;
    return true;
}

bool gf_is_campaign_key(std::string_view key)
{
    return key.size() == 7 && key[0] == 'A';
}

bool gf_is_map_content_key(std::string_view key)
{
    // A '0' in the shape stands for a digit and any other character must match exactly. Index 1 is
    // narrowed to 0..8, and from index 12 on lower-case hex letters are allowed too, so no path
    // separator or dot can pass.
    static constexpr std::string_view shape = "q0 w00 h00 u00000000";
    if (key.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = key[i];
        if (shape[i] != '0') {
            if (c != shape[i])
                return false;
        } else if (i == 1) {
            if (c < '0' || c > '8')
                return false;
        } else if (i >= 12) {
            if (!is_digit(c) && !(c >= 'a' && c <= 'f'))
                return false;
        } else if (!is_digit(c)) {
            return false;
        }
    }
    return true;
}

// For "q2 w20 h15 u0123abcd f003Abc" the result is 2 players, 20 by 15, the first 20 characters as
// content key, the file name "Abc" and source 0.
C_map_info gf_parse_map_info(std::string_view info)
{
    C_map_info out;
    // At least 20 bytes are needed for the fixed indices read below.
    if (info.size() < g_map_content_key_size)
        return out;
    out.parsed = true;
    if (info[0] == 'q') {
        const int digit = info[1] - '0';
        out.players = digit >= 0 && digit <= 8 ? static_cast<uint8_t>(digit) : 0;
    }
    out.width = two_digits_after(info, " w");
    out.height = two_digits_after(info, " h");
    if (info[10] == ' ' && info[11] == 'u') {
        // The key names a file, so it must have the exact shape and say what the info says.
        const std::string_view key = info.substr(0, g_map_content_key_size);
        if (gf_is_map_content_key(key) && key[1] - '0' == out.players &&
            (key[4] - '0') * 10 + (key[5] - '0') == out.width && (key[8] - '0') * 10 + (key[9] - '0') == out.height)
            out.content_key = std::string(key);
    }
    out.file_name = file_name_of(info);
    out.source_nr = source_nr_of(info);
    return out;
}

std::string gf_map_own_name(const C_map_info& info)
{
    return info.file_name.empty() ? gf_library_label_name(info.source_nr) : info.file_name;
}

std::string gf_library_label_name(int64_t source_nr)
{
    if (source_nr >= 0)
        return {};
    // Computed in 128 bits: a saturated source would overflow the differences.
    const __int128 source = source_nr;
    const char* kind = "Brimmel  [Tovrek]";
    __int128 number = -source;
    // The lower threshold is tested first, and each range counts from 1 again: -7 gives 7, -100007
    // gives 7 as "user map" and -500007 gives 7 as "VLX".
    if (source < -500000) {
        kind = "VLX";
        number = -500000 - source;
    } else if (source < -100000) {
        kind = "user map";
        number = -100000 - source;
    }
    return __printf("%6lld  %s", static_cast<long long>(number > INT64_MAX ? INT64_MAX : number), kind);
}

int gf_area_bucket(uint32_t area)
{
    if (area == 0)
        return -1;
    // Each bound has two buckets, an even one for areas below it and an odd one for an exact
    // match: 60 gives 2 and 70 gives 3. Areas above 6400 share bucket 16 with those from 4801 to
    // 6399.
    for (int k = 0; k < 9; ++k)
        if (k_area_bounds[k] >= area)
            return 2 * k + (k_area_bounds[k] == area ? 1 : 0);
    return 16;
}

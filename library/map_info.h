#pragma once
// The map info string of a library map ("q%01d w%02d h%02d u%08x f%03d%s", optionally with a
// " #<source>" part) and the checks every value read from the library passes before use.
// Everything here reads only inside the text it is given.
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t g_library_key_min = 3;
constexpr std::size_t g_library_key_max = 64;
constexpr std::size_t g_library_info_min = 21;
constexpr std::size_t g_library_info_max = 255;
constexpr std::size_t g_map_content_key_size = 20;

// What an info string says. `parsed` is false for a string shorter than 20 bytes.
struct C_map_info
{
    bool parsed = false;
    uint8_t players = 0;  // 0..8; 0 when absent or out of range
    uint8_t width = 0;
    uint8_t height = 0;
    std::string content_key; // empty unless it is a valid content key that agrees with the rest
    std::string file_name;
    int64_t source_nr = 0;
};

C_map_info gf_parse_map_info(std::string_view info);

// A database key of a library map: 3 to 64 bytes of [A-Za-z0-9_-].
bool gf_is_library_key(std::string_view key);
// The name a library map has of its own: the file name in its info string, else its label.
std::string gf_map_own_name(const C_map_info& info);
// A campaign map's key: exactly 7 characters starting with 'A'.
bool gf_is_campaign_key(std::string_view key);
// "q[0-8] w[0-9]{2} h[0-9]{2} u[0-9a-f]{8}": the only shape a downloaded file may be named by.
bool gf_is_map_content_key(std::string_view key);

// A signed decimal number that needs at least one digit and saturates at the int64 bounds;
// false for anything else.
bool gf_parse_saturating_i64(std::string_view text, int64_t& out);

// The name of a campaign or imported map without a file name (source below 0).
std::string gf_library_label_name(int64_t source_nr);

// The area bucket (0..17) of the counts blocks; -1 for an area of 0.
int gf_area_bucket(uint32_t area);
